#pragma once

#include "selection/filterfunctions.h"
#include "selection/propertyentry.h"

namespace strovia {

// A fixed entry of a property filter defined by a predicate rather than by
// the values of the objects. Final, so that a filter pass calls its
// conditions directly.
class TSpecialProperty final : public TPropertyEntry {
public:
  TSpecialProperty(TPropertyFilter& AOwner, std::string ACaption, TObjToBool AObjToBool,
                   int ASelect)
      : TPropertyEntry(AOwner, nullptr), FCaption(std::move(ACaption)),
        FObjToBool(std::move(AObjToBool)), FSelect(ASelect) {}

  std::string GetCaption() const override { return FCaption; }
  bool Matches(const TFilterItem& AItem) const { return FObjToBool(AItem, FSelect); }
  int Compare(const TFilterItem& AItem) const override { return Matches(AItem) ? 0 : 1; }

private:
  std::string FCaption;
  TObjToBool FObjToBool;
  int FSelect;
};

} // namespace strovia
