/*
 * Implements a tabulated force element: raw points are scaled and offset, spread evenly over
 * DataRange from ElementPosition, and interpolated linearly, with a side force outside that is the
 * end point for a constant extension or else 0. Update derives the step, side forces, extents and
 * unit ids from the settings and refreshes the per-segment marks. CalcForce reads the step and
 * side forces from the last Update but the position, range and points as they are now. The marks
 * are bits in each segment's custom force flags, reached through the enumerator the owner sets;
 * Clear and Assign change those bits in the segments themselves.
 */
#include "data/customforcedata.h"

#include "data/convertdatafactory.h"
#include "data/segmentdata.h"
#include "data/statefingerprint.h"
#include "script/error.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/sldouble.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace strovia {

namespace {

// Flags are 32 bits wide; a bit index outside 0..31 counts as never set and is never changed, so
// such an index leaves segments untouched.
constexpr int kFlagBits = 32;

// Shifting the unsigned copy keeps the top bit a plain bit; e.g. HasBit(5, 2) is (5 >> 2) & 1 = 1,
// so true.
bool HasBit(std::int32_t AFlags, int ABit) {
  return ABit >= 0 && ABit < kFlagBits && ((static_cast<std::uint32_t>(AFlags) >> ABit) & 1u) != 0;
}

// Returns AFlags with one bit forced on or off; e.g. WithBit(5, 1, true) gives 7 and WithBit(5, 2,
// false) gives 1.
std::int32_t WithBit(std::int32_t AFlags, int ABit, bool AOn) {
  if (ABit < 0 || ABit >= kFlagBits)
    return AFlags;
  const std::uint32_t Mask = 1u << ABit;
  const std::uint32_t Flags = static_cast<std::uint32_t>(AFlags);
  return static_cast<std::int32_t>(AOn ? Flags | Mask : Flags & ~Mask);
}

} // namespace

TCustomForceData::TCustomForceData(std::string ADictName, int ASegmentFlagIndex)
    : FDictName(std::move(ADictName)), FSegmentFlagIndex(ASegmentFlagIndex) {}

void TCustomForceData::SetSegmentDataEnumerator(TSegmentDataEnumerator AEnumerator) {
  FSegments = std::move(AEnumerator);
  // The marks are read at once, so IsSegmentMarked reflects the new segments before the next
  // Update.
  CollectSegmentMarks(FSegments);
}

void TCustomForceData::Clear() {
  FExtendRangeLeft = rxtZero;
  FExtendRangeRight = rxtZero;
  FDataScale = 1;
  FDataOffset = 0;
  FDataRange = 0;
  FElementPosition = 0;
  FDataPoints.clear();
  FSegmentMode = false;
  // Without points nothing may act, even before the next Update.
  FCanEnable = false;
  ResetRangeValues();
  FSegmentMarks.clear();
  // Without an enumerator only this object is reset; the segments' bits stay as they were.
  if (FSegments) {
    FSegments([this](TSegmentData& ASegment) {
      ASegment.SetCustomForceFlags(
          WithBit(ASegment.GetCustomForceFlags(), FSegmentFlagIndex, false));
    });
  }
}

void TCustomForceData::Assign(const TCustomForceData& AFrom) {
  FEnabled = AFrom.FEnabled;
  FExtendRangeLeft = AFrom.FExtendRangeLeft;
  FExtendRangeRight = AFrom.FExtendRangeRight;
  FDataScale = AFrom.FDataScale;
  FDataOffset = AFrom.FDataOffset;
  FDataRange = AFrom.FDataRange;
  FElementPosition = AFrom.FElementPosition;
  FDataPoints = AFrom.FDataPoints;
  FSegmentMode = AFrom.FSegmentMode;
  // The derived values come along so the copy acts like its source before
  // its own next Update.
  FRangeDelta = AFrom.FRangeDelta;
  FCanEnable = AFrom.FCanEnable;
  FForceLeft = AFrom.FForceLeft;
  FForceRight = AFrom.FForceRight;
  FMinPos = AFrom.FMinPos;
  FMaxPos = AFrom.FMaxPos;
  FPosUnitId = AFrom.FPosUnitId;
  FMinForce = AFrom.FMinForce;
  FMaxForce = AFrom.FMaxForce;
  FForceUnitId = AFrom.FForceUnitId;

  // A dialog's working copy may not have been handed the segment list; both
  // elements look at the same segments, so either enumerator will do.
  const TSegmentDataEnumerator& Segments = FSegments ? FSegments : AFrom.FSegments;
  if (!Segments)
    return;
  // The bit numbers are captured by value; each segment gets this element's bit set to whatever
  // AFrom's bit holds there, so when both are the same index the flags stay unchanged.
  const int FromBit = AFrom.FSegmentFlagIndex;
  const int ToBit = FSegmentFlagIndex;
  Segments([FromBit, ToBit](TSegmentData& ASegment) {
    const std::int32_t Flags = ASegment.GetCustomForceFlags();
    ASegment.SetCustomForceFlags(WithBit(Flags, ToBit, HasBit(Flags, FromBit)));
  });
  // Marks come from the enumerator just used, which is AFrom's when this element has none;
  // FSegments itself is not set by Assign.
  CollectSegmentMarks(Segments);
}

void TCustomForceData::ResetRangeValues() {
  FForceLeft = 0;
  FForceRight = 0;
  FMinPos = 0;
  FMaxPos = 0;
  FMinForce = 0;
  FMaxForce = 0;
}

void TCustomForceData::Update(TGlobalMode AMode) {
  ResetRangeValues();
  const bool Rotary = AMode == gmodRotary;
  // The unit ids depend only on whether the mode is rotary; GetDescription passes them to the unit
  // converter.
  FPosUnitId = Rotary ? 7 : 1;
  FForceUnitId = Rotary ? 22 : 3;
  const int N = GetSampleCount();
  if (N >= 1) {
    // E.g. 5 points over DataRange 20 give a step of 20 / 4 = 5, the points sitting 0, 5, 10, 15
    // and 20 past ElementPosition. With one point the step keeps its previous value.
    if (N >= 2)
      FRangeDelta = FDataRange / (N - 1);
    if (FExtendRangeLeft == rxtConst)
      FForceLeft = GetDataPointScaled(0);
    if (FExtendRangeRight == rxtConst)
      FForceRight = GetDataPointScaled(N - 1);
    FMinPos = FElementPosition;
    FMaxPos = FElementPosition + FDataRange;
    // The force extremes scan every scaled point, so with a negative DataScale the smallest raw
    // point gives the largest force.
    FMinForce = GetDataPointScaled(0);
    FMaxForce = FMinForce;
    for (int I = 1; I < N; ++I) {
      const double Value = GetDataPointScaled(I);
      FMinForce = std::min(FMinForce, Value);
      FMaxForce = std::max(FMaxForce, Value);
    }
  }
  // A positive range and at least two points are required; FEnabled alone never makes the element
  // act, since IsEnabled needs both.
  FCanEnable = N >= 2 && FDataRange > 0;
  CollectSegmentMarks(FSegments);
}

void TCustomForceData::CollectSegmentMarks(const TSegmentDataEnumerator& ASegments) {
  FSegmentMarks.clear();
  if (!ASegments)
    return;
  // Seen tells which indices already have a mark, so when several segments share an index the
  // first one enumerated decides.
  std::vector<char> Seen;
  ASegments([&](TSegmentData& ASegment) {
    const int Index = ASegment.GetSegmentIndex();
    if (Index < 0)
      return;
    const auto Slot = static_cast<std::size_t>(Index);
    if (Slot >= FSegmentMarks.size()) {
      // Indices with no segment stay 0, unmarked; e.g. segments with indices 0 and 3 give four
      // slots, with 1 and 2 unmarked.
      FSegmentMarks.resize(Slot + 1, 0);
      Seen.resize(Slot + 1, 0);
    }
    if (Seen[Slot])
      return;
    Seen[Slot] = 1;
    FSegmentMarks[Slot] = HasBit(ASegment.GetCustomForceFlags(), FSegmentFlagIndex) ? 1 : 0;
  });
}

bool TCustomForceData::IsSegmentMarked(int ASegmentIndex) const {
  return ASegmentIndex >= 0 && static_cast<std::size_t>(ASegmentIndex) < FSegmentMarks.size() &&
         FSegmentMarks[static_cast<std::size_t>(ASegmentIndex)] != 0;
}

bool TCustomForceData::ActsInSegment(int ASegmentIndex) const {
  // The point count is checked as well: the table may have been edited since
  // the last Update.
  return IsEnabled() && GetSampleCount() >= 2 && FRangeDelta > 0 &&
         (!FSegmentMode || IsSegmentMarked(ASegmentIndex));
}

double TCustomForceData::CalcForce(int ASegmentIndex, double APosition) const {
  if (!ActsInSegment(ASegmentIndex))
    return 0;
  const int N = GetSampleCount();
  // Outside the table the side forces apply: the first or last scaled point for rxtConst,
  // otherwise the 0 set by ResetRangeValues.
  if (APosition < FElementPosition)
    return FForceLeft;
  if (APosition > FElementPosition + FDataRange)
    return FForceRight;
  // E.g. ElementPosition 10, range 20 and 5 points give a step of 5; at position 17 Steps =
  // floor(7 / 5) = 1, so I = 1, J = 2 and the result is P1 + (P2 - P1) * (17 - 15) / 5, 40% of the
  // way from P1 to P2.
  const double Steps = std::floor((APosition - FElementPosition) / FRangeDelta);
  const int I = static_cast<int>(std::clamp(Steps, 0.0, static_cast<double>(N - 1)));
  // At the right end, position 30 in that example, Steps is 4 = N - 1 and the last point is
  // returned, so J never passes the table.
  if (I >= N - 1)
    return GetDataPointScaled(N - 1);
  const int J = I + 1;
  const double Pi = GetDataPointScaled(I);
  const double Pj = GetDataPointScaled(J);
  return Pi + (Pj - Pi) * (APosition - (I * FRangeDelta + FElementPosition)) / FRangeDelta;
}

std::string TCustomForceData::GetDescription(const TConvertDataFactory& AUnits) const {
  if (!FCanEnable)
    return "None";
  if (!FEnabled)
    return "Disabled";
  // Built as min..max force @ position range; "<" or ">" replaces the bracket on a side that
  // extends with a constant, and a trailing " *" marks segment mode. Lower bounds go through
  // ToRawStr, upper bounds through ToDefaultStr.
  return AUnits.ToRawStr(FForceUnitId, FMinForce) + ".." +
         AUnits.ToDefaultStr(FForceUnitId, FMaxForce) + " @ " +
         (FExtendRangeLeft == rxtConst ? "<" : "[") + AUnits.ToRawStr(FPosUnitId, FMinPos) + ".." +
         AUnits.ToDefaultStr(FPosUnitId, FMaxPos) + (FExtendRangeRight == rxtConst ? ">" : "]") +
         (FSegmentMode ? " *" : "");
}

void TCustomForceData::CheckIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetSampleCount())
    RaiseError("List index out of bounds (" + std::to_string(AIndex) + ")");
}

double TCustomForceData::GetDataPoint(int AIndex) const {
  CheckIndex(AIndex);
  return FDataPoints[static_cast<size_t>(AIndex)];
}

void TCustomForceData::SetDataPoint(int AIndex, double AValue) {
  CheckIndex(AIndex);
  FDataPoints[static_cast<size_t>(AIndex)] = AValue;
}

double TCustomForceData::GetDataPointScaled(int AIndex) const {
  return GetDataPoint(AIndex) * FDataScale + FDataOffset;
}

void TCustomForceData::SetSampleCount(int AValue) {
  // A negative count is clamped to 0; points below the new size keep their values.
  FDataPoints.resize(static_cast<size_t>(std::max(AValue, 0)), 0.0);
}

void TCustomForceData::WriteToDict(TSLDictionary& ADict) const {
  if (FDictName.empty())
    RaiseError("Custom Force has not DictName");
  const auto Dict = MakeRef<TSLDictionary>();
  Dict->SetBoolWithName("Enabled", FEnabled);
  Dict->SetFloatWithName("DataScale", FDataScale);
  Dict->SetFloatWithName("DataOffset", FDataOffset);
  Dict->SetFloatWithName("DataRange", FDataRange);
  Dict->SetFloatWithName("ElementPosition", FElementPosition);
  Dict->SetStrWithName("ExtendRangeLeft", GetRangeExtensionIdent(FExtendRangeLeft));
  Dict->SetStrWithName("ExtendRangeRight", GetRangeExtensionIdent(FExtendRangeRight));
  Dict->SetBoolWithName("SegmentMode", FSegmentMode);
  // An empty table writes no "DataPoints" key, which ReadFromDict reads back as zero points.
  if (!FDataPoints.empty()) {
    const auto Points = MakeRef<TSLArray>();
    Points->SetCapacity(GetSampleCount());
    for (const double Value : FDataPoints)
      Points->AddObject(MakeRef<TSLDouble>(Value).Get());
    Dict->SetObjWithName("DataPoints", Points.Get());
  }
  ADict.SetObjWithName(FDictName, Dict.Get());
}

void TCustomForceData::ReadFromDict(const TSLDictionary& ADict) {
  if (FDictName.empty())
    RaiseError("Custom Force has no DictName");
  // A design without this element's sub-dictionary resets it through Clear, which also drops its
  // bit in every segment.
  if (!ADict.NameExists(FDictName)) {
    Clear();
    return;
  }
  const TSLDictionary& Dict = *CheckedCast<TSLDictionary>(ADict.GetObjWithName(FDictName));
  FEnabled = Dict.GetBoolWithName("Enabled");
  FDataScale = Dict.GetFloatWithName("DataScale");
  FDataOffset = Dict.GetFloatWithName("DataOffset");
  FDataRange = Dict.GetFloatWithName("DataRange");
  FElementPosition = Dict.GetFloatWithName("ElementPosition");
  FSegmentMode = Dict.GetBoolWithName("SegmentMode");
  // Only the extension keys and "DataPoints" are optional, the extensions defaulting to rxtZero;
  // every other key is read without a check.
  FExtendRangeLeft = Dict.NameExists("ExtendRangeLeft")
                         ? RangeExtensionFromIdent(Dict.GetStrWithName("ExtendRangeLeft"))
                         : rxtZero;
  FExtendRangeRight = Dict.NameExists("ExtendRangeRight")
                          ? RangeExtensionFromIdent(Dict.GetStrWithName("ExtendRangeRight"))
                          : rxtZero;
  // Nothing derived is recomputed here; Update must run before the step, side forces and
  // FCanEnable match what was read.
  FDataPoints.clear();
  if (Dict.NameExists("DataPoints")) {
    const TSLArray& Points = *CheckedCast<TSLArray>(Dict.GetObjWithName("DataPoints"));
    FDataPoints.resize(static_cast<size_t>(Points.GetCount()));
    for (int I = 0; I < Points.GetCount(); ++I)
      FDataPoints[static_cast<size_t>(I)] = Points.GetFloatAtIndex(I);
  }
}

// Settings, the values Update derives and the collected segment marks all go in, so a change to
// the table or to a segment's flag bit changes the fingerprint.
void TCustomForceData::AddCalcState(TStateFingerprint& AFingerprint) const {
  TStateFingerprint& F = AFingerprint;
  F.Add(FSegmentFlagIndex);
  F.Add(FSegmentMarks);
  F.Add(FEnabled);
  F.Add(FDataPoints);
  for (const double Value : {FElementPosition, FDataScale, FDataOffset, FDataRange, FRangeDelta,
                             FForceLeft, FForceRight, FMinPos, FMaxPos, FMinForce, FMaxForce})
    F.Add(Value);
  F.Add(FCanEnable);
  F.Add(FExtendRangeLeft);
  F.Add(FExtendRangeRight);
  F.Add(FSegmentMode);
  F.Add(FPosUnitId);
  F.Add(FForceUnitId);
}

} // namespace strovia
