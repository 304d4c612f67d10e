#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TMotorData;
class TMotTreeManager;

// One node of the motor classification tree. Its level (0 the root, 1
// category, 2 group, 3 family, 4 variant, 5 winding, 6 the motor) decides
// how an item added below it is placed: the node finds or creates the child
// for the item's key at the next level. Children of levels 1 to 5 are
// ordered by (SortId, RefId); a leaf holds one motor.
class TNode {
public:
  TNode(TMotTreeManager& AManager, TNode* AOwner, int ALevel, std::string ACaption, int32_t ARefId, int32_t ASortId);
  TNode(const TNode&) = delete;
  TNode& operator=(const TNode&) = delete;

  TNode* GetOwner() const { return FOwner; }
  int GetLevel() const { return FLevel; }
  const std::string& GetCaption() const { return FCaption; }
  int32_t GetRefId() const { return FRefId; }
  int32_t GetSortId() const { return FSortId; }
  // Index of a winding node in the tree's variant list; -1 until it holds a
  // motor.
  int GetVariant() const { return FVariant; }
  TMotorData* GetItem() const { return FItem; }
  int GetVisibilityCount() const { return FVisibilityCount; }

  // Places AItem below this node (creating the path) and returns its leaf.
  TNode* Add(TMotorData& AItem);
  // Inserts at AIndex (0..count) and returns the node.
  TNode* InsertNode(int AIndex, std::unique_ptr<TNode> ANode);
  // The child with this pair; null when absent.
  TNode* FindRefNode(int32_t ARefId, int32_t ASortId) const;
  // The leaf child holding AItem; null when absent.
  TNode* FindNode(const TMotorData* AItem) const;
  int GetCount() const { return static_cast<int>(FNodeList.size()); }
  // Null outside.
  TNode* GetNode(int AIndex) const;
  // Recomputes the counts of the whole subtree: a node counts its children's
  // counts plus one when it holds a visible motor of the kind AMode shows.
  int UpdateVisibilityCount(int AMode);

private:
  // The child for AItem at the next level (the level function).
  TNode* GetNodeForItem(TMotorData& AItem);
  TNode* FindOrInsertRefNode(const std::string& ACaption, int32_t ARefId, int32_t ASortId);
  TNode* InsertLeaf(TMotorData& AItem);

  TMotTreeManager& FManager;
  TNode* FOwner;
  int FLevel;
  std::string FCaption;
  int32_t FRefId;
  int32_t FSortId;
  int FVariant = -1;
  TMotorData* FItem = nullptr;
  std::vector<std::unique_ptr<TNode>> FNodeList;
  int FVisibilityCount = 0;
};

} // namespace strovia
