/*
 * Index-checked access to child nodes, and insertion at a clamped position into the owned child
 * list.
 */
#include "data/lvttreenode.h"

#include <algorithm>

namespace strovia {

const TLvtTreeNode* TLvtTreeNode::GetNode(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount())
    return nullptr;
  return FNodeList[static_cast<std::size_t>(AIndex)].get();
}

TLvtTreeNode& TLvtTreeNode::InsertNode(int AIndex, std::unique_ptr<TLvtTreeNode> ANode) {
  // Clamping turns an index of -3 into 0, and any index past the end into an append.
  const auto Position = FNodeList.begin() + std::clamp(AIndex, 0, GetCount());
  return **FNodeList.insert(Position, std::move(ANode));
}

} // namespace strovia
