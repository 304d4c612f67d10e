#include "selection/filtermodel.h"

namespace strovia {

TFilterModel::TFilterModel(TFilterModelManager& AOwner, TFilterIndex AIndex, std::string ACaption,
                           std::string AIdent)
    : FOwner(&AOwner), FIndex(AIndex), FCaption(std::move(ACaption)), FIdent(std::move(AIdent)) {}

void TFilterModel::SetExpanded(bool AValue) {
  if (FExpanded == AValue)
    return;
  FExpanded = AValue;
  if (FOnExpandCollapse)
    FOnExpandCollapse(*this);
}

} // namespace strovia
