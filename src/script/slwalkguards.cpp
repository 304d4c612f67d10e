/*
 * Keeps the walk state in function-local statics shared by all guards, so nested copies see one
 * map and nested comparisons see one path.
 */
#include "script/slwalkguards.h"

#include <algorithm>

namespace strovia {

std::unordered_map<TSLObject*, TSLObject*>& TCopyScope::Map() {
  static std::unordered_map<TSLObject*, TSLObject*> Copies;
  return Copies;
}

int& TCopyScope::Depth() {
  static int Level = 0;
  return Level;
}

TCopyScope::TCopyScope() {
  ++Depth();
}

TCopyScope::~TCopyScope() {
  // Only the outermost scope clears the map, so inner copies still find composites copied further
  // up.
  if (--Depth() == 0)
    Map().clear();
}

TSLObject* TCopyScope::Find(TSLObject* Original) const {
  const auto It = Map().find(Original);
  return It == Map().end() ? nullptr : It->second;
}

void TCopyScope::Add(TSLObject* Original, TSLObject* Copy) {
  Map()[Original] = Copy;
}

std::vector<std::pair<TSLObject*, TSLObject*>>& TEqualityGuard::Path() {
  static std::vector<std::pair<TSLObject*, TSLObject*>> Pairs;
  return Pairs;
}

TEqualityGuard::TEqualityGuard(TSLObject* A, TSLObject* B) {
  auto& Pairs = Path();
  // A recursive guard pushes nothing, so its destructor must not pop either.
  FRecursive = std::find(Pairs.begin(), Pairs.end(), std::make_pair(A, B)) != Pairs.end();
  if (!FRecursive)
    Pairs.emplace_back(A, B);
}

TEqualityGuard::~TEqualityGuard() {
  if (!FRecursive)
    Path().pop_back();
}

} // namespace strovia
