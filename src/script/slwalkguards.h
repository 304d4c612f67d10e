#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace strovia {

class TSLObject;

// Deep copies and comparisons walk object graphs that may share composites
// or contain cycles (the notation can express both). These guards make such
// walks finite: a deep copy maps every composite to its one copy (so sharing
// and cycles are reproduced), and a comparison treats a pair already under
// comparison further up as equal.

// Active for the duration of the outermost copy or assignment.
class TCopyScope {
public:
  TCopyScope();
  ~TCopyScope();
  TCopyScope(const TCopyScope&) = delete;
  TCopyScope& operator=(const TCopyScope&) = delete;

  TSLObject* Find(TSLObject* Original) const;
  void Add(TSLObject* Original, TSLObject* Copy);

private:
  static std::unordered_map<TSLObject*, TSLObject*>& Map();
  static int& Depth();
};

// Marks one pair of collections as being compared.
class TEqualityGuard {
public:
  TEqualityGuard(TSLObject* A, TSLObject* B);
  ~TEqualityGuard();
  TEqualityGuard(const TEqualityGuard&) = delete;
  TEqualityGuard& operator=(const TEqualityGuard&) = delete;

  // True when the same pair is already being compared further up.
  bool IsRecursive() const { return FRecursive; }

private:
  static std::vector<std::pair<TSLObject*, TSLObject*>>& Path();
  bool FRecursive = false;
};

} // namespace strovia
