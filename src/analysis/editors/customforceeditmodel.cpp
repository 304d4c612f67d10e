/*
 * Runs the custom force dialog's logic on a private copy of one element. Open loads the copy and
 * the segment marks, EditValuesSet fills the four edit fields from the copy, and field edits and
 * option changes flow back into the copy through EditValuesApply. ApplyTo then writes the copy and
 * the marks into a real element. FSettingEditValues keeps the loading of fields from triggering
 * applies midway, and each segment mark is one bit, chosen by the element's flag index, in that
 * segment's custom force flags.
 */
#include "analysis/editors/customforceeditmodel.h"

#include "data/convertdatafactory.h"
#include "data/convertnumber.h"
#include "data/globdata.h"
#include "data/segmentdata.h"
#include "motion/segmentfactory.h"

#include <limits>

namespace strovia {
namespace {

constexpr double Lowest = std::numeric_limits<double>::lowest();
constexpr double Largest = std::numeric_limits<double>::max();

// Bits outside 0..31 read as unset, and shifting the unsigned value keeps bit 31 well-defined.
// Example: flags 6 (0b110) with bit 1 gives true.
bool HasBit(std::int32_t AFlags, int ABit) {
  return ABit >= 0 && ABit < 32 && ((static_cast<std::uint32_t>(AFlags) >> ABit) & 1u) != 0;
}

// Example: flags 5 (0b101) with bit 0 switched off gives 4. An index outside 0..31 returns AFlags
// unchanged.
std::int32_t WithBit(std::int32_t AFlags, int ABit, bool AOn) {
  if (ABit < 0 || ABit >= 32)
    return AFlags;
  const std::uint32_t Mask = 1u << ABit;
  const auto Flags = static_cast<std::uint32_t>(AFlags);
  return static_cast<std::int32_t>(AOn ? Flags | Mask : Flags & ~Mask);
}

} // namespace

std::vector<TCustomForceSegment> MakeCustomForceSegments(const TSegmentFactory& AFactory,
                                                         const TGlobData& AGlobData,
                                                         int AFlagIndex) {
  std::vector<TCustomForceSegment> Segments;
  for (int I = 0; I < AFactory.GetSegmentCount(); ++I) {
    const TSegmentData& Data = AFactory.GetSegmentData(I);
    Segments.push_back(
        {Data.GetListCaption(&AGlobData.GetCustomForce1(), &AGlobData.GetCustomForce2()),
         HasBit(Data.GetCustomForceFlags(), AFlagIndex)});
  }
  return Segments;
}

TCustomForceEditModel::TCustomForceEditModel(const TConvertDataFactory& AUnits)
    : FUnits(AUnits), FFields(AUnits, cffCount) {
  // The copy reaches no segments: its marks are kept in FSegments, so that
  // copying settings in or out never writes a mark into the design.
  FWork.SetSegmentDataEnumerator([](const TSegmentDataVisitor&) {});
  FFields.SetValidator(cffScale, "Data Scale", uidPercent, Lowest, true, Largest, true);
  FFields.SetValidator(cffOffset, "Data Offset", uidForce, Lowest, true, Largest, true);
  // A lower bound of 0 makes a negative range a field failure, which holds OK back.
  FFields.SetValidator(cffRange, "Data Range", uidLength, 0, true, Largest, true);
  FFields.SetValidator(cffPosition, "Element Position", uidLength, Lowest, true, Largest, true);
}

void TCustomForceEditModel::Open(const TCustomForceData& ASource, TGlobalMode AMode,
                                 std::vector<TCustomForceSegment> ASegments) {
  FMode = AMode;
  FWork.Assign(ASource);
  FWork.SetEnabled(true);
  FSegments = std::move(ASegments);
  EditValuesSet();
}

void TCustomForceEditModel::EditValuesSet() {
  // Blocks EditValuesApply while the fields are filled one by one, so the single apply at the end
  // reads all four at once.
  FSettingEditValues = true;
  const bool Rotary = FMode == gmodRotary;
  const int PositionUnit = Rotary ? uidAngle : uidLength;
  const int ForceUnit = Rotary ? uidTorque : uidForce;
  FFields.SetValidator(cffScale, "", uidPercent, Lowest, true, Largest, true);
  FFields.SetValidator(cffOffset, "", ForceUnit, Lowest, true, Largest, true);
  FFields.SetValidator(cffRange, "", PositionUnit, 0, true, Largest, true);
  FFields.SetValidator(cffPosition, "", PositionUnit, Lowest, true, Largest, true);
  FFields.SetValue(cffScale, FWork.GetDataScale());
  FFields.SetValue(cffOffset, FWork.GetDataOffset());
  FFields.SetValue(cffRange, FWork.GetDataRange());
  FFields.SetValue(cffPosition, FWork.GetElementPosition());
  FSettingEditValues = false;
  EditValuesApply();
}

void TCustomForceEditModel::EditValuesApply() {
  // Nested calls made while fields are being set do nothing. Otherwise all four field values go
  // into the copy, and Update recomputes it for the mode.
  if (FSettingEditValues)
    return;
  FSettingEditValues = true;
  FWork.SetDataScale(FFields.GetValue(cffScale));
  FWork.SetDataOffset(FFields.GetValue(cffOffset));
  FWork.SetDataRange(FFields.GetValue(cffRange));
  FWork.SetElementPosition(FFields.GetValue(cffPosition));
  FWork.Update(FMode);
  FSettingEditValues = false;
}

void TCustomForceEditModel::EditField(TCustomForceField AField, const std::string& AText) {
  FFields.SetText(AField, AText);
  FFields.Validate(AField);
}

void TCustomForceEditModel::LeaveField(TCustomForceField AField) {
  // A blank edit becomes zero rather than remaining a failure.
  if (TrimText(FFields.Field(AField).Text).empty())
    FFields.SetText(AField, "0");
  // Writing the parsed value back reformats the text. A failing field keeps the user's text and
  // its problem, and the apply below still runs.
  if (!IsValidateFailure(FFields.Validate(AField)))
    FFields.SetValue(AField, FFields.GetValue(AField));
  EditValuesApply();
}

void TCustomForceEditModel::SetExtendRangeLeft(TRangeExtension AValue) {
  FWork.SetExtendRangeLeft(AValue);
  EditValuesApply();
}

void TCustomForceEditModel::SetExtendRangeRight(TRangeExtension AValue) {
  FWork.SetExtendRangeRight(AValue);
  EditValuesApply();
}

void TCustomForceEditModel::SetSegmentMode(bool AValue) {
  FWork.SetSegmentMode(AValue);
  EditValuesApply();
}

void TCustomForceEditModel::SetSegmentMarked(int AIndex, bool AMarked) {
  // Ignored while fields are being set and for an index outside the list.
  if (FSettingEditValues || AIndex < 0 || AIndex >= static_cast<int>(FSegments.size()))
    return;
  FSegments[static_cast<std::size_t>(AIndex)].Marked = AMarked;
}

TDataPointsSetup TCustomForceEditModel::GetDataPointsSetup() const {
  TDataPointsSetup Setup;
  Setup.UnitId = FWork.GetForceUnitId();
  // At least two points are required unless the list is left empty. The position unit lets the
  // checker accept position/force pairs.
  Setup.MinSampleCount = 2;
  Setup.AllowEmpty = true;
  Setup.PositionUnitId = FWork.GetPosUnitId();
  return Setup;
}

void TCustomForceEditModel::SetDataPoints(const TDataPointsCheck& AChecked) {
  const int Count = static_cast<int>(AChecked.Values.size());
  FWork.SetSampleCount(Count);
  for (int I = 0; I < Count; ++I)
    FWork.SetDataPoint(I, AChecked.Values[static_cast<std::size_t>(I)]);
  // A two-column table moves the position and range fields, and the apply below then carries them
  // into the copy.
  if (AChecked.HasPositions) {
    FFields.SetValue(cffPosition, AChecked.FirstPosition);
    FFields.SetValue(cffRange, AChecked.PositionRange);
  }
  EditValuesApply();
}

std::string TCustomForceEditModel::GetForceCaption() const {
  return FUnits.GetCaption(FWork.GetForceUnitId());
}

std::string TCustomForceEditModel::GetDataLabel() const {
  return GetForceCaption() + " Data:";
}

std::string TCustomForceEditModel::GetMessageText() const {
  return "Element undefined. Please define \"" + GetForceCaption() + " Data\" and \"Data Range\"";
}

void TCustomForceEditModel::ApplyTo(TCustomForceData& ATarget,
                                    const TSegmentDataEnumerator& ASegments) const {
  ATarget.Assign(FWork);
  ATarget.SetEnabled(true);
  if (ASegments) {
    // Every segment the enumerator reaches gets its bit set or cleared, so marks removed in the
    // dialog are cleared as well.
    const int Bit = ATarget.GetSegmentFlagIndex();
    ASegments([this, Bit](TSegmentData& ASegment) {
      const int Index = ASegment.GetSegmentIndex();
      // A segment with no entry in FSegments counts as unmarked.
      const bool Marked = Index >= 0 && Index < static_cast<int>(FSegments.size()) &&
                          FSegments[static_cast<std::size_t>(Index)].Marked;
      ASegment.SetCustomForceFlags(WithBit(ASegment.GetCustomForceFlags(), Bit, Marked));
    });
  }
  ATarget.Update(FMode);
}

} // namespace strovia
