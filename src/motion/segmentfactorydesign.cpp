// The steps of the cycle update that read the design object.
#include "data/coolingdata.h"
#include "data/elecdata.h"
#include "data/globdata.h"
#include "data/lvtconfig.h"
#include "data/motordata.h"
#include "data/paramtype.h"
#include "motion/functionindex.h"
#include "motion/functionnetwork.h"
#include "motion/globalfunctionlist.h"
#include "motion/segmentfactory.h"
#include "motion/thermaltransfer.h"
#include "motion/valuearrayfunction.h"

#include <span>
#include <typeinfo>
#include <vector>

namespace strovia {
namespace {

// Point count handed to each run of the spectral filter in UpdateTemperatures, independent of how
// many samples the cycle has.
constexpr int FilterPoints = 16384;

// The values of one function at the cycle's global samples 0..M, read in one
// sweep over the segments into AValues: each segment gives its samples
// 0..N-1, the last one also its closing sample.
void ReadCycleValues(const TSegmentSequence& ASegments, int AFunctionIndex,
                     std::int32_t ASampleCount, std::vector<double>& AValues) {
  // Clearing first lets the kept buffers be reused; M+1 values are reserved because global samples
  // run 0..M. Example: segments of 100 and 50 samples give 100 + 50 + 1 = 151 values.
  AValues.clear();
  AValues.reserve(static_cast<size_t>(ASampleCount) + 1);
  const int Count = ASegments.GetSegmentCount();
  for (int s = 0; s < Count; ++s) {
    const TSegment& Segment = ASegments.GetSegment(s);
    const TSegmentFunction& F = Segment.GetFunction(AFunctionIndex);
    const std::int32_t N = Segment.GetSegmentData().GetSampleCount();
    for (std::int32_t i = 0; i < N; ++i)
      AValues.push_back(F.GetValue(i));
    // Only the last segment adds its sample N, so each global index is pushed once and the total
    // stays the sum of the N plus one.
    if (s == Count - 1)
      AValues.push_back(F.GetValue(N));
  }
}

} // namespace

// Handing the same design in again skips the clear and gives it a fresh enumerator; null only
// detaches the old one.
void TSegmentFactory::SetGlobData(TGlobData* AGlobData) {
  // A design let go must not keep a way into this factory's segments.
  if (FGlobData != nullptr && FGlobData != AGlobData)
    FGlobData->SetSegmentDataEnumerator({});
  FGlobData = AGlobData;
  if (FGlobData != nullptr)
    FGlobData->SetSegmentDataEnumerator(GetSegmentDataEnumerator());
}

TGlobalMode TSegmentFactory::GetMode() const {
  return FGlobData != nullptr ? FGlobData->GetMode() : gmodLinear;
}

double TSegmentFactory::CurveStartPosition() const {
  return FGlobData != nullptr ? FGlobData->GetCurveStartPos() : 0.0;
}

bool TSegmentFactory::HasLinearMotor() const {
  if (FGlobData == nullptr || FGlobData->GetMotorData() == nullptr)
    return false;
  return FGlobData->GetMotorData()->GetPar().GetRecId() == recMotLin;
}

// Without a design or drive data every law passes; otherwise bit ACurveId of the drive's support
// mask decides, and ids outside 0..31 are refused before shifting. Example: mask 0b101 allows ids
// 0 and 2.
bool TSegmentFactory::DriveSupportsCurve(int ACurveId) const {
  if (FGlobData == nullptr || FGlobData->GetActEloData() == nullptr)
    return true;
  if (ACurveId < 0 || ACurveId >= 32)
    return false;
  const auto Mask = static_cast<std::uint32_t>(FGlobData->GetActEloData()->GetEloSupportCurve());
  return (Mask >> ACurveId & 1U) != 0;
}

bool TSegmentFactory::CanDissipateRegeneration() const {
  return FGlobData != nullptr &&
         (FGlobData->GetBrakingResistorInstalled() || FGlobData->GetWindingBrakingEnabled());
}

void TSegmentFactory::CenterCycle(const TStrokeRange& ARange) {
  // HasLinearMotor fails without a design, so FGlobData is non-null below.
  if (!HasLinearMotor() || !FGlobData->GetAutoCentering() || !HasStrokeFunction())
    return;
  TGlobData& G = *FGlobData;
  const double A = ARange.Min;
  const double B = ARange.Max;
  // The default moves the stroke's midpoint onto the centre offset. Example: range 10..30, offset
  // 0 gives Shift -20.
  double Shift = G.GetCenterOffset() - (A + B) / 2;
  // A stroke longer than the long stroke is centred in the allowed window without the clamps
  // below.
  if (B - A > G.GetLongStroke()) {
    // Too long for the motor: centre it in the allowed window.
    Shift = (G.GetPosMinPos() + G.GetPosMaxPos()) / 2 - (A + B) / 2;
  } else {
    // The top is pulled under the maximum first, then the bottom pushed over the minimum, so the
    // minimum wins when both overflow. Example: window 0..100, range 10..30, offset 95: Shift 75
    // puts the top at 105, so Shift becomes 70.
    const double BeyondMax = G.GetPosMaxPos() - (B + Shift);
    if (BeyondMax < 0)
      Shift += BeyondMax;
    const double BelowMin = (A + Shift) - G.GetPosMinPos();
    if (BelowMin < 0)
      Shift -= BelowMin;
  }
  // The positions move by changing the reference position the opposite way; the chain is
  // recomputed so the segments' positions follow it.
  G.GetMotorConfig().RefPos -= Shift;
  UpdateSegmentChain();
}

void TSegmentFactory::UpdateLevitor(const TStrokeRange& ARange) {
  if (!HasLinearMotor() || !HasStrokeFunction())
    return;
  TGlobData& G = *FGlobData;
  TMotorConfig& Config = G.GetMotorConfig();
  G.GetLvtConfig().Update(
      Config.GetZP(), ARange.Min, ARange.Max, G.GetLoadAngle(), Config.MotToUcsPosition(0),
      Config.MovingPart,
      [&Config](TMotCharPoint APoint) { return Config.CalcCharPointOffset(APoint); });
  // The kit is updated after the levitor with the symmetric actuator position converted from user
  // to motor coordinates.
  Config.GetLvtKitConfig().Update(Config.UcsToMotPosition(Config.CalcSymActPos()));
}

void TSegmentFactory::UpdateTemperatures() {
  // Only the first segment is checked for the full set of global functions.
  if (FGlobData == nullptr || SegmentList.empty() ||
      SegmentList.front()->GetFunctionCount() < GlobalFunctionCount)
    return;
  // The buffers are kept from update to update; every value is written
  // before it is read.
  std::vector<double>& Time = FFilterBuffers[0];
  std::vector<double>& Source = FFilterBuffers[1];
  std::vector<double>& OverloadResult = FFilterBuffers[2];
  std::vector<double>& MotorResult = FFilterBuffers[3];
  ReadCycleValues(*this, idxTime, FSampleCount, Time);
  ReadCycleValues(*this, idxTotalPowerDissipation, FSampleCount, Source);
  // Both temperatures come from the same dissipation, so it is resampled and
  // transformed once.
  const TComplexFreqFunc Overload = VirtualThermalModel(*FGlobData).AsFunction();
  const TComplexFreqFunc Motor = MotorThermalModel(*FGlobData).AsFunction();
  // The results hold M values, one per sample 0..N-1 of each segment, so no closing sample gets a
  // temperature.
  OverloadResult.resize(static_cast<size_t>(FSampleCount));
  MotorResult.resize(static_cast<size_t>(FSampleCount));
  const TFFT::TOutput Outputs[] = {{&Overload, OverloadResult.data()},
                                   {&Motor, MotorResult.data()}};
  FFT.FilterEach(FilterPoints, Time.data(), Source.data(), FSampleCount, Outputs);
  // Each segment takes its slice starting at its offset; value-array functions take it in one
  // span, others value by value, and segments without samples are left as they are.
  const auto Store = [&](int ADestination, const std::vector<double>& AResult) {
    for (const auto& Segment : SegmentList) {
      TSegmentFunction& Destination = Segment->GetFunction(ADestination);
      const auto Offset = static_cast<size_t>(Segment->GetSegmentOffset());
      const std::int32_t N = Segment->GetSegmentData().GetSampleCount();
      if (auto* Array = dynamic_cast<TValueArrayFunction*>(&Destination);
          Array != nullptr && N > 0) {
        Array->SetValues(std::span(AResult).subspan(Offset, static_cast<size_t>(N)));
        continue;
      }
      for (std::int32_t i = 0; i < N; ++i)
        Destination.SetValue(i, AResult[Offset + static_cast<size_t>(i)]);
    }
  };
  Store(idxOverloadTemperature, OverloadResult);
  Store(idxMotorTemperature, MotorResult);
}

// Example: ambient 40, mean dissipation 100, coupling factor 0.5, external power 20, resistance
// 0.5 gives 40 + (50 + 20) × 0.5 = 75, compared with the second motor's maximum.
bool TSegmentFactory::ExtMotorTemperatureWarning() const {
  if (FGlobData == nullptr)
    return false;
  const TCoolingData* Cooling = FGlobData->GetCoolingData();
  if (Cooling == nullptr || Cooling->GetMotPowCoupFact() == 0)
    return false;
  const double MeanDissipation =
      SegmentList.empty() ? 0.0 : GetCharValue(idxPowerDissipation, TCharValueType::cvtMean, true);
  const double Temperature =
      FGlobData->GetAmbTemp() +
      (MeanDissipation * Cooling->GetMotPowCoupFact() + FGlobData->GetExtPower()) *
          Cooling->GetThermRes2nd();
  return Temperature > Cooling->GetMotTempMax2nd();
}

// Feeds the fingerprint with the design and its calculation state, the cycle's size and timing,
// and for every segment its identity, place, law and data.
void TSegmentFactory::AddInputs(TStateFingerprint& AInputs) const {
  TStateFingerprint& F = AInputs;
  F.Add(FGlobData);
  FGlobData->AddCalcState(F);
  F.Add(FSampleCount);
  F.Add(FCycleTime);
  F.Add(SegmentList.size());
  for (const auto& Segment : SegmentList) {
    // Identity: the functions are bound within their own segment.
    F.Add(Segment.get());
    F.Add(Segment->GetSegmentIndex());
    F.Add(Segment->GetSegmentOffset());
    F.Add(Segment->GetFunctionCount());
    // The law's kinematics are in the rows, whose changes the segments
    // report; its force and flags follow from its class, its solution and
    // the data.
    const TCurve* Law = Segment->GetCurve();
    // The law's dynamic type stands for its class; a segment without a law adds null so the two
    // cases differ.
    F.Add(Law != nullptr ? &typeid(*Law) : nullptr);
    if (Law != nullptr) {
      Law->AddSolution(F);
      F.Add(Law->IsJerkDefined());
      F.Add(Law->SupportsStartVelocity());
      F.Add(Law->AddsForce());
    }
    Segment->GetSegmentData().AddCalcState(F);
  }
}

// Without a design this path builds no functions.
void TSegmentFactory::BuildDesignNetwork(TSegment& ASegment) {
  if (FGlobData != nullptr)
    BuildFunctionNetwork(ASegment, *FGlobData);
}

} // namespace strovia
