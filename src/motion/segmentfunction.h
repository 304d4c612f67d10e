#pragma once

#include "motion/charvaluetype.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace strovia {

class TGlobalParameter;
class TSegment;

// Abstract sampled function of one segment: the values of one global function
// index at the segment's samples 0..N, plus its characteristic values over the
// segment. The owning segment keeps its functions in index order.
class TSegmentFunction {
public:
  virtual ~TSegmentFunction() = default;
  TSegmentFunction(const TSegmentFunction&) = delete;
  TSegmentFunction& operator=(const TSegmentFunction&) = delete;

  // Whether the function has values in this segment.
  virtual bool IsDefined() const { return true; }
  virtual int GetUpdatePassCount() const { return 1; }
  // Recompute or re-bind for the 1-based pass APass.
  virtual void Update(int APass);
  virtual double GetValue(std::int32_t AIndex) const = 0;
  // The value of every sample, when the function knows it without reading
  // other functions: a setting, a constant, an element that does not act in
  // this segment. It equals GetValue up to the sign of a zero, so a reader
  // sweeping the samples may add or compare it once. Empty otherwise.
  virtual std::optional<double> GetUniformValue() const { return std::nullopt; }
  // Only functions that store values support it; others raise a logic error.
  virtual void SetValue(std::int32_t AIndex, double AValue);
  // Rows of N + 1 values the function keeps in its segment's sample storage,
  // and where they are: the segment hands over AColumns values per row,
  // holding nothing yet, whenever it takes a new block.
  virtual int GetStorageRows() const { return 0; }
  virtual void AttachStorage(double* /*ARows*/, std::size_t /*AColumns*/) {}
  // Characteristic value over this segment, weighted with the owner's time
  // function (function 0). Means and RMS of a segment without duration are 0.
  // Raises "Internal error: undefined CharValueType" for an unknown type.
  virtual double GetCharValue(TCharValueType ACharValueType) const;

  // The function of the same index in the previous segment (the cycle wraps).
  TSegmentFunction& GetPrevious() const;
  void SetGlobal(const TGlobalParameter* AGlobal) { FGlobal = AGlobal; }

  // Raises a logic error before the function is added to a segment.
  TSegment& GetOwner() const {
    if (FOwner == nullptr) [[unlikely]]
      RaiseNoOwner();
    return *FOwner;
  }
  int GetFunctionIndex() const { return FFunctionIndex; }
  const TGlobalParameter* GetGlobal() const { return FGlobal; }
  // N of the owner's data; the function has N + 1 samples.
  std::int32_t GetSampleCount() const;

protected:
  TSegmentFunction() = default;

private:
  friend class TSegment;

  [[noreturn]] static void RaiseNoOwner();

  TSegment* FOwner = nullptr;
  int FFunctionIndex = 0;
  const TGlobalParameter* FGlobal = nullptr;
};

} // namespace strovia
