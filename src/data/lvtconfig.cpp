/*
 * Holds one design's external Levitor settings and turns them into the force, friction and moving
 * mass that the motor calculation adds. Update must run before those results are meaningful: only
 * Update can set FCanEnable, and IsEnabled needs it, so after Clear or ReadFromDict every Calc
 * method returns 0 until the next Update. Update also links RefPos, PriOffset, SecOffset,
 * SysOffset and CompPos. Which of them are inputs and which are derived depends on
 * AutoPositioning, OffsetMode and CompPosInput. WriteToDict and ReadFromDict store these settings,
 * and AddCalcState reports them for change detection.
 */
#include "data/lvtconfig.h"

#include "data/convertdatafactory.h"
#include "data/lvtdata.h"
#include "data/lvtdatamanager.h"
#include "data/motcharpoint.h"
#include "data/readhelpers.h"
#include "data/statefingerprint.h"
#include "script/sldictionary.h"

#include <cmath>

namespace strovia {

namespace {

// Each of the three readers falls back to the default only when the key is absent; a present key
// always goes through the typed getter.
double FloatOr(const TSLDictionary& ADict, const std::string& AName, double ADefault) {
  return ADict.NameExists(AName) ? ADict.GetFloatWithName(AName) : ADefault;
}

bool BoolOr(const TSLDictionary& ADict, const std::string& AName, bool ADefault) {
  return ADict.NameExists(AName) ? ADict.GetBoolWithName(AName) : ADefault;
}

std::string StrOr(const TSLDictionary& ADict, const std::string& AName,
                  const std::string& ADefault) {
  return ADict.NameExists(AName) ? ADict.GetStrWithName(AName) : ADefault;
}

} // namespace

// FCanEnable is false after this, so IsEnabled stays false until Update runs, even when Enabled is
// later set.
void TLvtConfig::Clear() {
  LvtData = nullptr;
  RefPos = 0;
  Count = 1;
  Enabled = false;
  FCanEnable = false;
  ReversedSlider = false;
  NegativeDirection = false;
  CrossCoupled = false;
  OffsetMode = 0;
  PriOffset = 0;
  SecOffset = 0;
  SysOffset = 0;
  AddMovingMass = true;
  AddFriction = true;
  AutoPositioning = lvtApGravity;
  FApGravityIssue = false;
  LvtCharPoint = lvcTotSym;
  MotCharPoint = mcpStdSym;
  CompPos = 0;
  CompPosInput = false;
}

// A member-wise copy that includes the derived flags, so the copy gives the same results before
// its own Update; the Levitor record pointer is shared, not duplicated.
void TLvtConfig::Assign(const TLvtConfig& ASource) {
  *this = ASource;
}

// Relies on IsEnabled, which is true only after an Update that saw a Levitor. RefPos is passed as
// the offset where LvtCharPoint sits, and the single-Levitor force is scaled by Count because the
// Levitors act in parallel.
double TLvtConfig::CalcForce(double AStroke) const {
  if (!IsEnabled())
    return 0;
  return Count * LvtData->CalcForce(AStroke, RefPos, LvtCharPoint);
}

// The maximum friction of one Levitor times Count; both the enable state and the AddFriction
// option must hold.
double TLvtConfig::CalcFriction() const {
  if (!IsEnabled() || !AddFriction)
    return 0;
  return Count * LvtData->GetFricForceMax();
}

// Any other moving part falls through the switch to 0.
double TLvtConfig::CalcMovingMass(TMovingPart AMovingPart) const {
  if (!IsEnabled() || !AddMovingMass)
    return 0;
  switch (AMovingPart) {
  case mpSlider:
    return Count * LvtData->GetSdMass();
  case mpStator:
    return Count * LvtData->GetStMass();
  }
  return 0;
}

std::string TLvtConfig::GetCaption() const {
  return LvtData != nullptr ? LvtData->GetName() : "None";
}

// The missing-Levitor check comes first, so "None" wins over "Disabled". With Count 2 the result
// reads "2 x " followed by the name, " @ " and RefPos in the default length unit.
std::string TLvtConfig::GetDescription(const TConvertDataFactory& AUnits) const {
  if (LvtData == nullptr)
    return "None";
  if (!IsEnabled())
    return "Disabled";
  return std::to_string(Count) + " x " + LvtData->GetName() + " @ " +
         AUnits.ToDefaultStr(uidLength, RefPos);
}

std::string TLvtConfig::GetMovingMassOptionCaption(TMovingPart AMovingPart,
                                                   const TConvertDataFactory& AUnits) const {
  const std::string Prefix = "Add Levitor Moving Mass: ";
  // The caption ignores Enabled and AddMovingMass, so it shows the mass that ticking the option
  // would add; without a Levitor it shows 0.
  if (AMovingPart != mpSlider && AMovingPart != mpStator)
    return Prefix + "???";
  double Mass = 0;
  if (LvtData != nullptr)
    Mass = Count * (AMovingPart == mpSlider ? LvtData->GetSdMass() : LvtData->GetStMass());
  return Prefix + AUnits.ToDefaultStr(uidMass, Mass);
}

std::string TLvtConfig::GetFrictionOptionCaption(const TConvertDataFactory& AUnits) const {
  // Like the mass caption, this ignores Enabled and the option itself.
  const double Friction = LvtData != nullptr ? Count * LvtData->GetFricForceMax() : 0;
  return "Add Levitor Friction: " + AUnits.ToDefaultStr(uidForce, Friction);
}

void TLvtConfig::Update(double AMotZeroPos, double AMinStroke, double AMaxStroke,
                        double AMountingAngle, double AMotCharCenter, TMovingPart AMovingPart,
                        const TMotCharPointOffsetFunc& AGetMotCharPointOffset) {
  // Without a Levitor the positions and offsets are left as they are; only the two flags at the
  // end are recomputed.
  if (LvtData != nullptr) {
    const double Z = LvtData->GetZeroPos();
    const double MZ = AMotZeroPos;
    const double MC = AMotCharCenter;
    const bool Slider = AMovingPart == mpSlider;
    const bool Stator = AMovingPart == mpStator;

    // A is the motor characteristic point's offset; without a callback it is taken as 0.
    const double A = AGetMotCharPointOffset ? AGetMotCharPointOffset(MotCharPoint) : 0;

    TLvtAutoPositioning Mode = AutoPositioning;
    // Gravity picks a side from the sine of the mounting angle. For example, -π/2 gives a sine of
    // -1, which selects the negative mode and lvcNegSym. A sine of exactly 0 selects positive, but
    // the gravity-issue flag below then blocks enabling. In Manual and Absolute modes the stored
    // LvtCharPoint is kept.
    if (Mode == lvtApGravity)
      Mode = std::sin(AMountingAngle) < 0 ? lvtApNegative : lvtApPositive;
    if (Mode == lvtApNegative)
      LvtCharPoint = lvcNegSym;
    if (Mode == lvtApPositive)
      LvtCharPoint = lvcPosSym;

    // B is read after the characteristic point is chosen, so it belongs to the chosen side.
    const double B = LvtData->CalcCharPointOffset(LvtCharPoint);

    if (Mode == lvtApNegative || Mode == lvtApPositive) {
      // The automatic modes centre the Levitor on the stroke. With a range of 0 to 100, RefPos is
      // 50; with MC 0 and A 5, SysOffset is then 45.
      RefPos = (AMinStroke + AMaxStroke) / 2;
      SysOffset = RefPos - (MC + A);
    }

    if (Mode == lvtApAbsolute) {
      // A CompPos that is an input fixes RefPos when the moving part's offset is entered
      // (OffsetMode bit 1 for the slider, bit 0 for the stator); otherwise it fixes that offset.
      // Both branches solve the same relation that derives CompPos at the end.
      if (CompPosInput) {
        if (Slider) {
          if ((OffsetMode & 2) != 0)
            RefPos = CompPos - SecOffset + B + Z;
          else
            SecOffset = CompPos - RefPos + B + Z;
        } else if (Stator) {
          if ((OffsetMode & 1) != 0)
            RefPos = CompPos - PriOffset - Z - B;
          else
            PriOffset = CompPos - RefPos - Z - B;
        }
      }
      // In absolute mode SysOffset always follows RefPos, whether RefPos was entered or just
      // solved.
      SysOffset = RefPos - (MC + A);
    }

    // C is the distance between the two characteristic points' references
    // that the stator and slider offsets have to bridge.
    const double C = SysOffset + A - B;
    // Every case keeps Z + PriOffset - MZ - SecOffset equal to C and solves for the offset that is
    // not entered. For example, in mode 0 with Z 10, MZ 4 and C 2, PriOffset becomes 0 and
    // SecOffset becomes 4.
    switch (OffsetMode) {
    case 0:
      // With an absolute CompPos input, the offset just solved above stays, and the other offset
      // follows from it.
      if (!(Mode == lvtApAbsolute && CompPosInput)) {
        PriOffset = 0;
        SecOffset = Z - MZ - C;
      } else if (Slider) {
        PriOffset = MZ + SecOffset - Z + C;
      } else if (Stator) {
        SecOffset = Z + PriOffset - MZ - C;
      }
      break;
    case 1:
      SecOffset = Z + PriOffset - MZ - C;
      break;
    case 2:
      PriOffset = MZ + SecOffset - Z + C;
      break;
    case 3:
      // In mode 3 both offsets are entered, and only manual mode derives SysOffset from them.
      if (Mode == lvtApManual)
        SysOffset = (Z + PriOffset - MZ - SecOffset) - A + B;
      break;
    default:
      break;
    }

    // Manual mode inverts the automatic step: the entered or derived SysOffset places RefPos
    // relative to the motor characteristic point.
    if (Mode == lvtApManual)
      RefPos = MC + A + SysOffset;

    // When CompPos is not an input, it is derived from RefPos and the moving part's offset; for
    // any other moving part it is left unchanged.
    if (!CompPosInput) {
      if (Slider)
        CompPos = RefPos + SecOffset - B - Z;
      else if (Stator)
        CompPos = RefPos + PriOffset + Z + B;
    }
  }

  // A sine magnitude below 0.01 means the axis is within about 0.57 degrees of horizontal, where
  // gravity gives no side. FCanEnable then stays false, so IsEnabled is false.
  FApGravityIssue = LvtData != nullptr && AutoPositioning == lvtApGravity &&
                    std::fabs(std::sin(AMountingAngle)) < 0.01;
  FCanEnable = LvtData != nullptr && !FApGravityIssue;
}

// Without a Levitor no keys are written, so reading back gives the cleared state. SysOffset is
// stored under "LvtOffset", and the enumerations are stored as identifiers.
void TLvtConfig::WriteToDict(TSLDictionary& ADict) const {
  if (LvtData == nullptr)
    return;
  ADict.SetStrWithName("LvtType", LvtData->GetName());
  ADict.SetIntWithName("LvtCount", Count);
  ADict.SetBoolWithName("LvtEnabled", Enabled);
  ADict.SetFloatWithName("LvtRefPos", RefPos);
  ADict.SetFloatWithName("LvtOffset", SysOffset);
  ADict.SetIntWithName("LvtOffsetMode", OffsetMode);
  ADict.SetFloatWithName("LvtPriOffset", PriOffset);
  ADict.SetFloatWithName("LvtSecOffset", SecOffset);
  ADict.SetBoolWithName("LvtAddMovingMass", AddMovingMass);
  ADict.SetBoolWithName("LvtAddFriction", AddFriction);
  ADict.SetBoolWithName("LvtReversedSlider", ReversedSlider);
  ADict.SetBoolWithName("LvtNegativeDirection", NegativeDirection);
  ADict.SetBoolWithName("LvtCrossCoupled", CrossCoupled);
  ADict.SetStrWithName("AutoPositioning", GetLvtAutoPositioningIdent(AutoPositioning));
  ADict.SetStrWithName("LvtCharPoint", GetLvtCharPointIdent(LvtCharPoint));
  ADict.SetStrWithName("MotCharPoint", GetMotCharPointIdent(MotCharPoint));
  ADict.SetFloatWithName("LvtCompPos", CompPos);
  ADict.SetBoolWithName("LvtCompPosInput", CompPosInput);
}

void TLvtConfig::ReadFromDict(const TSLDictionary& ADict, const TLvtDataManager& ALevitors,
                              const TWarningSink& AWarn) {
  // Clearing first means every early return leaves the defaults, and FCanEnable stays false until
  // Update.
  Clear();
  if (!ADict.NameExists("LvtType"))
    return;
  const std::string Name = ADict.GetStrWithName("LvtType");
  // "None" leaves no Levitor and gives no warning, unlike an unknown name.
  if (Name == "None")
    return;
  const TLvtData* Lvt = ALevitors.GetLvtData(Name);
  if (Lvt == nullptr) {
    if (AWarn)
      AWarn("Levitor " + Name + " contained in this configuration is not found");
    return;
  }
  LvtData = Lvt;
  // An absent count gives 1; a present one is read through ReadIntInRange with the bounds 1 and 4.
  Count = ADict.NameExists("LvtCount")
              ? static_cast<int>(ReadIntInRange(ADict, "LvtCount", 1, 4, "the Levitor settings"))
              : 1;
  Enabled = BoolOr(ADict, "LvtEnabled", true);
  RefPos = FloatOr(ADict, "LvtRefPos", 0);
  SysOffset = FloatOr(ADict, "LvtOffset", 0);
  OffsetMode = ReadInt32Or(ADict, "LvtOffsetMode", 0);
  PriOffset = FloatOr(ADict, "LvtPriOffset", 0);
  SecOffset = FloatOr(ADict, "LvtSecOffset", 0);
  // An absent key gives false here, unlike Clear's true, so older settings without these keys add
  // neither mass nor friction.
  AddMovingMass = BoolOr(ADict, "LvtAddMovingMass", false);
  AddFriction = BoolOr(ADict, "LvtAddFriction", false);
  ReversedSlider = BoolOr(ADict, "LvtReversedSlider", false);
  NegativeDirection = BoolOr(ADict, "LvtNegativeDirection", false);
  CrossCoupled = BoolOr(ADict, "LvtCrossCoupled", false);
  // The fallbacks differ from Clear: Manual rather than Gravity, and NegSym rather than TotSym.
  AutoPositioning = LvtAutoPositioningFromIdent(StrOr(ADict, "AutoPositioning", "Manual"));
  LvtCharPoint = LvtCharPointFromIdent(StrOr(ADict, "LvtCharPoint", "NegSym"));
  MotCharPoint = MotCharPointFromIdent(StrOr(ADict, "MotCharPoint", "StdSym"));
  CompPos = FloatOr(ADict, "LvtCompPos", 0);
  CompPosInput = BoolOr(ADict, "LvtCompPosInput", false);
}

// The derived flags are included as well, because they decide whether any Levitor result is
// non-zero.
void TLvtConfig::AddCalcState(TStateFingerprint& AFingerprint) const {
  TStateFingerprint& F = AFingerprint;
  F.Add(LvtData);
  F.Add(RefPos);
  F.Add(Count);
  F.Add(Enabled);
  F.Add(ReversedSlider);
  F.Add(NegativeDirection);
  F.Add(CrossCoupled);
  F.Add(OffsetMode);
  F.Add(PriOffset);
  F.Add(SecOffset);
  F.Add(SysOffset);
  F.Add(CompPos);
  F.Add(CompPosInput);
  F.Add(AddMovingMass);
  F.Add(AddFriction);
  F.Add(AutoPositioning);
  F.Add(LvtCharPoint);
  F.Add(MotCharPoint);
  F.Add(FCanEnable);
  F.Add(FApGravityIssue);
}

} // namespace strovia
