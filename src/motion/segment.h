#pragma once

#include "data/segmentdata.h"
#include "motion/curve.h"
#include "motion/segmentfunction.h"
#include "motion/warnflag.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace strovia {

class TSegmentSequence;

// The law's values a segment keeps per sample: absolute time, position,
// velocity and acceleration.
enum TKinematicRow : int { krTime, krStroke, krVelocity, krAcceleration };
inline constexpr int KinematicRowCount = 4;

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

  // Sample storage: one block of rows of N + 1 values, for the kinematic rows
  // and every function that stores values (GetStorageRows), in place of an
  // array per function. It is sized for the current N, kept while N and the
  // functions stay, and never cleared: a function writes its rows before it
  // reads them. A new block is handed to every storing function.
  void PrepareStorage();
  // The law's values of a row at samples 0..N, computed once after the law
  // was solved or the data changed and then read from the row; null when the
  // block does not fit the current N (after an edit, before the next update)
  // or there is no law: the reader then asks the law itself.
  const double* KinematicRow(TKinematicRow ARow) const {
    if ((FKinematicValid >> ARow & 1U) != 0 && FKinematicRevision == FSegmentData.GetRevision())
      return Row(static_cast<std::size_t>(ARow));
    return FillKinematicRow(ARow);
  }
  // Computes every kinematic row that is not current.
  void FillKinematics() const;
  // Whether a kinematic row got other values than it held (or a new block)
  // since ClearKinematicsChanged; always true while the rows are off.
  bool GetKinematicsChanged() const { return FKinematicsChanged || !FKinematicRowsEnabled; }
  // Without kinematic rows every read asks the law (for comparisons).
  void SetKinematicRowsEnabled(bool AEnabled) {
    FKinematicRowsEnabled = AEnabled;
    FKinematicValid = 0;
  }
  void ClearKinematicsChanged() { FKinematicsChanged = false; }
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
  // Null until the factory gives the segment its law; the law is solved
  // only through UpdateCurve, so that the kinematic rows follow it.
  const TCurve* GetCurve() const { return FCurve.get(); }
  // Replaces the curve-law object (the old one is freed).
  void SetCurve(std::unique_ptr<TCurve> ACurve) {
    FCurve = std::move(ACurve);
    FKinematicValid = 0;
  }
  // The object whose methods the segment's functions call (the design, for
  // the design's own network), or null when that is not known.
  const void* GetNetworkSource() const { return FNetworkSource; }
  void SetNetworkSource(const void* ASource) { FNetworkSource = ASource; }
  TWarnFlagSet GetWarnFlags() const { return FWarnFlags; }
  void SetWarnFlags(TWarnFlagSet AValue) { FWarnFlags = AValue; }

private:
  struct TStoringFunction {
    TSegmentFunction* Function;
    std::size_t FirstRow;
  };
  double* Row(std::size_t ARow) const { return FBlock.get() + ARow * FColumns; }
  const double* FillKinematicRow(TKinematicRow ARow) const;

  const TSegmentSequence* FSequence;
  std::int32_t FSegmentIndex = 0;
  std::int32_t FSegmentOffset = 0;
  TSegmentData FSegmentData;
  std::vector<std::unique_ptr<TSegmentFunction>> FunctionList;
  TWarnFlagSet FWarnFlags;
  std::unique_ptr<TCurve> FCurve;
  const void* FNetworkSource = nullptr;

  std::vector<TStoringFunction> FStoring;
  std::size_t FStorageRows = KinematicRowCount;
  std::unique_ptr<double[]> FBlock;
  std::size_t FBlockRows = 0;
  std::size_t FColumns = 0;
  // Kinematic rows: which are current for the data revision, and which hold
  // values at all (a new block holds none).
  mutable std::uint64_t FKinematicRevision = 0;
  mutable unsigned FKinematicValid = 0;
  mutable unsigned FKinematicFilled = 0;
  mutable bool FKinematicsChanged = true;
  bool FKinematicRowsEnabled = true;
  // The law's solution before and after it is solved again.
  TStateFingerprint FSolution;
  TStateFingerprint FNewSolution;
};

} // namespace strovia
