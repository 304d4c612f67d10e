/*
 * Holds the segment editor's table of laws and its field rules. GetSegEditLaws builds the table
 * once, in the order the editor model lists and indexes the laws. GetSegEditValidator and
 * IsSegEditFieldEnabled read one law's setup and give each edit its caption, unit, bounds and
 * enabled state, choosing linear or rotary units and wording by the mode.
 */
#include "analysis/editors/segmenteditorsetup.h"

#include "data/convertunitid.h"

#include <limits>

namespace strovia {
namespace {

// M, and −M for lower bounds, makes a bound that restricts nothing.
constexpr double M = std::numeric_limits<double>::max();

// ALimits enables speed, acceleration and deceleration together. The Par4 maximum is always M,
// inclusive. P4Unit holds the linear unit id, then the rotary one.
TSegEditDlgSetup Setup(bool ATime, bool AStroke, bool ALimits, bool AShowP4, bool AEnableP4,
                       double AP4Min, bool AP4InclMin, int AP4UnitLin, int AP4UnitRot,
                       std::string ATitle, bool AShowBt) {
  TSegEditDlgSetup S;
  S.EnableTime = ATime;
  S.EnableStroke = AStroke;
  S.EnableVel = ALimits;
  S.EnableAcc = ALimits;
  S.EnableDec = ALimits;
  S.ShowP4 = AShowP4;
  S.EnableP4 = AEnableP4;
  S.P4MinVal = AP4Min;
  S.P4InclMin = AP4InclMin;
  S.P4MaxVal = M;
  S.P4InclMax = true;
  S.P4Unit = {AP4UnitLin, AP4UnitRot};
  S.P4Title = std::move(ATitle);
  S.ShowBt = AShowBt;
  return S;
}

// Every identifier must exist in the curve registry or the editor model's constructor fails. Laws
// that hide Par4 have an empty title. Example: LimitedJerk computes its duration, takes the speed
// limits, and needs a jerk above 0 because its lower bound is exclusive.
std::vector<TSegEditLaw> MakeLaws() {
  return {
      {"Standstill", Setup(true, false, false, false, false, 0, true, 16, 16, "", false)},
      {"Sine", Setup(true, true, false, false, false, 0, true, 16, 16, "", false)},
      {"PointToPoint", Setup(false, true, true, false, false, 0, true, 16, 16, "", false)},
      {"MinimalJerk",
       Setup(true, true, false, true, false, 0, true, uidJerk, uidAngularJerk, "Jerk", false)},
      {"LimitedJerk",
       Setup(false, true, true, true, true, 0, false, uidJerk, uidAngularJerk, "Jerk:", false)},
      {"Bestehorn", Setup(true, true, false, false, false, 0, true, 16, 16, "", false)},
      {"SpeedChangeLinear", Setup(true, false, false, true, true, -M, true, uidVelocity,
                                  uidAngularVelocity, "End Velocity:", false)},
      {"Custom",
       Setup(true, false, false, true, true, -M, true, uidPercent, uidPercent, "Scale [%]:", true)},
  };
}

// Linear or rotary choice.
template <class T> T ByMode(TGlobalMode AMode, T ALinear, T ARotary) {
  return AMode == gmodRotary ? ARotary : ALinear;
}

// Above 0 while the edit takes input, 0 or more while it shows a result.
TSegEditValidator Positive(std::string ACaption, int AUnitId, bool AEditable) {
  // Example: PointToPoint computes its duration, so a solved duration of 0 passes.
  return {std::move(ACaption), AUnitId, 0, !AEditable, M, true};
}

TSegEditValidator AnyValue(std::string ACaption, int AUnitId) {
  return {std::move(ACaption), AUnitId, -M, true, M, true};
}

TSegEditValidator NotNegative(std::string ACaption, int AUnitId) {
  return {std::move(ACaption), AUnitId, 0, true, M, true};
}

} // namespace

const std::vector<TSegEditLaw>& GetSegEditLaws() {
  // The vector is built on the first call; later calls return the same reference.
  static const std::vector<TSegEditLaw> Laws = MakeLaws();
  return Laws;
}

TSegEditValidator GetSegEditValidator(TSegEditField AField, const TSegEditDlgSetup& ASetup,
                                      TGlobalMode AMode, TSpringType ASpringType) {
  switch (AField) {
  case sefDuration:
    return Positive("Duration", uidTime, ASetup.EnableTime);
  case sefStroke:
    return AnyValue(ByMode<std::string>(AMode, "Stroke", "Angle"),
                    ByMode(AMode, uidLength, uidAngle));
  case sefSpeed:
    return Positive("Max. Speed", ByMode(AMode, uidVelocity, uidAngularVelocity), ASetup.EnableVel);
  case sefAcceleration:
    return Positive("Acceleration", ByMode(AMode, uidAcceleration, uidAngularAcceleration),
                    ASetup.EnableAcc);
  case sefDeceleration:
    return Positive("Deceleration", ByMode(AMode, uidAcceleration, uidAngularAcceleration),
                    ASetup.EnableDec);
  case sefPar4:
    return {ASetup.P4Title,  ByMode(AMode, ASetup.P4Unit[0], ASetup.P4Unit[1]),
            ASetup.P4MinVal, ASetup.P4InclMin,
            ASetup.P4MaxVal, ASetup.P4InclMax};
  case sefMass:
    return NotNegative(ByMode<std::string>(AMode, "Mass", "Moment of Inertia"),
                       ByMode(AMode, uidMass, uidAngularMass));
  case sefForce:
    return AnyValue(ByMode<std::string>(AMode, "External Force", "External Torque"),
                    ByMode(AMode, uidForce, uidTorque));
  case sefDryFriction:
    return NotNegative("Dry Friction", ByMode(AMode, uidForce, uidTorque));
  case sefViscousFriction:
    return NotNegative("Viscous Friction",
                       ByMode(AMode, uidViscousFriction, uidAngularViscousFrict));
  case sefSpringPosition:
    return AnyValue("Spring Ref. Position", ByMode(AMode, uidLength, uidAngle));
  // The bounds are inclusive, so 0 passes for either single-sided type.
  case sefSpringForce: {
    TSegEditValidator V =
        AnyValue(ByMode<std::string>(AMode, "Spring Ref. Force", "Spring Ref. Torque"),
                 ByMode(AMode, uidForce, uidTorque));
    // A single-sided spring pushes one way only.
    if (ASpringType == TSpringType::sptLeft)
      V.Min = 0;
    else if (ASpringType == TSpringType::sptRight)
      V.Max = 0;
    return V;
  }
  case sefSpringConstant:
    return NotNegative("Spring Constant", ByMode(AMode, uidSpringConstant, uidTorqueSpringConst));
  case sefCount:
    break;
  }
  return {};
}

// Mass, force, friction and spring edits always take input.
bool IsSegEditFieldEnabled(TSegEditField AField, const TSegEditDlgSetup& ASetup) {
  switch (AField) {
  case sefDuration:
    return ASetup.EnableTime;
  case sefStroke:
    return ASetup.EnableStroke;
  case sefSpeed:
    return ASetup.EnableVel;
  case sefAcceleration:
    return ASetup.EnableAcc;
  case sefDeceleration:
    return ASetup.EnableDec;
  case sefPar4:
    return ASetup.EnableP4;
  default:
    return true;
  }
}

// The captions follow the enumerators' order. An index outside the array falls back to "None".
const std::string& GetSpringTypeCaption(TSpringType AType) {
  static const std::string Captions[] = {"None", "Standard", "Single-Sided Positive",
                                         "Single-Sided Negative"};
  const auto Index = static_cast<std::size_t>(AType);
  return Captions[Index < std::size(Captions) ? Index : 0];
}

std::string GetSegEditMassLabel(TGlobalMode AMode) {
  return ByMode<std::string>(AMode, "&Mass:", "&Moment of Intertia:");
}

std::string GetSegEditForceLabel(TGlobalMode AMode) {
  return ByMode<std::string>(AMode, "&External Force:", "&External Torque:");
}

} // namespace strovia
