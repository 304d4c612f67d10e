/*
 * Builds the configuration finder: a filter engine over the enumerated motor-drive-supply
 * configurations, with its filters, result columns and best-motor ranking. The constructor creates
 * the filters, adds the columns, enumerates the configurations and resets every filter. Setup
 * enumerates the table again and precomputes, per configuration, the facts that two default
 * filters test. Reconfig and Update pass changes on to the engine and the ranking. Hide and Show
 * nest around this work so that the hide and show callbacks fire only at the outermost level. A
 * chosen result row is kept as motor, drive and supply pointers plus the cooling RefId for
 * GetDescription.
 */
#include "selection/motorfiltermanager.h"

#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/coolingdata.h"
#include "data/coolinginterface.h"
#include "data/elecdata.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/referenceentry.h"
#include "data/supplydata.h"
#include "selection/doubledataadaptor.h"
#include "selection/minmaxfilter.h"
#include "selection/motorpropertyentries.h"
#include "selection/propertyfilter.h"
#include "selection/systemdata.h"
#include "selection/systemdatamanager.h"
#include "selection/yesnopropertyfilter.h"

#include <functional>
#include <memory>

namespace strovia {
namespace {

// Every engine item must hold a TSystemData.
const TSystemData& SystemOf(const TFilterItem& AItem) {
  return ItemAs<TSystemData>(AItem);
}

// Function objects rather than functions, so that a filter's call reaches
// the test without a further indirection.
constexpr auto HasMotorFlag = [](const TFilterItem& AItem, int AFlag) {
  // The filter hands over the flag as the int argument it was created with, and the flag is cast
  // back here.
  return SystemOf(AItem).GetMotor().HasPropFlag(static_cast<TMotPropFlag>(AFlag));
};

constexpr auto HasBestFlag = [](const TFilterItem& AItem, int AMask) {
  // Any bit of AMask counts; each use here passes a single best-flag bit.
  return (SystemOf(AItem).GetBestFlags() & AMask) != 0;
};

// A missing reference entry gives 0 for both the id and the sort index, so such configurations
// share group 0.
int32_t RefIdOf(const TReferenceEntry* AEntry) {
  return AEntry != nullptr ? AEntry->GetRefId() : 0;
}
int32_t SortIdOf(const TReferenceEntry* AEntry) {
  return AEntry != nullptr ? AEntry->GetSortIndex() : 0;
}

template <class TTable> TIntToStr GroupCaptions(const TTable* ATable) {
  // The table pointer is captured, so the catalogue table must outlive the filter. A null table or
  // an unknown group id gives an empty caption.
  return [ATable](int AGroupId) -> std::string {
    const auto* Entry = ATable != nullptr ? ATable->GetRefEntry(AGroupId) : nullptr;
    return Entry != nullptr ? Entry->GetCaption() : std::string();
  };
}

template <class TEntry> std::unique_ptr<TPropertyEntryClass> EntryClass() {
  // A fresh entry class per call, moved into the filter that receives it.
  return std::make_unique<TPropertyEntryClassOf<TEntry>>();
}

} // namespace

TMotorFilterManager::TMotorFilterManager(const TMotorFilterCatalog& ACatalog,
                                         const TSystemDataManager& AAdaptors,
                                         const TConvertDataFactory& AUnits,
                                         TWarningSink AWarningSink, TPerformance* AStopwatch)
    : FCatalog(ACatalog), FAdaptors(AAdaptors), FUnits(AUnits),
      FTable(ACatalog.Components, std::move(AWarningSink)),
      MotorBestFilterManager(FilterModelManager, AUnits, AStopwatch) {
  // Set before any filter exists or Setup enumerates.
  FilterModelManager.SetOnConfigItem(&TSystemDataTable::ConfigItem);
  // The filters and columns must exist before Setup, whose engine Setup works on them; the
  // best-motor ranking gets its caption filters from CreateFilters.
  CreateFilters();
  AddColumns();
  Setup();
  FilterModelManager.Reset(true);
  FilterModelManager.SetCurrentResultGroup(1);
}

void TMotorFilterManager::CreateFilters() {
  TFilterModelManager& Engine = FilterModelManager;
  const auto Special = [&Engine](const char* ACaption, const char* AIdent, const char* ACategory,
                                 const char* AHint) -> TPropertyFilter& {
    TPropertyFilter& Filter = Engine.CreateFilter<TPropertyFilter>(ACaption, AIdent, nullptr);
    // An empty category string leaves the category unset.
    if (*ACategory != 0)
      Filter.SetCategory(ACategory);
    Filter.SetHint(AHint);
    return Filter;
  };
  const auto YesNo = [&Engine](const char* ACaption, const char* AIdent, TMotPropFlag AFlag,
                               const char* AHint) -> TPropertyFilter& {
    TPropertyFilter& Filter =
        Engine.CreateFilter<TYesNoPropertyFilter>(ACaption, AIdent, HasMotorFlag, AFlag);
    Filter.SetHint(AHint);
    return Filter;
  };
  const auto Range = [this, &Engine](const char* ACaption, const char* AIdent, TSysDatId AColumn,
                                     int AUnitId, double AResolution,
                                     const char* AHint) -> TMinMaxFilter& {
    // The adaptor for a range column must be a TDoubleDataAdaptor; nothing here checks that.
    const auto& Adaptor =
        static_cast<const TDoubleDataAdaptor&>(FAdaptors.GetSystemDataAdaptor(AColumn));
    const TConvertDataFactory& Units = FUnits;
    // The lambdas hold references into FAdaptors and FUnits, which must outlive the filters.
    TMinMaxFilter& Filter = Engine.CreateFilter<TMinMaxFilter>(
        ACaption, AIdent, [&Adaptor](const TFilterItem& AItem) { return Adaptor.ObjToVal(AItem); },
        [&Units, AUnitId](double AValue) { return Units.ToDefaultStr(AUnitId, AValue); },
        [&Units, AUnitId](const std::string& AText) {
          bool Ok = false;
          return Units.SafeToFloat(AUnitId, AText, Ok);
        },
        AResolution);
    Filter.SetHint(AHint);
    return Filter;
  };
  const auto Entries = [&Engine](const char* ACaption, const char* AIdent,
                                 std::unique_ptr<TPropertyEntryClass> AClass,
                                 const char* AHint) -> TPropertyFilter& {
    TPropertyFilter& Filter =
        Engine.CreateFilter<TPropertyFilter>(ACaption, AIdent, std::move(AClass));
    Filter.SetHint(AHint);
    return Filter;
  };

  Special("Default Supply", "DefaultSupply", "Typical System Configurations",
          "Drives with their default supply type only")
      .AddSpecialProperty(
          "Yes",
          [](const TFilterItem& AItem, int) {
            const TSystemData& System = SystemOf(AItem);
            // Passes only when the supply is the one the drive names as its default supply type.
            return System.GetDrive().GetEloSupTypeDef() == System.GetSupply().GetRefId();
          },
          0, true);
  Special(
      "Default Drive Current", "DefaultDriveCurrent", "",
      "Drive with a max. drive current > 90% of the max. motor current (sufficient drive current)")
      .AddSpecialProperty(
          "Yes",
          [this](const TFilterItem& AItem, int) {
            // The limit is 90% of the motor's maximum phase current. For a motor at 10 A, the
            // limit is 9 A, so a drive at 9.5 A passes and one at exactly 9 A does not.
            return SystemOf(AItem).GetDrive().GetEloPhCurMax() > FactsOf(AItem).DriveCurrentLimit;
          },
          0, true);
  Special("Default Moving Part", "DefaultMovingPart", "",
          "Motor/Modules with their recommended moving part(s) only")
      .AddSpecialProperty(
          "Yes",
          [this](const TFilterItem& AItem, int) { return FactsOf(AItem).MovingPartRecommended; }, 0,
          true);

  TPropertyFilter& Stroke = Special("Stroke", "ApplicationStroke", "Application Requirements",
                                    "Motors/Modules best suited for application specific stroke");
  // These properties test the bits that the best-motor ranking sets, so their results change only
  // after Update.
  Stroke.AddSpecialProperty("Standard Stroke", HasBestFlag, TSystemData::bfStandardStroke, false);
  Stroke.AddSpecialProperty("Extended Stroke", HasBestFlag, TSystemData::bfExtendedStroke, false);
  TPropertyFilter& Speed = Special("Speed", "ApplicationSpeed", "",
                                   "Motors/Modules suited for application specific speed");
  Speed.AddSpecialProperty("Motor Speed", HasBestFlag, TSystemData::bfSpeed, false);
  TPropertyFilter& Acceleration =
      Special("Acceleration", "ApplicationAcceleration", "",
              "Motors/Modules suited for application specific acceleration");
  Acceleration.AddSpecialProperty("Motor Acceleration", HasBestFlag, TSystemData::bfAcceleration,
                                  false);
  // The engine owns these filters; the ranking keeps pointers to them to rewrite their captions
  // with each new requirement value.
  MotorBestFilterManager.SetStrokeFilter(&Stroke);
  MotorBestFilterManager.SetSpeedFilter(&Speed);
  MotorBestFilterManager.SetAccelerationFilter(&Acceleration);

  Range("Max. Stroke", "MaxStroke", sysDat_MaxStroke, uidLength, 0.001,
        "Motors/Modules with a max. stroke between the limits")
      .SetCategory("Motion Requirements");
  Range("Max. Force", "MaxForce", sysDat_MaxForce, uidForce, 0.1,
        "Motor-Drive-Supply with a max. force between the limits");

  YesNo("Guided Type", "GuidedType", mpfGuidedMotor, "Motors combined with a guide (Modules)")
      .SetCategory("Installation Requirements");
  YesNo("Integrated Levitor", "IntLevitor", mpfIntegratedLevitor,
        "Modules with integrated Levitor");
  YesNo("Short Motor", "ShortMotor", mpfShortMotor, "Motors with a short stator");
  YesNo("High Clearance", "HighClearance", mpfHighClearance,
        "Motors with a 0.5mm gap between slider and stator bearing (usage with guides only)");
  YesNo("Hollow Slider", "HollowSlider", mpfHollowSlider, "Motors with a hollow slider");
  // Heavy Duty and ATEX are built as a single Yes property on the motor flag, not as yes/no
  // filters.
  Special("Heavy Duty", "HeavyDuty", "", "Heavy duty motors/modules")
      .AddSpecialProperty("Yes", HasMotorFlag, mpfHeavyDuty, false);
  YesNo("Stainless Steel (SSC)", "SSC", mpfStainlessSteel,
        "Motors/Modules with a stainless steel case");
  Special("Explosive atmosphere (ATEX)", "ATEX", "", "Motors/Modules with ATEX certification")
      .AddSpecialProperty("Yes", HasMotorFlag, mpfAtexMotor, false);
  Special("Safety 2S", "Safety2S", "", "Safety 2S")
      .AddSpecialProperty(
          "Yes", [](const TFilterItem& AItem, int) { return SystemOf(AItem).GetSafety2S(); }, 0,
          false);

  Entries("Motor/Module Category", "MotModCategory",
          EntryClass<TMotorCategoryReferencePropertyEntry>(), "Categories of the Motors/Modules")
      .SetCategory("System Configuration");
  Entries("Module Family", "ModFamily", EntryClass<TModuleFamilyReferencePropertyEntry>(),
          "Modules according selected main and sub families (guided motors only)")
      .SetGrouped(
          [](const TFilterItem& AItem) {
            return RefIdOf(SystemOf(AItem).GetMotor().GetModuleFamilyGroup());
          },
          [](const TFilterItem& AItem) {
            return SortIdOf(SystemOf(AItem).GetMotor().GetModuleFamilyGroup());
          },
          GroupCaptions(FCatalog.ModuleFamilyGroups));
  Entries("Motor Family", "MotFamily", EntryClass<TMotorFamilyReferencePropertyEntry>(),
          "Motors according selected main and/or sub families")
      .SetGrouped(
          [](const TFilterItem& AItem) {
            return RefIdOf(SystemOf(AItem).GetMotor().GetMotorFamilyGroup());
          },
          [](const TFilterItem& AItem) {
            return SortIdOf(SystemOf(AItem).GetMotor().GetMotorFamilyGroup());
          },
          GroupCaptions(FCatalog.MotorFamilyGroups));
  Entries("Moving Part", "MovingPart", EntryClass<TMovingPartEnumPropertyEntry>(),
          "Use of the Motor/Module in moving stator (moving cable) or moving slider (fixed cable) "
          "mode only");
  Entries("Cooling Type", "CoolingType", EntryClass<TCoolingReferencePropertyEntry>(),
          "Motor/Modules with selected cooling type")
      .SetGrouped(
          [](const TFilterItem& AItem) {
            return RefIdOf(SystemOf(AItem).GetCooling().GetCoolingGroup());
          },
          [](const TFilterItem& AItem) {
            return SortIdOf(SystemOf(AItem).GetCooling().GetCoolingGroup());
          },
          GroupCaptions(FCatalog.CoolingGroups));
  Entries("Drive", "Drive", EntryClass<TDrivePropertyEntry>(), "Drive types");
  Entries("Supply", "Supply", EntryClass<TSupplyPropertyEntry>(), "Supply types");

  YesNo("Extended Stroke", "ExtStroke", mpfExtendedStroke,
        "Motors with extended stroke and reduced force ranges at the stroke ends")
      .SetCategory("Advanced System Definition");
  Range("Max. Continuous Force", "ContForce", sysDat_ContForce, uidForce, 0.1,
        "Motor/Module-Cooling with a max. continuous force between the limits");
  Range("Max. Acceleration", "MinAccel", sysDat_MaxAccl0, uidAcceleration, 0.001,
        "Motor-Drive-Supply with a max. standstill acceleration of the selected moving part "
        "between the limits");
  YesNo("High Performance (HP)", "HP", mpfHighPerformance,
        "Motor/Module types with higher force values (max. and/or cont.) and higher max. motor "
        "temperature");
  Entries("Winding Type", "WindingType", EntryClass<TWindingTypePropertyEntry>(), "Winding types");
  Range("Stator Length", "StatorLength", sysDat_StatorLength, uidLength, 0.001,
        "Motors/Modules with a stator length between the limits");
  Range("Stator Mass", "StatorMass", sysDat_StatorMass, uidMass, 0.001,
        "Motors/Modules with a stator mass between the limits");
  Range("Slider Length", "SliderLength", sysDat_SliderLength, uidLength, 0.001,
        "Motors/Modules with a slider length between the limits");
  Range("Slider Mass", "SliderMass", sysDat_SliderMass, uidMass, 0.001,
        "Motors/Modules with a slider mass between the limits");
  Entries("Product Status", "ProdStat", EntryClass<TProductStatusEnumPropertyEntry>(),
          "List only motors/modules that support one of the selected product status");
  TPropertyFilter& UserGroup =
      Special("User Group", "UserGroup", "",
              "List only motors/modules that support one of the selected user group");
  // One property per user group, with the group's index passed as the int argument that the test
  // checks against the motor's user groups.
  for (int I = 0; I < static_cast<int>(FCatalog.UserGroupCaptions.size()); ++I)
    UserGroup.AddSpecialProperty(
        FCatalog.UserGroupCaptions[static_cast<std::size_t>(I)],
        [](const TFilterItem& AItem, int AGroup) {
          return SystemOf(AItem).GetMotor().GetUserGroups().Contains(AGroup);
        },
        I, false);
}

void TMotorFilterManager::AddColumns() {
  struct TColumn {
    const char* Caption;
    TSysDatId Id;
    TColumnAlignment Alignment;
    int Width;
  };
  // Columns appear in this array's order; the width and alignment go to the engine as given.
  static constexpr TColumn Columns[] = {
      {"Motor/Module", sysDat_Motor, TColumnAlignment::caLeft, 250},
      {"Moving Part", sysDat_MovingPart, TColumnAlignment::caLeft, 80},
      {"Cooling", sysDat_Cooling, TColumnAlignment::caLeft, 60},
      {"Drive", sysDat_Drive, TColumnAlignment::caLeft, 100},
      {"Supply", sysDat_Supply, TColumnAlignment::caLeft, 100},
      {"Stroke", sysDat_ShortStroke, TColumnAlignment::caRight, 80},
      {"Extended Stroke", sysDat_MaxStroke, TColumnAlignment::caRight, 100},
      {"Max Force", sysDat_MaxForce, TColumnAlignment::caRight, 80},
      {"Cont. Force", sysDat_ContForce, TColumnAlignment::caRight, 80},
      {"Max. Accl0", sysDat_MaxAccl0, TColumnAlignment::caRight, 80},
      {"Guided", sysDat_MotPropGuidedMotor, TColumnAlignment::caLeft, 50},
      {"Short Motor", sysDat_MotPropShortMotor, TColumnAlignment::caLeft, 90},
      {"High Clearance", sysDat_MotPropHighClearance, TColumnAlignment::caLeft, 90},
      {"SSC", sysDat_MotPropStainlessSteel, TColumnAlignment::caLeft, 60},
      {"ATEX", sysDat_MotPropAtexMotor, TColumnAlignment::caLeft, 60},
      {"High Performance", sysDat_MotPropHighPerformance, TColumnAlignment::caLeft, 100},
      {"Extended Stroke", sysDat_MotPropExtendedStroke, TColumnAlignment::caLeft, 100},
      {"Slider Length", sysDat_SliderLength, TColumnAlignment::caRight, 80},
      {"Slider Mass", sysDat_SliderMass, TColumnAlignment::caRight, 80},
      {"Stator Length", sysDat_StatorLength, TColumnAlignment::caRight, 80},
      {"Stator Mass", sysDat_StatorMass, TColumnAlignment::caRight, 80},
  };
  for (const TColumn& Column : Columns)
    FilterModelManager.AddColumn(Column.Caption, FAdaptors.GetSystemDataAdaptor(Column.Id),
                                 Column.Width, Column.Alignment);
}

TMotorFilterManager::TMotorFacts TMotorFilterManager::FactsFor(const TSystemData& ASystem) {
  const TMotorData& Motor = ASystem.GetMotor();
  // A missing parameter gives a current limit of 0. The recommended-moving-part flag for a slider
  // configuration comes from one motor flag, and for any other moving part from the other.
  return {0.9 * Motor.GetPar().GetDouble(parPriPhCurMax, 0),
          ASystem.GetMovingPart() == mpSlider ? Motor.HasPropFlag(mpfIntendedMovingSec)
                                              : Motor.HasPropFlag(mpfIntendedMovingPri)};
}

TMotorFilterManager::TMotorFacts TMotorFilterManager::FactsOf(const TFilterItem& AItem) const {
  // The table keeps its configurations in one array, so a configuration's
  // position follows from its address; anything else is read directly.
  const TSystemData& System = SystemOf(AItem);
  if (FFactsFirst != nullptr) {
    const std::less<const TSystemData*> Before;
    // std::less gives a total order even for pointers outside the array, so an item not in the
    // table is safely found out of range. The range is from the first configuration up to, but not
    // including, the one past the last fact.
    if (!Before(&System, FFactsFirst) && Before(&System, FFactsFirst + FMotorFacts.size()))
      return FMotorFacts[static_cast<std::size_t>(&System - FFactsFirst)];
  }
  // Facts for a configuration outside the table are worked out on each call.
  return FactsFor(System);
}

void TMotorFilterManager::Hide() {
  // Only the first of nested Hide calls fires the callback.
  if (HideCount == 0 && FOnHide)
    FOnHide();
  ++HideCount;
}

void TMotorFilterManager::Show() {
  --HideCount;
  // The count is held at zero, so an extra Show does not drive it negative, but it still fires the
  // show callback.
  if (HideCount <= 0) {
    HideCount = 0;
    if (FOnShow)
      FOnShow();
  }
}

void TMotorFilterManager::Setup() {
  Hide();
  try {
    // Cleared before enumerating, so that if Enumerate throws, FactsOf computes facts directly
    // instead of indexing stale ones.
    FMotorFacts.clear();
    FFactsFirst = nullptr;
    FTable.Enumerate(FilterModelManager);
    for (int I = 0; I < FTable.GetCount(); ++I)
      FMotorFacts.push_back(FactsFor(FTable.GetConfiguration(I)));
    // FFactsFirst stays null when there are no configurations.
    if (!FMotorFacts.empty())
      FFactsFirst = &FTable.GetConfiguration(0);
    // The facts are ready before the engine's Setup, so any filter call made from there finds
    // them.
    FilterModelManager.Setup();
    // Every ranking step runs again on the next Update, over the new configurations.
    MotorBestFilterManager.Invalidate();
  } catch (...) {
    // Keeps Hide and Show paired before the exception goes on.
    Show();
    throw;
  }
  Show();
}

void TMotorFilterManager::Reconfig() {
  Hide();
  FilterModelManager.Config();
  // A custom drive or supply may have moved configurations to other
  // supplies with other figures; their flags are due again.
  MotorBestFilterManager.Invalidate();
  Show();
}

bool TMotorFilterManager::Update() {
  bool Passed = false;
  Hide();
  const TApplicationRequirements Requirements =
      FRequirementsSource ? FRequirementsSource() : TApplicationRequirements{};
  // While on hold, the ranking is not run at all, so the last requirements stay recorded for the
  // run after release.
  if (!FUpdateHold && MotorBestFilterManager.Update(Requirements)) {
    // A modification with no change inside, so the engine processes the new best flags.
    FilterModelManager.BeginModification();
    FilterModelManager.FinishModification();
    Passed = true;
  }
  Show();
  return Passed;
}

void TMotorFilterManager::SetUpdateHold(bool AValue) {
  // Only a change from held to released runs Update; setting false when already false does not.
  const bool Released = FUpdateHold && !AValue;
  FUpdateHold = AValue;
  if (Released)
    Update();
}

void TMotorFilterManager::ReadFromDict(const TSLDictionary& ARootDict, const std::string& AName) {
  FilterModelManager.ReadFromDict(ARootDict, AName);
}

void TMotorFilterManager::WriteToDict(TSLDictionary& ARootDict, const std::string& AName) const {
  FilterModelManager.WriteToDict(ARootDict, AName);
}

void TMotorFilterManager::SelectResultRow(int ARow) {
  // Out-of-range rows, group rows and rows without an object leave the selection unchanged.
  if (ARow < 0 || ARow >= FilterModelManager.GetResultItemCount())
    return;
  const TResultRow Row = FilterModelManager.GetResultItem(ARow);
  if (Row.IsGroup() || Row.Object == nullptr)
    return;
  SelectConfiguration(SystemOf(Row.Object->GetItem()));
}

void TMotorFilterManager::SelectConfiguration(const TSystemData& AConfiguration) {
  FSelectedMotor = &AConfiguration.GetMotor();
  FSelectedMovingPart = AConfiguration.GetMovingPart();
  // A cooling without a type entry is stored as 0.
  FSelectedCooling = RefIdOf(AConfiguration.GetCooling().GetCoolingType());
  FSelectedDrive = &AConfiguration.GetDrive();
  FSelectedSupply = &AConfiguration.GetSupply();
}

std::string TMotorFilterManager::GetDescription() const {
  // Empty until a configuration has been selected.
  if (FSelectedMotor == nullptr || FSelectedDrive == nullptr || FSelectedSupply == nullptr)
    return {};
  const TCoolingData* Cooling = nullptr;
  // The cooling is looked up by its type id through the motor's cooling interface; if there is no
  // interface or no match, the cooling caption is empty.
  if (const TCoolingInterface* Interface = FSelectedMotor->GetCoolingInterface();
      Interface != nullptr)
    Cooling = Interface->GetCoolingWithType(FSelectedCooling);
  return FSelectedMotor->GetName() +
         ", Moving Part: " + (FSelectedMovingPart == mpSlider ? "Slider" : "Stator") +
         ", Cooling: " + (Cooling != nullptr ? Cooling->GetCaption() : std::string()) +
         ", Drive: " + FSelectedDrive->GetEloCaption() +
         ", Supply: " + FSelectedSupply->GetCaption();
}

} // namespace strovia
