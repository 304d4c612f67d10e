/*
 * Entries of a yes/no filter take their truth value once, when they are created, from the owning
 * filter's ObjToBool. Compare reads the item's value afresh each time and orders true before
 * false. The static casts rely on the owner always being a TYesNoPropertyFilter.
 */
#include "selection/yesnopropertyfilter.h"

#include "selection/yesnopropertyentry.h"

namespace strovia {

// The entry class passed to the base makes it create TYesNoPropertyEntry entries for this filter.
TYesNoPropertyFilter::TYesNoPropertyFilter(TFilterModelManager& AOwner, TFilterIndex AIndex,
                                           std::string ACaption, std::string AIdent,
                                           TObjToBool AObjToBool, int ASelect)
    : TPropertyFilter(AOwner, AIndex, std::move(ACaption), std::move(AIdent),
                      std::make_unique<TPropertyEntryClassOf<TYesNoPropertyEntry>>()),
      FObjToBool(std::move(AObjToBool)), FSelect(ASelect) {}

TYesNoPropertyEntry::TYesNoPropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                                         const TFilterItem& AItem)
    : TPropertyEntry(AOwner, AGroup),
      FValue(static_cast<const TYesNoPropertyFilter&>(AOwner).ObjToBool(AItem)) {}

// For a "No" entry and a true item, this returns -1, so the item sorts before "No".
int TYesNoPropertyEntry::Compare(const TFilterItem& AItem) const {
  const bool Value = static_cast<const TYesNoPropertyFilter&>(GetOwner()).ObjToBool(AItem);
  if (Value == FValue)
    return 0;
  return Value ? -1 : 1;
}

} // namespace strovia
