/*
 * Builds the Levitor selection tree under a fixed root. Setup clears the tree, resets each
 * Levitor's node link and calls Add for every Levitor that is not semi-finished. Add finds or
 * inserts the family node, ordered by (sort index, ref id). It then inserts a leaf ordered by
 * stroke and stores that leaf back in the Levitor.
 */
#include "data/lvttreemanager.h"

#include "data/lvtdatamanager.h"

#include <charconv>

namespace strovia {

namespace {

// Shortest general format with up to 15 significant digits, "." always.
std::string GeneralNumber(double AValue) {
  // 32 chars hold 15 significant digits plus sign, point and exponent. to_chars writes no
  // terminator, so the string ends at Result.ptr.
  char Buffer[32];
  const auto Result =
      std::to_chars(Buffer, Buffer + sizeof(Buffer), AValue, std::chars_format::general, 15);
  return std::string(Buffer, Result.ptr);
}

} // namespace

std::string TLvtTreeManager::LeafCaption(const TLvtData& ALvt) {
  // Stroke is scaled by 1000 into millimetres: a stroke of 0.025 shows as "25 mm".
  return ALvt.GetName() + " (" + GeneralNumber(ALvt.GetStroke() * 1000) + " mm, " +
         GeneralNumber(ALvt.GetForce()) + " N)";
}

void TLvtTreeManager::Setup() {
  FRootNode.Clear();
  for (int I = 0; I < FLevitors.GetCount(); ++I) {
    TLvtData& Lvt = *FLevitors.GetLvtDataAtIndex(I);
    // Reset before the check, so skipped semi-finished Levitors end with no node and no link
    // survives from an earlier build.
    Lvt.SetNode(nullptr);
    if (!Lvt.HasPropFlag(lvtSemifinished))
      Add(Lvt);
  }
}

void TLvtTreeManager::Add(TLvtData& ALvt) {
  const TLvtFamilyReferenceEntry& Family = ALvt.GetFamily();
  // Families sort by sort index, then ref id, since the pair compares lexicographically.
  const auto Key = std::pair{Family.GetSortIndex(), Family.GetRefId()};
  int Index = 0;
  while (Index < FRootNode.GetCount()) {
    const TLvtTreeNode* Node = FRootNode.GetNode(Index);
    const auto NodeKey = std::pair{Node->GetSortId(), Node->GetRefId()};
    // Stops at the first node not smaller than the key, so Index is either the matching family or
    // its insertion point, possibly the end.
    if (NodeKey >= Key)
      break;
    ++Index;
  }
  // GetNode gives null at the end index, so a family with a new key is appended there.
  const TLvtTreeNode* Found = FRootNode.GetNode(Index);
  TLvtTreeNode& FamilyNode =
      (Found != nullptr && Found->GetSortId() == Key.first && Found->GetRefId() == Key.second)
          ? *FRootNode.GetMutableNode(Index)
          : FRootNode.InsertNode(Index, std::make_unique<TLvtTreeNode>(
                                            &FRootNode, Family.GetCaption(), Family.GetRefId(),
                                            Family.GetSortIndex(), nullptr));
  // A Levitor goes before the first one whose stroke is not smaller, so
  // equal strokes end up in reverse load order.
  int Leaf = 0;
  while (Leaf < FamilyNode.GetCount() &&
         FamilyNode.GetNode(Leaf)->GetItem()->GetStroke() < ALvt.GetStroke())
    ++Leaf;
  const TLvtTreeNode& Node = FamilyNode.InsertNode(
      Leaf, std::make_unique<TLvtTreeNode>(&FamilyNode, LeafCaption(ALvt), 0, 0, &ALvt));
  // The leaf is owned by FamilyNode's list and stays at the same address until the next Setup
  // clears the tree.
  ALvt.SetNode(&Node);
}

} // namespace strovia
