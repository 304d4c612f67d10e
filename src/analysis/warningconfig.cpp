/*
 * Holds one message of the message list and owns its caption getter, hint getter, check, optional
 * mode condition and optional double-click action. Update evaluates the condition and the check
 * and caches the result, which GetIsActive reports. The texts are fetched anew on every call, so a
 * getter bound to a method can follow the current design.
 */
#include "analysis/warningconfig.h"

#include <utility>

namespace strovia {

TWarningConfig::TWarningConfig(TWarningType AWarningType,
                               std::unique_ptr<TStringGetter> ACaptionGetter,
                               std::unique_ptr<TStringGetter> AHintGetter,
                               std::unique_ptr<TCheckAction> ACheckAction,
                               std::function<bool()> ACheckCondition,
                               std::unique_ptr<TListAction> AListAction)
    : FWarningType(AWarningType), FCaptionGetter(std::move(ACaptionGetter)),
      FHintGetter(std::move(AHintGetter)), FCheckAction(std::move(ACheckAction)),
      FCheckCondition(std::move(ACheckCondition)), FListAction(std::move(AListAction)) {}

bool TWarningConfig::Update() {
  // An empty condition counts as true. A false condition stops the evaluation before the check is
  // called.
  const bool ConditionHolds = !FCheckCondition || FCheckCondition();
  // A missing check makes the message inactive instead of being dereferenced.
  FIsActive = ConditionHolds && FCheckAction != nullptr && FCheckAction->Check();
  return FIsActive;
}

std::string TWarningConfig::GetCaption() const {
  // An absent getter yields an empty caption.
  return FCaptionGetter ? FCaptionGetter->GetString() : std::string();
}

std::string TWarningConfig::GetHint() const {
  return FHintGetter ? FHintGetter->GetString() : std::string();
}

} // namespace strovia
