#pragma once

#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

class TSegment;

// A sampled function's reference to another function of its own segment by
// index. Resolving it looks the index up once (the factory's first update
// pass does it), so reading a value is a pointer call, not a list lookup.
// A negative index means "none". With TRequired more specific than
// TSegmentFunction, resolving a function of another class raises the
// runtime's type-mismatch error.
template <class TRequired = TSegmentFunction> class TFunctionReference {
public:
  explicit TFunctionReference(int AIndex) : FIndex(AIndex) {}

  int GetIndex() const { return FIndex; }
  bool IsNone() const { return FIndex < 0; }
  bool IsResolved() const { return FFunction != nullptr; }
  // Whether both are resolved to the same function.
  bool SameAs(const TFunctionReference& AOther) const {
    return FFunction != nullptr && FFunction == AOther.FFunction;
  }
  // Looks the index up in ASegment; "none" stays unresolved.
  void Resolve(const TSegment& ASegment);
  // The resolved function; raises a logic error before Resolve.
  const TRequired& Get() const {
    if (FFunction == nullptr) [[unlikely]]
      RaiseUnresolved();
    return *FFunction;
  }
  double Value(std::int32_t AIndex) const { return Get().GetValue(AIndex); }
  // The value, or AOtherwise for a reference to no function.
  double ValueOr(std::int32_t AIndex, double AOtherwise) const {
    return IsNone() ? AOtherwise : Value(AIndex);
  }

private:
  [[noreturn]] void RaiseUnresolved() const;

  int FIndex;
  const TRequired* FFunction = nullptr;
};

class TVelocityFunction;
class TAccelerationFunction;
class TLinkRegEnergyFunction;

extern template class TFunctionReference<TSegmentFunction>;
extern template class TFunctionReference<TVelocityFunction>;
extern template class TFunctionReference<TAccelerationFunction>;
extern template class TFunctionReference<TLinkRegEnergyFunction>;

} // namespace strovia
