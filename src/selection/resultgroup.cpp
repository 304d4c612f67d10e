/*
 * Holds the grouping items of a result view. An item's expanded state drives a rebuild of the
 * manager's result list, and its per-column summary flags answer agreement queries.
 */
#include "selection/resultgroup.h"

#include "script/error.h"
#include "selection/filtermodelmanager.h"

namespace strovia {

void TResultGroupItem::SetExpanded(bool AValue) {
  // An unchanged state returns early, so no needless rebuild of the result list is triggered.
  if (FExpanded == AValue)
    return;
  FExpanded = AValue;
  FOwner->GetOwner().UpdateResultList();
}

bool TResultGroupItem::GetSummary(int AColumn) const {
  // Columns outside the stored summary count as agreeing.
  if (AColumn < 0 || AColumn >= static_cast<int>(Summary.size()))
    return true;
  return Summary[static_cast<std::size_t>(AColumn)] != 0;
}

TResultGroupItem& TResultGroup::AddItem(std::string ACaption) {
  FItemList.push_back(std::make_unique<TResultGroupItem>(*this, std::move(ACaption)));
  return *FItemList.back();
}

TResultGroupItem& TResultGroup::GetItem(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetItemCount())
    RaiseError("Invalid result group item index");
  return *FItemList[static_cast<std::size_t>(AIndex)];
}

} // namespace strovia
