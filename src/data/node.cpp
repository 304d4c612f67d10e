/*
 * Places motors into the classification tree. Add walks down from a node, asking GetNodeForItem at
 * each level for the child that keys the motor, which finds or creates it, until it reaches a node
 * holding a motor. Levels 1 to 4 are keyed by the motor's reference entries, level 5 by its
 * winding letter, and level 6 is the leaf. UpdateVisibilityCount sums the visible motors of the
 * current mode from the leaves upward.
 */
#include "data/node.h"

#include "data/motordata.h"
#include "data/mottreemanager.h"
#include "data/productstatus.h"
#include "script/error.h"

namespace strovia {

namespace {

constexpr int kLeafLevel = 6;

// Winding letter "S" is the standard winding and comes first.
int32_t WindingRefId(const std::string& ALetter) {
  if (ALetter.empty() || ALetter == "S") return 0;
  // Any other letter keys by the code of its first character, so "A" gets RefId 65 and sorts after
  // the standard winding (0) among windings with sort id 0.
  return static_cast<unsigned char>(ALetter[0]);
}

std::string WindingCaption(const std::string& ALetter) {
  return ALetter == "S" ? "Standard" : ALetter + "-Type";
}

std::string LeafCaption(const TMotorData& AItem) {
  std::string Caption = AItem.GetNameWithExtension();
  if (!IsProductStatusVisible(AItem.GetProductStatus()))
    Caption += std::string(" (") + GetProductStatusCaption(AItem.GetProductStatus()) + ")";
  return Caption;
}

// The reference entry that keys AItem at a level from 1 to 4.
const TReferenceEntry* LevelEntry(const TMotorData& AItem, int ALevel) {
  const bool Module = AItem.IsModule();
  switch (ALevel) {
    case 1: return AItem.GetMotorCategory();
    // Modules are grouped by their own family group and family entries instead of the motor ones.
    case 2: return Module ? AItem.GetModuleFamilyGroup() : AItem.GetMotorFamilyGroup();
    case 3: return Module ? AItem.GetModuleFamily() : AItem.GetMotorFamily();
    default: return AItem.GetMotorVariant();
  }
}

} // namespace

TNode::TNode(TMotTreeManager& AManager, TNode* AOwner, int ALevel, std::string ACaption, int32_t ARefId,
             int32_t ASortId)
    : FManager(AManager), FOwner(AOwner), FLevel(ALevel), FCaption(std::move(ACaption)), FRefId(ARefId),
      FSortId(ASortId) {}

TNode* TNode::Add(TMotorData& AItem) {
  TNode* Node = this;
  while (Node->FItem == nullptr) Node = Node->GetNodeForItem(AItem);
  return Node;
}

TNode* TNode::GetNodeForItem(TMotorData& AItem) {
  if (FLevel >= kLeafLevel) RaiseError("Motor tree node without a motor at the leaf level");
  const int Next = FLevel + 1;
  if (Next <= 4) {
    const TReferenceEntry& Entry = *LevelEntry(AItem, Next);
    return FindOrInsertRefNode(Entry.GetCaption(), Entry.GetRefId(), Entry.GetSortIndex());
  }
  if (Next == 5) {
    const std::string& Letter = AItem.GetPar().GetString(parPri_WindingType, 0);
    return FindOrInsertRefNode(WindingCaption(Letter), WindingRefId(Letter), 0);
  }
  if (TNode* Leaf = FindNode(&AItem)) return Leaf;
  return InsertLeaf(AItem);
}

TNode* TNode::FindOrInsertRefNode(const std::string& ACaption, int32_t ARefId, int32_t ASortId) {
  size_t Pos = 0;
  while (Pos < FNodeList.size()) {
    const TNode& Child = *FNodeList[Pos];
    if (Child.FSortId == ASortId && Child.FRefId == ARefId) return FNodeList[Pos].get();
    // Children are kept in ascending (SortId, RefId) order, and the first larger pair marks the
    // insertion point; e.g. inserting (1, 7) into [(1, 3), (1, 9)] stops at position 1.
    if (Child.FSortId > ASortId || (Child.FSortId == ASortId && Child.FRefId > ARefId)) break;
    ++Pos;
  }
  return InsertNode(static_cast<int>(Pos), std::make_unique<TNode>(FManager, this, FLevel + 1, ACaption, ARefId, ASortId));
}

TNode* TNode::InsertLeaf(TMotorData& AItem) {
  size_t Pos = FNodeList.size();
  if (AItem.IsLinear()) {
    // A linear leaf goes before the first sibling with a longer default long stroke, so motors
    // with equal strokes keep their adding order; a rotary leaf is always appended.
    const double Stroke = AItem.CalcDefaultLongStroke();
    for (size_t I = 0; I < FNodeList.size(); ++I)
      if (FNodeList[I]->FItem->CalcDefaultLongStroke() > Stroke) {
        Pos = I;
        break;
      }
  }
  // The winding node registers with the tree on its first leaf, and every motor below it gets the
  // same variant index.
  if (FVariant < 0) FVariant = FManager.AddVariant(*this);
  auto Leaf = std::make_unique<TNode>(FManager, this, kLeafLevel, LeafCaption(AItem), 0, 0);
  Leaf->FItem = &AItem;
  AItem.SetNode(Leaf.get(), FVariant);
  return InsertNode(static_cast<int>(Pos), std::move(Leaf));
}

TNode* TNode::InsertNode(int AIndex, std::unique_ptr<TNode> ANode) {
  TNode* Node = ANode.get();
  FNodeList.insert(FNodeList.begin() + AIndex, std::move(ANode));
  return Node;
}

TNode* TNode::FindRefNode(int32_t ARefId, int32_t ASortId) const {
  for (const auto& Child : FNodeList)
    if (Child->FRefId == ARefId && Child->FSortId == ASortId) return Child.get();
  return nullptr;
}

TNode* TNode::FindNode(const TMotorData* AItem) const {
  for (const auto& Child : FNodeList)
    if (Child->FItem == AItem) return Child.get();
  return nullptr;
}

TNode* TNode::GetNode(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount()) return nullptr;
  return FNodeList[static_cast<size_t>(AIndex)].get();
}

int TNode::UpdateVisibilityCount(int AMode) {
  int Count = 0;
  for (const auto& Child : FNodeList) Count += Child->UpdateVisibilityCount(AMode);
  // A leaf counts 1 only when its motor is visible and of the mode's kind; an AMode that is
  // neither linear nor rotary counts no motors.
  if (FItem != nullptr && FItem->GetVisible() &&
      (AMode == gmodLinear ? FItem->IsLinear() : AMode == gmodRotary && FItem->IsRotary()))
    ++Count;
  FVisibilityCount = Count;
  return Count;
}

} // namespace strovia
