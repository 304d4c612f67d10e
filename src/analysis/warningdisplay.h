#pragma once

#include "analysis/listaction.h"
#include "analysis/warningconfig.h"
#include "analysis/warningsource.h"
#include "analysis/warningtype.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

// Summary line of the message list and the icon shown beside it.
struct TWarningSummary {
  std::string Text;
  int ImageId = OkImageId;
};

// "OK - no messages" without messages; otherwise "<count> <severity>" with a
// plural "s" for every severity present, most severe first, joined by ", ",
// and the icon of the most severe one. Notes alone count as OK: the OK icon
// and the text prefixed with "OK - ".
TWarningSummary FormatWarningSummary(const std::array<int, WarningTypeCount>& ACounts);

// The message list of the main window without its widgets: the fixed table
// of messages, which of them are active after the last Update, the counts per
// severity, the summary, and whether the list is shown. The user-interface
// layer lists GetActiveConfigs, shows a message's hint as its tip and runs
// its list action on a double click.
class TWarningDisplay {
public:
  // ASource must outlive the display.
  TWarningDisplay(const IWarningSource& ASource, const TSetViewFct& ASetViewFct);
  TWarningDisplay(const TWarningDisplay&) = delete;
  TWarningDisplay& operator=(const TWarningDisplay&) = delete;

  // Re-evaluates every message in table order; shows the list when messages
  // appear after a state without any and hides it when none is left.
  void Update();
  // Flips the visibility while at least one message exists.
  void Toggle();

  int GetWarningConfigCount() const { return static_cast<int>(WarningConfigList.size()); }
  // The message at AIndex of the table; fails outside 0..count-1.
  const TWarningConfig& GetWarningConfig(int AIndex) const;
  // The active messages in table order, as listed after the last Update.
  const std::vector<const TWarningConfig*>& GetActiveConfigs() const { return FActiveConfigs; }

  int GetWarningCount(TWarningType AType) const;
  int GetTotalWarningCount() const { return FTotalWarningCount; }
  bool GetWarningDisplayVisible() const { return FWarningDisplayVisible; }
  const std::string& GetWarningSummary() const { return FWarningSummary; }
  int GetWarningSummaryImageId() const { return FWarningSummaryImageId; }

  // The status-bar panel: "Warning" with icon 15 while any message (notes
  // included) exists, else "OK" with the OK icon.
  std::string GetStatusPanelText() const;
  int GetStatusPanelImageId() const;

private:
  std::vector<std::unique_ptr<TWarningConfig>> WarningConfigList;
  std::vector<const TWarningConfig*> FActiveConfigs;
  std::array<int, WarningTypeCount> WarningCount{};
  int FTotalWarningCount = 0;
  bool FWarningDisplayVisible = false;
  std::string FWarningSummary;
  int FWarningSummaryImageId = OkImageId;
};

} // namespace strovia
