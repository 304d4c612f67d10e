/*
 * Backs the global settings dialog without widgets. Load copies the design's values, choices and
 * elements into working fields and the numeric texts into validated text holders. Each setter
 * (SetFieldText, Select, SetCheck, SetText, ChangeMotor and the element setters) changes these
 * copies and ends with Update. The Fill* helpers keep each choice list parallel to a vector of
 * catalogue pointers, so a list index picks the record. Custom drive and supply values are written
 * into catalogue records while the user edits. RestoreCatalogue, reached from TakeResult or
 * Cancel, returns those records and the segment flags to their state at Load.
 */
#include "analysis/settings/globalsettingsmodel.h"

#include "analysis/settings/settingslists.h"
#include "data/cabdatamanager.h"
#include "data/cabledata.h"
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/coolingdata.h"
#include "data/coolinginterface.h"
#include "data/elodatamanager.h"
#include "data/globdata.h"
#include "data/lvtkitdata.h"
#include "data/lvtkitgroup.h"
#include "data/moduledata.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/referenceentry.h"
#include "data/segmentdata.h"
#include "data/supdatamanager.h"
#include "data/supplydata.h"

#include <cmath>
#include <numbers>

namespace strovia {
namespace {

// The segment flag bits of the dialog's custom force copies.
constexpr int CopyBit1 = 3;
constexpr int CopyBit2 = 4;
// The mask of both copy bits: (1 << 3) | (1 << 4) = 8 + 16 = 24.
constexpr std::int32_t CopyBits = (1 << CopyBit1) | (1 << CopyBit2);

// The five fields whose edits SetFieldText passes on to the catalogue's custom drive record.
bool IsCustomDriveField(TSettingsField F) {
  return F == sfCustomCurrent || F == sfCustomGain || F == sfCustomCapacity ||
         F == sfCustomLinkVoltMin || F == sfCustomLinkVoltMax;
}

// Maps each custom supply voltage field to the supply type whose custom record it edits. Every
// other field gives -1, which SetFieldText uses to tell supply fields apart.
int CustomSupplyType(TSettingsField F) {
  switch (F) {
  case sfCustomDcVolt:
    return stDc;
  case sfCustomAc1Volt:
    return stAc1Ph;
  case sfCustomAc3Volt:
    return stAc3Ph;
  default:
    return -1;
  }
}

// Collects each segment's custom force flags in enumeration order. An empty enumerator gives an
// empty vector.
std::vector<std::int32_t> ReadSegmentFlags(const TSegmentDataEnumerator& ASegments) {
  std::vector<std::int32_t> Flags;
  if (ASegments)
    ASegments([&Flags](TSegmentData& S) { Flags.push_back(S.GetCustomForceFlags()); });
  return Flags;
}

// Writes flags back by position: the n-th segment visited gets AFlags[n]. Segments beyond the
// vector keep their flags, and surplus entries are ignored. This relies on the same visiting order
// as ReadSegmentFlags.
void WriteSegmentFlags(const TSegmentDataEnumerator& ASegments,
                       const std::vector<std::int32_t>& AFlags) {
  if (!ASegments)
    return;
  std::size_t Index = 0;
  ASegments([&](TSegmentData& S) {
    if (Index < AFlags.size())
      S.SetCustomForceFlags(AFlags[Index]);
    ++Index;
  });
}

// Gives 0 when the motor has no cooling interface or that interface has no default cooling.
std::int32_t DefaultCoolingType(const TMotorData& AMotor) {
  const TCoolingInterface* Interface = AMotor.GetCoolingInterface();
  if (Interface == nullptr || Interface->GetDefaultCooling() == nullptr)
    return 0;
  return Interface->GetDefaultCooling()->GetCoolingType()->GetRefId();
}

} // namespace

TGlobalSettingsModel::TGlobalSettingsModel(TComponentCatalog& ACatalog,
                                           const TConvertDataFactory& AUnits)
    : FCatalog(ACatalog), FUnits(AUnits), FValidate(AUnits) {
  // Registers every field once with the setup of a default-constructed context. SetupMode later
  // replaces captions, units and ranges for the design's mode.
  const TSettingsFieldContext Linear;
  for (int F = 0; F < kSettingsFieldCount; ++F) {
    const TSettingsFieldSetup S = GetSettingsFieldSetup(static_cast<TSettingsField>(F), Linear);
    FValidate.Add(FFields[F], S.Caption, S.UnitId, S.Min, S.IncludeMin, S.Max, S.IncludeMax);
  }
}

TGlobalSettingsModel::~TGlobalSettingsModel() = default;

std::string TGlobalSettingsModel::Text(int AUnitId, double AValue) const {
  return FUnits.ToDefaultStr(AUnitId, AValue);
}

double TGlobalSettingsModel::FieldValue(TSettingsField AField) const {
  const TValidateObject* V = FValidate.Find(FFields[AField]);
  // A field the user has not touched holds a rounded text of the design's
  // value; computing with that would show figures the design does not have.
  return V != nullptr && V->GetModified() ? V->ConvertedValue : FOriginal[AField];
}

// FOriginal keeps the exact value that FieldValue returns until the user edits the field. The text
// set here is only its formatted form.
void TGlobalSettingsModel::SetFieldByProgram(TSettingsField AField, double AValue) {
  FOriginal[AField] = AValue;
  FValidate.SetValueAndGetStr(FFields[AField], AValue);
  FValidate.GetValue(FFields[AField], true);
}

// An out-of-range field gives an empty text instead of indexing past FFields.
std::string TGlobalSettingsModel::GetFieldText(TSettingsField AField) const {
  return AField >= 0 && AField < kSettingsFieldCount ? FFields[AField].GetText() : std::string();
}

// Re-reads each field's caption, unit and limits for FMode, so Load must set FMode before calling
// this.
void TGlobalSettingsModel::SetupMode() {
  TSettingsFieldContext Context;
  Context.Mode = FMode;
  for (int F = 0; F < kSettingsFieldCount; ++F) {
    const TSettingsFieldSetup S = GetSettingsFieldSetup(static_cast<TSettingsField>(F), Context);
    FValidate.ChangeValidator(FFields[F], S.Caption, S.UnitId, S.Min, S.IncludeMin, S.Max,
                              S.IncludeMax);
  }
}

// --- Lists ------------------------------------------------------------------

void TGlobalSettingsModel::FillComponentLists() {
  // Builds a list of fixed captions, none marked unsupported; each caption's position is the enum
  // value Select stores.
  const auto Fixed = [](std::initializer_list<const char*> ATexts) {
    TSettingsChoiceList L;
    for (const char* T : ATexts)
      L.Items.push_back({T, false});
    return L;
  };
  FLists[slSliderMounting] = Fixed({"Regular", "Reversed"});
  FLists[slFrictionType] = Fixed({"No Wipers", "1 Wiper", "2 Wipers"});
  FLists[slMovingPart] = Fixed({"Slider (fixed cable)", "Stator (moving cable)"});
  FLists[slSpring1Type] =
      Fixed({"None", "Standard", "Single-Sided Positive", "Single-Sided Negative"});
  // Spring 2 offers the same choices as spring 1.
  FLists[slSpring2Type] = FLists[slSpring1Type];
  FLists[slBrakingMethod] = Fixed({"None", "Braking Resistor", "Motor Winding"});

  // FCableItems stays parallel to the cable list's items, index for index, so SelectCable can turn
  // a list index into a record.
  FCableItems.clear();
  FLists[slCableType].Items.clear();
  const TCabDataManager& Cables = FCatalog.GetCabData();
  for (int I = 0; I < Cables.GetCount(); ++I) {
    FCableItems.push_back(Cables.GetCableAtIndex(I));
    FLists[slCableType].Items.push_back({Cables.GetCableAtIndex(I)->GetCabNameExt(), false});
  }
  // Clearing FKitGroup makes the next FillKitList rebuild its captions. The updated flag makes
  // Load skip this refill until InvalidateComponentData.
  FKitGroup = nullptr;
  FComponentDataUpdated = true;
}

void TGlobalSettingsModel::FillDriveList() {
  TSettingsChoiceList& L = FLists[slDriveType];
  L.Items.clear();
  FDriveItems.clear();
  const TEloDataManager& Drives = FCatalog.GetEloData();
  for (int I = 0; I < Drives.GetCount(); ++I) {
    TElecData* D = Drives.GetElectronicAtIndex(I);
    // Hidden drives are skipped except the current one, so the design's drive stays listed. Drives
    // the motor does not support stay in the list, flagged Unsupported.
    if (!D->GetVisible() && D != FDrive)
      continue;
    FDriveItems.push_back(D);
    L.Items.push_back({GetSettingsDriveCaption(*D, FCatalog.GetFiles()),
                       FMotor != nullptr && !FMotor->IsDriveSupported(*D)});
  }
  // Ends at -1 when FDrive is not among the listed drives.
  L.Selected = -1;
  for (std::size_t I = 0; I < FDriveItems.size(); ++I)
    if (FDriveItems[I] == FDrive)
      L.Selected = static_cast<int>(I);
}

// Lists only the supplies the current drive supports, so with no drive the list is empty.
void TGlobalSettingsModel::FillSupplyList(const TSupplyData* ASelect) {
  TSettingsChoiceList& L = FLists[slSupplyType];
  L.Items.clear();
  FSupplyItems.clear();
  const TSupDataManager& Supplies = FCatalog.GetSupData();
  for (int I = 0; I < Supplies.GetSupplyCount(); ++I) {
    TSupplyData* S = Supplies.GetSupplyAtIndex(I);
    if (FDrive != nullptr && FDrive->IsSupplySupported(*S)) {
      FSupplyItems.push_back(S);
      L.Items.push_back({S->GetCaption(), false});
    }
  }
  // ASelect becomes the working supply even when it is not listed; Selected then stays -1.
  FSupply = const_cast<TSupplyData*>(ASelect);
  L.Selected = -1;
  for (std::size_t I = 0; I < FSupplyItems.size(); ++I)
    if (FSupplyItems[I] == FSupply)
      L.Selected = static_cast<int>(I);
}

void TGlobalSettingsModel::FillDefaultSupplyList() {
  TSettingsChoiceList& L = FLists[slCustomDefaultSupply];
  L.Items.clear();
  FDefaultSupplyItems.clear();
  L.Selected = -1;
  const TElecData* Custom = FCatalog.GetEloData().GetCustomDrive();
  if (Custom == nullptr)
    return;
  const TSupDataManager& Supplies = FCatalog.GetSupData();
  for (int I = 0; I < Supplies.GetSupplyCount(); ++I) {
    TSupplyData* S = Supplies.GetSupplyAtIndex(I);
    if (!Custom->IsSupplySupported(*S))
      continue;
    // Selected is taken before the push_back, so it equals the new item's index. For example, a
    // match found when two supplies are already listed gives 2.
    if (S->GetRefId() == Custom->GetEloSupTypeDef())
      L.Selected = static_cast<int>(FDefaultSupplyItems.size());
    FDefaultSupplyItems.push_back(S);
    L.Items.push_back({S->GetCaption(), false});
  }
}

void TGlobalSettingsModel::FillCoolingList() {
  TSettingsChoiceList& L = FLists[slCoolingMethod];
  L.Items.clear();
  FCoolingItems.clear();
  // The selection and FCooling are reset first, so a motor without a cooling interface leaves no
  // stale choice.
  L.Selected = -1;
  FCooling = nullptr;
  const TCoolingInterface* Interface = FMotor != nullptr ? FMotor->GetCoolingInterface() : nullptr;
  if (Interface == nullptr)
    return;
  const TCoolingData* Wanted = Interface->GetCoolingWithType(FCoolingType);
  // A cooling type the motor does not offer falls back to the motor's default cooling.
  if (Wanted == nullptr)
    Wanted = Interface->GetDefaultCooling();
  for (int I = 0; I < Interface->GetCount(); ++I) {
    const TCoolingData* C = Interface->GetCoolingAtIndex(I);
    // Every cooling entry is listed, so the interface index is also the list index.
    if (C == Wanted)
      L.Selected = I;
    FCoolingItems.push_back(C);
    L.Items.push_back({C->GetCaption(), false});
  }
  FCooling = Wanted;
  // FCoolingType is normalised to the type actually chosen, e.g. the default's type after a
  // fallback.
  if (Wanted != nullptr)
    FCoolingType = Wanted->GetCoolingType()->GetRefId();
}

void TGlobalSettingsModel::FillKitList() {
  TSettingsChoiceList& L = FLists[slLevitorKit];
  const TModuleData* Module = FMotor != nullptr ? FMotor->GetModuleData() : nullptr;
  const TLvtKitGroup* Group =
      FMode == gmodLinear && Module != nullptr ? Module->GetLvtKitGroup() : nullptr;
  if (Group == nullptr) {
    FLvtKitConfig.Clear();
    FKitGroup = nullptr;
    L.Items.clear();
    L.Selected = -1;
    L.Visible = false;
    return;
  }
  if (Group != FKitGroup) {
    FKitGroup = Group;
    L.Items.assign(1, {"None", false});
    for (int I = 0; I < Group->GetCount(); ++I)
      L.Items.push_back({Group->GetDataAtIndex(I)->GetCaption(), false});
  }
  L.Visible = true;
  L.Selected = 0;
  for (int I = 0; I < Group->GetCount(); ++I)
    if (Group->GetDataAtIndex(I) == FLvtKitConfig.LvtKitData)
      L.Selected = I + 1;
  // A kit of another group is no kit of this motor.
  if (L.Selected == 0)
    FLvtKitConfig.Clear();
}

void TGlobalSettingsModel::SelectCable(int AIndex) {
  // An out-of-range index, including -1 or an empty catalogue, clears both the cable and the
  // selection.
  FCable =
      AIndex >= 0 && AIndex < static_cast<int>(FCableItems.size()) ? FCableItems[AIndex] : nullptr;
  FLists[slCableType].Selected = FCable != nullptr ? AIndex : -1;
}

void TGlobalSettingsModel::ChangeDrive(TElecData* ADrive, bool ASelectDefaultSupply) {
  FDrive = ADrive;
  const TSupplyData* Select = FSupply;
  // Keeps the current supply unless asked for the drive's default and the catalogue has a supply
  // with that reference id.
  if (ASelectDefaultSupply && FDrive != nullptr) {
    if (const TSupplyData* Default =
            FCatalog.GetSupData().GetSupplyWithRefId(FDrive->GetEloSupTypeDef()))
      Select = Default;
  }
  // The rebuilt list drops the selection when the new drive does not support the kept supply.
  FillSupplyList(Select);
}

// --- Load -------------------------------------------------------------------

void TGlobalSettingsModel::Load(const TGlobData& G, double AStrokeMin, double AStrokeMax) {
  FDesign = &G;
  FMode = G.GetMode();
  FStrokeMin = AStrokeMin;
  FStrokeMax = AStrokeMax;
  // Captured before anything writes into the custom records, so RestoreCatalogue can put back
  // exactly what Load found.
  FCustomAtLoad = TCustomComponentValues::Capture(FCatalog);
  if (!FComponentDataUpdated)
    FillComponentLists();
  FMotor = G.GetMotorData();
  SetupMode();

  // 1. Numeric values.
  SetFieldByProgram(sfCurveStart, G.GetCurveStartPos());
  SetFieldByProgram(sfLoadMass, G.GetLoadMass());
  SetFieldByProgram(sfExtForce, G.GetLoadExtForce());
  SetFieldByProgram(sfDryFriction, G.GetLoadDryFriction());
  SetFieldByProgram(sfViscousFriction, G.GetLoadViscousFriction());
  SetFieldByProgram(sfAngle, G.GetLoadAngle());
  SetFieldByProgram(sfSpring1Const, G.GetValue(gdidPartSpring1Constant));
  SetFieldByProgram(sfSpring1Pos, G.GetValue(gdidPartSpring1StartPos));
  SetFieldByProgram(sfSpring1Force, G.GetValue(gdidPartSpring1StartForce));
  SetFieldByProgram(sfSpring2Const, G.GetValue(gdidPartSpring2Constant));
  SetFieldByProgram(sfSpring2Pos, G.GetValue(gdidPartSpring2StartPos));
  SetFieldByProgram(sfSpring2Force, G.GetValue(gdidPartSpring2StartForce));
  SetFieldByProgram(sfMotorRefPos, G.GetMotRefPos());
  SetFieldByProgram(sfAmbTemp, G.GetAmbTemp());
  SetFieldByProgram(sfCableLength, G.GetCableLength());
  SetFieldByProgram(sfExtCapacity, G.GetExternalCapacitance());
  SetFieldByProgram(sfExtPower, G.GetExtPower());
  const TSettingsField SupplyFields[] = {sfCustomDcVolt, sfCustomAc1Volt, sfCustomAc3Volt};
  for (TSettingsField F : SupplyFields) {
    const TSupplyData* S = FCatalog.GetSupData().GetCustomSupply(CustomSupplyType(F));
    // A custom supply type missing from the catalogue shows 0.
    SetFieldByProgram(F, S != nullptr ? S->GetSupVolt() : 0.0);
  }
  const TElecData* Custom = FCatalog.GetEloData().GetCustomDrive();
  SetFieldByProgram(sfCustomCurrent, Custom != nullptr ? Custom->GetEloPhCurMax() : 0.0);
  SetFieldByProgram(sfCustomGain, Custom != nullptr ? Custom->GetEloGainMax() : 0.0);
  SetFieldByProgram(sfCustomCapacity, Custom != nullptr ? Custom->GetEloZkCapPerAxis() : 0.0);
  SetFieldByProgram(sfCustomLinkVoltMin, Custom != nullptr ? Custom->GetEloDcLinkVoltMin() : 0.0);
  SetFieldByProgram(sfCustomLinkVoltMax, Custom != nullptr ? Custom->GetEloDcLinkVoltMax() : 0.0);
  FTexts[stxCustomDriveName] = Custom != nullptr ? Custom->GetEloCaption() : std::string();
  // Runs after the custom drive is read, since it preselects that drive's default supply.
  FillDefaultSupplyList();

  // 2. Choices.
  const TMotorConfig& Config = G.GetMotorConfig();
  FSliderMounting = Config.SliderMounting;
  FAddMovingMass = Config.AddMovingMass;
  FAddFlangeMass = Config.AddFlangeMass;
  FAddFriction = Config.AddFriction;
  FFrictionType = Config.FrictionType;
  FSpring1Type = G.GetSpring1Type();
  FSpring2Type = G.GetSpring2Type();

  // 3. Working motor configuration, drive, cooling, cable and texts.
  FMotorConfig = Config;
  FNoOfMotors = Config.NoOfMotors;
  FMovingPart = Config.MovingPart;
  FCoolingType = Config.CoolingType;
  FSupply = G.GetActSupData();
  FCable = G.GetActCabData();
  // Matched by pointer. A design cable that is not in the list leaves the selection at -1, though
  // FCable still holds it.
  FLists[slCableType].Selected = -1;
  for (std::size_t I = 0; I < FCableItems.size(); ++I)
    if (FCableItems[I] == FCable)
      FLists[slCableType].Selected = static_cast<int>(I);
  FTexts[stxInfoTitle] = G.GetInfoTitle();
  FTexts[stxInfoAuthor] = G.GetInfoAuthor();
  FTexts[stxInfoCompany] = G.GetInfoCompany();
  FTexts[stxInfoComments] = G.GetInfoComments();

  // 4. Copies of the elements. The custom force copies mark the segments
  // with their own bits; the flags as found come back when the dialog closes.
  FLvtConfig.Assign(G.GetLvtConfig());
  FLvtKitConfig.Assign(Config.GetLvtKitConfig());
  FSegmentFlags = ReadSegmentFlags(G.GetSegmentDataEnumerator());
  // Fresh copies replace any from an earlier Load. Each gets the design's segments before Assign,
  // so it can mark them with its own bit.
  FCustomForce1 = std::make_unique<TCustomForceData>("", CopyBit1);
  FCustomForce2 = std::make_unique<TCustomForceData>("", CopyBit2);
  FCustomForce1->SetSegmentDataEnumerator(G.GetSegmentDataEnumerator());
  FCustomForce2->SetSegmentDataEnumerator(G.GetSegmentDataEnumerator());
  FCustomForce1->Assign(G.GetCustomForce1());
  FCustomForce2->Assign(G.GetCustomForce2());

  // 5. Motor, drive, supply and the electrical options.
  FDrive = G.GetActEloData();
  // FLoaded is set first so that ChangeMotor ends with an Update. All switches are off, so the
  // design's mounting, cooling type and drive are kept while the cooling and kit lists are
  // refilled.
  FLoaded = true;
  ChangeMotor(FMotor, false, false, false);
  // Without the default-supply switch, the design's supply stays selected if the drive supports
  // it.
  ChangeDrive(FDrive, false);
  FSupTolerance = G.GetSupTolerance();
  FAddSupCapacitance = G.GetAddSupCapacitance();
  // Winding braking wins when the design has both flags set.
  FBraking = G.GetWindingBrakingEnabled()      ? bmWinding
             : G.GetBrakingResistorInstalled() ? bmResistor
                                               : bmNone;
  Update();
}

// --- User edits --------------------------------------------------------------

void TGlobalSettingsModel::SetFieldText(TSettingsField AField, const std::string& AText) {
  if (AField < 0 || AField >= kSettingsFieldCount)
    return;
  // The field is marked modified before validation, so FieldValue and WriteCustomDrive use the
  // typed value from now on.
  FFields[AField].SetText(AText);
  FValidate.SetModified(FFields[AField]);
  FValidate.Validate(FFields[AField]);
  if (IsCustomDriveField(AField))
    WriteCustomDrive();
  else if (CustomSupplyType(AField) >= 0)
    WriteCustomSupply(AField);
  Update();
}

void TGlobalSettingsModel::SetAngle(double ARadians) {
  // The angle goes through the typing path, so it counts as a user edit and is parsed back from
  // its formatted text.
  SetFieldText(sfAngle, Text(uidAngle, ARadians));
}

void TGlobalSettingsModel::WriteCustomDrive() {
  TElecData* Custom = FCatalog.GetEloData().GetCustomDrive();
  if (Custom == nullptr)
    return;
  // The name is always written; the numbers only under the checks below.
  Custom->SetEloCaption(FTexts[stxCustomDriveName]);
  // Only what the user typed, and only values that pass their checks: the
  // other fields hold rounded texts of values the record keeps exactly.
  const auto Typed = [this](TSettingsField F, double& AValue) {
    const TValidateObject* V = FValidate.Find(FFields[F]);
    if (V == nullptr || !V->GetModified() || IsValidateFailure(V->GetState()))
      return false;
    AValue = V->ConvertedValue;
    // A zero or negative value leaves the record's value unchanged, even when validation passed.
    return AValue > 0;
  };
  double Value = 0;
  if (Typed(sfCustomCurrent, Value))
    Custom->SetEloPhCurMax(Value);
  if (Typed(sfCustomGain, Value))
    Custom->SetEloGainMax(Value);
  if (Typed(sfCustomCapacity, Value))
    Custom->SetEloZkCapPerAxis(Value);
  if (Typed(sfCustomLinkVoltMin, Value))
    Custom->SetEloDcLinkVoltMin(Value);
  if (Typed(sfCustomLinkVoltMax, Value))
    Custom->SetEloDcLinkVoltMax(Value);
  // The default supply is written only while the selection indexes a listed supply.
  const int Default = FLists[slCustomDefaultSupply].Selected;
  if (Default >= 0 && Default < static_cast<int>(FDefaultSupplyItems.size()))
    Custom->SetEloSupTypeDef(FDefaultSupplyItems[Default]->GetRefId());
}

void TGlobalSettingsModel::WriteCustomSupply(TSettingsField AField) {
  TSupplyData* Supply = FCatalog.GetSupData().GetCustomSupply(CustomSupplyType(AField));
  const TValidateObject* V = FValidate.Find(FFields[AField]);
  // A failing entry leaves the record's voltage as it was. The formatter passed on turns volts
  // into the default voltage text.
  if (Supply == nullptr || V == nullptr || IsValidateFailure(V->GetState()))
    return;
  Supply->SetSupVolt(V->ConvertedValue, [this](double AVolt) { return Text(uidVoltage, AVolt); });
}

void TGlobalSettingsModel::Select(TSettingsList AList, int AIndex) {
  TSettingsChoiceList& L = FLists[AList];
  // Every list rejects an out-of-range index before the cases below index their item vectors.
  if (AIndex < 0 || AIndex >= static_cast<int>(L.Items.size()))
    return;
  switch (AList) {
  case slSpring1Type:
    // The first six lists store the index directly as an enum value, so their captions must stay
    // in enum order.
    FSpring1Type = static_cast<TSpringType>(AIndex);
    break;
  case slSpring2Type:
    FSpring2Type = static_cast<TSpringType>(AIndex);
    break;
  case slFrictionType:
    FFrictionType = static_cast<TFrictionType>(AIndex);
    break;
  case slSliderMounting:
    FSliderMounting = static_cast<TSliderMounting>(AIndex);
    break;
  case slMovingPart:
    FMovingPart = static_cast<TMovingPart>(AIndex);
    break;
  case slBrakingMethod:
    FBraking = static_cast<TBrakingMethod>(AIndex);
    break;
  case slCoolingMethod:
    FCoolingType = FCoolingItems[AIndex]->GetCoolingType()->GetRefId();
    // The refill re-derives the selection and FCooling from the new type.
    FillCoolingList();
    break;
  case slLevitorKit:
    if (AIndex == 0 || FKitGroup == nullptr)
      FLvtKitConfig.Clear();
    else
      FLvtKitConfig.LvtKitData = FKitGroup->GetDataAtIndex(AIndex - 1);
    FillKitList();
    break;
  case slDriveType:
    ChangeDrive(FDriveItems[AIndex], true);
    break;
  case slSupplyType:
    FillSupplyList(FSupplyItems[AIndex]);
    break;
  case slCableType:
    SelectCable(AIndex);
    break;
  case slCustomDefaultSupply:
    L.Selected = AIndex;
    WriteCustomDrive();
    // When the custom drive is the selected drive, its new default supply is selected as well.
    if (FDrive != nullptr && FDrive == FCatalog.GetEloData().GetCustomDrive())
      ChangeDrive(FDrive, true);
    break;
  }
  Update();
}

bool TGlobalSettingsModel::GetCheck(TSettingsCheck ACheck) const {
  // Custom drive and supply checks read the catalogue records, so they show values written during
  // editing. A missing record reads as false.
  const TElecData* Custom = FCatalog.GetEloData().GetCustomDrive();
  const auto SupplyFilter = [this](int AType) {
    const TSupplyData* S = FCatalog.GetSupData().GetCustomSupply(AType);
    return S != nullptr && S->GetFilteringEnabled();
  };
  switch (ACheck) {
  case sckSupTolerance:
    return FSupTolerance;
  case sckAddSupCapacitance:
    return FAddSupCapacitance;
  case sckAddMovingMass:
    return FAddMovingMass;
  case sckAddFlangeMass:
    return FAddFlangeMass;
  case sckAddFriction:
    return FAddFriction;
  case sckLevitorEnabled:
    return FLvtConfig.IsEnabled();
  case sckLevitorMass:
    return FLvtConfig.AddMovingMass;
  case sckLevitorFriction:
    return FLvtConfig.AddFriction;
  case sckKitMass:
    return FLvtKitConfig.AddMovingMass;
  case sckKitFriction:
    return FLvtKitConfig.AddFriction;
  case sckCustomForce1:
    return FCustomForce1 != nullptr && FCustomForce1->IsEnabled();
  case sckCustomForce2:
    return FCustomForce2 != nullptr && FCustomForce2->IsEnabled();
  case sckCustomThermModel:
    return Custom != nullptr && Custom->GetEloThermModelCalc();
  case sckFilterCustomDrive:
    return Custom != nullptr && Custom->GetFilteringEnabled();
  case sckFilterCustomDc:
    return SupplyFilter(stDc);
  case sckFilterCustomAc1:
    return SupplyFilter(stAc1Ph);
  case sckFilterCustomAc3:
    return SupplyFilter(stAc3Ph);
  }
  return false;
}

void TGlobalSettingsModel::SetCheck(TSettingsCheck ACheck, bool AValue) {
  // The custom drive and supply checks change catalogue records directly; RestoreCatalogue undoes
  // this when the dialog closes.
  TElecData* Custom = FCatalog.GetEloData().GetCustomDrive();
  const auto SetSupplyFilter = [this, AValue](int AType) {
    if (TSupplyData* S = FCatalog.GetSupData().GetCustomSupply(AType))
      S->SetFilteringEnabled(AValue);
  };
  switch (ACheck) {
  case sckSupTolerance:
    FSupTolerance = AValue;
    break;
  case sckAddSupCapacitance:
    FAddSupCapacitance = AValue;
    break;
  case sckAddMovingMass:
    FAddMovingMass = AValue;
    break;
  case sckAddFlangeMass:
    FAddFlangeMass = AValue;
    break;
  case sckAddFriction:
    FAddFriction = AValue;
    break;
  case sckLevitorEnabled:
    FLvtConfig.Enabled = AValue;
    break;
  case sckLevitorMass:
    FLvtConfig.AddMovingMass = AValue;
    break;
  case sckLevitorFriction:
    FLvtConfig.AddFriction = AValue;
    break;
  case sckKitMass:
    FLvtKitConfig.AddMovingMass = AValue;
    break;
  case sckKitFriction:
    FLvtKitConfig.AddFriction = AValue;
    break;
  case sckCustomForce1:
    // GetCustomForce creates the copies if Load has not, so this never dereferences null.
    GetCustomForce(0).SetEnabled(AValue);
    break;
  case sckCustomForce2:
    GetCustomForce(1).SetEnabled(AValue);
    break;
  case sckCustomThermModel:
    if (Custom != nullptr)
      Custom->SetEloThermModelCalc(AValue);
    break;
  case sckFilterCustomDrive:
    if (Custom != nullptr)
      Custom->SetFilteringEnabled(AValue);
    break;
  case sckFilterCustomDc:
    SetSupplyFilter(stDc);
    break;
  case sckFilterCustomAc1:
    SetSupplyFilter(stAc1Ph);
    break;
  case sckFilterCustomAc3:
    SetSupplyFilter(stAc3Ph);
    break;
  }
  Update();
}

void TGlobalSettingsModel::SetText(TSettingsText AText, const std::string& AValue) {
  FTexts[AText] = AValue;
  // Only the custom drive name touches the catalogue and needs an Update; the info texts are just
  // stored.
  if (AText == stxCustomDriveName) {
    WriteCustomDrive();
    Update();
  }
}

void TGlobalSettingsModel::SetNoOfMotors(int AValue) {
  // Values below 1 become 1, e.g. 0 or -3 gives one motor.
  FNoOfMotors = AValue < 1 ? 1 : AValue;
  Update();
}

// --- Motor -------------------------------------------------------------------

void TGlobalSettingsModel::ChangeMotor(const TMotorData* AMotor, bool AMounting, bool ACooling,
                                       bool ADrive) {
  // A null motor is ignored and the current motor stays.
  if (AMotor == nullptr)
    return;
  FMotor = AMotor;
  if (AMounting)
    FSliderMounting = AMotor->GetDefaultSliderMounting();
  if (ACooling)
    FCoolingType = DefaultCoolingType(*AMotor);
  FillCoolingList();
  // A positive id marks a motor with a built-in drive; a missing parameter reads as 0.
  const std::int32_t Integrated = AMotor->GetPar().GetLongint(parMot_IntegratedDriveId, 0);
  if (ADrive && Integrated > 0) {
    // The motor's own drive; the first built-in drive of the catalogue only
    // when the motor names none the catalogue has.
    const TEloDataManager& Drives = FCatalog.GetEloData();
    TElecData* Drive = Drives.GetElectronicWithRefId(Integrated);
    for (int I = 0; Drive == nullptr && I < Drives.GetCount(); ++I)
      if (Drives.GetElectronicAtIndex(I)->IsPropFlagSet(dpfIntegrated))
        Drive = Drives.GetElectronicAtIndex(I);
    if (Drive != nullptr)
      ChangeDrive(Drive, true);
    // The cable is reset to the first catalogue cable, or to none when the catalogue has no
    // cables.
    SelectCable(0);
  }
  FillKitList();
  // Skipped before the first Load, when nothing shown is set up yet.
  if (FLoaded)
    Update();
}

TMotorDesignValues TGlobalSettingsModel::GetMotorDesignValues() const {
  TMotorDesignValues V;
  V.CoolingType = FCoolingType;
  V.SliderMounting = FSliderMounting;
  V.MovingPart = FMovingPart;
  V.FrictionType = FFrictionType;
  V.Drive = FDrive;
  return V;
}

void TGlobalSettingsModel::ApplyMotorSelection(const TMotorData* AMotor,
                                               const TMotorDesignValues& AValues) {
  // Only the drive switch is on. The stored cooling type is applied afterwards and the list
  // refilled to normalise it.
  ChangeMotor(AMotor, false, false, true);
  FCoolingType = AValues.CoolingType;
  FillCoolingList();
  FSliderMounting = AValues.SliderMounting;
  FMovingPart = AValues.MovingPart;
  FFrictionType = AValues.FrictionType;
  // A motor with a built-in drive runs only that one, which the motor change
  // has chosen.
  const bool Integrated =
      FMotor != nullptr && FMotor->GetPar().GetLongint(parMot_IntegratedDriveId, 0) > 0;
  // A selection dialog's drive is applied only for motors without a built-in drive, and only when
  // it differs from the current one.
  if (!Integrated && AValues.Drive != nullptr && AValues.Drive != FDrive)
    ChangeDrive(const_cast<TElecData*>(AValues.Drive), true);
  Update();
}

// --- Elements ----------------------------------------------------------------

void TGlobalSettingsModel::SetLevitor(const TLvtConfig& AConfig) {
  FLvtConfig.Assign(AConfig);
  Update();
}

void TGlobalSettingsModel::ClearLevitor() {
  FLvtConfig.Clear();
  Update();
}

TCustomForceData& TGlobalSettingsModel::GetCustomForce(int AIndex) {
  // Creates both copies lazily when this is called before any Load.
  if (FCustomForce1 == nullptr) {
    FCustomForce1 = std::make_unique<TCustomForceData>("", CopyBit1);
    FCustomForce2 = std::make_unique<TCustomForceData>("", CopyBit2);
  }
  return AIndex == 0 ? *FCustomForce1 : *FCustomForce2;
}

void TGlobalSettingsModel::ClearCustomForce(int AIndex) {
  GetCustomForce(AIndex).Clear();
  Update();
}

std::string TGlobalSettingsModel::GetCustomForceDialogCaption(int AIndex) const {
  // For example, index 1 in rotary mode gives "Custom Torque #2 Configuration".
  return std::string("Custom ") + (FMode == gmodLinear ? "Force" : "Torque") +
         (AIndex == 0 ? " #1" : " #2") + " Configuration";
}

// --- Closing -----------------------------------------------------------------

void TGlobalSettingsModel::RestoreCatalogue() {
  // FLoaded limits the restore to once per Load, e.g. when Cancel follows TakeResult.
  if (!FLoaded)
    return;
  FCustomAtLoad.Restore(FCatalog);
  if (FDesign != nullptr)
    WriteSegmentFlags(FDesign->GetSegmentDataEnumerator(), FSegmentFlags);
  FLoaded = false;
}

std::unique_ptr<TGlobalSettingsResult> TGlobalSettingsModel::TakeResult() {
  // Update runs first so ErrorCount reflects the latest edits.
  Update();
  // A null result returns before RestoreCatalogue, so the custom records keep the typed values
  // until a later Cancel or TakeResult.
  if (FView.ErrorCount > 0 || FMotor == nullptr || FDrive == nullptr || FSupply == nullptr)
    return nullptr;
  auto R = std::make_unique<TGlobalSettingsResult>();
  for (int F = 0; F < kSettingsFieldCount; ++F) {
    const auto Field = static_cast<TSettingsField>(F);
    // Untouched fields give the design's exact value, not their rounded text.
    R->Values[F] = FieldValue(Field);
    R->Modified[F] = FValidate.GetModified(FFields[F]);
  }
  R->MotorName = FMotor->GetName();
  R->DriveName = FDrive->GetEloName();
  R->SupplyName = FSupply->GetName();
  R->CableName = FCable != nullptr ? FCable->GetCabName() : std::string();
  R->NoOfMotors = FNoOfMotors;
  R->Spring1Type = FSpring1Type;
  R->Spring2Type = FSpring2Type;
  R->SliderMounting = FSliderMounting;
  R->MovingPart = FMovingPart;
  R->FrictionType = FFrictionType;
  R->CoolingType = FCoolingType;
  R->SupTolerance = FSupTolerance;
  R->AddSupCapacitance = FAddSupCapacitance;
  R->AddMovingMass = FAddMovingMass;
  // Flange mass counts only while its row is shown.
  R->AddFlangeMass = FAddFlangeMass && FView.FlangeMassRow.Visible;
  R->AddFriction = FAddFriction;
  R->BrakingResistorInstalled = FBraking == bmResistor;
  R->WindingBrakingEnabled = FBraking == bmWinding;
  R->Levitor = FLvtConfig;
  R->LevitorKit.Assign(FLvtKitConfig);
  R->CustomForce1 = std::make_unique<TCustomForceData>("", CopyBit1);
  R->CustomForce2 = std::make_unique<TCustomForceData>("", CopyBit2);
  R->CustomForce1->Assign(*FCustomForce1);
  R->CustomForce2->Assign(*FCustomForce2);
  // Read before RestoreCatalogue rewrites the original flags. Only the copy bits are kept, e.g.
  // flags 25 & 24 gives 24.
  for (std::int32_t Flags : ReadSegmentFlags(FDesign->GetSegmentDataEnumerator()))
    R->SegmentMarks.push_back(Flags & CopyBits);
  R->InfoTitle = FTexts[stxInfoTitle];
  R->InfoAuthor = FTexts[stxInfoAuthor];
  R->InfoCompany = FTexts[stxInfoCompany];
  R->InfoComments = FTexts[stxInfoComments];
  // Captured with the user's values, just before the restore puts the load-time values back into
  // the catalogue.
  R->CustomComponents = TCustomComponentValues::Capture(FCatalog);
  RestoreCatalogue();
  return R;
}

void TGlobalSettingsModel::Cancel() {
  // The validators' input is aborted before the catalogue records are put back.
  FValidate.InputAbort();
  RestoreCatalogue();
}

} // namespace strovia
