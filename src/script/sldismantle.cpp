#include "script/sldismantle.h"

#include "script/slcollection.h"
#include "script/slrecord.h"

#include <unordered_set>
#include <vector>

namespace strovia {

void DismantleObjectTree(TSLObject* Root) {
  if (Root == nullptr || Root->AsComposite() == nullptr) return;
  // Collect first (holding a share of each), then empty: emptying while
  // walking would free parts of the graph still to be visited.
  std::vector<TRef<TSLComposite>> Found;
  std::unordered_set<TSLComposite*> Seen;
  std::vector<TSLComposite*> Pending{Root->AsComposite()};
  auto Visit = [&](TSLObject* Obj) {
    TSLComposite* Composite = Obj ? Obj->AsComposite() : nullptr;
    if (Composite != nullptr && Seen.insert(Composite).second) Pending.push_back(Composite);
  };
  Seen.insert(Root->AsComposite());
  while (!Pending.empty()) {
    TSLComposite* Next = Pending.back();
    Pending.pop_back();
    Found.emplace_back(Next);
    if (auto* Record = dynamic_cast<TSLRecord*>(Next)) {
      Visit(Record->GetRecDef());
      Visit(Record->GetData());
    } else if (auto* Coll = dynamic_cast<TSLCollection*>(Next)) {
      const int Count = Coll->GetCount();
      for (int I = 0; I < Count; ++I) Visit(Coll->GetObjAtIndex(I));
    }
  }
  for (const TRef<TSLComposite>& Composite : Found) Composite->ReleaseContents();
}

} // namespace strovia
