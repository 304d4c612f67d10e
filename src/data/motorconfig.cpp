/*
 * Computes how a mounted motor's own coordinates map onto the user's stroke axis. Update reads the
 * chosen motor's origin and length parameters, the slider mounting, the moving part, the layout
 * index and RefPos, and derives FLayoutData, FMotorScale, FScale, FOffset and FZP. The inline
 * conversions and every method below read these stored values rather than the inputs, so Update
 * must run again after any input changes. A user position U and a motor position X are related by
 * U = X * FScale + FOffset, and forces are divided by FScale. An absent or rotary motor gets the
 * identity mapping.
 */
#include "data/motorconfig.h"

#include "data/moduledata.h"
#include "data/motordata.h"
#include "data/statefingerprint.h"

#include <utility>

namespace strovia {

double TMotorConfig::ModulePriDirection() const {
  return MotorData->IsModule() ? MotorData->GetModuleData()->GetDirMotPriModPri() : 1.0;
}

double TMotorConfig::ModuleSecDirection() const {
  return MotorData->IsModule() ? MotorData->GetModuleData()->GetDirMotSecModSec() : 1.0;
}

void TMotorConfig::Update() {
  FLayoutData = nullptr;
  FMotorScale = 1;
  // The layout is already null and the motor scale already 1 from the two lines above, so this
  // branch only has to reset the mapping to identity with a zero zero-point.
  if (MotorData == nullptr || !MotorData->IsLinear()) {
    FScale = 1;
    FOffset = 0;
    FZP = 0;
    return;
  }
  const IParamRecord& Par = MotorData->GetPar();
  FLayoutData = MotorData->GetLayout(LayoutIndex);
  FMotorScale = ModulePriDirection();
  // The primary origin is first turned by the module's primary direction. A negative result counts
  // back from the primary's far end: Po -0.02 with a primary length of 0.3 becomes 0.28.
  double Po = Par.GetDouble(parPriOrigPos, 0) * ModulePriDirection();
  if (Po < 0)
    Po += MotorData->GetPriLen(LayoutIndex);
  // A module turns the secondary origin by its own secondary direction. A plain motor mirrors it
  // only when the slider is reversed. A negative value then wraps by the secondary length, as for
  // the primary.
  double So = Par.GetDouble(parSecOrigPos, 0);
  if (MotorData->IsModule())
    So *= ModuleSecDirection();
  else if (SliderMounting == smReversed)
    So = -So;
  if (So < 0)
    So += Par.GetDouble(parSecLen, 0);
  // The zero-point is the secondary origin seen from the primary origin. For example, So 0.1 and
  // Po 0.28 give FZP -0.18.
  FZP = So - Po;
  switch (MovingPart) {
  case mpSlider:
    FOffset = RefPos + FZP;
    FScale = FMotorScale;
    break;
  // With a moving stator the user axis runs the other way, and the offset is taken from the
  // secondary's far end. RefPos 0, SecLen 1 and FZP -0.18 give Offset 1.18 and Scale -FMotorScale,
  // so motor position 0 lies at user 1.18.
  case mpStator:
    FOffset = RefPos + Par.GetDouble(parSecLen, 0) - FZP;
    FScale = -FMotorScale;
    break;
  // Any other moving part gets the identity mapping but keeps the FZP computed above.
  default:
    FScale = 1;
    FOffset = 0;
  }
}

double TMotorConfig::CalcCharPointOffset(TMotCharPoint APoint) const {
  // The returned offset is not passed through FOffset or FScale; only the choice of minimum or
  // maximum depends on the axis direction.
  if (APoint == mcpStdSym || MotorData == nullptr)
    return 0;
  if (FScale < 0) {
    // The user's minimum lies at the motor's maximum.
    switch (APoint) {
    case mcpExtMin:
      APoint = mcpExtMax;
      break;
    case mcpStdMin:
      APoint = mcpStdMax;
      break;
    case mcpStdMax:
      APoint = mcpStdMin;
      break;
    case mcpExtMax:
      APoint = mcpExtMin;
      break;
    default:
      break;
    }
  }
  switch (APoint) {
  case mcpExtMin:
    return MotorData->CalcLongMin(SliderMounting);
  case mcpStdMin:
    return MotorData->CalcShortMin(SliderMounting);
  case mcpStdMax:
    return MotorData->CalcShortMax(SliderMounting);
  case mcpExtMax:
    return MotorData->CalcLongMax(SliderMounting);
  default:
    return 0;
  }
}

double TMotorConfig::CalcSymActPos() const {
  // The symmetric position is computed in motor coordinates for the current mounting and then
  // mapped onto the user axis.
  return MotToUcsPosition(MotorData->CalcSymActPos(SliderMounting));
}

double TMotorConfig::CalcMotFactNorm(double AU) const {
  return MotorData->CalcMotFactNorm(UcsToMotPosition(AU), SliderMounting);
}

int TMotorConfig::CalcIntLvtDirection() const {
  if (MotorData == nullptr || !MotorData->IsModule())
    return 0;
  const int Direction = MotorData->GetModuleData()->GetLvtDirection();
  // An FScale of zero or below counts as a reversed axis, so the module's direction is negated.
  return FScale <= 0 ? -Direction : Direction;
}

bool TMotorConfig::HasIntLvtForce() const {
  return MotorData != nullptr && MotorData->IsModule() && MotorData->IsLinear();
}

double TMotorConfig::CalcIntLvtForce(double AU) const {
  if (!HasIntLvtForce())
    return 0;
  // The module force is read at the motor position and divided by FScale, so its sign flips on a
  // reversed axis.
  return MotToUcsForce(MotorData->GetModuleData()->CalcLvtForce(UcsToMotPosition(AU)));
}

double TMotorConfig::CalcLvtKitForce(double AU,
                                     const std::function<double(double)>& AKitForce) const {
  // No motor, a rotary motor or an empty force function gives 0 without calling the function.
  if (MotorData == nullptr || MotorData->IsRotary() || !AKitForce)
    return 0;
  return MotToUcsForce(AKitForce(UcsToMotPosition(AU)));
}

double TMotorConfig::CalcLvtKitForce(double AU) const {
  return CalcLvtKitForce(AU, [this](double AX) { return FLvtKitConfig.CalcForce(AX); });
}

void TMotorConfig::UpdateLvtKitConfig() {
  if (MotorData == nullptr || !MotorData->IsLinear())
    return;
  // The kit is placed in motor coordinates, not user coordinates, and the position depends on the
  // current slider mounting.
  FLvtKitConfig.Update(MotorData->CalcSymActPos(SliderMounting));
}

TLayoutMotorInput TMotorConfig::GetLayoutMotorInput() const {
  TLayoutMotorInput Input;
  // Without a motor the caller gets a default-constructed input. A rotary motor fills only its
  // kind, module flag and name.
  if (MotorData == nullptr)
    return Input;
  Input.IsLinear = MotorData->IsLinear();
  Input.IsModule = MotorData->IsModule();
  Input.MotorName = MotorData->GetName();
  if (!Input.IsLinear)
    return Input;
  const IParamRecord& Par = MotorData->GetPar();
  Input.HiddenSlider = MotorData->HasPropFlag(mpfSuppressSecLength);
  // Every moving part other than the stator is drawn as a moving slider.
  Input.MovingSlider = MovingPart != mpStator;
  Input.ReversedSlider = SliderMounting == smReversed;
  Input.Layout = FLayoutData;
  Input.SliderImageSuffix = Par.GetString(parMot_LayImgSlidSuffix, 0);
  Input.MotorScale = FMotorScale;
  Input.Scale = FScale;
  Input.Offset = FOffset;
  Input.LongMin = MotorData->CalcLongMin(SliderMounting);
  Input.LongMax = MotorData->CalcLongMax(SliderMounting);
  Input.ShortMin = MotorData->CalcShortMin(SliderMounting);
  Input.ShortMax = MotorData->CalcShortMax(SliderMounting);
  Input.ModulePriDirection = ModulePriDirection();
  Input.ModuleSecDirection = ModuleSecDirection();
  Input.PriLen = MotorData->GetPriLen(LayoutIndex);
  Input.PriOrigPos = Par.GetDouble(parPriOrigPos, 0);
  Input.SecOrigPos = Par.GetDouble(parSecOrigPos, 0);
  Input.SecLen = Par.GetDouble(parSecLen, 0);
  return Input;
}

void TMotorConfig::AddCalcState(TStateFingerprint& AFingerprint) const {
  TStateFingerprint& F = AFingerprint;
  // The kit's state goes in first, then every public setting, then the five values Update derived.
  // A member left out here would not change the fingerprint when it changes.
  FLvtKitConfig.AddCalcState(F);
  F.Add(MotorData);
  F.Add(NoOfMotors);
  F.Add(SliderMounting);
  F.Add(MovingPart);
  F.Add(LayoutIndex);
  F.Add(RefPos);
  F.Add(AddMovingMass);
  F.Add(AddFlangeMass);
  F.Add(AddFriction);
  F.Add(FrictionType);
  F.Add(CoolingType);
  F.Add(FLayoutData);
  F.Add(FMotorScale);
  F.Add(FScale);
  F.Add(FOffset);
  F.Add(FZP);
}

} // namespace strovia
