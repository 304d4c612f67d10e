/*
 * Copies the design object's settings into a "GlobalSettings" sub-dictionary of a file's root
 * dictionary and reads them back. Writing stores each setting under its own key, adds keys for
 * older readers, and adds the catalogue's custom supplies and custom drive. Reading goes in a
 * fixed order: mode, load, springs and Levitor, then drive, supply and cable, then motor count and
 * motor, then whatever is checked against the motor (cooling, Levitor kit, layout), then custom
 * forces, and ends with CheckSliderMounting. Absent keys get defaults, and legacy keys of older
 * file versions are translated. The custom supplies and the custom drive are catalogue records, so
 * reading a file changes the catalogue as well as the design.
 */
#include "data/globdatadict.h"

#include "data/cabledata.h"
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/coolinginterface.h"
#include "data/customforcedata.h"
#include "data/elecdata.h"
#include "data/globdata.h"
#include "data/lvtconfig.h"
#include "data/moduledata.h"
#include "data/motorconfig.h"
#include "data/motordata.h"
#include "data/readhelpers.h"
#include "data/springtype.h"
#include "data/supplydata.h"
#include "script/error.h"
#include "script/sldictionary.h"

#include <array>

namespace strovia {
namespace {

// Keys of the custom supplies, indexed by TSupplyType.
struct TCustomSupplyKeys {
  const char* Voltage;
  const char* Filtering;
  // Voltage given to the custom supply when the file version is 7 or lower, because such files
  // lack the Voltage and Filtering keys.
  double LegacyVoltage; // files of version 7 and older
};
// WriteCustomComponents and ReadCustomSupplies both use the same Type to index this table and
// GetCustomSupply, so the entries must stay in supply-type order.
constexpr std::array<TCustomSupplyKeys, kSupplyTypeCount> kCustomSupplyKeys{{
    {"CustomDcSupVolt", "CustomDcSupFilteringEnabled", 72.0},
    {"CustomAc1PhSupVolt", "CustomAc1PhSupFilteringEnabled", 230.0},
    {"CustomAc3PhSupVolt", "CustomAc3PhSupFilteringEnabled", 400.0},
}};

// Paired by index with the TGlobalDataId values in both the write and read loops, so reordering
// either one would store each value under another value's key.
constexpr std::array<const char*, kGlobalDataIdCount> kValueKeys{
    "PartSpring1Constant", "PartSpring1StartPos",   "PartSpring1StartForce", "PartSpring2Constant",
    "PartSpring2StartPos", "PartSpring2StartForce", "ExternalCapacity"};

// Returns ADefault when the key is absent, so files that predate a key still read.
double FloatOr(const TSLDictionary& ADict, const std::string& AName, double ADefault) {
  return ADict.NameExists(AName) ? ADict.GetFloatWithName(AName) : ADefault;
}

bool BoolOr(const TSLDictionary& ADict, const std::string& AName, bool ADefault) {
  return ADict.NameExists(AName) ? ADict.GetBoolWithName(AName) : ADefault;
}

// An absent key means no spring; a present one goes through SpringTypeFromIdentifier.
TSpringType SpringTypeOr(const TSLDictionary& ADict, const std::string& AName) {
  return ADict.NameExists(AName) ? SpringTypeFromIdentifier(ADict.GetStrWithName(AName))
                                 : TSpringType::sptNone;
}

// Null when there is no motor or the motor has no cooling interface.
const TCoolingData* DefaultCooling(const TMotorData* AMotor) {
  if (AMotor == nullptr || AMotor->GetCoolingInterface() == nullptr)
    return nullptr;
  return AMotor->GetCoolingInterface()->GetDefaultCooling();
}

// Yields 0 when the variant or its type is null; ReadCoolingType treats 0 as "no usable type".
int32_t CoolingTypeOf(const TCoolingData* ACooling) {
  return ACooling != nullptr && ACooling->GetCoolingType() != nullptr
             ? ACooling->GetCoolingType()->GetRefId()
             : 0;
}

// The result of GetRefEntry is used directly. The identifier written here is mapped back by
// GetRefEntryWithIdent in ReadCoolingType.
std::string CoolingTypeIdent(const TGlobData& AGlobData) {
  const auto& Types = AGlobData.GetCatalog().GetFiles().GetCoolingManager().GetCoolingTypes();
  return Types.GetRefEntry(AGlobData.GetCoolingType())->GetIdent();
}

// The cooling type of "CoolingType" (or of the legacy "CoolingMethod") when
// the motor has a variant of it; otherwise the motor's default variant's.
int32_t ReadCoolingType(const TGlobData& AGlobData, const TSLDictionary& ASettings) {
  const TMotorData* Motor = AGlobData.GetMotorData();
  const TCoolingInterface* Interface = Motor != nullptr ? Motor->GetCoolingInterface() : nullptr;
  const int32_t Default = CoolingTypeOf(DefaultCooling(Motor));
  // A motor without a cooling interface gets the default, which here is 0 because DefaultCooling
  // returns null.
  if (Interface == nullptr)
    return Default;
  if (ASettings.NameExists("CoolingType")) {
    const auto& Types = AGlobData.GetCatalog().GetFiles().GetCoolingManager().GetCoolingTypes();
    const int32_t Type =
        Types.GetRefEntryWithIdent(ASettings.GetStrWithName("CoolingType"))->GetRefId();
    // A named type is kept only if the current motor has a variant of it. For example, a file
    // naming a type the chosen motor lacks falls back to the motor's default variant's type.
    return Type != 0 && Interface->GetCoolingWithType(Type) != nullptr ? Type : Default;
  }
  // The legacy key is consulted only when "CoolingType" is absent, and it is resolved through the
  // motor's own legacy lookup.
  if (ASettings.NameExists("CoolingMethod")) {
    const TCoolingData* Legacy =
        Interface->GetLegacyCooling(ASettings.GetStrWithName("CoolingMethod"));
    return Legacy != nullptr ? CoolingTypeOf(Legacy) : Default;
  }
  return Default;
}

// Every custom supply's keys are written even when the catalogue lacks that supply (as 0 and
// false), because ReadCustomSupplies reads them unconditionally for file versions above 7. The
// drive keys are written only when a custom drive exists.
void WriteCustomComponents(const TGlobData& AGlobData, TSLDictionary& S) {
  const TComponentCatalog& Catalog = AGlobData.GetCatalog();
  for (int Type = 0; Type < kSupplyTypeCount; ++Type) {
    const TSupplyData* Supply = Catalog.GetSupData().GetCustomSupply(Type);
    S.SetFloatWithName(kCustomSupplyKeys[Type].Voltage,
                       Supply != nullptr ? Supply->GetSupVolt() : 0.0);
    S.SetBoolWithName(kCustomSupplyKeys[Type].Filtering,
                      Supply != nullptr && Supply->GetFilteringEnabled());
  }
  const TElecData* Drive = Catalog.GetEloData().GetCustomDrive();
  if (Drive == nullptr)
    return;
  S.SetStrWithName("EloCustomName", Drive->GetEloCaption());
  S.SetFloatWithName("EloCustomCurrent", Drive->GetEloPhCurMax());
  S.SetFloatWithName("EloCustomGain", Drive->GetEloGainMax());
  S.SetFloatWithName("EloCustomCapacitance", Drive->GetEloZkCapPerAxis());
  S.SetFloatWithName("EloCustomDcLinkVoltMin", Drive->GetEloDcLinkVoltMin());
  S.SetFloatWithName("EloCustomDcLinkVoltMax", Drive->GetEloDcLinkVoltMax());
  S.SetBoolWithName("EloCustomFilteringEnabled", Drive->GetFilteringEnabled());
  S.SetBoolWithName("EloCustomThermModelCalc", Drive->GetEloThermModelCalc());
  // The default supply is stored by name. ReadCustomDrive looks it up by name and keeps the
  // drive's current default when the name is "" or unknown.
  const TSupplyData* Default = Catalog.GetSupData().GetSupplyWithRefId(Drive->GetEloSupTypeDef());
  S.SetStrWithName("EloCustomDefaultSupply", Default != nullptr ? Default->GetName() : "");
}

void ReadCustomSupplies(TGlobData& AGlobData, const TSLDictionary& S, int AFileVersion) {
  const TComponentCatalog& Catalog = AGlobData.GetCatalog();
  const TConvertDataFactory& Units = AGlobData.GetUnits();
  // Passed to SetSupVolt so the supply can format voltages in the unit system's default unit.
  const TVoltageTextFunc VoltageText = [&Units](double AVolt) {
    return Units.ToDefaultStr(uidVoltage, AVolt);
  };
  for (int Type = 0; Type < kSupplyTypeCount; ++Type) {
    const TCustomSupplyKeys& Keys = kCustomSupplyKeys[Type];
    double Volt = Keys.LegacyVoltage;
    bool Filtering = false;
    // Version 8 and later files must hold both keys. Older files get the table's legacy voltage
    // with filtering off.
    if (AFileVersion > 7) {
      Volt = S.GetFloatWithName(Keys.Voltage);
      Filtering = S.GetBoolWithName(Keys.Filtering);
    }
    TSupplyData* Supply = Catalog.GetSupData().GetCustomSupply(Type);
    if (Supply == nullptr)
      continue;
    Supply->SetSupVolt(Volt, VoltageText);
    Supply->SetFilteringEnabled(Filtering);
  }
  // Version 7 and older files held one "SupVolt" for the chosen supply, and it applies only if
  // that supply is a custom one. It must follow the loop, which would otherwise overwrite it with
  // the legacy voltage.
  TSupplyData* Chosen = AGlobData.GetActSupData();
  if (AFileVersion <= 7 && S.NameExists("SupVolt") && Chosen != nullptr &&
      Chosen->GetIsCustomSupply())
    Chosen->SetSupVolt(S.GetFloatWithName("SupVolt"), VoltageText);
}

// Each numeric parameter falls back to the drive manager's default when its key is absent, so a
// file without custom drive keys resets them rather than keeping earlier values. The caption alone
// is kept when absent.
void ReadCustomDrive(const TGlobData& AGlobData, const TSLDictionary& S) {
  const TComponentCatalog& Catalog = AGlobData.GetCatalog();
  const TEloDataManager& Drives = Catalog.GetEloData();
  TElecData* Drive = Drives.GetCustomDrive();
  if (Drive == nullptr)
    return;
  if (S.NameExists("EloCustomName"))
    Drive->SetEloCaption(S.GetStrWithName("EloCustomName"));
  Drive->SetFilteringEnabled(BoolOr(S, "EloCustomFilteringEnabled", false));
  Drive->SetEloPhCurMax(FloatOr(S, "EloCustomCurrent", Drives.GetCustomDriveDefaultCurrent()));
  Drive->SetEloGainMax(FloatOr(S, "EloCustomGain", Drives.GetCustomDriveDefaultGain()));
  Drive->SetEloZkCapPerAxis(
      FloatOr(S, "EloCustomCapacitance", Drives.GetCustomDriveDefaultCapacitance()));
  Drive->SetEloDcLinkVoltMin(
      FloatOr(S, "EloCustomDcLinkVoltMin", Drives.GetCustomDriveDefaultDcLinkVoltMin()));
  Drive->SetEloDcLinkVoltMax(
      FloatOr(S, "EloCustomDcLinkVoltMax", Drives.GetCustomDriveDefaultDcLinkVoltMax()));
  if (S.NameExists("EloCustomDefaultSupply")) {
    const TSupplyData* Supply =
        Catalog.GetSupData().GetSupply(S.GetStrWithName("EloCustomDefaultSupply"));
    if (Supply != nullptr)
      Drive->SetEloSupTypeDef(Supply->GetRefId());
  }
  // "EloCustomThermModelCalc" takes precedence, then the legacy "ModelBasedTemp", and true when
  // neither is present.
  Drive->SetEloThermModelCalc(S.NameExists("EloCustomThermModelCalc")
                                  ? S.GetBoolWithName("EloCustomThermModelCalc")
                                  : BoolOr(S, "ModelBasedTemp", true));
}

// "MotorMassType" of old files decides the moving part and the moving mass
// together; newer files store them apart.
void ReadMovingPart(TMotorConfig& AConfig, const TSLDictionary& S) {
  // Defaults to mpSlider when "MovingPart" is absent.
  const auto MovingPartOr = [&S] {
    return S.NameExists("MovingPart") ? MovingPartFromIdent(S.GetStrWithName("MovingPart"))
                                      : mpSlider;
  };
  // Newer files store the moving part and AddMovingMass apart, with the mass added by default.
  if (!S.NameExists("MotorMassType")) {
    AConfig.MovingPart = MovingPartOr();
    AConfig.AddMovingMass = BoolOr(S, "AddMovingMass", true);
    return;
  }
  // Legacy codes: 0 means no added mass and the moving part from "MovingPart"; 1 means slider with
  // mass; 2 means stator with mass. Any other value leaves both fields as they were.
  switch (S.GetIntWithName("MotorMassType")) {
  case 0:
    AConfig.MovingPart = MovingPartOr();
    AConfig.AddMovingMass = false;
    break;
  case 1:
    AConfig.MovingPart = mpSlider;
    AConfig.AddMovingMass = true;
    break;
  case 2:
    AConfig.MovingPart = mpStator;
    AConfig.AddMovingMass = true;
    break;
  default:
    break;
  }
}

void ReadMotor(TGlobData& AGlobData, const TSLDictionary& S) {
  // The legacy motor index "ComboMotorType" names models this catalogue does
  // not have, so it counts as absent: the motor is kept, unless it belongs
  // to the other mode.
  if (S.NameExists("MotorType")) {
    AGlobData.SetMotor(S.GetStrWithName("MotorType"));
    return;
  }
  // This relies on the mode already being set. For example, a rotary file without "MotorType" read
  // while a linear motor is held gets the catalogue's default motor.
  const TMotorData* Kept = AGlobData.GetMotorData();
  if (Kept == nullptr || Kept->IsLinear() != (AGlobData.GetMode() == gmodLinear))
    AGlobData.SetMotor("");
}

} // namespace

// A fresh dictionary is filled and attached under "GlobalSettings" only at the end.
void WriteGlobDataToDict(const TGlobData& AGlobData, TSLDictionary& ARoot) {
  const TMotorConfig& Config = AGlobData.GetMotorConfig();
  const TMotorData* Motor = AGlobData.GetMotorData();
  auto Settings = MakeRef<TSLDictionary>();
  TSLDictionary& S = *Settings;
  S.SetStrWithName("Mode", AGlobData.GetMode() == gmodRotary ? "Rotary" : "Linear");
  S.SetFloatWithName("SliderStartPos", AGlobData.GetCurveStartPos());
  S.SetFloatWithName("LoadMass", AGlobData.GetLoadMass());
  S.SetStrWithName("MovingPart", GetMovingPartIdent(Config.MovingPart));
  S.SetFloatWithName("LoadDryFriction", AGlobData.GetLoadDryFriction());
  S.SetFloatWithName("LoadViscousFriction", AGlobData.GetLoadViscousFriction());
  S.SetFloatWithName("LoadExtForce", AGlobData.GetLoadExtForce());
  // Older readers know only the constant force, which had the opposite sign
  // (written as 0.0 rather than -0.0 for no force).
  S.SetFloatWithName("LoadConstForce", 0.0 - AGlobData.GetLoadExtForce());
  S.SetFloatWithName("LoadAngle", AGlobData.GetLoadAngle());
  S.SetStrWithName("Spring1Type", SpringTypeIdentifier(AGlobData.GetSpring1Type()));
  S.SetStrWithName("Spring2Type", SpringTypeIdentifier(AGlobData.GetSpring2Type()));
  AGlobData.GetLvtConfig().WriteToDict(S);
  S.SetFloatWithName("ExtPower", AGlobData.GetExtPower());
  S.SetStrWithName("ElectronicType", AGlobData.GetEloName());
  S.SetFloatWithName("ElUnitVoltage", AGlobData.GetLinkVoltageMin());
  S.SetStrWithName("SupplyType", AGlobData.GetActSupData() != nullptr
                                     ? AGlobData.GetActSupData()->GetName()
                                     : "");
  // Stored as an integer; the reader accepts only 1 as true.
  S.SetIntWithName("SupTolerance", AGlobData.GetSupTolerance() ? 1 : 0);
  S.SetBoolWithName("BrakingResistorInstalled", AGlobData.GetBrakingResistorInstalled());
  S.SetBoolWithName("WindingBrakingEnabled", AGlobData.GetWindingBrakingEnabled());
  S.SetStrWithName("CableType", AGlobData.GetCableName());
  S.SetFloatWithName("CableLength", AGlobData.GetCableLength());
  S.SetStrWithName("MotorType", AGlobData.GetMotName());
  S.SetBoolWithName("AddMovingMass", Config.AddMovingMass);
  S.SetBoolWithName("AddFlangeMass", Config.AddFlangeMass);
  S.SetBoolWithName("AddSysDryFriction", Config.AddFriction);
  S.SetStrWithName("FrictionType", GetFrictionTypeIdent(Config.FrictionType));
  // Rotary motors write no reference position, and the reader then falls back to 0.
  if (Motor != nullptr && Motor->IsLinear())
    S.SetFloatWithName("MotRefPos", Config.RefPos);
  S.SetFloatWithName("AmbTemp", AGlobData.GetAmbTemp());
  // Only these two mountings have identifiers the reader recognises.
  if (Config.SliderMounting != smRegular && Config.SliderMounting != smReversed)
    RaiseError("unknown slider mounting type");
  S.SetStrWithName("SliderMounting", GetSliderMountingIdent(Config.SliderMounting));
  S.SetIntWithName("NoOfDrives", Config.NoOfMotors);
  // Stored as the catalogue's identifier rather than the numeric id.
  S.SetStrWithName("CoolingType", CoolingTypeIdent(AGlobData));
  S.SetStrWithName("InfoTitle", AGlobData.GetInfoTitle());
  S.SetStrWithName("InfoAuthor", AGlobData.GetInfoAuthor());
  S.SetStrWithName("InfoCompany", AGlobData.GetInfoCompany());
  S.SetStrWithName("InfoComments", AGlobData.GetInfoComments());
  S.SetIntWithName("AutoCentering", AGlobData.GetAutoCentering() ? 1 : 0);
  for (int Id = 0; Id < kGlobalDataIdCount; ++Id)
    S.SetFloatWithName(kValueKeys[Id], AGlobData.GetValue(Id));
  S.SetBoolWithName("AddSupCapacitance", AGlobData.GetAddSupCapacitance());
  WriteCustomComponents(AGlobData, S);
  // Always written; the reader takes it back only for a module motor with a Levitor kit group and
  // clears it otherwise.
  Config.GetLvtKitConfig().WriteToDict(S);
  // The reader keeps this index only if the motor has a layout at it, and uses 0 otherwise.
  S.SetIntWithName("LayoutTypeIndex", Config.LayoutIndex);
  AGlobData.GetCustomForce1().WriteToDict(S);
  AGlobData.GetCustomForce2().WriteToDict(S);
  ARoot.SetObjWithName("GlobalSettings", Settings.Get());
}

void ReadGlobDataFromDict(TGlobData& AGlobData, const TSLDictionary& ARoot, int AFileVersion,
                          const TGlobDataReadNotices& ANotices) {
  // A root without the settings dictionary is rejected outright.
  if (!ARoot.NameExists("GlobalSettings"))
    RaiseError("File contains no valid data.");
  const auto& S = *CheckedCast<TSLDictionary>(ARoot.GetObjWithName("GlobalSettings"));
  const TComponentCatalog& Catalog = AGlobData.GetCatalog();
  TMotorConfig& Config = AGlobData.GetMotorConfig();

  // An absent "Mode" means linear; any text other than the two known modes is an error.
  if (S.NameExists("Mode")) {
    const std::string Mode = S.GetStrWithName("Mode");
    if (Mode == "Linear")
      AGlobData.SetMode(gmodLinear);
    else if (Mode == "Rotary")
      AGlobData.SetMode(gmodRotary);
    else
      RaiseError("Unknown Mode '" + Mode + "'");
  } else {
    AGlobData.SetMode(gmodLinear);
  }
  // Used below so that rotary designs always get one motor, whatever "NoOfDrives" says.
  const bool Linear = AGlobData.GetMode() == gmodLinear;

  // When absent, the current start position is kept.
  if (S.NameExists("SliderStartPos"))
    AGlobData.SetCurveStartPos(S.GetFloatWithName("SliderStartPos"));
  AGlobData.SetLoadMass(S.GetFloatWithName("LoadMass"));
  AGlobData.SetLoadDryFriction(S.GetFloatWithName("LoadDryFriction"));
  AGlobData.SetLoadViscousFriction(S.GetFloatWithName("LoadViscousFriction"));
  AGlobData.SetLoadAngle(S.GetFloatWithName("LoadAngle"));
  // The legacy constant force had the opposite sign, so "LoadConstForce" 5 gives an external force
  // of -5.
  AGlobData.SetLoadExtForce(S.NameExists("LoadExtForce") ? S.GetFloatWithName("LoadExtForce")
                                                         : -S.GetFloatWithName("LoadConstForce"));
  AGlobData.SetSpring1Type(SpringTypeOr(S, "Spring1Type"));
  AGlobData.SetSpring2Type(SpringTypeOr(S, "Spring2Type"));
  // Levitor problems are reported through ANotices.Warning instead of stopping the read.
  AGlobData.GetLvtConfig().ReadFromDict(S, Catalog.GetFiles().GetLvtData(), ANotices.Warning);

  // The drive comes before the supply (whose default it gives) and the cable
  // (which a drive built into the motor resets). The legacy drive index
  // "ComboBoxElUnitType" names models this catalogue does not have, so it
  // counts as absent and the drive is kept.
  if (S.NameExists("ElectronicType"))
    AGlobData.SetElectronic(S.GetStrWithName("ElectronicType"));
  if (S.NameExists("SupplyType")) {
    AGlobData.SetSupplyType(S.GetStrWithName("SupplyType"));
    // The tolerance flag is read only together with the supply; without "SupplyType" the default
    // supply is chosen and the flag keeps its value.
    AGlobData.SetSupTolerance(S.GetIntWithName("SupTolerance") == 1);
  } else {
    AGlobData.SetSupplyType("");
  }
  AGlobData.SetBrakingResistorInstalled(BoolOr(S, "BrakingResistorInstalled", false));
  AGlobData.SetWindingBrakingEnabled(BoolOr(S, "WindingBrakingEnabled", false));
  if (S.NameExists("CableType")) {
    AGlobData.SetCable(S.GetStrWithName("CableType"));
    AGlobData.SetCableLength(S.GetFloatWithName("CableLength"));
  } else {
    // With no cable in the file, the default cable is chosen and the length is set to 0.
    AGlobData.SetCable("");
    AGlobData.SetCableLength(0);
  }

  // The motor count before the motor; the motor before everything checked
  // against it (cooling, Levitor kit, layout).
  AGlobData.SetNoOfMotors(Linear && S.NameExists("NoOfDrives")
                              ? static_cast<int>(ReadIntInRange(S, "NoOfDrives", 1, kMaxMotorCount,
                                                                "the design settings"))
                              : 1);
  // Must follow SetMode, because ReadMotor compares the held motor's kind with the mode.
  ReadMotor(AGlobData, S);
  ReadMovingPart(Config, S);
  Config.AddFlangeMass = BoolOr(S, "AddFlangeMass", false);
  Config.RefPos = FloatOr(S, "MotRefPos", 0);
  Config.AddFriction = BoolOr(S, "AddSysDryFriction", false);
  // An absent key keeps the current friction type. An unknown identifier becomes ftWiper0 and is
  // reported through ANotices.Error, if one is set, instead of aborting the read.
  if (S.NameExists("FrictionType")) {
    try {
      Config.FrictionType = FrictionTypeFromIdent(S.GetStrWithName("FrictionType"));
    } catch (const EStroviaError& E) {
      Config.FrictionType = ftWiper0;
      if (ANotices.Error)
        ANotices.Error(E.what());
    }
  }
  // An unrecognised identifier leaves the mounting as it was; CheckSliderMounting at the end
  // replaces one the motor does not support.
  if (!S.NameExists("SliderMounting")) {
    Config.SliderMounting = smRegular;
  } else {
    const std::string Mounting = S.GetStrWithName("SliderMounting");
    if (Mounting == GetSliderMountingIdent(smRegular))
      Config.SliderMounting = smRegular;
    else if (Mounting == GetSliderMountingIdent(smReversed))
      Config.SliderMounting = smReversed;
  }
  AGlobData.SetAmbTemp(FloatOr(S, "AmbTemp", 25.0));
  // Needs the motor already chosen, since the type is validated against its cooling variants.
  AGlobData.SetCoolingType(ReadCoolingType(AGlobData, S));
  AGlobData.SetExtPower(FloatOr(S, "ExtPower", 0));
  // The four info texts are read unconditionally.
  AGlobData.SetInfoTitle(S.GetStrWithName("InfoTitle"));
  AGlobData.SetInfoAuthor(S.GetStrWithName("InfoAuthor"));
  AGlobData.SetInfoCompany(S.GetStrWithName("InfoCompany"));
  AGlobData.SetInfoComments(S.GetStrWithName("InfoComments"));
  AGlobData.SetAutoCentering(S.NameExists("AutoCentering") &&
                             S.GetIntWithName("AutoCentering") == 1);
  // Values absent from the file become 0. The legacy spring below may then overwrite the first
  // spring's values.
  for (int Id = 0; Id < kGlobalDataIdCount; ++Id)
    AGlobData.SetValue(Id, FloatOr(S, kValueKeys[Id], 0));
  // Older files lacked this flag, so it is derived: true when there is no "ExternalCapacity" or it
  // is 0. For example, a stored capacity of 0.002 gives false.
  if (S.NameExists("AddSupCapacitance"))
    AGlobData.SetAddSupCapacitance(S.GetBoolWithName("AddSupCapacitance"));
  else
    AGlobData.SetAddSupCapacitance(!S.NameExists("ExternalCapacity") ||
                                   S.GetFloatWithName("ExternalCapacity") == 0);
  // Runs after the supply is chosen, so the legacy "SupVolt" reaches the chosen custom supply.
  ReadCustomSupplies(AGlobData, S, AFileVersion);
  ReadCustomDrive(AGlobData, S);

  // Files before version 5 had one spring acting over the whole stroke.
  if (AFileVersion < 5 && S.NameExists("SpringConstant") &&
      S.GetFloatWithName("SpringConstant") > 0) {
    AGlobData.SetValue(gdidPartSpring1Constant, S.GetFloatWithName("SpringConstant"));
    AGlobData.SetValue(gdidPartSpring1StartPos, FloatOr(S, "SpringStartPosition", 0));
    AGlobData.SetSpring1Type(TSpringType::sptNormal);
  }

  const TMotorData* Motor = AGlobData.GetMotorData();
  // Only module motors can carry a Levitor kit group.
  const TLvtKitGroup* KitGroup =
      Motor != nullptr && Motor->IsModule() ? Motor->GetModuleData()->GetLvtKitGroup() : nullptr;
  if (KitGroup != nullptr)
    Config.GetLvtKitConfig().ReadFromDict(S, *KitGroup, ANotices.Warning);
  else
    Config.GetLvtKitConfig().Clear();

  const int Layout = ReadInt32Or(S, "LayoutTypeIndex", 0);
  // An index the motor has no layout for, or any index without a motor, falls back to 0.
  Config.LayoutIndex = Motor != nullptr && Motor->GetLayout(Layout) != nullptr ? Layout : 0;

  AGlobData.GetCustomForce1().ReadFromDict(S);
  AGlobData.GetCustomForce2().ReadFromDict(S);
  // Last, because it checks the mounting against the motor just read and then runs Update, so the
  // cached formula values match the read design.
  AGlobData.CheckSliderMounting();
}

} // namespace strovia
