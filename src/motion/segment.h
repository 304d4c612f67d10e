#pragma once

#include "data/segmentdata.h"
#include "motion/curve.h"
#include "motion/segmentfunction.h"
#include "motion/warnflag.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace strovia {

class TSegmentSequence;

// One run-time segment of the cycle: it owns its data, its curve-law object
// (created and replaced by the segment factory) and its sampled functions,
// whose position in the list is their global function index. It knows where
// its samples sit on the cycle's global sample axis.
class TSegment {
public:
  // ASequence (not owned, may be null) is the cycle the segment belongs to;
  // without it the segment is its own predecessor.
  explicit TSegment(const TSegmentSequence* ASequence = nullptr);
  ~TSegment();
  TSegment(const TSegment&) = delete;
  TSegment& operator=(const TSegment&) = delete;

  // Appends AFunction, which becomes owned by this segment with AFunctionIndex.
  void AddFunction(std::unique_ptr<TSegmentFunction> AFunction, int AFunctionIndex);
  // Raises std::out_of_range for an index outside the list.
  TSegmentFunction& GetFunction(int AIndex) const;
  int GetFunctionCount() const { return static_cast<int>(FunctionList.size()); }
  TSegmentFunction& GetTimeFunction() const { return GetFunction(0); }
  // The segment before this one; the first segment's predecessor is the last.
  TSegment& GetPrevious();
  // Position in the cycle and global index of the first sample.
  void Setup(std::int32_t ASegmentIndex, std::int32_t ASegmentOffset);
  // Solves the curve law for the current data; raises a logic error when the
  // segment has no curve object yet.
  void UpdateCurve();
  void UpdateFunction(int AFunctionIndex, int APass);
  // Whether global sample AIndex lies in [offset, offset + N).
  bool ValidIndex(std::int32_t AIndex) const;
  // Whether function AFunctionIndex stays within the functions ALowerIndex and
  // AUpperIndex (a negative index: no such limit) at samples 0..N-1, with a
  // tolerance of 1e-9. With ACondZero a limit value of exactly 0 means no limit.
  bool IsValueInLimits(int AFunctionIndex, int ALowerIndex, int AUpperIndex) const;
  bool IsValueInLimitsCondZero(int AFunctionIndex, int ALowerIndex, int AUpperIndex,
                               bool ACondZero) const;
  // The same test without ACondZero for two limits that are force-limit
  // functions over the same inputs: those are read once per sample for both.
  // Falls back to IsValueInLimits when the limits are of another kind.
  bool IsValueInForceLimits(int AFunctionIndex, int ALowerIndex, int AUpperIndex) const;
  // IsValueInForceLimits(AForceIndex, ALowerIndex, AUpperIndex) and
  // IsValueInLimits(AAccelIndex, AAccelLowerIndex, -1) in one sweep when the
  // acceleration is the standstill acceleration over the force limits'
  // stroke: that is then read once per sample for both tests.
  std::pair<bool, bool> IsValueInForceAndAccelLimits(int AForceIndex, int ALowerIndex,
                                                     int AUpperIndex, int AAccelIndex,
                                                     int AAccelLowerIndex) const;

  std::int32_t GetSegmentIndex() const { return FSegmentIndex; }
  std::int32_t GetSegmentOffset() const { return FSegmentOffset; }
  TSegmentData& GetSegmentData() { return FSegmentData; }
  const TSegmentData& GetSegmentData() const { return FSegmentData; }
  // Null until the factory gives the segment its law.
  TCurve* GetCurve() const { return FCurve.get(); }
  // Replaces the curve-law object (the old one is freed).
  void SetCurve(std::unique_ptr<TCurve> ACurve) { FCurve = std::move(ACurve); }
  TWarnFlagSet GetWarnFlags() const { return FWarnFlags; }
  void SetWarnFlags(TWarnFlagSet AValue) { FWarnFlags = AValue; }

private:
  const TSegmentSequence* FSequence;
  std::int32_t FSegmentIndex = 0;
  std::int32_t FSegmentOffset = 0;
  TSegmentData FSegmentData;
  std::vector<std::unique_ptr<TSegmentFunction>> FunctionList;
  TWarnFlagSet FWarnFlags;
  std::unique_ptr<TCurve> FCurve;
};

} // namespace strovia
