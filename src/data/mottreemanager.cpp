/*
 * Owns the root of the motor tree, fills it once from the owner's linear and rotary motor lists,
 * and reruns the visibility count whenever the mode changes. Winding nodes created below the root
 * register here through AddVariant, so the variant list follows the order in which each winding
 * got its first motor.
 */
#include "data/mottreemanager.h"

#include "data/motdatamanager.h"

namespace strovia {

TMotTreeManager::TMotTreeManager(const TMotDataManager& AOwner)
    : FOwner(AOwner), FRootNode(std::make_unique<TNode>(*this, nullptr, 0, "ROOT", 0, 0)) {}

void TMotTreeManager::Setup(int AMode) {
  if (!FBuilt) {
    FBuilt = true;
    for (int I = 0; I < FOwner.LinearMotorCount(); ++I) {
      TMotorData& Motor = *FOwner.GetLinearMotorAtIndex(I);
      if (!Motor.HasPropFlag(mpfSemifinished)) FRootNode->Add(Motor);
    }
    for (int I = 0; I < FOwner.RotMotCount(); ++I) {
      TMotorData& Motor = *FOwner.GetRotMotAtIndex(I);
      if (!Motor.HasPropFlag(mpfSemifinished)) FRootNode->Add(Motor);
    }
  }
  UpdateVisibility(AMode);
}

void TMotTreeManager::UpdateVisibility(int AMode) {
  FMode = AMode;
  FRootNode->UpdateVisibilityCount(AMode);
}

TNode* TMotTreeManager::GetVariantNode(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetVariantCount()) return nullptr;
  return FVariantList[static_cast<size_t>(AIndex)];
}

int TMotTreeManager::AddVariant(TNode& ANode) {
  FVariantList.push_back(&ANode);
  return GetVariantCount() - 1;
}

} // namespace strovia
