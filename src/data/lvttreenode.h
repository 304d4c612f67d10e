#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TLvtData;

// A node of the Levitor tree: the root, a family node or a Levitor leaf.
class TLvtTreeNode {
public:
  TLvtTreeNode(const TLvtTreeNode* AOwner, std::string ACaption, int32_t ARefId, int32_t ASortId,
               const TLvtData* AItem)
      : FOwner(AOwner), FCaption(std::move(ACaption)), FRefId(ARefId), FSortId(ASortId),
        FItem(AItem) {}
  TLvtTreeNode(const TLvtTreeNode&) = delete;
  TLvtTreeNode& operator=(const TLvtTreeNode&) = delete;

  const TLvtTreeNode* GetOwner() const { return FOwner; }
  const std::string& GetCaption() const { return FCaption; }
  int32_t GetRefId() const { return FRefId; }
  int32_t GetSortId() const { return FSortId; }
  // The Levitor of a leaf, else null.
  const TLvtData* GetItem() const { return FItem; }
  int GetCount() const { return static_cast<int>(FNodeList.size()); }
  // Null outside.
  const TLvtTreeNode* GetNode(int AIndex) const;

  // Inserts a child before position AIndex (clamped to the end).
  TLvtTreeNode& InsertNode(int AIndex, std::unique_ptr<TLvtTreeNode> ANode);
  TLvtTreeNode* GetMutableNode(int AIndex) {
    return FNodeList[static_cast<std::size_t>(AIndex)].get();
  }
  void Clear() { FNodeList.clear(); }

private:
  const TLvtTreeNode* FOwner;
  std::string FCaption;
  int32_t FRefId;
  int32_t FSortId;
  const TLvtData* FItem;
  std::vector<std::unique_ptr<TLvtTreeNode>> FNodeList;
};

} // namespace strovia
