/*
 * Holds the TGlobData members for the added force elements: the external Levitor configuration,
 * the motor's Levitor kit and internal Levitor, and two custom force curves. The constructor
 * creates these elements and calls Update once, so the formulas answer from the start. Force and
 * activity queries hand the stroke or segment to the element that owns the curve. The kit's force
 * and activity also read FCache.Linear, which CacheFormulaValues sets, so they give 0 or false
 * until a linear motor has been cached. Moving mass and dry friction add up the motor, Levitor,
 * flange and kit shares, and system friction is memoised for each friction type.
 */
#include "data/componentcatalog.h"
#include "data/coolingdata.h"
#include "data/customforcedata.h"
#include "data/globdata.h"
#include "data/lvtconfig.h"
#include "data/moduledata.h"
#include "data/motordata.h"

namespace strovia {

TGlobData::TGlobData(const TComponentCatalog& ACatalog, TConvertDataFactory& AUnits)
    : FCatalog(ACatalog), FUnits(AUnits),
      FLayoutConfig(&ACatalog.GetFiles().GetLayoutDataManager()) {
  SetMotor("");
  SetElectronic("");
  SetSupplyType("");
  SetCable("");
  FLvtConfig = std::make_unique<TLvtConfig>();
  // The custom forces are told apart only by their key and index, 1 or 2; the same pair names them
  // in the file and in the texts.
  FCustomForce1 = std::make_unique<TCustomForceData>("CustomForce1", 1);
  FCustomForce2 = std::make_unique<TCustomForceData>("CustomForce2", 2);
  // The formulas answer from the first moment, not only after the first
  // refresh.
  Update();
}

TGlobData::~TGlobData() = default;

// The enumerator is stored and then passed to both custom forces. A new segment source must come
// through here, or the custom forces keep evaluating the old segments.
void TGlobData::SetSegmentDataEnumerator(TSegmentDataEnumerator AEnumerator) {
  FSegments = std::move(AEnumerator);
  FCustomForce1->SetSegmentDataEnumerator(FSegments);
  FCustomForce2->SetSegmentDataEnumerator(FSegments);
}

// Both custom forces are refreshed for the current FMode, so the mode must already be set when
// this runs.
void TGlobData::UpdateElements() {
  FCustomForce1->Update(FMode);
  FCustomForce2->Update(FMode);
}

double TGlobData::CalcLvtForce(double AStroke) const {
  return FLvtConfig->CalcForce(AStroke);
}

// The stroke is converted into motor coordinates, the kit evaluates its force there, and the
// result is converted back to user coordinates. A rotary motor, or no cached motor, gives 0.
double TGlobData::CalcLvtKitForce(double AStroke) const {
  if (!FCache.Linear)
    return 0;
  const TLvtKitConfig& Kit = FMotorConfig.GetLvtKitConfig();
  return FMotorConfig.MotToUcsForce(Kit.CalcForce(FMotorConfig.UcsToMotPosition(AStroke)));
}

double TGlobData::CalcIntLvtForce(double AStroke) const {
  return FMotorConfig.CalcIntLvtForce(AStroke);
}

double TGlobData::CalcCustomForce1(int ASegmentIndex, double AStroke) const {
  return FCustomForce1->CalcForce(ASegmentIndex, AStroke);
}

double TGlobData::CalcCustomForce2(int ASegmentIndex, double AStroke) const {
  return FCustomForce2->CalcForce(ASegmentIndex, AStroke);
}

bool TGlobData::IsLvtForceActive() const {
  return FLvtConfig->IsEnabled();
}

bool TGlobData::IsLvtKitForceActive() const {
  return FCache.Linear && FMotorConfig.GetLvtKitConfig().ExertsForce();
}

bool TGlobData::IsIntLvtForceActive() const {
  return FMotorConfig.HasIntLvtForce();
}

bool TGlobData::IsCustomForce1Active(int ASegmentIndex) const {
  return FCustomForce1->ActsInSegment(ASegmentIndex);
}

bool TGlobData::IsCustomForce2Active(int ASegmentIndex) const {
  return FCustomForce2->ActsInSegment(ASegmentIndex);
}

// A rotary motor only contributes N times the rotor inertia, and only when AddMovingMass is set;
// the Levitor, flange and kit shares are skipped. For a linear motor the stator or slider mass is
// chosen by the moving part, then the Levitor and kit masses for the same part are added. Example:
// N = 2 with a slider mass of 1.5 and nothing else gives 3.
double TGlobData::GetMovingMotorMass() const {
  const TMotorData* Motor = GetMotorData();
  if (Motor == nullptr)
    return 0;
  const double N = FMotorConfig.NoOfMotors;
  if (Motor->IsRotary())
    return FMotorConfig.AddMovingMass ? N * FMotorConstants.RotorInertia : 0.0;
  const TMovingPart Part = FMotorConfig.MovingPart;
  double Mass = 0;
  if (FMotorConfig.AddMovingMass)
    Mass = N * (Part == mpStator ? FMotorConstants.StatorMass : FMotorConstants.SliderMass);
  Mass += FLvtConfig->CalcMovingMass(Part);
  if (FMotorConfig.AddFlangeMass) {
    const TCoolingData* Cooling = GetCoolingData();
    if (Cooling != nullptr)
      Mass += Cooling->GetFlangeMass();
  }
  return Mass + FMotorConfig.GetLvtKitConfig().CalcMovingMass(Part);
}

// Types whose index lies beyond the cache array are computed on every call. The cache is keyed by
// the motor's address, so any other motor object clears all slots before the first value is
// stored.
double TGlobData::MotorSystemFriction(const TMotorData& AMotor, TFrictionType AType) const {
  const auto Slot = static_cast<std::size_t>(AType);
  if (Slot >= FSystemFriction.Value.size())
    return AMotor.CalcSystemFriction(AType);
  TSystemFrictionCache& C = FSystemFriction;
  if (C.Motor != &AMotor) {
    C = TSystemFrictionCache{};
    C.Motor = &AMotor;
  }
  if (!C.Valid[Slot]) {
    C.Value[Slot] = AMotor.CalcSystemFriction(AType);
    C.Valid[Slot] = true;
  }
  return C.Value[Slot];
}

// The load's own friction, plus N times the motor's system friction when AddFriction is set and a
// motor exists, plus the Levitor and kit friction.
double TGlobData::GetTotalDryFriction() const {
  double Friction = FLoadDryFriction;
  const TMotorData* Motor = GetMotorData();
  if (FMotorConfig.AddFriction && Motor != nullptr)
    Friction += FMotorConfig.NoOfMotors * MotorSystemFriction(*Motor, FMotorConfig.FrictionType);
  return Friction + FLvtConfig->CalcFriction() + FMotorConfig.GetLvtKitConfig().CalcFriction();
}

// This is true only for a module motor that has its own Levitor data with a count above 0 while
// the external Levitor is enabled.
bool TGlobData::HasExtAndIntLevitor() const {
  const TMotorData* Motor = GetMotorData();
  if (Motor == nullptr || !Motor->IsModule())
    return false;
  const TModuleData& Module = *Motor->GetModuleData();
  return Module.GetLvtData() != nullptr && Module.GetLvtCount() > 0 && FLvtConfig->IsEnabled();
}

std::string TGlobData::GetLvtCaption() const {
  return FLvtConfig->GetDescription(FUnits);
}

std::string TGlobData::GetLvtKitCaption() const {
  return FMotorConfig.GetLvtKitConfig().GetDescription();
}

std::string TGlobData::GetCustomForce1Text() const {
  return FCustomForce1->GetDescription(FUnits);
}

std::string TGlobData::GetCustomForce2Text() const {
  return FCustomForce2->GetDescription(FUnits);
}

} // namespace strovia
