#pragma once

#include "analysis/checkaction.h"
#include "analysis/listaction.h"
#include "analysis/stringgetter.h"
#include "analysis/warningtype.h"

#include <functional>
#include <memory>
#include <string>

namespace strovia {

// One message of the message list: its severity, how to get its caption and
// hint, when it is raised, an optional condition (for example "linear mode
// only") and what a double click does. It owns its strategies.
class TWarningConfig {
public:
  // ACaptionGetter and ACheckAction are required; the hint getter, the
  // condition and the list action may be empty.
  TWarningConfig(TWarningType AWarningType, std::unique_ptr<TStringGetter> ACaptionGetter,
                 std::unique_ptr<TStringGetter> AHintGetter,
                 std::unique_ptr<TCheckAction> ACheckAction,
                 std::function<bool()> ACheckCondition = {},
                 std::unique_ptr<TListAction> AListAction = nullptr);
  TWarningConfig(const TWarningConfig&) = delete;
  TWarningConfig& operator=(const TWarningConfig&) = delete;

  // Re-evaluates the message: active when the condition is absent or true
  // and the check is true. Returns the new state.
  bool Update();
  bool GetIsActive() const { return FIsActive; }

  TWarningType GetWarningType() const { return FWarningType; }
  std::string GetCaption() const;
  // Empty without a hint getter.
  std::string GetHint() const;
  const TCheckAction& GetCheckAction() const { return *FCheckAction; }
  // Null when a double click does nothing.
  TListAction* GetListAction() const { return FListAction.get(); }

private:
  TWarningType FWarningType;
  std::unique_ptr<TStringGetter> FCaptionGetter;
  std::unique_ptr<TStringGetter> FHintGetter;
  std::unique_ptr<TCheckAction> FCheckAction;
  std::function<bool()> FCheckCondition;
  std::unique_ptr<TListAction> FListAction;
  bool FIsActive = false;
};

} // namespace strovia
