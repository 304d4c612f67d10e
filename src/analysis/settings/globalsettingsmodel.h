#pragma once

#include "analysis/editfield.h"
#include "analysis/settings/globalsettingsresult.h"
#include "analysis/settings/settingsdialogcontrol.h"
#include "analysis/settings/settingssysteminfo.h"
#include "analysis/validatemanager.h"
#include "analysis/warningtype.h"
#include "data/customcomponents.h"
#include "data/elecdata.h"
#include "data/motorconfig.h"
#include "data/motorresetlist.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TCableData;
class TComponentCatalog;
class TConvertDataFactory;
class TCoolingData;
class TGlobData;
class TImageReferenceEntry;
class TLvtKitGroup;
class TMotorData;
class TSupplyData;

// The text of one numeric field as the validators read it; the dialog's
// edit widget mirrors it.
class TSettingsTextField : public IEditField {
public:
  std::string GetText() const override { return FText; }
  void SetText(const std::string& AText) override { FText = AText; }

private:
  std::string FText;
};

// The choice lists of the global settings dialog.
enum TSettingsList : int {
  slSpring1Type,
  slSpring2Type,
  slFrictionType,
  slSliderMounting,
  slMovingPart,
  slCoolingMethod,
  slLevitorKit,
  slDriveType,
  slSupplyType,
  slBrakingMethod,
  slCableType,
  slCustomDefaultSupply,
};
inline constexpr int kSettingsListCount = slCustomDefaultSupply + 1;

// Its check boxes.
enum TSettingsCheck : int {
  sckSupTolerance,
  sckAddSupCapacitance,
  sckAddMovingMass,
  sckAddFlangeMass,
  sckAddFriction,
  sckLevitorEnabled,
  sckLevitorMass,
  sckLevitorFriction,
  sckKitMass,
  sckKitFriction,
  sckCustomForce1,
  sckCustomForce2,
  sckCustomThermModel,
  sckFilterCustomDrive,
  sckFilterCustomDc,
  sckFilterCustomAc1,
  sckFilterCustomAc3,
};
inline constexpr int kSettingsCheckCount = sckFilterCustomAc3 + 1;

// Its free texts.
enum TSettingsText : int {
  stxInfoTitle,
  stxInfoAuthor,
  stxInfoCompany,
  stxInfoComments,
  stxCustomDriveName
};
inline constexpr int kSettingsTextCount = stxCustomDriveName + 1;

// The rows of motor data the "Motor" page shows.
enum TSettingsMotorDataRow : int {
  smdStatorType,
  smdSliderType,
  smdGuideType,
  smdMotorVariant,
  smdProductStatus,
  smdUserGroup,
  smdStandardStroke,
  smdExtendedStroke,
  smdSliderMass,
  smdStatorMass,
  smdMaxForce,
  smdMaxCurrent,
  smdForceConstant,
  smdResistance,
};
inline constexpr int kSettingsMotorDataRowCount = smdResistance + 1;

struct TSettingsChoice {
  std::string Text;
  bool Unsupported = false; // drawn in red and struck out
};

struct TSettingsChoiceList {
  std::vector<TSettingsChoice> Items;
  int Selected = -1;
  bool Enabled = true;
  bool Visible = true;
};

struct TSettingsLabelRow {
  std::string Caption;
  std::string Value;
  bool Visible = true;
};

struct TSettingsOptionRow {
  std::string Text;
  bool Visible = false;
};

struct TSettingsProblemEntry {
  std::string Text;
  TWarningType Level = wtError;
  int Control = 0; // TSettingsField or TSettingsDialogControl to focus
};

struct TSettingsFieldState {
  bool Visible = true;
  bool Enabled = true;
  std::string Problem; // why the entry is refused, empty when it is not
};

// Everything the dialog shows besides the lists, the fields' texts and the
// check boxes, as of the last Update.
struct TGlobalSettingsView {
  bool Linear = true;
  bool Module = false;

  // Captions that follow the mode.
  std::string LoadLabel;  // "M&ass:" / "Moment of &Inertia:"
  std::string ForceLabel; // "&External Force:" / "&External Torque:"
  std::string SpringForceHeader;
  std::string MaxForceLabel; // system information
  std::string RmsForceLabel;
  std::string AmbientLabel; // "%s Temperature:"
  std::string RefPosLabel;
  bool RefPosLabelVisible = true;
  bool AngleRowVisible = true;
  bool LevitorRowVisible = true;
  bool SliderMountingVisible = true;
  bool MovingPartVisible = true;
  bool MotorCountEditable = true;
  bool FrictionTypeVisible = true;

  std::string MotorButton;
  std::string IntegratedDriveText; // shown instead of the drive list when not empty
  bool DriveEditVisible = false;
  bool SupplyEditVisible = false;
  std::string MaxOutputCurrent;
  std::string NominalSupplyVoltage;
  std::string SupplyVoltageRange;
  std::string LinkVoltage;
  std::string AddSupCapacitanceCaption;
  std::string CableResistance;
  std::string CableMaxLength; // "(Max. %s)"
  std::string TemperatureRange;
  std::string ExtPowerMax; // "(Max. %s)"
  bool ExtPowerVisible = false;
  std::string ExtPowerHint;
  std::array<std::string, 3> CustomSupplyLinkVoltage;

  TSystemInfo SystemInfo;
  std::string MaxForce;
  std::string MaxSpeed;
  std::string MaxElecPower;
  std::string MaxRmsForce;
  std::array<TSettingsLabelRow, kSettingsMotorDataRowCount> MotorData;

  // Option rows under the mass row, in their order on the page.
  TSettingsOptionRow MovingMassRow;
  TSettingsOptionRow FlangeMassRow;
  TSettingsOptionRow SystemFrictionRow; // "Add System Friction"; Text is the value
  TSettingsOptionRow LevitorMassRow;
  TSettingsOptionRow LevitorFrictionRow;
  TSettingsOptionRow KitMassRow;
  TSettingsOptionRow KitFrictionRow;

  std::string LevitorButton;
  bool LevitorCheckEnabled = false;
  bool LevitorDeleteEnabled = false;
  std::array<std::string, 2> CustomForceCheck; // "Custom Force #1:" ...
  std::array<std::string, 2> CustomForceButton;
  std::array<bool, 2> CustomForceEnabled{};

  // Pictures: the direction picture rotated by -angle, the spring pictures by
  // type and the sign of the reference force, and the cooling hint.
  const TImageReferenceEntry* DirectionImage = nullptr;
  double DirectionAngle = 0.0; // rad
  std::array<TSpringType, 2> SpringPictureType{};
  std::array<int, 2> SpringPictureForceSign{};
  std::string CoolingHintCaption;
  std::string CoolingHintText;
  const TImageReferenceEntry* CoolingHintImage = nullptr;

  std::array<TSettingsFieldState, kSettingsFieldCount> Fields;
  std::vector<TSettingsProblemEntry> Problems;
  int ErrorCount = 0;
  bool OkEnabled = true;
};

// The global settings dialog without its widgets: working copies of
// everything the dialog edits, the rules that tie the controls together and
// everything it shows, recomputed by Update after each change. The widget
// mirrors it: it passes every user edit to a setter and then shows the view.
//
// The dialog works on copies, with one exception the catalogue forces: the
// custom drive and custom supplies are catalogue records that the lists,
// checks and figures read, so the user's values are written into them while
// typing. Cancel (and TakeResult) put back what Load found; an accepted
// dialog carries the new values in its result, so that the caller applies
// them with the design inside one undoable edit.
class TGlobalSettingsModel {
public:
  // Both must outlive the model.
  TGlobalSettingsModel(TComponentCatalog& ACatalog, const TConvertDataFactory& AUnits);
  ~TGlobalSettingsModel();
  TGlobalSettingsModel(const TGlobalSettingsModel&) = delete;
  TGlobalSettingsModel& operator=(const TGlobalSettingsModel&) = delete;

  // Fills everything from the design (which must stay alive and unchanged
  // while the dialog is open); AStrokeMin/AStrokeMax are the cycle's stroke
  // range, which the Levitor positioning needs. Ends with Update.
  void Load(const TGlobData& ADesign, double AStrokeMin, double AStrokeMax);
  // A component file was loaded: the lists are rebuilt at the next Load.
  void InvalidateComponentData() { FComponentDataUpdated = false; }

  // --- Numeric fields. SetFieldText is the user typing.
  std::string GetFieldText(TSettingsField AField) const;
  void SetFieldText(TSettingsField AField, const std::string& AText);
  // The angle buttons: 0, +90 or -90 degrees as angle text.
  void SetAngle(double ARadians);

  // --- Lists, check boxes, texts and the motor count.
  const TSettingsChoiceList& GetList(TSettingsList AList) const { return FLists[AList]; }
  void Select(TSettingsList AList, int AIndex);
  bool GetCheck(TSettingsCheck ACheck) const;
  void SetCheck(TSettingsCheck ACheck, bool AValue);
  const std::string& GetText(TSettingsText AText) const { return FTexts[AText]; }
  void SetText(TSettingsText AText, const std::string& AValue);
  int GetNoOfMotors() const { return FNoOfMotors; }
  void SetNoOfMotors(int AValue);

  // --- The motor.
  const TMotorData* GetMotor() const { return FMotor; }
  TGlobalMode GetMode() const { return FMode; }
  // A motor change; the switches take the motor's default mounting, its
  // default cooling and (for a motor with a built-in drive) that drive.
  void ChangeMotor(const TMotorData* AMotor, bool AMounting, bool ACooling, bool ADrive);
  // What the motor selection dialog is preset with and compares with.
  TMotorDesignValues GetMotorDesignValues() const;
  // The motor selection dialog's OK: the motor (drive switch only), then its
  // cooling type, mounting, moving part, friction type and drive.
  void ApplyMotorSelection(const TMotorData* AMotor, const TMotorDesignValues& AValues);

  // --- Levitor and custom forces. The sub-dialogs edit further copies and
  // hand them back through these.
  const TLvtConfig& GetLevitor() const { return FLvtConfig; }
  void SetLevitor(const TLvtConfig& AConfig);
  void ClearLevitor();
  const TMotorConfig& GetWorkingMotorConfig() const { return FMotorConfig; }
  double GetStrokeMin() const { return FStrokeMin; }
  double GetStrokeMax() const { return FStrokeMax; }
  double GetAngle() const { return FieldValue(sfAngle); }
  TMovingPart GetMovingPart() const { return FMovingPart; }
  TCustomForceData& GetCustomForce(int AIndex);
  // After a custom force dialog changed GetCustomForce(AIndex).
  void CustomForceChanged() { Update(); }
  void ClearCustomForce(int AIndex);
  // "Custom Force #1 Configuration", "Custom Torque #2 Configuration", ...
  std::string GetCustomForceDialogCaption(int AIndex) const;

  // --- What to show.
  const TGlobalSettingsView& GetView() const { return FView; }
  // Recomputes everything shown (the dialog's UpdateDialog).
  void Update();

  // --- Closing. Both put the catalogue's custom records back as Load found
  // them and take the copies' marks out of the segments.
  // Null while an error is listed; otherwise what to apply.
  std::unique_ptr<TGlobalSettingsResult> TakeResult();
  void Cancel();

  TValidateManager& GetValidateManager() { return FValidate; }

private:
  double FieldValue(TSettingsField AField) const;
  void SetFieldByProgram(TSettingsField AField, double AValue);
  void SetupMode();
  void FillComponentLists();
  void FillDriveList();
  void FillSupplyList(const TSupplyData* ASelect);
  void FillCoolingList();
  void FillKitList();
  void FillDefaultSupplyList();
  void SelectCable(int AIndex);
  void ChangeDrive(TElecData* ADrive, bool ASelectDefaultSupply);
  void WriteCustomDrive();
  void WriteCustomSupply(TSettingsField AField);
  void UpdateWorkingConfig();
  void UpdateValidators();
  void UpdateElements();
  void BuildView();
  void BuildMotorData();
  void BuildOptionRows();
  void BuildProblems();
  void RestoreCatalogue();
  std::string Text(int AUnitId, double AValue) const;

  TComponentCatalog& FCatalog;
  const TConvertDataFactory& FUnits;
  const TGlobData* FDesign = nullptr;

  TGlobalMode FMode = gmodLinear;
  bool FComponentDataUpdated = false;

  std::array<TSettingsTextField, kSettingsFieldCount> FFields;
  std::array<double, kSettingsFieldCount> FOriginal{};
  TValidateManager FValidate;

  std::array<TSettingsChoiceList, kSettingsListCount> FLists;
  std::array<std::string, kSettingsTextCount> FTexts;
  std::vector<TElecData*> FDriveItems;
  std::vector<TSupplyData*> FSupplyItems;
  std::vector<const TCableData*> FCableItems;
  std::vector<const TCoolingData*> FCoolingItems;
  std::vector<TSupplyData*> FDefaultSupplyItems;
  const TLvtKitGroup* FKitGroup = nullptr;

  const TMotorData* FMotor = nullptr;
  TElecData* FDrive = nullptr;
  TSupplyData* FSupply = nullptr;
  const TCableData* FCable = nullptr;
  const TCoolingData* FCooling = nullptr;
  std::int32_t FCoolingType = 0;
  int FNoOfMotors = 1;
  TSliderMounting FSliderMounting = smRegular;
  TMovingPart FMovingPart = mpSlider;
  TFrictionType FFrictionType = ftWiper0;
  TBrakingMethod FBraking = bmNone;
  TSpringType FSpring1Type = TSpringType::sptNone;
  TSpringType FSpring2Type = TSpringType::sptNone;
  bool FSupTolerance = false;
  bool FAddSupCapacitance = false;
  bool FAddMovingMass = true;
  bool FAddFlangeMass = false;
  bool FAddFriction = true;

  TMotorConfig FMotorConfig;
  TLvtConfig FLvtConfig;
  TLvtKitConfig FLvtKitConfig;
  std::unique_ptr<TCustomForceData> FCustomForce1;
  std::unique_ptr<TCustomForceData> FCustomForce2;
  std::vector<std::int32_t> FSegmentFlags; // per segment, as Load found them
  double FStrokeMin = 0.0;
  double FStrokeMax = 0.0;

  TCustomComponentValues FCustomAtLoad;
  bool FLoaded = false;
  TGlobalSettingsView FView;
};

} // namespace strovia
