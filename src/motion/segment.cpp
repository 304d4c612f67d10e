/*
 * Implements a segment's function list, its single sample block, its kinematic rows and its limit
 * tests. AddFunction reserves rows after the four kinematic ones for each storing function.
 * PrepareStorage allocates the block once the sample count is known and hands each function its
 * rows. UpdateCurve solves the law and drops the kinematic rows only when the solution's
 * fingerprint changes, and KinematicRow refills a row on demand. The limit tests walk samples
 * 0..N-1, read uniform limits once, and share force-limit inputs between tests when the limit
 * functions allow it.
 */
#include "motion/segment.h"

#include "motion/limitforcefunction.h"
#include "motion/segmentsequence.h"
#include "motion/standstillaccelerationfunction.h"

#include <bit>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace strovia {

TSegment::TSegment(const TSegmentSequence* ASequence) : FSequence(ASequence) {}

TSegment::~TSegment() = default;

void TSegment::AddFunction(std::unique_ptr<TSegmentFunction> AFunction, int AFunctionIndex) {
  if (!AFunction)
    throw std::invalid_argument("TSegment::AddFunction: no function");
  // Owner and index are set before the function is stored, so it can later resolve references
  // against this segment.
  AFunction->FOwner = this;
  AFunction->FFunctionIndex = AFunctionIndex;
  // Rows are handed out in the order functions are added, after the kinematic rows. Example: with
  // FStorageRows at 4, a function needing 2 rows gets rows 4 and 5, and the next function starts
  // at 6.
  if (const int Rows = AFunction->GetStorageRows(); Rows > 0) {
    FStoring.push_back({AFunction.get(), FStorageRows});
    FStorageRows += static_cast<std::size_t>(Rows);
  }
  FunctionList.push_back(std::move(AFunction));
}

TSegmentFunction& TSegment::GetFunction(int AIndex) const {
  return *FunctionList.at(static_cast<std::size_t>(AIndex));
}

TSegment& TSegment::GetPrevious() {
  if (FSequence == nullptr)
    return *this;
  const int Count = FSequence->GetSegmentCount();
  // With an empty sequence the segment returns itself rather than indexing an empty list.
  if (Count <= 0)
    return *this;
  const int Index = FSegmentIndex > 0 ? FSegmentIndex - 1 : Count - 1;
  return FSequence->GetSegment(Index);
}

void TSegment::Setup(std::int32_t ASegmentIndex, std::int32_t ASegmentOffset) {
  FSegmentIndex = ASegmentIndex;
  FSegmentOffset = ASegmentOffset;
}

void TSegment::UpdateCurve() {
  if (!FCurve)
    throw std::logic_error("TSegment::UpdateCurve: the segment has no curve law");
  // The law's values depend on the data and on its solution alone; the
  // rows stay when the solution came out as it was (a change of the data
  // shows in its revision when a row is read).
  FSolution.Clear();
  FCurve->AddSolution(FSolution);
  // The valid bits are cleared while the law is solved and restored only when the fingerprints
  // before and after match. Otherwise every kinematic row is recomputed on its next read.
  const unsigned Valid = FKinematicValid;
  FKinematicValid = 0;
  FCurve->Update(FSegmentData);
  FNewSolution.Clear();
  FCurve->AddSolution(FNewSolution);
  if (FNewSolution == FSolution)
    FKinematicValid = Valid;
}

void TSegment::PrepareStorage() {
  const std::int32_t N = FSegmentData.GetSampleCount();
  // A negative sample count gives zero columns rather than a huge unsigned size.
  const std::size_t Columns = N >= 0 ? static_cast<std::size_t>(N) + 1 : 0;
  // The block is reused only when both its width and its row count match. A function added since
  // the last call changes FStorageRows and forces a new block.
  if (FBlock && Columns == FColumns && FStorageRows == FBlockRows)
    return;
  // Not value-initialised: every row is written before it is read.
  FBlock = std::make_unique_for_overwrite<double[]>(FStorageRows * Columns);
  FBlockRows = FStorageRows;
  FColumns = Columns;
  // A new block holds no values, so no row is valid or filled. The change flag is set because the
  // first fill has nothing to compare against.
  FKinematicValid = 0;
  FKinematicFilled = 0;
  FKinematicsChanged = true;
  for (const TStoringFunction& Storing : FStoring)
    Storing.Function->AttachStorage(Row(Storing.FirstRow), Columns);
}

const double* TSegment::FillKinematicRow(TKinematicRow ARow) const {
  const std::int32_t N = FSegmentData.GetSampleCount();
  // Null is returned when the block was sized for another N, for example after an edit and before
  // PrepareStorage runs again. The caller then asks the law directly.
  if (!FKinematicRowsEnabled || !FBlock || !FCurve || N < 0 ||
      FColumns != static_cast<std::size_t>(N) + 1)
    return nullptr;
  // A new data revision invalidates every row at once, not only the one asked for.
  if (FKinematicRevision != FSegmentData.GetRevision()) {
    FKinematicRevision = FSegmentData.GetRevision();
    FKinematicValid = 0;
  }
  const TCurve& Law = *FCurve;
  double* const Values = Row(static_cast<std::size_t>(ARow));
  // A row never filled has nothing to compare against, so it always counts as changed.
  const bool HadValues = (FKinematicFilled >> ARow & 1U) != 0;
  bool Changed = !HadValues;
  const auto Fill = [&](auto AValueAt) {
    for (std::int32_t I = 0; I <= N; ++I) {
      const double Value = AValueAt(I);
      // Bit patterns, so that a -0 replacing a +0 counts as a change.
      if (HadValues && !Changed &&
          std::bit_cast<std::uint64_t>(Value) != std::bit_cast<std::uint64_t>(Values[I]))
        Changed = true;
      Values[I] = Value;
    }
  };
  switch (ARow) {
  case krTime:
    Fill([&](std::int32_t I) { return Law.GetTime(I, true); });
    break;
  case krStroke:
    Fill([&](std::int32_t I) { return Law.GetStroke(I); });
    break;
  case krVelocity:
    Fill([&](std::int32_t I) { return Law.GetVelocity(I); });
    break;
  case krAcceleration:
    Fill([&](std::int32_t I) { return Law.GetAcceleration(I); });
    break;
  }
  // Filled stays set until a new block is made. Valid is cleared by the next changed solution,
  // revision change or law change.
  FKinematicFilled |= 1U << ARow;
  FKinematicValid |= 1U << ARow;
  FKinematicsChanged = FKinematicsChanged || Changed;
  return Values;
}

void TSegment::FillKinematics() const {
  // KinematicRow returns early for rows that are still valid, so only stale rows are computed
  // here.
  for (int R = 0; R < KinematicRowCount; ++R)
    KinematicRow(static_cast<TKinematicRow>(R));
}

void TSegment::UpdateFunction(int AFunctionIndex, int APass) {
  GetFunction(AFunctionIndex).Update(APass);
}

bool TSegment::ValidIndex(std::int32_t AIndex) const {
  // 64-bit sum: offset + N cannot overflow near the top of the 32-bit range.
  return FSegmentOffset <= AIndex &&
         static_cast<std::int64_t>(AIndex) <
             static_cast<std::int64_t>(FSegmentOffset) + FSegmentData.GetSampleCount();
}

bool TSegment::IsValueInLimits(int AFunctionIndex, int ALowerIndex, int AUpperIndex) const {
  return IsValueInLimitsCondZero(AFunctionIndex, ALowerIndex, AUpperIndex, false);
}

namespace {
// Absolute slack added to every limit comparison below.
constexpr double Tolerance = 1e-9;

// A limit's value at a sample; a uniform limit is read once, not per sample.
class TLimitReader {
public:
  explicit TLimitReader(const TSegmentFunction* ALimit)
      : FLimit(ALimit), FUniform(ALimit != nullptr ? ALimit->GetUniformValue() : std::nullopt) {}
  bool IsNone() const { return FLimit == nullptr; }
  bool IsUniform() const { return FUniform.has_value(); }
  double operator()(std::int32_t AIndex) const {
    return FUniform ? *FUniform : FLimit->GetValue(AIndex);
  }

private:
  const TSegmentFunction* FLimit;
  std::optional<double> FUniform;
};

// Whether F stays within fixed bounds at samples 0..N-1; a bound of NaN or
// infinity never fails.
bool IsWithin(const TSegmentFunction& F, std::int32_t N, double ALowest, double AHighest) {
  for (std::int32_t I = 0; I < N; ++I) {
    const double Value = F.GetValue(I);
    // A NaN value compares false both ways and so passes the test.
    if (Value < ALowest || Value > AHighest)
      return false;
  }
  return true;
}
} // namespace

bool TSegment::IsValueInLimitsCondZero(int AFunctionIndex, int ALowerIndex, int AUpperIndex,
                                       bool ACondZero) const {
  const TSegmentFunction& F = GetFunction(AFunctionIndex);
  const TLimitReader Lower(ALowerIndex >= 0 ? &GetFunction(ALowerIndex) : nullptr);
  const TLimitReader Upper(AUpperIndex >= 0 ? &GetFunction(AUpperIndex) : nullptr);
  const std::int32_t N = FSegmentData.GetSampleCount();
  // The last sample is the next segment's first and is tested there.
  if ((Lower.IsNone() || Lower.IsUniform()) && (Upper.IsNone() || Upper.IsUniform())) {
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const auto Bound = [&](const TLimitReader& ALimit, double ANone, double ASide) {
      if (ALimit.IsNone())
        return ANone;
      const double Limit = ALimit(0);
      // An absent bound, or under ACondZero a uniform limit of exactly 0, becomes infinity of that
      // side. Example: a uniform upper limit of 5 becomes 5 + 1e-9.
      return ACondZero && Limit == 0 ? ANone : Limit + ASide * Tolerance;
    };
    return IsWithin(F, N, Bound(Lower, -Infinity, -1), Bound(Upper, Infinity, 1));
  }
  for (std::int32_t I = 0; I < N; ++I) {
    const double Value = F.GetValue(I);
    if (!Lower.IsNone()) {
      const double Limit = Lower(I);
      // Under ACondZero a per-sample limit of 0 is skipped only at that sample.
      if ((!ACondZero || Limit != 0) && Value < Limit - Tolerance)
        return false;
    }
    if (!Upper.IsNone()) {
      const double Limit = Upper(I);
      if ((!ACondZero || Limit != 0) && Value > Limit + Tolerance)
        return false;
    }
  }
  return true;
}

bool TSegment::IsValueInForceLimits(int AFunctionIndex, int ALowerIndex, int AUpperIndex) const {
  // Unlike IsValueInLimits, both limit indices must be valid here, since GetFunction raises
  // std::out_of_range for a negative index. The dynamic_cast gives null for any other function
  // kind, which leads to the fallback.
  const auto* Lower = dynamic_cast<const TLimitForceFunction*>(&GetFunction(ALowerIndex));
  const auto* Upper = dynamic_cast<const TLimitForceFunction*>(&GetFunction(AUpperIndex));
  if (Lower == nullptr || Upper == nullptr || !Lower->SharesInputsWith(*Upper))
    return IsValueInLimits(AFunctionIndex, ALowerIndex, AUpperIndex);
  const TSegmentFunction& F = GetFunction(AFunctionIndex);
  const std::int32_t N = FSegmentData.GetSampleCount();
  for (std::int32_t I = 0; I < N; ++I) {
    const double Value = F.GetValue(I);
    // The inputs are read once through the lower limit and passed to both limits, which is why the
    // two must share inputs.
    const TLimitForceFunction::TInputs In = Lower->ReadInputs(I);
    if (Lower->IsExceeded(Value, In, false, Tolerance) ||
        Upper->IsExceeded(Value, In, true, Tolerance))
      return false;
  }
  return true;
}

std::pair<bool, bool> TSegment::IsValueInForceAndAccelLimits(int AForceIndex, int ALowerIndex,
                                                             int AUpperIndex, int AAccelIndex,
                                                             int AAccelLowerIndex) const {
  const auto* Lower = dynamic_cast<const TLimitForceFunction*>(&GetFunction(ALowerIndex));
  const auto* Upper = dynamic_cast<const TLimitForceFunction*>(&GetFunction(AUpperIndex));
  const auto* Accel =
      dynamic_cast<const TStandstillAccelerationFunction*>(&GetFunction(AAccelIndex));
  // If any function is of another kind, or the stroke or inputs are not shared, the two tests run
  // separately.
  if (Lower == nullptr || Upper == nullptr || Accel == nullptr ||
      !Lower->SharesInputsWith(*Upper) || !Accel->SharesStrokeWith(*Lower))
    return {IsValueInForceLimits(AForceIndex, ALowerIndex, AUpperIndex),
            IsValueInLimits(AAccelIndex, AAccelLowerIndex, -1)};
  const TSegmentFunction& Force = GetFunction(AForceIndex);
  const TLimitReader AccelLower(AAccelLowerIndex >= 0 ? &GetFunction(AAccelLowerIndex) : nullptr);
  bool ForceInside = true;
  bool AccelInside = true;
  const std::int32_t N = FSegmentData.GetSampleCount();
  // The sweep stops early once both tests have failed.
  for (std::int32_t I = 0; I < N && (ForceInside || AccelInside); ++I) {
    const TLimitForceFunction::TInputs In = Lower->ReadInputs(I);
    if (ForceInside) {
      const double Value = Force.GetValue(I);
      if (Lower->IsExceeded(Value, In, false, Tolerance) ||
          Upper->IsExceeded(Value, In, true, Tolerance))
        ForceInside = false;
    }
    // Without an acceleration limit the acceleration test stays true.
    if (AccelInside && !AccelLower.IsNone()) {
      // The acceleration is computed from the stroke already read as a force-limit input, instead
      // of reading the stroke again.
      const double Value = Accel->ValueFrom(I, In.Stroke);
      if (Value < AccelLower(I) - Tolerance)
        AccelInside = false;
    }
  }
  return {ForceInside, AccelInside};
}

} // namespace strovia
