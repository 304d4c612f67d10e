#pragma once

#include "selection/propertyfilter.h"

namespace strovia {

// A property filter on one truth value of the objects: at most the entries
// "Yes" and "No", in that order.
class TYesNoPropertyFilter : public TPropertyFilter {
public:
  TYesNoPropertyFilter(TFilterModelManager& AOwner, TFilterIndex AIndex, std::string ACaption,
                       std::string AIdent, TObjToBool AObjToBool, int ASelect);

  bool ObjToBool(const TFilterItem& AItem) const { return FObjToBool(AItem, FSelect); }

private:
  TObjToBool FObjToBool;
  int FSelect;
};

} // namespace strovia
