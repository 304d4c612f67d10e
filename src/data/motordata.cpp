/*
 * Holds one catalogue motor's parameter record and derives everything the design needs from it.
 * The constructor resolves the record's ids against the context tables: variant, family, family
 * group, category, cooling interface, direction images and up to five layouts. For a module motor
 * it first overwrites the copied base parameters through ApplyModule, so these lookups read the
 * module's values. D, L and S read element 0 of a parameter. The electrical and thermal values are
 * built on CalcCoRes and CalcMotFactMax. The stroke ranges are built from CalcSymActPos, the
 * mechanical and electromagnetic limits and CalcPosEdge. Two const methods change mutable state:
 * CalcOptimalCooling caches its result, and OutOfRangeFactNorm sets the stroke-limit flag.
 */
#include "data/motordata.h"

#include "data/bitflags.h"
#include "data/coolinginterface.h"
#include "data/coolingmanager.h"
#include "data/elecdata.h"
#include "data/layoutdata.h"
#include "data/layoutdatamanager.h"
#include "data/moduledata.h"
#include "data/productstatus.h"
#include "script/error.h"
#include "script/slnumtext.h"

#include <algorithm>
#include <cmath>

namespace strovia {

namespace {

// Used when the caller passes no mass formatter; the number is always followed by " kg".
std::string DefaultMassText(double AMass) { return FormatGeneralDouble(AMass) + " kg"; }

constexpr TParId kLayoutIds[5] = {parMot_LayoutId1, parMot_LayoutId2, parMot_LayoutId3, parMot_LayoutId4,
                                  parMot_LayoutId5};

} // namespace

TMotorData::TMotorData(const TMotorContext& AContext, std::shared_ptr<IParamRecord> APar, TSLNamedCollection& AData,
                       const TModuleData* AModule, const TMotorData* ABaseMotor)
    : FParamRecord(std::move(APar)), FData(&AData), FModuleData(AModule), FBaseMotor(ABaseMotor) {
  FMotorVariant = AContext.MotorVariants.GetRefEntry(L(parMot_Variant));
  FMotorFamily = AContext.MotorFamilies.GetRefEntry(L(parMot_Fam));
  // The family group is looked up through the group id stored on the resolved family entry.
  FMotorFamilyGroup = AContext.MotorFamilyGroups.GetRefEntry(FMotorFamily->GetGroupId());
  if (AModule == nullptr) {
    FModuleFamily = AContext.ModuleFamilies.GetUndefinedEntry();
    FModuleFamilyGroup = AContext.ModuleFamilyGroups.GetUndefinedEntry();
    // A plain motor is reversed by default only when it is linear and the parameter text is
    // exactly "Reversed"; every other text means regular.
    FDefaultSliderMounting = IsLinear() && S(parPriLinSecDirDef) == "Reversed" ? smReversed : smRegular;
    FMotorCategory = AContext.MotorCategories.GetRefEntry(FMotorFamilyGroup->GetGroupId());
  } else {
    FModuleFamily = AModule->GetModuleFamily();
    FModuleFamilyGroup = AModule->GetModuleFamilyGroup();
    // A module direction of -1 means reversed; every other value means regular.
    FDefaultSliderMounting = AModule->GetDirMotSecMotPri() == -1 ? smReversed : smRegular;
    FMotorCategory = AContext.MotorCategories.GetRefEntry(FModuleFamilyGroup->GetGroupId());
    FUserGroups = AModule->GetUserGroups();
    // This runs after FDefaultSliderMounting is set, because ApplyModule writes the
    // supported-mounting mask from it. It also runs before the cooling interface, images and
    // layouts are resolved below, so those come from the module's ids.
    ApplyModule(*AModule);
  }

  FCoolingInterface = AContext.Cooling.GetInterfaceWithName(S(parMot_CoolingInterface));
  // The motor is still built when the interface is unknown; FCoolingInterface then stays null, and
  // only a set sink hears of it.
  if (FCoolingInterface == nullptr && AContext.Warn) AContext.Warn("CoolingInterface not defined for " + GetName());

  FVisible = IsProductStatusVisible(GetProductStatus());

  FDirImage = ResolveImage(AContext.Images, L(parMot_DirImgId));
  if (IsLinear()) {
    // Layouts are resolved only for linear motors. An id of 0 or below leaves the slot null.
    for (size_t I = 0; I < FLayout.size(); ++I) {
      const int32_t Id = L(kLayoutIds[I]);
      FLayout[I] = Id > 0 ? AContext.Layouts.GetLayout(Id) : nullptr;
    }
    FDirImageMovSt = ResolveImage(AContext.Images, L(parMot_DirImgIdMovSt));
  }
}

void TMotorData::ApplyModule(const TModuleData& AModule) {
  IParamRecord& P = *FParamRecord;
  // These writes replace the values copied from the base motor in the shared record. The linear
  // branch also overrides the stroke geometry and limits; the rotary branch changes only cooling,
  // image, friction and inertia.
  P.SetString(parMot_Name, 0, AModule.GetName());
  P.SetString(parMot_NameExtension, 0, AModule.GetNameExtension());
  P.SetLongint(parMot_IntegratedDriveId, 0, AModule.GetIntegratedDriveId());
  P.SetLongint(parMot_PropFlags, 0, AModule.GetPropFlags());
  P.SetLongint(parMot_ProdStatus, 0, AModule.GetProductStatus());
  P.SetDouble(parPriMass, 0, AModule.GetPriMass());
  P.SetDouble(parSecMass, 0, AModule.GetSecMass());
  if (IsLinear()) {
    P.SetDouble(parMot_AccMechLim, 0, AModule.GetAccMechLim());
    P.SetString(parMot_CoolingInterface, 0, AModule.GetCoolingInterface());
    P.SetLongint(parMot_ElMagMainInd, 0, AModule.GetElMagMainInd());
    P.SetLongint(parMot_ElMagSubInd, 0, AModule.GetElMagSubInd());
    P.SetDouble(parMot_SpeedMechLim, 0, AModule.GetSpeedMechLim());
    P.SetDouble(parMotFricBear, 0, AModule.GetFricBear());
    P.SetLongint(parMotFricTypeDef, 0, AModule.GetFricTypeDef());
    P.SetLongint(parMotFricTypeSup, 0, AModule.GetFricTypeSup());
    // The mask has only the default mounting's bit set (bit number equal to the mounting value),
    // so IsSliderMountingSupported accepts only that mounting for a module.
    P.SetLongint(parPriLinSecDirSupport, 0, int32_t{1} << FDefaultSliderMounting);
    P.SetLongint(parMot_DirImgId, 0, AModule.GetDirImgId());
    P.SetLongint(parMot_DirImgIdMovSt, 0, AModule.GetDirImgIdMovSt());
    for (int I = 0; I < 5; ++I) P.SetLongint(kLayoutIds[I], 0, AModule.GetLayoutId(I));
    P.SetDouble(parPriOrigPos, 0, AModule.GetPriOrigPos());
    P.SetDouble(parPriLen, 0, AModule.GetPriLen());
    P.SetDouble(parSecOrigPos, 0, AModule.GetSecOrigPos());
    P.SetDouble(parSecLen, 0, AModule.GetSecLen());
  } else {
    P.SetString(parMot_CoolingInterface, 0, AModule.GetRotCoolingInterface());
    P.SetLongint(parMot_DirImgId, 0, AModule.GetRotDirImgId());
    P.SetDouble(parMotFricBear, 0, AModule.GetRotFriction());
    P.SetDouble(parSecRotInertia, 0, AModule.GetRotMomentOfInertia());
  }
}

const std::string& TMotorData::GetName() const { return S(parMot_Name); }
int32_t TMotorData::GetProductStatus() const { return L(parMot_ProdStatus); }

bool TMotorData::IsLinear() const { return FParamRecord->GetRecId() == recMotLin; }
bool TMotorData::IsRotary() const { return FParamRecord->GetRecId() == recMotRot; }

// Flags are numbered from 1: flag n tests bit n-1 of the property word.
bool TMotorData::HasPropFlag(TMotPropFlag AFlag) const { return IsBitSet(L(parMot_PropFlags), AFlag - 1); }

TFrictionType TMotorData::DefaultFrictionType() const {
  if (IsRotary()) return ftWiper0;
  // The stored friction type is one-based: a stored 1 yields enum value 0.
  return static_cast<TFrictionType>(L(parMotFricTypeDef) - 1);
}

TMovingPart TMotorData::DefaultMovingPart() const {
  return HasPropFlag(mpfDefMovingStator) ? mpStator : mpSlider;
}

bool TMotorData::IsFrictionTypeSupported(int AType) const {
  // For a linear motor, bit AType of the support mask decides; a rotary motor accepts every type.
  return IsRotary() || IsBitSet(L(parMotFricTypeSup), AType);
}

bool TMotorData::IsMovingPartSupported(int APart) const {
  if (IsRotary()) return true;
  // Each moving part needs its own intended-moving flag. Any other value is unsupported on a
  // linear motor.
  if (APart == mpSlider) return HasPropFlag(mpfIntendedMovingSec);
  if (APart == mpStator) return HasPropFlag(mpfIntendedMovingPri);
  return false;
}

bool TMotorData::IsSliderMountingSupported(int AMounting) const {
  // A rotary motor supports only the regular mounting; a linear one uses bit AMounting of its
  // support mask.
  if (IsRotary()) return AMounting == smRegular;
  return IsBitSet(L(parPriLinSecDirSupport), AMounting);
}

const TLayoutData* TMotorData::GetLayout(int AIndex) const {
  if (AIndex < 0 || AIndex >= static_cast<int>(FLayout.size())) return nullptr;
  return FLayout[static_cast<size_t>(AIndex)];
}

double TMotorData::GetPriLen(int ALayoutIndex) const {
  const TLayoutData* Layout = GetLayout(ALayoutIndex);
  // A layout's primary length wins only when it is positive; otherwise the record's value is used.
  return Layout != nullptr && Layout->GetPriLen() > 0 ? Layout->GetPriLen() : D(parPriLen);
}

double TMotorData::GetBaseMotorSecLen() const {
  // A module motor uses its base motor's secondary length, not the length the module wrote into
  // its own record.
  return FBaseMotor != nullptr ? FBaseMotor->D(parSecLen) : D(parSecLen);
}

std::string TMotorData::GetNameWithExtension() const {
  const std::string& Ext = S(parMot_NameExtension);
  return Ext.empty() ? GetName() : GetName() + " (" + Ext + ")";
}

std::string TMotorData::MassStr(int ACount, TParId AId, const TMassTextFunc& AMassText) const {
  const auto Text = [&](double AMass) { return AMassText ? AMassText(AMass) : DefaultMassText(AMass); };
  // The total is ACount times the mass. A module motor also shows the base motor's share and the
  // rest: count 2, mass 3 and base mass 2.5 give Text(6) followed by (Text(5) + Text(1)).
  const double Total = ACount * D(AId);
  if (FBaseMotor == nullptr) return Text(Total);
  const double Base = ACount * FBaseMotor->D(AId);
  return Text(Total) + " (" + Text(Base) + " + " + Text(Total - Base) + ")";
}

std::string TMotorData::GetPriMassStr(int ACount, const TMassTextFunc& AMassText) const {
  return MassStr(ACount, parPriMass, AMassText);
}

std::string TMotorData::GetSecMassStr(int ACount, const TMassTextFunc& AMassText) const {
  return MassStr(ACount, parSecMass, AMassText);
}

std::string TMotorData::CalcStatorName() const {
  return HasPropFlag(mpfMergedType) ? "Integrated" : S(parPri_Name);
}

std::string TMotorData::CalcSliderName() const {
  return HasPropFlag(mpfMergedType) || IsRotary() ? "Integrated" : S(parSec_Name);
}

std::string TMotorData::CalcGuideName() const {
  if (FModuleData == nullptr) return "None";
  if (HasPropFlag(mpfMergedType)) return "Integrated";
  return FModuleData->GetGuideName();
}

const TImageReferenceEntry* TMotorData::CalcDirImage(const TLayoutData* ALayout, TMovingPart AMovingPart) const {
  const bool MovingStator = AMovingPart == mpStator;
  const TImageReferenceEntry* Image = nullptr;
  // A linear motor with a layout takes the layout's pictures. Otherwise the record's pictures are
  // used, and the moving-stator picture falls back to the regular one when absent.
  if (IsLinear() && ALayout != nullptr)
    Image = MovingStator ? ALayout->GetDirImageMovSt() : ALayout->GetDirImage();
  else
    Image = MovingStator && FDirImageMovSt != nullptr ? FDirImageMovSt : FDirImage;
  // A picture whose reference id is 0 or below counts as none.
  return Image != nullptr && Image->GetRefId() > 0 ? Image : nullptr;
}

bool TMotorData::IsDriveSupported(const TElecData& ADrive) const {
  return ADrive.IsMotorSupported(L(parMot_IntegratedDriveId), L(parMot_ElMagMainInd), L(parMot_ElMagSubInd));
}

double TMotorData::CalcCoRes(double AT) const {
  // Coil resistance rises linearly from its 25 degree value: with a coefficient of 0.004 and T =
  // 125 it is 1.4 times R25.
  return D(parPriCoRes25) * (D(parPriCoResTempCoeff) * (AT - 25) + 1);
}

double TMotorData::CalcMotFactMax(double AAmbTemp) const {
  // The normalised factor is scaled by the magnet's temperature coefficient. For a linear motor it
  // is then scaled by the largest active overlap relative to the primary's active length.
  const double Fact = D(parSecMotFactScale) * D(parMotFactNorm25) * (D(parSecMagTempCoeff) * (AAmbTemp - 25) + 1);
  switch (FParamRecord->GetRecId()) {
    case recMotLin: return Fact * CalcMotLinActLenMax() / D(parPriActLen);
    case recMotRot: return Fact;
  }
  // Only linear and rotary record ids are handled; any other id fails.
  RaiseError("Unsupported record type");
}

double TMotorData::CalcCurrentMax(bool AReducedCurrent) const {
  double U = 0;
  // Two phases use the calculation voltage as it is; three phases divide it by sqrt(3). Any other
  // phase count fails.
  switch (L(parPriPhNr)) {
    case 2: U = D(parPriVoltCalc); break;
    case 3: U = D(parPriVoltCalc) / std::sqrt(3.0); break;
    default: RaiseError("Unsupported PhNr");
  }
  const double I = AReducedCurrent ? D(parPriPhCurMaxRed) : D(parPriPhCurMax);
  // The phase current is capped by the voltage over the resistance at the calculation temperature,
  // so the smaller of the two limits applies.
  return std::min(I, U / CalcCoRes(D(parMotTempCalc)));
}

double TMotorData::CalcForceMax(double AAmbTemp, bool AReducedCurrent) const {
  return CalcCurrentMax(AReducedCurrent) * CalcMotFactMax(AAmbTemp);
}

double TMotorData::CalcThermPowerMax(const TCoolingData& ACooling, double AT) const {
  // The allowed loss power is the temperature headroom to the maximum divided by the cooling's
  // thermal resistance.
  return (D(parMotTempMax) - AT) / ACooling.GetThermRes();
}

double TMotorData::CalcForceRmsMax(const TCoolingData& ACooling, double AMotTemp, double AAmbTemp,
                                   double AMotPow2nd) const {
  double P = CalcThermPowerMax(ACooling, AMotTemp);
  // A positive coupling factor takes the second motor's power off the budget. If no budget is
  // left, the force is 0.
  if (ACooling.GetMotPowCoupFact2nd() > 0) P -= ACooling.GetMotPowCoupFact2nd() * AMotPow2nd;
  if (P <= 0) return 0;
  // Solves P = PhNr * k * R * I^2 / 2 for the RMS current I, with R at the maximum temperature,
  // then multiplies by the motor factor.
  return std::sqrt(2 * P / (L(parPriPhNr) * D(parMotSinKomPowKorrFact) * CalcCoRes(D(parMotTempMax)))) *
         CalcMotFactMax(AAmbTemp);
}

double TMotorData::CalcForceRmsMaxDefault() const {
  if (FCoolingInterface == nullptr || FCoolingInterface->GetDefaultCooling() == nullptr) return 0;
  // No interface or no default variant gives 0. Otherwise the default cooling is used at 25
  // degrees for both temperatures with no second-motor power.
  return CalcForceRmsMax(*FCoolingInterface->GetDefaultCooling(), 25, 25, 0);
}

double TMotorData::CalcForceIron(double AVelocity) const {
  // Hysteresis force acts only above 1e-6 in speed and always opposes motion. The eddy part is
  // proportional to velocity.
  const double Hyst = std::abs(AVelocity) <= 1e-6 ? 0.0 : D(parMotLossKoeffHyst);
  const double Sign = AVelocity > 0 ? 1.0 : (AVelocity < 0 ? -1.0 : 0.0);
  return -Sign * Hyst - AVelocity * D(parMotLossKoeffEddy);
}

double TMotorData::CalcPowerIron(double AVelocity) const {
  // Loss power is the hysteresis coefficient times speed plus the eddy coefficient times speed
  // squared.
  return D(parMotLossKoeffHyst) * std::abs(AVelocity) + D(parMotLossKoeffEddy) * AVelocity * AVelocity;
}

double TMotorData::CalcPowerFriction(double AVelocity) const {
  return IsLinear() ? D(parMotFricHeat) * std::abs(AVelocity) : 0.0;
}

double TMotorData::CalcSystemFriction(int AFrictionType) const {
  double Friction = D(parMotFricBear);
  if (IsRotary()) return Friction;
  // One wiper adds one wiper friction and two wipers add two; any other type leaves the bearing
  // friction alone.
  if (AFrictionType == ftWiper1) Friction += D(parSecFricWip);
  if (AFrictionType == ftWiper2) Friction += 2 * D(parSecFricWip);
  return Friction;
}

double TMotorData::CalcMaxCableLength() const { return D(parPriVoltMax) <= 72.1 ? 50.0 : 30.0; }

const TCoolingData* TMotorData::CalcOptimalCooling() const {
  // The null result for a missing interface is cached too, so it is not looked up again.
  if (!OptimalCoolingMethodValid) {
    FThermOptimalCooling = nullptr;
    if (FCoolingInterface != nullptr)
      for (int I = 0; I < FCoolingInterface->GetCount(); ++I) {
        const TCoolingData* Cooling = FCoolingInterface->GetCoolingAtIndex(I);
        if (FThermOptimalCooling == nullptr || Cooling->GetThermRes() < FThermOptimalCooling->GetThermRes())
          FThermOptimalCooling = Cooling;
      }
    OptimalCoolingMethodValid = true;
  }
  return FThermOptimalCooling;
}

void TMotorData::RequireLinear() const {
  if (!IsLinear()) RaiseError("Wrong record type");
}

double TMotorData::CalcPosEdge() const {
  RequireLinear();
  // Half the length by which the secondary's active length and the primary's active-plus-gap
  // length differ. For example, 0.3 against 0.1 + 0.02 gives 0.09.
  return std::abs(D(parSecLinActLen) - (D(parPriActLen) + D(parPriLinSensLenGap))) / 2;
}

double TMotorData::CalcMotLinActLenMax() const {
  RequireLinear();
  // The whole primary is active when the secondary covers it plus the gap. Otherwise the overlap
  // is the secondary's length less the gap: 0.1 less 0.02 gives 0.08.
  if (D(parSecLinActLen) >= D(parPriActLen) + D(parPriLinSensLenGap)) return D(parPriActLen);
  return D(parSecLinActLen) - D(parPriLinSensLenGap);
}

double TMotorData::CalcSymActPos(int AMounting) const {
  if (IsRotary()) return 0;
  // Dist is half of both active lengths plus the gap. A regular mounting measures from the base
  // secondary length; a reversed one measures from the secondary's active length.
  const double Dist = (D(parPriActLen) + D(parSecLinActLen) + D(parPriLinSensLenGap)) / 2;
  switch (AMounting) {
    case smRegular:
      return GetBaseMotorSecLen() - D(parSecLinEndpieceLen) - D(parPriLinEndpieceLen) - Dist;
    case smReversed:
      return D(parSecLinActLen) + D(parSecLinEndpieceLen) - D(parPriLinEndpieceLen) - Dist;
  }
  RaiseError("unknown slider mounting type");
}

double TMotorData::CalcZeroPos(int AMounting) const { return IsLinear() ? CalcSymActPos(AMounting) : 0.0; }

double TMotorData::CalcMechMin(int AMounting) const {
  RequireLinear();
  // A module motor takes its limits from the module, a plain motor from the record. Both are
  // shifted by the zero position.
  const double Lim = FModuleData != nullptr ? FModuleData->GetPriLenMechLim1() : D(parPriLinLenMechLim1);
  return Lim - CalcZeroPos(AMounting);
}

double TMotorData::CalcMechMax(int AMounting) const {
  RequireLinear();
  const double Lim = FModuleData != nullptr ? FModuleData->GetPriLenMechLim2() : D(parPriLinLenMechLim2);
  return GetBaseMotorSecLen() + Lim - CalcZeroPos(AMounting);
}

double TMotorData::CalcElmagMin(int AMounting) const {
  RequireLinear();
  // The electromagnetic range spans half of (secondary active length minus sensor magnet length)
  // on each side, shifted by the sensor asymmetry.
  return D(parPriLinSensAsymLen) - (D(parSecLinActLen) - D(parPriLinSensLenMag)) / 2 +
         (CalcSymActPos(AMounting) - CalcZeroPos(AMounting));
}

double TMotorData::CalcElmagMax(int AMounting) const {
  RequireLinear();
  return (D(parSecLinActLen) - D(parPriLinSensLenMag)) / 2 + D(parPriLinSensAsymLen) +
         (CalcSymActPos(AMounting) - CalcZeroPos(AMounting));
}

double TMotorData::CalcLongMin(int AMounting) const {
  if (IsRotary()) return -1;
  // The extended range is where both ranges overlap: the larger minimum and the smaller maximum. A
  // rotary motor gets -1 to 1.
  return std::max(CalcMechMin(AMounting), CalcElmagMin(AMounting));
}

double TMotorData::CalcLongMax(int AMounting) const {
  if (IsRotary()) return 1;
  return std::min(CalcMechMax(AMounting), CalcElmagMax(AMounting));
}

double TMotorData::CalcShortMin(int AMounting) const {
  if (IsRotary()) return -1;
  // The standard range is further held within plus or minus CalcPosEdge, where the factor is still
  // 1.
  return std::max(CalcMechMin(AMounting), -CalcPosEdge());
}

double TMotorData::CalcShortMax(int AMounting) const {
  if (IsRotary()) return 1;
  return std::min(CalcMechMax(AMounting), CalcPosEdge());
}

double TMotorData::CalcCenterOffset(int AMounting) const {
  if (!IsLinear()) return 0;
  const double Sym = CalcSymActPos(AMounting);
  const double Edge = CalcPosEdge();
  const double Lim1 = D(parPriLinLenMechLim1);
  const double Lim2 = D(parPriLinLenMechLim2);
  const double Len = GetBaseMotorSecLen();
  // An offset is returned only when both mechanical limits cut into the edge zone around the
  // symmetric position. The offset is then the centre of the mechanical range relative to that
  // position.
  if (Lim1 > Sym - Edge && Len + Lim2 < Sym + Edge) return (Lim1 + Lim2 + Len) / 2 - Sym;
  return 0;
}

double TMotorData::CalcMotFactNorm(double AStroke, int AMounting) const {
  if (IsRotary()) return 1;
  const double Edge = CalcPosEdge();
  // The factor is 1 within plus or minus the edge and falls linearly beyond it. Edge 0.09, overlap
  // 0.1 and stroke 0.14 give 1 - 0.05 / 0.1 = 0.5, which is then floored at 1e-6.
  double Result = std::abs(AStroke) <= Edge ? 1.0 : 1 - (std::abs(AStroke) - Edge) / CalcMotLinActLenMax();
  if (AStroke < CalcLongMin(AMounting) - 0.001 || AStroke > CalcLongMax(AMounting) + 0.001)
    return OutOfRangeFactNorm();
  return std::max(Result, 1e-6);
}

} // namespace strovia
