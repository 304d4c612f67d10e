/*
 * Implements the segment record's logic beyond its accessors: revision numbering shared by every
 * record, reset, fingerprinting, copying and the list caption. GetListCaption asks
 * HasLocalSettings, which asks ActsInSegment whether a custom force element selects this segment
 * through one bit of the segment's flags.
 */
#include "data/segmentdata.h"

#include "data/customforceinfo.h"
#include "data/statefingerprint.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace strovia {
namespace {

// True only for an enabled element in segment mode whose flag index names a set bit of AFlags;
// e.g. index 3 with flags 0b1000 gives true.
bool ActsInSegment(const TCustomForceInfo* AElement, std::int32_t AFlags) {
  if (AElement == nullptr || !AElement->IsEnabled() || !AElement->GetSegmentMode())
    return false;
  const int Bit = AElement->GetSegmentFlagIndex();
  // Shifting by a negative count or by 32 or more is undefined, so such indices count as not
  // acting.
  if (Bit < 0 || Bit >= 32)
    return false;
  return (static_cast<std::uint32_t>(AFlags) >> Bit & 1U) != 0;
}

} // namespace

std::uint64_t TSegmentData::NextRevision() noexcept {
  // One counter for all records, so no two fresh revisions are equal; the +1 makes the first
  // revision 1.
  static std::atomic<std::uint64_t> Last{0};
  return Last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void TSegmentData::Reset() {
  // The rows are moved out first because assigning a fresh record would clear them.
  std::vector<double> Kept = std::move(FDataPoints);
  *this = TSegmentData();
  FDataPoints = std::move(Kept);
  FPar4 = 0.75;
  // FDataPoints and FPar4 were written directly, bypassing Assign, so a new revision is taken
  // here.
  Touch();
}

void TSegmentData::AddCalcState(TStateFingerprint& AFingerprint) const {
  TStateFingerprint& F = AFingerprint;
  F.Add(FName);
  F.Add(FCaption);
  F.Add(FComment);
  F.Add(FSegmentIndex);
  F.Add(FCurveTypeIdentifier);
  for (const double Value :
       {FStartTime, FStartStroke, FStartVelocity, FDeltaTime, FDeltaStroke, FEndVelocity, FMass,
        FForce, FDryFriction, FViscousFriction, FSpringStartPosition, FSpringStartForce,
        FSpringConstant, FPar1, FPar2, FPar3, FPar4})
    F.Add(Value);
  F.Add(FSpringType);
  F.Add(FSampleCount);
  F.Add(FDataPoints);
  F.Add(FCustomForceFlags);
  F.Add(ForceDataPoints);
}

void TSegmentData::CopyFrom(const TSegmentData& ASource) {
  // The copy also takes the source's revision, since TRevision's copy keeps the value.
  if (&ASource != this)
    *this = ASource;
}

std::string TSegmentData::GetListCaption(const TCustomForceInfo* ACustomForce1,
                                         const TCustomForceInfo* ACustomForce2) const {
  const std::string Number = std::to_string(FSegmentIndex + 1);
  const std::string Mark = HasLocalSettings(ACustomForce1, ACustomForce2) ? "*" : "";
  // E.g. index 2, no caption, no local settings and law name "Sine" gives "3:  Segment #3 (Sine)".
  const std::string Caption = FCaption.empty() ? "Segment #" + Number : FCaption;
  return Number + ": " + Mark + " " + Caption + " (" + FName + ")";
}

bool TSegmentData::HasLocalSettings(const TCustomForceInfo* ACustomForce1,
                                    const TCustomForceInfo* ACustomForce2) const {
  if (FMass != 0 || FForce != 0 || FDryFriction != 0 || FViscousFriction != 0)
    return true;
  if (FSpringType != TSpringType::sptNone && (FSpringStartForce != 0 || FSpringConstant != 0))
    return true;
  return ActsInSegment(ACustomForce1, FCustomForceFlags) ||
         ActsInSegment(ACustomForce2, FCustomForceFlags);
}

double TSegmentData::GetValue(int AId) const {
  switch (AId) {
  case 0:
    return FSpringConstant;
  case 1:
    return FSpringStartPosition;
  case 2:
    return FSpringStartForce;
  default:
    return 0;
  }
}

void TSegmentData::SetStandardSampleCount() {
  // nearbyint rounds half to even in the default rounding mode; clamping
  // before the conversion keeps huge or NaN durations well defined.
  const double Count = std::nearbyint(FDeltaTime / 0.001);
  // Examples: 0.5 s gives 500; 0.02 s gives 20, raised to 32; 2 s gives 2000, cut to 500.
  if (!(Count >= 32)) {
    SetSampleCount(32);
  } else if (Count > kMaxStandardSampleCount) {
    SetSampleCount(kMaxStandardSampleCount);
  } else {
    SetSampleCount(static_cast<std::int32_t>(Count));
  }
}

} // namespace strovia
