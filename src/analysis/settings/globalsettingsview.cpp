// The global settings model's Update: everything the dialog shows, derived
// from the model's state after each change.

#include "analysis/settings/globalsettingsmodel.h"
#include "analysis/settings/settingslists.h"
#include "analysis/settingschoices.h"
#include "analysis/validateproblems.h"
#include "data/cabledata.h"
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/coolingdata.h"
#include "data/coolinggroupreferenceentry.h"
#include "data/elodatamanager.h"
#include "data/globdata.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/productstatus.h"
#include "data/referenceentry.h"
#include "data/supdatamanager.h"
#include "data/supplydata.h"
#include "data/supplytype.h"

namespace strovia {

// Brings the working motor configuration in line with the model's current choices. When a linear
// motor is chosen, the layout index resets to 0 if there was no previous motor, if the family
// changed, or if the new motor has no layout at the old index. A non-linear motor keeps the index
// as it is.
void TGlobalSettingsModel::UpdateWorkingConfig() {
  if (FMotor != nullptr && FMotor->IsLinear()) {
    const TMotorData* Previous = FMotorConfig.MotorData;
    if (Previous == nullptr || Previous->GetMotorFamily() != FMotor->GetMotorFamily() ||
        FMotor->GetLayout(FMotorConfig.LayoutIndex) == nullptr)
      FMotorConfig.LayoutIndex = 0;
  }
  // Catalogue records are only read through the configuration.
  FMotorConfig.MotorData = const_cast<TMotorData*>(FMotor);
  FMotorConfig.NoOfMotors = FNoOfMotors;
  FMotorConfig.SliderMounting = FSliderMounting;
  FMotorConfig.MovingPart = FMovingPart;
  FMotorConfig.RefPos = FieldValue(sfMotorRefPos);
  // The configuration's own Update runs only when a motor is set, after all of its inputs have
  // been copied.
  if (FMotor != nullptr)
    FMotorConfig.Update();
}

// Rebuilds the validators of the three fields whose limits depend on mode, spring types and motor
// temperatures. Without a motor, the temperature limits stay at the context's defaults.
void TGlobalSettingsModel::UpdateValidators() {
  TSettingsFieldContext Context;
  Context.Mode = FMode;
  Context.Spring1Type = FSpring1Type;
  Context.Spring2Type = FSpring2Type;
  if (FMotor != nullptr) {
    Context.MotTempMin = FMotor->GetPar().GetDouble(parMotTempMin, 0);
    Context.MotTempMax = FMotor->GetPar().GetDouble(parMotTempMax, 0);
  }
  // ChangeValidator replaces each field's caption, unit and bounds, so the next ValidateAll checks
  // against the current context.
  for (TSettingsField F : {sfAmbTemp, sfSpring1Force, sfSpring2Force}) {
    const TSettingsFieldSetup S = GetSettingsFieldSetup(F, Context);
    FValidate.ChangeValidator(FFields[F], S.Caption, S.UnitId, S.Min, S.IncludeMin, S.Max,
                              S.IncludeMax);
  }
}

void TGlobalSettingsModel::UpdateElements() {
  // The two custom forces are refreshed only when the first one exists.
  if (FCustomForce1 != nullptr) {
    FCustomForce1->Update(FMode);
    FCustomForce2->Update(FMode);
  }
  // The Levitor configuration is recomputed only for a linear motor in linear mode. It uses the
  // working configuration's ZP, the stroke limits, the load angle and the motor-to-UCS position of
  // 0, and the callback supplies characteristic-point offsets.
  if (FMode == gmodLinear && FMotor != nullptr && FMotor->IsLinear())
    FLvtConfig.Update(FMotorConfig.GetZP(), FStrokeMin, FStrokeMax, FieldValue(sfAngle),
                      FMotorConfig.MotToUcsPosition(0), FMovingPart, [this](TMotCharPoint APoint) {
                        return FMotorConfig.CalcCharPointOffset(APoint);
                      });
}

// Without a motor nothing is refreshed; BuildView dereferences FMotor unconditionally, so this
// return guards it. The order matters: the working configuration feeds the validators and
// elements, validators must change before ValidateAll, and BuildView reads both the validation
// results and the element state.
void TGlobalSettingsModel::Update() {
  if (FMotor == nullptr)
    return;
  UpdateWorkingConfig();
  UpdateValidators();
  FValidate.ValidateAll();
  UpdateElements();
  BuildView();
}

void TGlobalSettingsModel::BuildView() {
  TGlobalSettingsView& V = FView;
  const bool L = FMode == gmodLinear;
  const IParamRecord& Par = FMotor->GetPar();
  V.Linear = L;
  V.Module = FMotor->IsModule();

  // Mode captions and visibility.
  V.LoadLabel = L ? "M&ass:" : "Moment of &Inertia:";
  V.ForceLabel = L ? "&External Force:" : "&External Torque:";
  V.SpringForceHeader = L ? "Ref. Force:" : "Ref. Torque:";
  V.MaxForceLabel = L ? "Max. Force:" : "Max. Torque:";
  V.RmsForceLabel = L ? "Max. RMS Stall Force:" : "Max. RMS Stall Torque:";
  V.AngleRowVisible = L;
  V.LevitorRowVisible = L;
  V.SliderMountingVisible = L;
  V.MovingPartVisible = L;
  V.MotorCountEditable = L;
  V.FrictionTypeVisible = L;
  // Every field state is reset on each build, so nothing shown or flagged by an earlier choice
  // carries over; the code below sets only the states that apply now.
  for (TSettingsFieldState& F : V.Fields)
    F = TSettingsFieldState();
  V.Fields[sfAngle].Visible = L;

  // Fixed lists: what is chosen and what the motor or drive does not support.
  const auto Mark = [](TSettingsChoiceList& AList, int ASelected, auto AUnsupported) {
    AList.Selected = ASelected;
    for (std::size_t I = 0; I < AList.Items.size(); ++I)
      AList.Items[I].Unsupported = AUnsupported(static_cast<int>(I));
  };
  const auto None = [](int) { return false; };
  Mark(FLists[slSpring1Type], static_cast<int>(FSpring1Type), None);
  Mark(FLists[slSpring2Type], static_cast<int>(FSpring2Type), None);
  Mark(FLists[slSliderMounting], FSliderMounting,
       [this](int I) { return !FMotor->IsSliderMountingSupported(I); });
  Mark(FLists[slMovingPart], FMovingPart,
       [this](int I) { return !FMotor->IsMovingPartSupported(I); });
  Mark(FLists[slFrictionType], FFrictionType,
       [this](int I) { return !FMotor->IsFrictionTypeSupported(I); });
  Mark(FLists[slBrakingMethod], FBraking,
       [this](int I) { return FDrive != nullptr && !FDrive->IsBrakingMethodSupported(I); });
  FLists[slSliderMounting].Visible = L;
  FLists[slMovingPart].Visible = L;
  FLists[slFrictionType].Visible = L;
  FillDriveList();
  for (std::size_t I = 0; I < FSupplyItems.size(); ++I)
    FLists[slSupplyType].Items[I].Text = FSupplyItems[I]->GetCaption();
  FillDefaultSupplyList();

  const std::string ForceWord = L ? "Force" : "Torque";
  const int ForceUnit = L ? uidForce : uidTorque;
  const int SpeedUnit = L ? uidVelocity : uidAngularVelocity;
  const double AmbTemp = FieldValue(sfAmbTemp);
  V.MotorButton = FMotor->GetNameWithExtension();

  // Drive, supply and cable.
  const bool Integrated = Par.GetLongint(parMot_IntegratedDriveId, 0) >= 1;
  V.IntegratedDriveText =
      Integrated && FDrive != nullptr ? GetSettingsDriveLimitsText(*FDrive) : "";
  FLists[slDriveType].Visible = !Integrated;
  // A drive built into the motor needs no cable, so there is no cable length
  // either.
  FLists[slCableType].Enabled = !Integrated;
  V.Fields[sfCableLength].Enabled = !Integrated;
  // The cable length is forced to 0 and marked modified, so the zero counts as a change and does
  // not depend on the user touching the field.
  if (Integrated && FieldValue(sfCableLength) != 0.0) {
    FValidate.SetValueAndGetStr(FFields[sfCableLength], 0.0);
    FValidate.SetModified(FFields[sfCableLength]);
  }
  V.DriveEditVisible = FDrive != nullptr && FDrive->GetEloParEditMode() != 0;
  V.SupplyEditVisible = FSupply != nullptr && FSupply->GetIsCustomSupply();
  V.MaxOutputCurrent = FDrive != nullptr ? Text(uidCurrent, FDrive->GetEloPhCurMax()) : "";
  if (FDrive != nullptr && FSupply != nullptr) {
    // With tolerance on, the range narrows by 10% at each end. Example: a link range of 300 to 800
    // V with a peak factor of 1.41 gives 300/(0.9·1.41) ≈ 236 V to 800/(1.1·1.41) ≈ 516 V.
    const double T = FSupTolerance ? 0.1 : 0.0;
    const double Factor = GetSupplyTypeInfo(FSupply->GetSupType()).PeakFactor;
    V.SupplyVoltageRange =
        "(" + Text(uidVoltage, FDrive->GetEloDcLinkVoltMin() / ((1 - T) * Factor)) + " - " +
        Text(uidVoltage, FDrive->GetEloDcLinkVoltMax() / ((1 + T) * Factor)) + ")";
  } else {
    V.SupplyVoltageRange.clear();
  }
  const bool ExtCapSupported = FDrive != nullptr && FDrive->IsPropFlagSet(dpfExtCapSup);
  V.Fields[sfExtCapacity].Enabled = ExtCapSupported;
  if (!ExtCapSupported && FieldValue(sfExtCapacity) != 0.0) {
    // Shown as 0, so it is 0: a capacitance the drive cannot take must not
    // stay in the design unseen.
    FValidate.SetValueAndGetStr(FFields[sfExtCapacity], 0.0);
    FValidate.SetModified(FFields[sfExtCapacity]);
  }
  V.NominalSupplyVoltage = FSupply != nullptr ? Text(uidVoltage, FSupply->GetSupVolt()) : "";
  V.AddSupCapacitanceCaption =
      "Add typical supply capacitance (" +
      Text(uidCapacity, FSupply != nullptr ? FSupply->GetSupCapacitance() : 0.0) + ")";
  // For each supply type the link voltage of its custom supply is shown at factor 1.0, or empty
  // when the catalogue has none of that type.
  for (int Type = 0; Type < kSupplyTypeCount; ++Type) {
    const TSupplyData* S = FCatalog.GetSupData().GetCustomSupply(Type);
    V.CustomSupplyLinkVoltage[static_cast<std::size_t>(Type)] =
        S != nullptr ? Text(uidVoltage, S->CalcLinkVolt(1.0)) : "";
  }

  // System information.
  TSystemInfoInput In;
  In.Motor = FMotor;
  In.Drive = FDrive;
  In.Supply = FSupply;
  In.Cable = FCable;
  In.Cooling = FCooling;
  In.NoOfMotors = FNoOfMotors;
  In.SupplyTolerance = FSupTolerance;
  In.AmbTemp = AmbTemp;
  In.CableLength = FieldValue(sfCableLength);
  In.ExtPower = FieldValue(sfExtPower);
  // The system figures are computed once from the current choices, and the texts below only format
  // them in the mode's units.
  V.SystemInfo = CalcSettingsSystemInfo(In);
  const TSystemInfo& Info = V.SystemInfo;
  V.LinkVoltage = Text(uidVoltage, Info.LinkVoltage);
  V.CableResistance = Text(uidResistance, Info.CableRes);
  V.CableMaxLength = "(Max. " + Text(uidLongLength, Info.MaxCableLength) + ")";
  V.MaxForce = Text(ForceUnit, Info.ForceMax);
  V.MaxSpeed = Text(SpeedUnit, Info.SpeedMax);
  V.MaxElecPower = Text(uidPower, Info.ElecPower);
  V.MaxRmsForce = Text(ForceUnit, Info.RmsForceMax);

  // Reference position.
  V.RefPosLabelVisible = L;
  // With auto centering the reference position cannot be edited, so its field is hidden and the
  // label explains why.
  const bool AutoCentering = FDesign != nullptr && FDesign->GetAutoCentering();
  V.Fields[sfMotorRefPos].Visible = L && !AutoCentering;
  V.RefPosLabel = AutoCentering ? "Reference position is set by auto centering function"
                                : "Reference Position:";

  // Springs, custom forces and the Levitor.
  V.SpringPictureType = {FSpring1Type, FSpring2Type};
  // Sign maps a spring's reference force to 1, -1 or 0, so the spring picture can show its
  // direction.
  const auto Sign = [](double AValue) { return AValue > 0 ? 1 : AValue < 0 ? -1 : 0; };
  V.SpringPictureForceSign = {Sign(FieldValue(sfSpring1Force)), Sign(FieldValue(sfSpring2Force))};
  // In linear mode the captions read "Custom Force #1:" and "Custom Force #2:"; in rotary mode the
  // word is Torque.
  for (int I = 0; I < 2; ++I) {
    const TCustomForceData& Force = GetCustomForce(I);
    V.CustomForceCheck[static_cast<std::size_t>(I)] =
        "Custom " + ForceWord + (I == 0 ? " #1:" : " #2:");
    V.CustomForceButton[static_cast<std::size_t>(I)] = Force.GetDescription(FUnits);
    V.CustomForceEnabled[static_cast<std::size_t>(I)] = Force.GetCanEnable();
  }
  V.LevitorButton = FLvtConfig.GetDescription(FUnits);
  V.LevitorCheckEnabled = L && FLvtConfig.GetCanEnable();
  V.LevitorDeleteEnabled = L && FLvtConfig.LvtData != nullptr;

  BuildOptionRows();

  // Second motor sharing the cooling.
  V.ExtPowerVisible = FCooling != nullptr && FCooling->GetMotPowCoupFact2nd() != 0.0;
  V.Fields[sfExtPower].Visible = V.ExtPowerVisible;
  V.ExtPowerMax =
      V.ExtPowerVisible
          ? "(Max. " +
                Text(uidPower,
                     FCooling->CalcMax2ndMotorPower(AmbTemp, Par.GetDouble(parMotTempMax, 0))) +
                ")"
          : "";
  V.ExtPowerHint = "The value has to be defined equal or higher than the calculated \x93"
                   "Actual Power Dissipation\x94 value of the 2nd motor design project";

  V.CoolingHintCaption = FCooling != nullptr ? FCooling->GetCaption() : "";
  V.CoolingHintText = FCooling != nullptr ? FCooling->GetHintText() : "";
  V.CoolingHintImage = FCooling != nullptr ? FCooling->GetHintImage() : nullptr;

  V.DirectionImage = FMotor->CalcDirImage(FMotorConfig.GetLayoutData(), FMovingPart);
  V.DirectionAngle = FieldValue(sfAngle);

  BuildMotorData();
  V.TemperatureRange = "(" + Text(uidTemperature, Par.GetDouble(parMotTempMin, 0)) + " - " +
                       Text(uidTemperature, Par.GetDouble(parMotTempMax, 0)) + ")";
  // The ambient label uses the cooling group's name when there is one and falls back to "Ambient".
  const std::string Ambient = FCooling != nullptr && FCooling->GetCoolingGroup() != nullptr
                                  ? FCooling->GetCoolingGroup()->GetAmbName()
                                  : "Ambient";
  V.AmbientLabel = Ambient + " Temperature:";

  BuildProblems();
}

// Fills the optional checkbox rows. The flange, Levitor and kit rows are cleared first, so only
// rows that apply to the current mode, moving part and options are filled. The moving-mass row
// depends on rotary mode, a moving stator or a moving slider, and system friction scales with the
// motor count.
void TGlobalSettingsModel::BuildOptionRows() {
  TGlobalSettingsView& V = FView;
  const bool L = FMode == gmodLinear;
  const bool Module = FMotor->IsModule();
  const auto MassText = [this](double AMass) { return Text(uidMass, AMass); };
  V.FlangeMassRow = {};
  V.LevitorMassRow = {};
  V.LevitorFrictionRow = {};
  V.KitMassRow = {};
  V.KitFrictionRow = {};
  if (!L) {
    V.MovingMassRow = {
        "Add Rotor Inertia: " +
            Text(uidAngularMass, FNoOfMotors * FMotor->GetPar().GetDouble(parSecRotInertia, 0)),
        true};
  } else if (FMovingPart == mpStator) {
    V.MovingMassRow = {(Module ? "Add Stator + Carriage Mass: " : "Add Stator Mass: ") +
                           FMotor->GetPriMassStr(FNoOfMotors, MassText),
                       true};
    const double Flange = FCooling != nullptr ? FNoOfMotors * FCooling->GetFlangeMass() : 0.0;
    // A flange mass row is shown only for a moving stator whose cooling gives a positive flange
    // mass.
    if (Flange > 0)
      V.FlangeMassRow = {"Add Flange Mass: " + MassText(Flange), true};
  } else {
    V.MovingMassRow = {(Module ? "Add Slider + Rail Mass: " : "Add Slider Mass: ") +
                           FMotor->GetSecMassStr(FNoOfMotors, MassText),
                       true};
  }
  V.SystemFrictionRow = {
      Text(L ? uidForce : uidTorque, FMotor->CalcSystemFriction(FFrictionType) * FNoOfMotors),
      true};
  if (L && FLvtConfig.IsEnabled()) {
    V.LevitorMassRow = {FLvtConfig.GetMovingMassOptionCaption(FMovingPart, FUnits), true};
    V.LevitorFrictionRow = {FLvtConfig.GetFrictionOptionCaption(FUnits), true};
  }
  // Kit rows appear only in linear mode with an active kit; the Levitor rows above need the
  // Levitor to be enabled.
  if (L && FLvtKitConfig.IsActive()) {
    V.KitMassRow = {
        "Add Levitor Kit Mass: " + MassText(FLvtKitConfig.CalcMovingMass(FMovingPart, true)), true};
    V.KitFrictionRow = {
        "Add Levitor Kit Friction: " + Text(uidForce, FLvtKitConfig.CalcFriction(true)), true};
  }
}

void TGlobalSettingsModel::BuildMotorData() {
  TGlobalSettingsView& V = FView;
  const TMotorData& M = *FMotor;
  const IParamRecord& Par = M.GetPar();
  const bool L = FMode == gmodLinear;
  const std::string ForceWord = L ? "Force" : "Torque";
  const double AmbTemp = FieldValue(sfAmbTemp);
  // Reduced figures are used when there is no drive or the drive does not run its thermal model;
  // the flag feeds the maximum force and current.
  const bool Reduced = FDrive == nullptr || !FDrive->GetEloThermModelCalc();
  const std::string Volt = Text(uidVoltage, Par.GetDouble(parPriVoltCalc, 0));
  const std::string TempCalc = Text(uidTemperature, Par.GetDouble(parMotTempCalc, 0));
  const double CoilRes = M.CalcCoRes(Par.GetDouble(parMotTempCalc, 0));
  const bool ThreePhases = Par.GetLongint(parPriPhNr, 0) == 3;
  const auto MassText = [this](double AMass) { return Text(uidMass, AMass); };
  auto& D = V.MotorData;

  D[smdStatorType] = {"Stator Type:", M.CalcStatorName(), L};
  D[smdSliderType] = {"Slider Type:", M.CalcSliderName(), L};
  D[smdGuideType] = {"Guide Type", M.CalcGuideName(), true};
  D[smdMotorVariant] = {
      "Motor Variant:", M.GetMotorVariant() != nullptr ? M.GetMotorVariant()->GetCaption() : "",
      true};
  D[smdProductStatus] = {"Product Status:", GetProductStatusCaption(M.GetProductStatus()), true};
  D[smdUserGroup] = {"User Group", FCatalog.GetFiles().GetUserGroupDescription(M.GetUserGroups()),
                     true};
  // Stroke rows show "N/A" for a non-linear motor and are visible only in linear mode; the
  // extended stroke also needs the motor's extended-stroke flag.
  D[smdStandardStroke] = {
      "Standard Stroke (SS):",
      M.IsLinear() ? Text(uidLength, M.CalcShortStroke(FSliderMounting)) : "N/A", L};
  D[smdExtendedStroke] = {"Extended Stroke (ES):",
                          M.IsLinear() ? Text(uidLength, M.CalcLongStroke(FSliderMounting)) : "N/A",
                          L && M.HasPropFlag(mpfExtendedStroke)};
  if (L) {
    D[smdSliderMass] = {V.Module ? "Slider+Rail Unit Mass:" : "Slider Mass:",
                        M.GetSecMassStr(FNoOfMotors, MassText), true};
    D[smdStatorMass] = {V.Module ? "Stator+Carriage Unit Mass:" : "Stator Mass:",
                        M.GetPriMassStr(FNoOfMotors, MassText), true};
  } else {
    D[smdSliderMass] = {
        "Rotor Inertia:", Text(uidAngularMass, Par.GetDouble(parSecRotInertia, 0) * FNoOfMotors),
        true};
    D[smdStatorMass] = {
        "Motor Mass:", MassText(Par.GetDouble(parPriMass, 0) + Par.GetDouble(parSecMass, 0)), true};
  }
  D[smdMaxForce] = {"Max " + ForceWord + " @" + Volt + ":",
                    Text(L ? uidForce : uidTorque, M.CalcForceMax(AmbTemp, Reduced)), true};
  D[smdMaxCurrent] = {"Max Current @" + Volt + ":", Text(uidCurrent, M.CalcCurrentMax(Reduced)),
                      true};
  D[smdForceConstant] = {ForceWord + " Const.@" + Text(uidTemperature, AmbTemp) + ":",
                         Text(L ? uidForceConstant : uidTorqueConst, M.CalcMotFactMax(AmbTemp)),
                         true};
  // For three phases the resistance is shown phase to phase as twice the coil resistance, e.g. a
  // 1.5 Ω coil shows 3 Ω.
  D[smdResistance] = ThreePhases ? TSettingsLabelRow{"Resistance Ph-Ph @" + TempCalc + ":",
                                                     Text(uidResistance, 2 * CoilRes), true}
                                 : TSettingsLabelRow{"Resistance @" + TempCalc + ":",
                                                     Text(uidResistance, CoilRes), true};
}

// Collects the validation errors first and then the choice checks, and counts only error-level
// lines. Warnings are listed but never disable OK.
void TGlobalSettingsModel::BuildProblems() {
  TGlobalSettingsView& V = FView;
  V.Problems.clear();
  V.ErrorCount = 0;
  for (const TValidateProblem& P : GetValidateProblems(FValidate)) {
    // The field index is the edit pointer's offset into FFields; a problem on &FFields[5] yields
    // 5, and that index selects both the problem's control and the field state.
    const auto Field =
        static_cast<int>(static_cast<const TSettingsTextField*>(P.Edit) - FFields.data());
    V.Problems.push_back({P.Text, wtError, Field});
    V.Fields[static_cast<std::size_t>(Field)].Problem =
        GetValidateReasonText(*FValidate.Find(*P.Edit), FUnits);
    ++V.ErrorCount;
  }

  TSettingsChoices C;
  C.Mode = FMode;
  C.Motor = FMotor;
  C.Drive = FDrive;
  C.Supply = FSupply;
  C.Cooling = FCooling;
  C.MotorConfig = &FMotorConfig;
  C.LvtConfig = &FLvtConfig;
  C.SliderMounting = FSliderMounting;
  C.FrictionType = FFrictionType;
  C.MovingPart = FMovingPart;
  C.BrakingMethod = FBraking;
  C.SupplyTolerance = FSupTolerance;
  C.CustomLinkVoltMin = FieldValue(sfCustomLinkVoltMin);
  C.CustomLinkVoltMax = FieldValue(sfCustomLinkVoltMax);
  C.CustomDriveCurrent = FieldValue(sfCustomCurrent);
  C.AmbTemp = FieldValue(sfAmbTemp);
  C.ExtPower = FieldValue(sfExtPower);
  C.LoadAngle = FieldValue(sfAngle);
  // Each check problem is mapped to the control it concerns, and it keeps its own level, which may
  // be a warning.
  for (const TSettingsProblemLine& P : GetSettingsProblems(MakeSettingsCheckValues(C))) {
    V.Problems.push_back({P.Text, P.Level, GetSettingsProblemControl(P.Problem)});
    if (P.Level == wtError)
      ++V.ErrorCount;
  }
  V.OkEnabled = V.ErrorCount == 0;
}

} // namespace strovia
