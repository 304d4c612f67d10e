#pragma once

#include "data/customforceinfo.h"
#include "data/motorenums.h"
#include "data/rangeextension.h"
#include "data/segmentdataenumerator.h"

#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TSLDictionary;
class TStateFingerprint;

// A tabulated force over position: equally spaced raw points, scaled and
// offset, interpolated linearly, with a chosen behaviour outside the range.
// It acts in every segment, or in segment mode only in the segments whose
// custom force flags carry its bit. The segments live above the data layer;
// the element reaches them through the enumerator its owner sets (without
// one it sees no segments).
class TCustomForceData : public TCustomForceInfo {
public:
  // ADictName names the element's dictionary in a design file; an element
  // made without one (a dialog's working copy) cannot be written or read.
  TCustomForceData(std::string ADictName, int ASegmentFlagIndex);
  TCustomForceData(const TCustomForceData&) = delete;
  TCustomForceData& operator=(const TCustomForceData&) = delete;

  void SetSegmentDataEnumerator(TSegmentDataEnumerator AEnumerator);

  // Back to an empty table (FEnabled is kept) and this element's mark
  // cleared in every segment.
  void Clear();
  // Copies every setting and moves the marks: this element's bit is set in
  // exactly the segments that carry AFrom's bit (the bits may differ).
  void Assign(const TCustomForceData& AFrom);

  bool IsEnabled() const override { return FCanEnable && FEnabled; }
  bool GetSegmentMode() const override { return FSegmentMode; }
  int GetSegmentFlagIndex() const override { return FSegmentFlagIndex; }

  // Recomputes the derived values for the design mode.
  void Update(TGlobalMode AMode);
  // Force at APosition in the segment whose index is ASegmentIndex.
  double CalcForce(int ASegmentIndex, double APosition) const;
  // Whether CalcForce can be other than 0 in that segment.
  bool ActsInSegment(int ASegmentIndex) const;
  // "None", "Disabled" or the range and force summary.
  std::string GetDescription(const TConvertDataFactory& AUnits) const;

  // Raw and scaled points; an index outside 0..N-1 raises an error.
  double GetDataPoint(int AIndex) const;
  void SetDataPoint(int AIndex, double AValue);
  double GetDataPointScaled(int AIndex) const;
  int GetSampleCount() const { return static_cast<int>(FDataPoints.size()); }
  // Resizes the point array; new points are 0, a negative count empties it.
  void SetSampleCount(int AValue);
  const std::vector<double>& GetDataPoints() const { return FDataPoints; }

  // Adds the sub-dictionary named after the element; fails with "Custom
  // Force has not DictName" for an element without a name.
  // Every value the design's formulas read, for a check that a calculation
  // would read the same as last time.
  void AddCalcState(TStateFingerprint& AFingerprint) const;
  void WriteToDict(TSLDictionary& ADict) const;
  // Reads the sub-dictionary, or clears when it is missing; fails with
  // "Custom Force has no DictName" for an element without a name. Missing
  // required keys and values of the wrong kind raise the dictionary's error.
  void ReadFromDict(const TSLDictionary& ADict);

  const std::string& GetDictName() const { return FDictName; }
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool AValue) { FEnabled = AValue; }
  double GetElementPosition() const { return FElementPosition; }
  void SetElementPosition(double AValue) { FElementPosition = AValue; }
  double GetDataScale() const { return FDataScale; }
  void SetDataScale(double AValue) { FDataScale = AValue; }
  double GetDataOffset() const { return FDataOffset; }
  void SetDataOffset(double AValue) { FDataOffset = AValue; }
  double GetDataRange() const { return FDataRange; }
  void SetDataRange(double AValue) { FDataRange = AValue; }
  TRangeExtension GetExtendRangeLeft() const { return FExtendRangeLeft; }
  void SetExtendRangeLeft(TRangeExtension AValue) { FExtendRangeLeft = AValue; }
  TRangeExtension GetExtendRangeRight() const { return FExtendRangeRight; }
  void SetExtendRangeRight(TRangeExtension AValue) { FExtendRangeRight = AValue; }
  void SetSegmentMode(bool AValue) { FSegmentMode = AValue; }

  // Derived by Update.
  bool GetCanEnable() const { return FCanEnable; }
  double GetRangeDelta() const { return FRangeDelta; }
  double GetForceLeft() const { return FForceLeft; }
  double GetForceRight() const { return FForceRight; }
  double GetMinPos() const { return FMinPos; }
  double GetMaxPos() const { return FMaxPos; }
  double GetMinForce() const { return FMinForce; }
  double GetMaxForce() const { return FMaxForce; }
  int GetPosUnitId() const { return FPosUnitId; }
  int GetForceUnitId() const { return FForceUnitId; }

private:
  void CheckIndex(int AIndex) const;
  // The side forces and the point table's extent, before Update fills them.
  void ResetRangeValues();
  // The first segment with that index carries this element's bit.
  bool IsSegmentMarked(int ASegmentIndex) const;
  // The force is read once per sample of every segment, so the marks are
  // taken from the segments once per update rather than searched per read.
  void CollectSegmentMarks(const TSegmentDataEnumerator& ASegments);

  std::string FDictName;
  int FSegmentFlagIndex;
  TSegmentDataEnumerator FSegments;
  std::vector<char> FSegmentMarks; // by segment index
  bool FEnabled = false;
  std::vector<double> FDataPoints;
  double FElementPosition = 0;
  double FDataScale = 1;
  double FDataOffset = 0;
  double FDataRange = 0;
  double FRangeDelta = 0;
  bool FCanEnable = false;
  double FForceLeft = 0;
  double FForceRight = 0;
  TRangeExtension FExtendRangeLeft = rxtZero;
  TRangeExtension FExtendRangeRight = rxtZero;
  bool FSegmentMode = false;
  double FMinPos = 0;
  double FMaxPos = 0;
  int FPosUnitId = 1;
  double FMinForce = 0;
  double FMaxForce = 0;
  int FForceUnitId = 3;
};

} // namespace strovia
