/*
 * Holds the state shared by every filter, plus the default run check, which calls Check once per
 * object.
 */
#include "selection/filtermodel.h"

namespace strovia {

TFilterModel::TFilterModel(TFilterModelManager& AOwner, TFilterIndex AIndex, std::string ACaption,
                           std::string AIdent)
    : FOwner(&AOwner), FIndex(AIndex), FCaption(std::move(ACaption)), FIdent(std::move(AIdent)) {}

void TFilterModel::CheckObjects(std::span<TFilterObject* const> AObjects, std::uint64_t ABit,
                                std::span<std::uint64_t> AFailed) const {
  for (std::size_t I = 0; I < AObjects.size(); ++I) {
    // Only failures set a bit. Entries are ORed, so bits that other filters set in the same entry
    // are kept.
    if (!Check(*AObjects[I]))
      AFailed[I] |= ABit;
  }
}

void TFilterModel::SetExpanded(bool AValue) {
  if (FExpanded == AValue)
    return;
  FExpanded = AValue;
  if (FOnExpandCollapse)
    FOnExpandCollapse(*this);
}

} // namespace strovia
