#pragma once

#include "data/lvttreenode.h"

#include <string>

namespace strovia {

class TLvtDataManager;
class TLvtData;

// The Levitor selection tree: families below the root "ROOT", Levitors below
// their family ordered by stroke. Semi-finished Levitors are left out.
class TLvtTreeManager {
public:
  explicit TLvtTreeManager(TLvtDataManager& ALevitors)
      : FLevitors(ALevitors), FRootNode(nullptr, "ROOT", 0, 0, nullptr) {}
  TLvtTreeManager(const TLvtTreeManager&) = delete;
  TLvtTreeManager& operator=(const TLvtTreeManager&) = delete;

  // Builds the tree from every Levitor loaded so far (a second call rebuilds).
  void Setup();
  const TLvtTreeNode& GetRootNode() const { return FRootNode; }

  // "%s (%s, %s)": name, stroke as "%g mm", force as "%g N".
  static std::string LeafCaption(const TLvtData& ALvt);

private:
  void Add(TLvtData& ALvt);

  TLvtDataManager& FLevitors;
  TLvtTreeNode FRootNode;
};

} // namespace strovia
