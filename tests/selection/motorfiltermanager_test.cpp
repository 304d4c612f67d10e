#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/elecdata.h"
#include "data/moduledata.h"
#include "data/motordata.h"
#include "script/sldictionary.h"
#include "selection/bestconfigurationsearch.h"
#include "selection/minmaxfilter.h"
#include "selection/motorfiltermanager.h"
#include "selection/propertyfilter.h"
#include "selection/systemdatamanager.h"
#include "systemdata_fixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// Two drives (8 A and 9.5 A, both defaulting to the 72 V supply) for motors
// of 10 A maximum phase current with the two-variant cooling interface.
class MotorFilterManagerTest : public SystemDataFixture {
protected:
  MotorFilterManagerTest() {
    ReadDrives({{{"EloName", "'D8'"},
                 {"RefId", "1"},
                 {"EloPhCurMax", "8.0"},
                 {"EloCaption", "'Drive 8 A'"}},
                {{"EloName", "'D95'"},
                 {"RefId", "2"},
                 {"EloPhCurMax", "9.5"},
                 {"EloCaption", "'Drive 9.5 A'"}}});
  }

  static TValues Motor(const std::string& AName, TValues AValues = {}) {
    AValues["Mot_Name"] = "'" + AName + "'";
    AValues.try_emplace("Mot_CoolingInterface", "'CI2'");
    AValues.try_emplace("PriPhCurMax", "10.0");
    return AValues;
  }

  TMotorFilterManager& Finder() {
    if (!FFinder) {
      FFinder = std::make_unique<TMotorFilterManager>(Catalog(), Adaptors, Units);
      FFinder->SetRequirementsSource([this] { return Requirements; });
    }
    return *FFinder;
  }
  TMotorFilterCatalog Catalog() const {
    TMotorFilterCatalog Result;
    Result.Components = Components();
    return Result;
  }
  TFilterModelManager& Engine() { return Finder().GetFilterModelManager(); }
  TPropertyFilter& PropertyFilter(int AIndex) {
    return dynamic_cast<TPropertyFilter&>(Engine().GetFilter(AIndex));
  }
  TMinMaxFilter& RangeFilter(int AIndex) {
    return dynamic_cast<TMinMaxFilter&>(Engine().GetFilter(AIndex));
  }
  // The entry of a property filter with that caption.
  TPropertyEntry& Entry(int AFilter, const std::string& ACaption) {
    TPropertyFilter& Filter = PropertyFilter(AFilter);
    for (int I = 0; I < Filter.GetPropertyCount(); ++I)
      if (Filter.GetPropertyEntry(I).GetCaption() == ACaption)
        return Filter.GetPropertyEntry(I);
    throw std::runtime_error("no entry " + ACaption);
  }
  std::vector<std::string> EntryCaptions(int AFilter) {
    std::vector<std::string> Result;
    for (int I = 0; I < PropertyFilter(AFilter).GetPropertyCount(); ++I)
      Result.push_back(PropertyFilter(AFilter).GetPropertyEntry(I).GetCaption());
    return Result;
  }
  // The passing configurations as "motor/moving part/drive/supply".
  std::vector<std::string> Passing() {
    std::vector<std::string> Result;
    for (int I = 0; I < Engine().GetFilteredObjectCount(); ++I) {
      const TSystemData& System = ItemAs<TSystemData>(Engine().GetObject(I, true).GetItem());
      Result.push_back(System.GetMotor().GetName() + "/" +
                       (System.GetMovingPart() == mpSlider ? "Sl" : "St") + "/" +
                       System.GetDrive().GetEloName() + "/" + System.GetSupply().GetName());
    }
    return Result;
  }

  TConvertDataFactory Units;
  TSystemDataManager Adaptors{Units};
  TApplicationRequirements Requirements;
  std::unique_ptr<TMotorFilterManager> FFinder;
};

TEST_F(MotorFilterManagerTest, ThirtyFiveFiltersAndTwentyOneColumnsInOrder) {
  ReadLinear({Motor("M")});
  ASSERT_EQ(Engine().GetFilterCount(), MotorFilterCount);
  const std::vector<std::pair<int, std::string>> Idents = {
      {mfiDefaultSupply, "DefaultSupply"}, {mfiApplicationStroke, "ApplicationStroke"},
      {mfiMaxForce, "MaxForce"},           {mfiSafety2S, "Safety2S"},
      {mfiCoolingType, "CoolingType"},     {mfiMinAccel, "MinAccel"},
      {mfiUserGroup, "UserGroup"}};
  for (const auto& [Index, Ident] : Idents)
    EXPECT_EQ(Engine().GetFilter(Index).GetIdent(), Ident);
  std::vector<std::string> Headings;
  for (int I = 0; I < Engine().GetFilterCount(); ++I)
    if (!Engine().GetFilter(I).GetCategory().empty())
      Headings.push_back(std::to_string(I) + " " + Engine().GetFilter(I).GetCategory());
  EXPECT_EQ(Headings, (std::vector<std::string>{
                          "0 Typical System Configurations", "3 Application Requirements",
                          "6 Motion Requirements", "8 Installation Requirements",
                          "17 System Configuration", "24 Advanced System Definition"}));
  ASSERT_EQ(Engine().GetColumnCount(), 21);
  EXPECT_EQ(Engine().GetColumn(0).GetCaption(), "Motor/Module");
  EXPECT_EQ(Engine().GetColumn(5).GetCaption(), "Stroke");
  EXPECT_EQ(Engine().GetColumn(5).GetAlignment(), TColumnAlignment::caRight);
  EXPECT_EQ(Engine().GetColumn(20).GetCaption(), "Stator Mass");
  EXPECT_EQ(Engine().GetColumn(20).GetWidth(), 80);
  EXPECT_EQ(Engine().GetCurrentResultGroup(), 1);
}

// A new finder shows the typical systems only: the drive's default supply,
// a drive current above 90 % of the motor's (8 A fails against 10 A, 9.5 A
// passes) and the motor's recommended moving part.
TEST_F(MotorFilterManagerTest, NewFinderShowsTheTypicalConfigurations) {
  ReadLinear({Motor("M")});
  for (int I = 0; I < Engine().GetFilterCount(); ++I)
    EXPECT_EQ(Engine().GetFilter(I).IsEnabled(), I <= mfiDefaultMovingPart) << I;
  EXPECT_EQ(Engine().GetObjectCount(), 2 * 2 * 2 * 3);
  EXPECT_EQ(Passing(), (std::vector<std::string>{"M/Sl/D95/DC72V", "M/Sl/D95/DC72V"}));

  // Grouped by motor: one group row with both configurations agreeing in
  // everything but the cooling.
  ASSERT_EQ(Engine().GetResultItemCount(), 1);
  const TResultRow Row = Engine().GetResultItem(0);
  ASSERT_TRUE(Row.IsGroup());
  EXPECT_EQ(Row.Group->GetFilteredCount(), 2);
  EXPECT_TRUE(Row.Group->GetSummary(3));
  EXPECT_FALSE(Row.Group->GetSummary(2));
}

// Each filter counts the configurations that pass all the others: one that
// only it blocks is counted by it alone, one that two filters block by none.
TEST_F(MotorFilterManagerTest, CountsWhenOneOrTwoFiltersBlock) {
  ReadLinear({Motor("M")});
  const auto SupplyCounts = [this] {
    return std::vector<int>{Entry(mfiSupply, "24 V DC").GetObjectCount(),
                            Entry(mfiSupply, "48 V DC").GetObjectCount(),
                            Entry(mfiSupply, "72 V DC").GetObjectCount()};
  };
  const auto DriveCounts = [this] {
    return std::vector<int>{Entry(mfiDrive, "Drive 8 A").GetObjectCount(),
                            Entry(mfiDrive, "Drive 9.5 A").GetObjectCount()};
  };
  // Defaults: the other supplies of the 9.5 A drive are blocked by the
  // default-supply filter alone, so only that filter sees them; the 8 A
  // drive fails the drive current as well.
  EXPECT_EQ(SupplyCounts(), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(DriveCounts(), (std::vector<int>{0, 2}));
  EXPECT_EQ(PropertyFilter(mfiDefaultSupply).GetPropertyEntry(0).GetObjectCount(), 2);

  // Only the 48 V supply: the 72 V configurations are now blocked by the
  // supply filter alone and stay in its counts; nothing passes.
  Entry(mfiSupply, "48 V DC").SetSelected(true);
  EXPECT_TRUE(Passing().empty());
  EXPECT_EQ(SupplyCounts(), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(DriveCounts(), (std::vector<int>{0, 0}));

  // Dropping the default-supply filter lets the 48 V ones pass and leaves
  // the other 9.5 A ones blocked by the supply filter alone. The 8 A drive's
  // are blocked by the drive current (the 48 V ones, counted there only) or
  // by the drive current and the supply (counted nowhere).
  PropertyFilter(mfiDefaultSupply).GetPropertyEntry(0).SetSelected(false);
  EXPECT_FALSE(Engine().GetFilter(mfiDefaultSupply).IsEnabled());
  EXPECT_EQ(Passing(), (std::vector<std::string>{"M/Sl/D95/DC48V", "M/Sl/D95/DC48V"}));
  EXPECT_EQ(SupplyCounts(), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(DriveCounts(), (std::vector<int>{0, 2}));
  EXPECT_EQ(PropertyFilter(mfiDefaultDriveCurrent).GetPropertyEntry(0).GetObjectCount(), 2);
}

// Range filters read typed limits in the display unit and keep the minimum
// limit not above the maximum one.
TEST_F(MotorFilterManagerTest, RangeLimitsAreClampedAgainstEachOther) {
  ReadLinear({Motor("M"), Motor("MP", {{"PriPhCurMax", "20.0"}})});
  TMinMaxFilter& Force = RangeFilter(mfiMaxForce);
  ASSERT_LT(Force.GetMinValue(), Force.GetMaxValue());
  EXPECT_FALSE(Force.IsEnabled());

  const double Middle = (Force.GetMinValue() + Force.GetMaxValue()) / 2;
  Force.SetMaxLimit(Force.GetStrToVal()(Force.GetValToStr()(Middle)));
  EXPECT_NEAR(Force.GetMaxLimit(), Middle, 0.1);
  EXPECT_TRUE(Force.IsEnabled());
  Force.SetMinLimit(Force.GetMaxValue());
  EXPECT_EQ(Force.GetMinLimit(), Force.GetMaxLimit());
  Force.SetMaxLimit(Force.GetMinValue());
  EXPECT_EQ(Force.GetMaxLimit(), Force.GetMinLimit());

  // Typed text in the stroke filter's length unit (millimetres by default).
  TMinMaxFilter& Stroke = RangeFilter(mfiMaxStroke);
  EXPECT_DOUBLE_EQ(Stroke.GetStrToVal()("50"), 0.05);
  EXPECT_DOUBLE_EQ(Stroke.GetStrToVal()("not a number"), 0.0);
}

TEST_F(MotorFilterManagerTest, SettingsRoundTripAndDefaults) {
  ReadLinear({Motor("M"), Motor("MP", {{"PriPhCurMax", "20.0"}})});
  PropertyFilter(mfiDefaultDriveCurrent).GetPropertyEntry(0).SetSelected(false);
  Entry(mfiDrive, "Drive 8 A").SetSelected(true);
  PropertyFilter(mfiDefaultSupply).GetPropertyEntry(0).SetSelected(false);
  Entry(mfiSupply, "48 V DC").SetSelected(true);
  TMinMaxFilter& Force = RangeFilter(mfiMaxForce);
  Force.SetMaxLimit((Force.GetMinValue() + Force.GetMaxValue()) / 2);
  const std::vector<std::string> Chosen = Passing();
  ASSERT_FALSE(Chosen.empty());

  const TRef<TSLDictionary> Root = MakeRef<TSLDictionary>();
  Finder().WriteToDict(*Root, "FilterSettings");
  const auto& Settings = *CheckedCast<TSLDictionary>(Root->GetObjWithName("FilterSettings"));
  EXPECT_FALSE(Settings.NameExists("DefaultDriveCurrent"));
  EXPECT_FALSE(Settings.NameExists("DefaultSupply"));
  EXPECT_TRUE(Settings.NameExists("Supply"));
  EXPECT_TRUE(Settings.NameExists("DefaultMovingPart"));
  EXPECT_TRUE(Settings.NameExists("MaxForce"));

  TMotorFilterManager Other(Catalog(), Adaptors, Units);
  Other.ReadFromDict(*Root, "FilterSettings");
  std::vector<std::string> Read;
  for (int I = 0; I < Other.GetFilterModelManager().GetFilteredObjectCount(); ++I) {
    const auto& System =
        ItemAs<TSystemData>(Other.GetFilterModelManager().GetObject(I, true).GetItem());
    Read.push_back(System.GetMotor().GetName() + "/" +
                   (System.GetMovingPart() == mpSlider ? "Sl" : "St") + "/" +
                   System.GetDrive().GetEloName() + "/" + System.GetSupply().GetName());
  }
  EXPECT_EQ(Read, Chosen);
  for (int I = 0; I < MotorFilterCount; ++I)
    EXPECT_EQ(Other.GetFilterModelManager().GetFilter(I).IsEnabled(),
              Engine().GetFilter(I).IsEnabled())
        << I;

  // No stored settings: back to the defaults.
  Finder().ReadFromDict(*MakeRef<TSLDictionary>(), "FilterSettings");
  for (int I = 0; I < MotorFilterCount; ++I)
    EXPECT_EQ(Engine().GetFilter(I).IsEnabled(), I <= mfiDefaultMovingPart) << I;
}

TEST_F(MotorFilterManagerTest, WindingEntriesListTheStandardWindingFirst) {
  ReadLinear({Motor("ML", {{"Pri_WindingType", "'L'"}}), Motor("MS"),
              Motor("MH", {{"Pri_WindingType", "'H'"}})});
  EXPECT_EQ(EntryCaptions(mfiWindingType),
            (std::vector<std::string>{"Standard", "H-Type", "L-Type"}));
  Entry(mfiWindingType, "H-Type").SetSelected(true);
  for (const std::string& Configuration : Passing())
    EXPECT_EQ(Configuration.substr(0, 3), "MH/");
  EXPECT_FALSE(Passing().empty());
}

// The selected result row becomes the configuration to choose; a group row
// keeps the previous one.
TEST_F(MotorFilterManagerTest, SelectionAndDescription) {
  ReadLinear({Motor("M")});
  EXPECT_EQ(Finder().GetDescription(), "");
  Engine().GetResultGroup(1).GetItem(0).SetExpanded(true);
  ASSERT_EQ(Engine().GetResultItemCount(), 3);
  Finder().SelectResultRow(2);
  ASSERT_NE(Finder().GetSelectedMotor(), nullptr);
  EXPECT_EQ(Finder().GetSelectedDrive()->GetEloName(), "D95");
  EXPECT_EQ(Finder().GetSelectedCooling(), 7);
  EXPECT_EQ(
      Finder().GetDescription(),
      "M, Moving Part: Slider, Cooling: " +
          Finder().GetSelectedMotor()->GetCoolingInterface()->GetCoolingWithType(7)->GetCaption() +
          ", Drive: Drive 9.5 A, Supply: 72 V DC");
  Finder().SelectResultRow(0);
  Finder().SelectResultRow(99);
  EXPECT_EQ(Finder().GetSelectedCooling(), 7);
}

} // namespace
} // namespace strovia::test

namespace strovia::test {
namespace {

// Three types of one winding (same winding node) that differ only in their
// slider's active length, hence in their stroke.
class MotorRankingTest : public MotorFilterManagerTest {
protected:
  MotorRankingTest() {
    ReadLinear({Motor("Long", {{"SecLinActLen", "0.5"}, {"SecLen", "0.56"}}),
                Motor("Short", {{"SecLinActLen", "0.2"}, {"SecLen", "0.26"}}),
                Motor("Mid", {{"SecLinActLen", "0.3"}, {"SecLen", "0.36"}})});
    for (const char* Name : {"Long", "Short", "Mid"})
      Linear(Name).SetNode(nullptr, 5);
    Engine().SetOnUpdate([this] { ++Passes; });
  }

  double StrokeOf(const std::string& AMotor) {
    for (int I = 0; I < Engine().GetObjectCount(); ++I) {
      const auto& System = ItemAs<TSystemData>(Engine().GetObject(I, false).GetItem());
      if (System.GetMotor().GetName() == AMotor)
        return System.GetShortStroke();
    }
    throw std::runtime_error("no motor " + AMotor);
  }
  // Motor names of the configurations carrying ABit, and how many.
  std::pair<std::set<std::string>, int> Flagged(int ABit) {
    std::set<std::string> Motors;
    int Count = 0;
    for (int I = 0; I < Engine().GetObjectCount(); ++I) {
      const auto& System = ItemAs<TSystemData>(Engine().GetObject(I, false).GetItem());
      if ((System.GetBestFlags() & ABit) == 0)
        continue;
      Motors.insert(System.GetMotor().GetName());
      ++Count;
    }
    return {Motors, Count};
  }

  int Passes = 0;
};

// Every drive-supply-cooling-moving-part combination (2 x 3 x 2 x 2) keeps
// the type with the smallest standard stroke that covers the application.
TEST_F(MotorRankingTest, StrokeRankingKeepsTheSmallestCoveringTypePerCombination) {
  ASSERT_LT(StrokeOf("Short"), StrokeOf("Mid"));
  ASSERT_LT(StrokeOf("Mid"), StrokeOf("Long"));
  const std::vector<std::pair<double, std::string>> Cases = {
      {StrokeOf("Short") / 2, "Short"},
      {(StrokeOf("Short") + StrokeOf("Mid")) / 2, "Mid"},
      {StrokeOf("Mid"), "Mid"},
      {(StrokeOf("Mid") + StrokeOf("Long")) / 2, "Long"},
  };
  for (const auto& [Stroke, Best] : Cases) {
    Requirements.Stroke = Stroke;
    EXPECT_TRUE(Finder().Update());
    EXPECT_EQ(Flagged(TSystemData::bfStandardStroke),
              (std::pair<std::set<std::string>, int>{{Best}, 24}))
        << Stroke;
  }
  Requirements.Stroke = StrokeOf("Long") + 0.001;
  Finder().Update();
  EXPECT_EQ(Flagged(TSystemData::bfStandardStroke).second, 0);

  // The application filter then lists exactly the flagged configurations.
  Requirements.Stroke = StrokeOf("Short") / 2;
  Finder().Update();
  Entry(mfiApplicationStroke, "Standard Stroke").SetSelected(true);
  ASSERT_FALSE(Passing().empty());
  for (const std::string& Configuration : Passing())
    EXPECT_EQ(Configuration.substr(0, 6), "Short/");
}

// The ranking runs only when its input changed, then with exactly one
// filter pass; the captions show the inputs in the display units.
TEST_F(MotorRankingTest, UpdateRunsOnChangeOnlyAndRewritesTheCaptions) {
  Requirements = {0.1, 2.0, 30.0};
  Passes = 0;
  EXPECT_TRUE(Finder().Update());
  EXPECT_EQ(Passes, 1);
  EXPECT_EQ(Engine().GetFilter(mfiApplicationStroke).GetCaption(), "Stroke (100 mm)");
  EXPECT_EQ(Engine().GetFilter(mfiApplicationSpeed).GetCaption(), "Speed (2 m/s)");
  EXPECT_EQ(Engine().GetFilter(mfiApplicationAcceleration).GetCaption(), "Acceleration (30 m/s2)");
  EXPECT_FALSE(Finder().Update());
  EXPECT_EQ(Passes, 1);

  // A new speed alone leaves the stroke caption as it was.
  Units.SetDefault(uidLength, 2);
  Requirements.Speed = 3.0;
  EXPECT_TRUE(Finder().Update());
  EXPECT_EQ(Passes, 2);
  EXPECT_EQ(Engine().GetFilter(mfiApplicationStroke).GetCaption(), "Stroke (100 mm)");
  Requirements.Stroke = 0.127;
  Finder().Update();
  EXPECT_EQ(Engine().GetFilter(mfiApplicationStroke).GetCaption(),
            "Stroke (" + Units.ToDefaultStr(uidLength, 0.127) + ")");
  EXPECT_NE(Engine().GetFilter(mfiApplicationStroke).GetCaption().find(" in)"), std::string::npos);

  // While another view is shown nothing runs; showing this view catches up.
  Finder().SetUpdateHold(true);
  Requirements.Stroke = 0.2;
  EXPECT_FALSE(Finder().Update());
  EXPECT_EQ(Passes, 3);
  Finder().SetUpdateHold(false);
  EXPECT_EQ(Passes, 4);

  // Recomputed configurations are ranked again on the next refresh even
  // when the cycle stayed the same.
  Finder().Reconfig();
  Passes = 0;
  EXPECT_TRUE(Finder().Update());
  EXPECT_EQ(Passes, 1);
  EXPECT_FALSE(Finder().Update());
  EXPECT_EQ(Engine().GetFilter(mfiApplicationStroke).GetCaption(),
            "Stroke (" + Units.ToDefaultStr(uidLength, 0.2) + ")");
}

// Two motors of equal stroke on one winding node, so that the first in the
// engine's order wins a tie, and a custom drive whose configurations move to
// another supply when the engine configures its objects again.
class RankingReadingTest : public MotorFilterManagerTest {
protected:
  RankingReadingTest() {
    ReadDrives({{{"EloName", "'Custom'"},
                 {"RefId", "9"},
                 {"EloPropFlags", "1"},
                 {"EloSupportSup", "31"},
                 {"EloSupTypeDef", "3"},
                 {"EloPhCurMax", "9.5"},
                 {"EloCaption", "'Custom'"}}});
    // Without iron losses the top speed follows the link voltage.
    const TValues Common = {{"SecLinActLen", "0.3"},     {"SecLen", "0.36"},
                            {"MotTempCalc", "80.0"},     {"MotLossKoeffHyst", "0.0"},
                            {"MotLossKoeffEddy", "0.0"}, {"PriPolePitch", "0.024"}};
    TValues A = Common, B = Common;
    A["PriLen"] = "0.2";
    B["PriLen"] = "0.1";
    ReadLinear({Motor("A", A), Motor("B", B)});
    for (const char* Name : {"A", "B"})
      Linear(Name).SetNode(nullptr, 5);
  }

  const TSystemData& SystemAt(int AIndex) {
    return ItemAs<TSystemData>(Engine().GetObject(AIndex, false).GetItem());
  }

  // The best flags worked out the plain way on the engine's current order.
  std::vector<int> PlainFlags(const TApplicationRequirements& ARequirements) {
    std::vector<TRankEntry> Standard;
    for (int I = 0; I < Engine().GetObjectCount(); ++I) {
      const TSystemData& System = SystemAt(I);
      const TModuleData* Module = System.GetMotor().GetModuleData();
      Standard.push_back(
          {System.GetMotor().GetNodeVariant(), &System.GetDrive(), &System.GetSupply(),
           &System.GetCooling(), static_cast<int>(System.GetMovingPart()), Module != nullptr,
           Module != nullptr ? Module->GetLvtData() : nullptr, System.GetShortStroke()});
    }
    std::vector<TRankEntry> Extended = Standard;
    for (int I = 0; I < Engine().GetObjectCount(); ++I)
      Extended[static_cast<std::size_t>(I)].Stroke = SystemAt(I).GetExtendedStroke();
    std::vector<int> Flags;
    for (int I = 0; I < Engine().GetObjectCount(); ++I) {
      const TSystemData& System = SystemAt(I);
      Flags.push_back(
          (std::abs(ARequirements.Speed) > System.GetMaxSpeed() ? 0 : TSystemData::bfSpeed) |
          (std::abs(ARequirements.Acceleration) > System.GetMaxAccl0()
               ? 0
               : TSystemData::bfAcceleration));
    }
    for (const int Best : FindBestByScan(Standard, ARequirements.Stroke))
      Flags[static_cast<std::size_t>(Best)] |= TSystemData::bfStandardStroke;
    for (const int Best : FindBestByScan(Extended, ARequirements.Stroke))
      Flags[static_cast<std::size_t>(Best)] |= TSystemData::bfExtendedStroke;
    return Flags;
  }
  std::vector<int> RankedFlags() {
    std::vector<int> Flags;
    for (int I = 0; I < Engine().GetObjectCount(); ++I)
      Flags.push_back(SystemAt(I).GetBestFlags());
    return Flags;
  }
  std::set<std::string> MotorsFlagged(int ABit) {
    std::set<std::string> Motors;
    for (int I = 0; I < Engine().GetObjectCount(); ++I)
      if ((SystemAt(I).GetBestFlags() & ABit) != 0)
        Motors.insert(SystemAt(I).GetMotor().GetName());
    return Motors;
  }
  int ColumnIndex(const std::string& ACaption) {
    for (int I = 0; I < Engine().GetColumnCount(); ++I)
      if (Engine().GetColumn(I).GetCaption() == ACaption)
        return I;
    throw std::runtime_error("no column " + ACaption);
  }
  // The maximum speeds of the custom drive's configurations.
  std::vector<double> CustomSpeeds() {
    std::vector<double> Speeds;
    for (int I = 0; I < Engine().GetObjectCount(); ++I)
      if (SystemAt(I).GetDrive().GetEloName() == "Custom")
        Speeds.push_back(SystemAt(I).GetMaxSpeed());
    return Speeds;
  }
};

// The ranking keeps what it read of the configurations between refreshes; a
// new order of the objects or configurations recomputed by the engine must
// reach it, with the same flags as the plain ranking of the current order.
TEST_F(RankingReadingTest, RankingFollowsTheEnginesOrderAndConfiguration) {
  struct TStep {
    std::string Name;
    // Changes the engine and gives the requirements to rank for.
    std::function<TApplicationRequirements()> Change;
    std::set<std::string> StandardStrokeMotors;
  };
  double CustomSpeedBefore = 0;
  const std::vector<TStep> Steps = {
      {"insertion order: the first motor wins the tie",
       [] {
         return TApplicationRequirements{0.01, 0.5, 1.0};
       },
       {"A"}},
      {"sorted by stator length: the shorter stator comes first and wins",
       [this] {
         Engine().SetSortColumnIndex(ColumnIndex("Stator Length"));
         return TApplicationRequirements{0.02, 0.5, 1.0};
       },
       {"B"}},
      {"custom drive moved to a lower supply: its speeds fall",
       [this, &CustomSpeedBefore] {
         CustomSpeedBefore = CustomSpeeds().front();
         TElecData& Custom = *Drives.GetElectronic("Custom");
         Custom.SetFilteringEnabled(true);
         Custom.SetEloSupTypeDef(1);
         Engine().Config();
         // Between the speeds before and after, so that only the current
         // figures give the right flag.
         return TApplicationRequirements{0.03, (CustomSpeedBefore + CustomSpeeds().front()) / 2,
                                         1.0};
       },
       {"B"}},
      {"back in insertion order",
       [this] {
         Engine().SetSortColumnIndex(0);
         return TApplicationRequirements{0.04, 0.5, 1.0};
       },
       {"A"}},
  };
  Finder();
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(Step.Name);
    Requirements = Step.Change();
    ASSERT_TRUE(Finder().Update());
    EXPECT_EQ(RankedFlags(), PlainFlags(Requirements));
    EXPECT_EQ(MotorsFlagged(TSystemData::bfStandardStroke), Step.StandardStrokeMotors);
  }
  // The custom drive's configurations really changed their speed.
  ASSERT_LT(CustomSpeeds().front(), CustomSpeedBefore);

  // A step run on its own writes its flags at once.
  TMotorBestFilterManager& Ranking = Finder().GetMotorBestFilterManager();
  Requirements.Speed = 1e9;
  Ranking.UpdatePeakSpeed(Requirements.Speed);
  EXPECT_EQ(RankedFlags(), PlainFlags(Requirements));
  EXPECT_TRUE(MotorsFlagged(TSystemData::bfSpeed).empty());
}

} // namespace
} // namespace strovia::test
