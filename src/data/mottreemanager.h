#pragma once

#include "data/node.h"

#include <memory>
#include <vector>

namespace strovia {

class TMotDataManager;

// The motor classification tree shown by the motor selection: category,
// group, family, variant, winding, motor. It is built once after the
// start-up files are loaded; motors loaded later are not added. Only the
// visibility counts change afterwards.
class TMotTreeManager {
public:
  // AOwner must outlive the tree.
  explicit TMotTreeManager(const TMotDataManager& AOwner);
  TMotTreeManager(const TMotTreeManager&) = delete;
  TMotTreeManager& operator=(const TMotTreeManager&) = delete;

  // Adds every linear, then every rotary motor in list order, except the
  // semi-finished ones, then counts the visibility for AMode. A second call
  // only recounts.
  void Setup(int AMode);
  void UpdateVisibility(int AMode);

  const TMotDataManager& GetOwner() const { return FOwner; }
  TNode& GetRootNode() const { return *FRootNode; }
  int GetMode() const { return FMode; }
  // Winding nodes in order of their first motor.
  int GetVariantCount() const { return static_cast<int>(FVariantList.size()); }
  TNode* GetVariantNode(int AIndex) const;
  // Appends a winding node to the variant list and returns its index.
  int AddVariant(TNode& ANode);

private:
  const TMotDataManager& FOwner;
  std::unique_ptr<TNode> FRootNode;
  std::vector<TNode*> FVariantList;
  int FMode = 0;
  bool FBuilt = false;
};

} // namespace strovia
