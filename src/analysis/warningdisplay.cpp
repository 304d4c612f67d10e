/*
 * Keeps the message list of the main window as plain state. The constructor builds the fixed table
 * once. Update re-evaluates every message in table order, then rebuilds the active list, the
 * counts per severity and the summary. Visibility only changes on the step from no messages to
 * some and back to none, or through Toggle. The pointers in the active list point into the table,
 * which is not changed after construction.
 */
#include "analysis/warningdisplay.h"

#include "analysis/warningtable.h"

namespace strovia {

TWarningSummary FormatWarningSummary(const std::array<int, WarningTypeCount>& ACounts) {
  TWarningSummary Summary;
  // An empty result is handled first below, so this flag only matters when some messages exist.
  bool OnlyNotes = true;
  // Severities are visited in ordinal order, so the first one present decides the icon. For
  // example, two warnings and one note give "2 ", the warning name and "s", then ", 1 " and the
  // note name, with the warning icon.
  for (int I = 0; I < WarningTypeCount; ++I) {
    const int Count = ACounts[static_cast<std::size_t>(I)];
    if (Count <= 0)
      continue;
    const auto Type = static_cast<TWarningType>(I);
    // Only the first severity present sets the icon; later ones only add a separator.
    if (Summary.Text.empty())
      Summary.ImageId = GetWarningTypeImageId(Type);
    else
      Summary.Text += ", ";
    Summary.Text += std::to_string(Count) + " " + GetWarningTypeName(Type);
    if (Count > 1)
      Summary.Text += "s";
    if (Type != wtHint)
      OnlyNotes = false;
  }
  if (Summary.Text.empty()) {
    Summary.Text = "OK - no messages";
    Summary.ImageId = OkImageId;
  } else if (OnlyNotes) {
    Summary.Text = "OK - " + Summary.Text;
    Summary.ImageId = OkImageId;
  }
  return Summary;
}

TWarningDisplay::TWarningDisplay(const IWarningSource& ASource, const TSetViewFct& ASetViewFct)
    : WarningConfigList(CreateWarningConfigList(ASource, ASetViewFct)) {
  // The counts are still all zero here, so the summary is "OK - no messages", matching the default
  // OK icon.
  FWarningSummary = FormatWarningSummary(WarningCount).Text;
}

void TWarningDisplay::Update() {
  // Going from 0 to 2 messages shows the list. If the user then hides it, going from 2 to 3 keeps
  // it hidden, and going from 3 to 0 hides it.
  const int PreviousTotal = FTotalWarningCount;
  FActiveConfigs.clear();
  WarningCount.fill(0);
  FTotalWarningCount = 0;
  for (const auto& Config : WarningConfigList) {
    if (!Config->Update())
      continue;
    // The severity ordinal indexes the counts.
    ++WarningCount[static_cast<std::size_t>(Config->GetWarningType())];
    ++FTotalWarningCount;
    FActiveConfigs.push_back(Config.get());
  }
  if (FTotalWarningCount == 0)
    FWarningDisplayVisible = false;
  else if (PreviousTotal == 0)
    FWarningDisplayVisible = true;
  const TWarningSummary Summary = FormatWarningSummary(WarningCount);
  FWarningSummary = Summary.Text;
  FWarningSummaryImageId = Summary.ImageId;
}

void TWarningDisplay::Toggle() {
  if (FTotalWarningCount > 0)
    FWarningDisplayVisible = !FWarningDisplayVisible;
}

const TWarningConfig& TWarningDisplay::GetWarningConfig(int AIndex) const {
  // at() throws std::out_of_range for an index outside the table.
  return *WarningConfigList.at(static_cast<std::size_t>(AIndex));
}

int TWarningDisplay::GetWarningCount(TWarningType AType) const {
  return WarningCount.at(static_cast<std::size_t>(AType));
}

std::string TWarningDisplay::GetStatusPanelText() const {
  // Notes count here as well, unlike in the summary.
  return FTotalWarningCount > 0 ? "Warning" : "OK";
}

int TWarningDisplay::GetStatusPanelImageId() const {
  return FTotalWarningCount > 0 ? GetWarningTypeImageId(wtWarning) : OkImageId;
}

} // namespace strovia
