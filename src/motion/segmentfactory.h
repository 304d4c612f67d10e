#pragma once

#include "data/motorenums.h"
#include "data/segmentdata.h"
#include "data/segmentdataenumerator.h"
#include "motion/charvaluetype.h"
#include "motion/curvetype2.h"
#include "motion/fft.h"
#include "motion/globalparameter.h"
#include "motion/segment.h"
#include "motion/segmentsequence.h"
#include "motion/warnflag.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TGlobData;
class TSLDictionary;

// Owner of the motion cycle: the ordered segments with their curve laws and
// sampled functions, the registry of curve laws, the descriptors of the 63
// global functions, a one-segment clipboard and the spectral thermal filter.
// Every edit runs inside an update bracket; when the outermost bracket closes
// the whole cycle is recomputed once (laws, chaining, functions, temperatures,
// warning flags). It answers every question about the results: values at a
// global sample, characteristic values, titles and check results.
//
// The design object supplies the load, the components and the formulas of the
// sampled functions. Without one the factory still solves and chains the
// curve laws (from position 0, linear captions) but creates no functions
// unless it was given a network builder, and skips the thermal filter and the
// checks that need the design.
class TSegmentFactory final : public TSegmentSequence {
public:
  // Creates the 63 functions of a new segment in index order.
  using TFunctionNetworkBuilder = std::function<void(TSegment&)>;

  explicit TSegmentFactory(const TConvertDataFactory& AConvFactory);
  ~TSegmentFactory() override;
  TSegmentFactory(const TSegmentFactory&) = delete;
  TSegmentFactory& operator=(const TSegmentFactory&) = delete;

  // The design object (not owned; may be null). The factory hands the design
  // an enumerator over its segments' data and takes it back when the design
  // is replaced or the factory ends, so a design must outlive the factory or
  // be detached first with SetGlobData(nullptr).
  void SetGlobData(TGlobData* AGlobData);
  TGlobData* GetGlobData() const { return FGlobData; }
  // Replaces the design's function network for segments inserted from now on.
  void SetFunctionNetworkBuilder(TFunctionNetworkBuilder ABuilder);
  // Visits the data of every segment in cycle order.
  TSegmentDataEnumerator GetSegmentDataEnumerator();

  // Persistence of the cycle under "SegmentDataArray" (required). Reading
  // replaces the cycle only when every segment could be read; otherwise it
  // raises the dictionary's error and the cycle is unchanged. One update runs.
  void ReadFromDict(const TSLDictionary& ADict);
  void WriteToDict(TSLDictionary& ADict) const;
  // Set when a read segment named the retired law of old curve code 4;
  // the design-file loader clears it before reading and asks afterwards.
  bool GetMpcWarning() const { return FMpcWarning; }
  void SetMpcWarning(bool AValue) { FMpcWarning = AValue; }

  // Update brackets: the update runs when the outermost bracket closes.
  // EndUpdate without BeginUpdate raises "Update Counter Error".
  void BeginUpdate();
  void EndUpdate();
  // Recomputes the whole cycle. Raises "recursive update" when called from
  // inside an update; an exception of a law or function ends it early and
  // leaves the results of the later steps stale.
  void Update();

  // Editing; each runs exactly one update unless inside an outer bracket.
  // ASource null means default data (insert) or reset data (modify).
  void InsertSegment(int ASegmentIndex, const TSegmentData* ASource);
  void ModifySegment(int ASegmentIndex, const TSegmentData* ASource);
  void DeleteSegment(int ASegmentIndex);
  // Moves a segment by AOffset when the target lies in 0..count-1; otherwise
  // nothing moves. The update runs either way.
  void MoveSegment(int ASegmentIndex, int AOffset);
  // Clipboard: copying an index out of range does nothing; pasting inserts
  // the copy at 0..count when the clipboard holds a segment.
  void CopySegment(int ASegmentIndex);
  void PasteSegment(int ASegmentIndex);
  bool IsCopyDataValid() const { return CopyDataValid; }

  int GetSegmentCount() const override { return static_cast<int>(SegmentList.size()); }
  // Raises std::out_of_range for an index outside the cycle.
  TSegment& GetSegment(int ASegmentIndex) const override;
  TSegmentData& GetSegmentData(int ASegmentIndex) const;
  // Registry entry of a law identifier, or null for an unknown one.
  const TCurveType2* GetCurveType(const std::string& AIdentifier) const;
  const std::vector<TCurveType2>& GetCurveList() const { return CurveList; }
  // Raises std::out_of_range for an index outside 0..62.
  const TGlobalParameter& GetGlobal(int AIndex) const;

  std::int32_t GetSampleCount() const { return FSampleCount; }
  double GetCycleTime() const { return FCycleTime; }

  // Value of a function at global sample AValueIndex (0..M). ASegmentIndex is
  // a hint in and the containing segment out. Converted to the display unit
  // of the function's dimension unless ARaw.
  double GetValue(int AFunctionIndex, std::int32_t AValueIndex, int& ASegmentIndex,
                  bool ARaw) const;
  // A raw value of the function in its display unit, as GetValue converts it
  // (for readers that walk a segment's functions themselves).
  double ToDisplayValue(int AFunctionIndex, double ARawValue) const;
  // The segment holding a global sample; raises "ValueIndex not in valid
  // range" outside 0..M.
  int SegmentWithValueIndex(std::int32_t AValueIndex) const;
  // Characteristic value over the whole cycle (0 for an empty cycle).
  double GetCharValue(int AFunctionIndex, TCharValueType ACharValueType, bool ARaw) const;
  // The raw cycle value as text in the display unit.
  std::string GetCharValueStr(int AFunctionIndex, TCharValueType ACharValueType) const;
  double GetSegmentCalculatedValue(int ASegmentIndex, int AFunctionIndex,
                                   TCharValueType AValueType) const;
  // Time-weighted mean of the segments' values, and root of the time-weighted
  // mean of their squares; 0 when the cycle has no positive duration.
  double CalcTimeWeightedCharValue(int AFunctionIndex, TCharValueType ACharValueType) const;
  double CalcTimeWeightedSquareCharValue(int AFunctionIndex, TCharValueType ACharValueType) const;
  // "<caption> [<unit>]"; the caption alone without a unit; "" for an index
  // outside the list.
  std::string GetTitle(int AFunctionIndex) const;

  bool IsValueInLimits(int AFunctionIndex, int ALowerIndex, int AUpperIndex) const;
  TWarnFlagSet GetTotalWarnFlags() const;
  // "Warning" when the flag is set in any segment, otherwise "OK".
  std::string StrokeCheckResult() const;
  std::string ForceCheckResult() const;
  std::string AccelerationCheckResult() const;
  std::string OverloadCheckResult() const;
  std::string TemperatureCheckResult() const;
  std::string CurveSupportCheckResult() const;
  std::string RegenerationCheckResult() const;
  std::string ConstraintsCheckResult() const;
  std::string VelocityCheckResult() const;
  std::string EndPositionCheckResult() const;
  std::string AccelMechCheckResult() const;
  // Whether the dissipation that a second motor shares with this one through
  // the cooling heats it above its limit; false without a coupling.
  bool ExtMotorTemperatureWarning() const;
  std::string Check2ndMotorTemperatureResult() const;

  TFFT& GetFFT() { return FFT; }

private:
  template <class TWork> void Bracketed(TWork&& AWork);
  void CreateGlobalListChecked();
  void CreateCurveList();
  std::unique_ptr<TSegment> CreateSegment(const TSegmentData* ASource);
  void BuildDesignNetwork(TSegment& ASegment);
  // What the update needs of the design object; each has a neutral answer
  // when there is none.
  TGlobalMode GetMode() const;
  double CurveStartPosition() const;
  bool HasLinearMotor() const;
  bool DriveSupportsCurve(int ACurveId) const;
  bool CanDissipateRegeneration() const;

  void ConfigureGlobals();
  void UpdateCurves();
  void UpdateSegmentChain();
  // Lowest and highest position of the cycle, raw.
  struct TStrokeRange {
    double Min = 0;
    double Max = 0;
  };
  bool HasStrokeFunction() const;
  TStrokeRange CycleStrokeRange() const;
  void CenterCycle(const TStrokeRange& ARange);
  void UpdateLevitor(const TStrokeRange& ARange);
  void UpdateFunctions();
  void UpdateTemperatures();
  void UpdateWarnFlags();
  TWarnFlagSet SegmentWarnFlags(int ASegmentIndex) const;

  const TConvertDataFactory& FConvFactory;
  TGlobData* FGlobData = nullptr;
  TFunctionNetworkBuilder FNetworkBuilder;
  std::vector<TCurveType2> CurveList;
  std::vector<std::unique_ptr<TSegment>> SegmentList;
  std::vector<TGlobalParameter> GlobalList;
  std::int32_t FSampleCount = 0;
  double FCycleTime = 0;
  TSegmentData CopySegmentData;
  bool CopyDataValid = false;
  bool FMpcWarning = false;
  int UpdateCounter = 0;
  bool UpdateFlag = false;
  TGlobalMode CurrentMode = gmodLinear;
  bool CurrentModeValid = false;
  TFFT FFT;
};

} // namespace strovia
