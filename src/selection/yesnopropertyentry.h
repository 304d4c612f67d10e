#pragma once

#include "selection/propertyentry.h"

namespace strovia {

// The "Yes" or "No" entry of a yes/no filter (TYesNoPropertyFilter, which
// must be its owner). True objects sort first, so "Yes" precedes "No".
class TYesNoPropertyEntry : public TPropertyEntry {
public:
  TYesNoPropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                      const TFilterItem& AItem);

  bool GetValue() const { return FValue; }
  std::string GetCaption() const override { return FValue ? "Yes" : "No"; }
  int Compare(const TFilterItem& AItem) const override;

private:
  bool FValue;
};

} // namespace strovia
