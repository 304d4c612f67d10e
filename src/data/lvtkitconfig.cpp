/*
 * Holds the Levitor kit chosen for a module motor and computes the kit's force, friction and
 * moving mass. Update derives an active flag and a system offset for each of the kit's two Levitor
 * kinds. CalcForce depends on those results, so the force stays 0 after Clear or ReadFromDict
 * until Update runs. Friction and mass read only the kit and do not depend on Update. The
 * dictionary stores only the kit identifier and the two options; the offsets are derived again by
 * the next Update.
 */
#include "data/lvtkitconfig.h"

#include "data/lvtdata.h"
#include "data/lvtkitdata.h"
#include "data/lvtkitgroup.h"
#include "data/statefingerprint.h"
#include "script/sldictionary.h"

namespace strovia {

void TLvtKitConfig::Clear() {
  LvtKitData = nullptr;
  AddMovingMass = true;
  AddFriction = true;
  FLvt1Active = false;
  FLvt1SysOffset = 0;
  FLvt2Active = false;
  FLvt2SysOffset = 0;
}

// The derived offsets travel with the kit so that a copy gives the same
// force before its next Update.
void TLvtKitConfig::Assign(const TLvtKitConfig& AFrom) {
  *this = AFrom;
}

bool TLvtKitConfig::IsActive() const {
  // A kit whose two counts are both 0 counts as inactive, even though its kit masses exist.
  return LvtKitData != nullptr &&
         (LvtKitData->GetLvt1Count() > 0 || LvtKitData->GetLvt2Count() > 0);
}

std::string TLvtKitConfig::GetDescription() const {
  return LvtKitData != nullptr ? LvtKitData->GetCaption() : "None";
}

void TLvtKitConfig::Update(double AMotZeroPos) {
  // The flags are reset before the null check, so removing the kit stops all force at the next
  // Update; the offsets keep their old values.
  FLvt1Active = false;
  FLvt2Active = false;
  if (LvtKitData == nullptr)
    return;
  const TLvtKitData& Kit = *LvtKitData;
  // A reversed slider uses the reversed zero position. For example, PriOffset 5, motor zero 2,
  // ZeroPos 10 and SecOffset 3 give 10.
  const auto SysOffset = [&](const TLvtData& ALvt) {
    const double ZeroPos = Kit.GetReversedSlider() ? ALvt.GetZeroPosRev() : ALvt.GetZeroPos();
    return Kit.GetPriOffset() - AMotZeroPos + ZeroPos - Kit.GetSecOffset();
  };
  // A kind is active only with a positive count and a resolved Levitor.
  FLvt1Active = Kit.GetLvt1Count() > 0 && Kit.GetLvt1() != nullptr;
  if (FLvt1Active)
    FLvt1SysOffset = SysOffset(*Kit.GetLvt1());
  FLvt2Active = Kit.GetLvt2Count() > 0 && Kit.GetLvt2() != nullptr;
  if (FLvt2Active)
    FLvt2SysOffset = SysOffset(*Kit.GetLvt2());
}

bool TLvtKitConfig::ExertsForce() const {
  // Uses the same conditions as CalcForce, so a false result means the force is 0 at every stroke.
  return LvtKitData != nullptr && ((FLvt1Active && LvtKitData->GetLvt1() != nullptr) ||
                                   (FLvt2Active && LvtKitData->GetLvt2() != nullptr));
}

double TLvtKitConfig::CalcForce(double AStroke) const {
  if (LvtKitData == nullptr)
    return 0;
  double Force = 0;
  if (FLvt1Active && LvtKitData->GetLvt1() != nullptr)
    Force += LvtKitData->GetLvt1Count() *
             LvtKitData->GetLvt1()->CalcForce(AStroke, FLvt1SysOffset, lvcTotSym);
  if (FLvt2Active && LvtKitData->GetLvt2() != nullptr)
    Force += LvtKitData->GetLvt2Count() *
             LvtKitData->GetLvt2()->CalcForce(AStroke, FLvt2SysOffset, lvcTotSym);
  return Force;
}

double TLvtKitConfig::CalcFriction(bool IgnoreAddFriction) const {
  // IgnoreAddFriction returns the kit's friction even when the option is off. Counts and active
  // flags are not checked, but a count of 0 contributes 0.
  if (LvtKitData == nullptr || (!AddFriction && !IgnoreAddFriction))
    return 0;
  double Friction = 0;
  if (LvtKitData->GetLvt1() != nullptr)
    Friction += LvtKitData->GetLvt1Count() * LvtKitData->GetLvt1()->GetFricForceMax();
  if (LvtKitData->GetLvt2() != nullptr)
    Friction += LvtKitData->GetLvt2Count() * LvtKitData->GetLvt2()->GetFricForceMax();
  return Friction;
}

double TLvtKitConfig::CalcMovingMass(TMovingPart AMovingPart, bool IgnoreAddMovingMass) const {
  if (LvtKitData == nullptr || (!AddMovingMass && !IgnoreAddMovingMass))
    return 0;
  if (AMovingPart != mpSlider && AMovingPart != mpStator)
    return 0;
  const bool Slider = AMovingPart == mpSlider;
  const auto PartMass = [Slider](const TLvtData& ALvt) {
    return Slider ? ALvt.GetSdMass() : ALvt.GetStMass();
  };
  // The kit's own mass for that part is added too. For example, a slider with SecKitMass 1, one
  // Levitor1 of slider mass 0.5 and two Levitor2 of slider mass 0.2 gives 1.9.
  double Mass = Slider ? LvtKitData->GetSecKitMass() : LvtKitData->GetPriKitMass();
  if (LvtKitData->GetLvt1() != nullptr)
    Mass += LvtKitData->GetLvt1Count() * PartMass(*LvtKitData->GetLvt1());
  if (LvtKitData->GetLvt2() != nullptr)
    Mass += LvtKitData->GetLvt2Count() * PartMass(*LvtKitData->GetLvt2());
  return Mass;
}

void TLvtKitConfig::WriteToDict(TSLDictionary& ADict) const {
  // An inactive kit, including one whose counts are both 0, writes no keys, so reading back leaves
  // no kit.
  if (!IsActive())
    return;
  ADict.SetStrWithName("LvtKit", LvtKitData->GetIdent());
  ADict.SetBoolWithName("LvtKitAddMovingMass", AddMovingMass);
  ADict.SetBoolWithName("LvtKitAddFriction", AddFriction);
}

void TLvtKitConfig::ReadFromDict(const TSLDictionary& ADict, const TLvtKitGroup& ALvtKitGroup,
                                 const TWarningSink& AWarn) {
  // Clearing first means every early return leaves the defaults with the active flags false.
  Clear();
  if (!ADict.NameExists("LvtKit"))
    return;
  const std::string Ident = ADict.GetStrWithName("LvtKit");
  const TLvtKitData* Kit = ALvtKitGroup.GetData(Ident);
  if (Kit == nullptr) {
    if (AWarn)
      AWarn("Levitor Kit " + Ident + " contained in this configuration is not found");
    return;
  }
  LvtKitData = Kit;
  // Unlike the single-Levitor reader, these two keys are read without a fallback.
  AddMovingMass = ADict.GetBoolWithName("LvtKitAddMovingMass");
  AddFriction = ADict.GetBoolWithName("LvtKitAddFriction");
}

void TLvtKitConfig::AddCalcState(TStateFingerprint& AFingerprint) const {
  TStateFingerprint& F = AFingerprint;
  F.Add(LvtKitData);
  F.Add(AddMovingMass);
  F.Add(AddFriction);
  // The derived flags and offsets are included because CalcForce reads them.
  F.Add(FLvt1Active);
  F.Add(FLvt1SysOffset);
  F.Add(FLvt2Active);
  F.Add(FLvt2SysOffset);
}

} // namespace strovia
