/*
 * Round-trip tests of the design writer and reader. Every example file loads without notices and
 * saves back to the same bytes. Each template, and twelve seeded random designs, saves, loads into
 * a fresh workspace and saves again to the same bytes. TRandomDesigner fills a session with random
 * values the program itself would produce. It draws them from an mt19937 seeded per design, so a
 * failing seed repeats. The last test also counts how often kits, Levitors, rotary designs and
 * segment force marks occurred.
 */
#include "data/coolinginterface.h"
#include "data/customforcedata.h"
#include "data/elecdata.h"
#include "data/lvtconfig.h"
#include "data/lvtdata.h"
#include "data/lvtkitdata.h"
#include "data/lvtkitgroup.h"
#include "data/moduledata.h"
#include "data/motordata.h"
#include "data/supplydata.h"
#include "exchange/exchangetestsupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace strovia::test {
namespace {

namespace fs = std::filesystem;

// Collects the examples whose upper-cased extension is QXC or QXT. They are sorted because
// directory_iterator gives no fixed order.
std::vector<fs::path> ExampleFiles() {
  std::vector<fs::path> Files;
  for (const auto& Entry : fs::directory_iterator(STROVIA_SOURCE_DIR "/examples")) {
    const std::string Extension = TDesignFile::FileExtension(Entry.path().string());
    if (Extension == "QXC" || Extension == "QXT")
      Files.push_back(Entry.path());
  }
  std::sort(Files.begin(), Files.end());
  return Files;
}

TEST(DesignFileRoundTrip, ExamplesLoadWithoutWarningAndAreWhatTheWriterWrites) {
  const std::vector<fs::path> Files = ExampleFiles();
  // At least five files, so an empty or misplaced folder cannot let the loop pass without checking
  // anything.
  ASSERT_GE(Files.size(), 5u);
  const TTempFolder Temp("examples");
  for (const fs::path& Example : Files) {
    SCOPED_TRACE(Example.filename().string());
    TWorkspaceFixture W;
    W.File().LoadFile(Example.string());
    // The streamed front() is only evaluated when the expectation fails, that is, when the list is
    // not empty.
    EXPECT_TRUE(W.Notices.Warnings.empty()) << W.Notices.Warnings.front();
    EXPECT_TRUE(W.Notices.Errors.empty());
    EXPECT_TRUE(W.Notices.Questions.empty());
    EXPECT_FALSE(W.File().GetModified());
    // Samples are sound designs: no segment exceeds a limit.
    EXPECT_EQ(W.Workspace.GetFactory().GetTotalWarnFlags().GetBits(), 0);
    const std::string Saved = Temp.File(Example.filename().string());
    W.File().Save(Saved);
    // Byte equality: each example is exactly what the writer produces for it.
    EXPECT_EQ(ReadBytes(Saved), ReadBytes(Example));
  }
}

TEST(DesignFileRoundTrip, TemplatesSaveLoadSaveIdentically) {
  const TTempFolder Temp("templates");
  for (const TGlobalMode Mode : {gmodLinear, gmodRotary}) {
    TWorkspaceFixture Writer;
    Writer.File().LoadTemplate(Mode, true);
    EXPECT_TRUE(Writer.Notices.Warnings.empty());
    EXPECT_EQ(Writer.Glob().GetMode(), Mode);
    const std::string First = Temp.File("first.qxc"), Second = Temp.File("second.qxc");
    Writer.File().Save(First);
    // A separate Reader fixture, so nothing in the writer's workspace carries over into the load.
    TWorkspaceFixture Reader;
    Reader.File().LoadFile(First);
    Reader.File().Save(Second);
    EXPECT_EQ(ReadBytes(Second), ReadBytes(First));
  }
}

// Random edits of everything a design stores, always to values the program
// itself would produce (a cooling variant the motor has, a supported
// mounting, an existing layout), so that reading changes nothing.
class TRandomDesigner {
public:
  // Keeps the session by reference; ASeed fixes every draw, so one seed always builds the same
  // design.
  TRandomDesigner(TDesignFileSession& AWorkspace, unsigned ASeed) : W(AWorkspace), Random(ASeed) {}

  // The template is loaded first and the motor chosen next, because layout, mounting, cooling and
  // kit choices below depend on the motor.
  void Build() {
    TGlobData& G = W.GetGlobData();
    const TComponentCatalog& Catalog = W.GetCatalog();
    const bool Rotary = Chance(0.3);
    W.GetDesignFile().LoadTemplate(Rotary ? gmodRotary : gmodLinear, false);
    ChooseMotor(Rotary);
    const TMotorData& Motor = *G.GetMotorData();
    TMotorConfig& Config = G.GetMotorConfig();
    G.SetElectronic(Catalog.GetEloData()
                        .GetElectronicAtIndex(Index(Catalog.GetEloData().GetCount()))
                        ->GetEloName());
    G.SetSupplyType(Catalog.GetSupData()
                        .GetSupplyAtIndex(Index(Catalog.GetSupData().GetSupplyCount()))
                        ->GetName());
    G.SetCable(
        Catalog.GetCabData().GetCableAtIndex(Index(Catalog.GetCabData().GetCount()))->GetCabName());
    G.SetCableLength(Real(0, 20));
    G.SetSupTolerance(Chance(0.5));
    G.SetBrakingResistorInstalled(Chance(0.5));
    G.SetWindingBrakingEnabled(Chance(0.5));
    G.SetAddSupCapacitance(Chance(0.5));
    G.SetLoadMass(Real(0, Rotary ? 0.01 : 20));
    G.SetLoadDryFriction(Real(0, 10));
    G.SetLoadViscousFriction(Real(0, 5));
    G.SetLoadExtForce(Real(-50, 50));
    G.SetLoadAngle(Real(-1.6, 1.6));
    G.SetCurveStartPos(Real(-0.05, 0.05));
    // Index(4) picks one of the first four TSpringType values.
    G.SetSpring1Type(static_cast<TSpringType>(Index(4)));
    G.SetSpring2Type(static_cast<TSpringType>(Index(4)));
    // Every global value id gets a random number in -100 to 100.
    for (int Id = 0; Id < kGlobalDataIdCount; ++Id)
      G.SetValue(Id, Real(-100, 100));
    G.SetAmbTemp(Real(10, 40));
    G.SetExtPower(Chance(0.5) ? 0.0 : Real(0, 30));
    // The info texts hold bytes above 0x7F, an apostrophe, a backslash and CR LF, so the writer's
    // quoting and escaping are exercised.
    G.SetInfoTitle("Axis " + std::to_string(Index(1000)) + " - it's \xB0 \xD8 20");
    G.SetInfoAuthor(Chance(0.5) ? "" : "J. M\xFCller");
    G.SetInfoCompany("Works \\ Co");
    G.SetInfoComments("line one\r\nline two");
    G.SetAutoCentering(Chance(0.5));
    Config.MovingPart = Chance(0.5) ? mpSlider : mpStator;
    Config.AddMovingMass = Chance(0.5);
    Config.AddFlangeMass = Chance(0.5);
    Config.AddFriction = Chance(0.5);
    Config.FrictionType = static_cast<TFrictionType>(Index(3));
    // Only linear motors get a nonzero reference position.
    Config.RefPos = Motor.IsLinear() ? Real(-0.02, 0.02) : 0.0;
    Config.NoOfMotors = Rotary ? 1 : 1 + Index(3);
    const TSliderMounting Mounting = Chance(0.5) ? smRegular : smReversed;
    // An unsupported mounting is replaced by the motor's default.
    Config.SliderMounting =
        Motor.IsSliderMountingSupported(Mounting) ? Mounting : Motor.GetDefaultSliderMounting();
    // Layout indices 0 to 4 that the motor has; 0 is used when it has none.
    std::vector<int> Layouts;
    for (int L = 0; L < 5; ++L)
      if (Motor.GetLayout(L) != nullptr)
        Layouts.push_back(L);
    Config.LayoutIndex = Layouts.empty() ? 0 : Layouts[Index(static_cast<int>(Layouts.size()))];
    const TCoolingInterface& Cooling = *Motor.GetCoolingInterface();
    G.SetCoolingType(
        Cooling.GetCoolingAtIndex(Index(Cooling.GetCount()))->GetCoolingType()->GetRefId());
    EditCustomComponents();
    if (!Rotary)
      EditLevitor();
    EditKit();
    EditCustomForce(G.GetCustomForce1());
    EditCustomForce(G.GetCustomForce2());
    EditSegments(Rotary);
    // Centring moves the motor inside a refresh and the Levitor follows one
    // refresh later, so a design settles to the last bit only after a second
    // refresh (as every design does that was loaded or edited twice).
    W.Recalculate();
    W.Recalculate();
  }

private:
  // True with probability AProbability.
  bool Chance(double AProbability) {
    return std::uniform_real_distribution<double>(0, 1)(Random) < AProbability;
  }
  // Uniform in 0 to ACount - 1, so ACount must be at least 1.
  int Index(int ACount) { return std::uniform_int_distribution<int>(0, ACount - 1)(Random); }
  double Real(double ALow, double AHigh) {
    return std::uniform_real_distribution<double>(ALow, AHigh)(Random);
  }

  // Chooses a linear or rotary motor. When modules with a kit group exist, they form the pool 40%
  // of the time, so kits occur.
  void ChooseMotor(bool ARotary) {
    const TMotDataManager& Motors = W.GetCatalog().GetMotData();
    // Now and then a module with a Levitor kit group, so that kits occur.
    std::vector<TMotorData*> Candidates;
    for (int I = 0; I < (ARotary ? Motors.RotMotCount() : Motors.LinearMotorCount()); ++I) {
      Candidates.push_back(ARotary ? Motors.GetRotMotAtIndex(I) : Motors.GetLinearMotorAtIndex(I));
    }
    std::vector<TMotorData*> WithKits;
    for (TMotorData* Motor : Candidates)
      if (Motor->IsModule() && Motor->GetModuleData()->GetLvtKitGroup() != nullptr)
        WithKits.push_back(Motor);
    const auto& Pool = !WithKits.empty() && Chance(0.4) ? WithKits : Candidates;
    W.GetGlobData().SetMotor(
        Pool[static_cast<size_t>(Index(static_cast<int>(Pool.size())))]->GetName());
  }

  // Every custom supply type gets a voltage of 24 to 480. ASSERT_NE returns from this method on
  // failure, leaving the rest unedited.
  void EditCustomComponents() {
    const TComponentCatalog& Catalog = W.GetCatalog();
    for (int Type = 0; Type < kSupplyTypeCount; ++Type) {
      TSupplyData* Supply = Catalog.GetSupData().GetCustomSupply(Type);
      ASSERT_NE(Supply, nullptr);
      Supply->SetSupVolt(Real(24, 480));
      Supply->SetFilteringEnabled(Chance(0.5));
    }
    TElecData* Drive = Catalog.GetEloData().GetCustomDrive();
    ASSERT_NE(Drive, nullptr);
    Drive->SetEloCaption("My drive " + std::to_string(Index(100)));
    Drive->SetEloPhCurMax(Real(1, 40));
    Drive->SetEloGainMax(Real(0.5, 1));
    Drive->SetEloZkCapPerAxis(Real(0, 0.005));
    Drive->SetEloDcLinkVoltMin(Real(10, 100));
    Drive->SetEloDcLinkVoltMax(Real(100, 900));
    Drive->SetFilteringEnabled(Chance(0.5));
    Drive->SetEloThermModelCalc(Chance(0.5));
    Drive->SetEloSupTypeDef(Catalog.GetSupData()
                                .GetSupplyAtIndex(Index(Catalog.GetSupData().GetSupplyCount()))
                                ->GetRefId());
  }

  // With no Levitors in the catalogue, or 30% of the time, the template's Levitor settings stay as
  // they are.
  void EditLevitor() {
    TLvtConfig& Lvt = W.GetGlobData().GetLvtConfig();
    const TLvtDataManager& Levitors = W.GetCatalog().GetFiles().GetLvtData();
    if (Levitors.GetCount() == 0 || Chance(0.3))
      return;
    Lvt.LvtData = Levitors.GetLvtDataAtIndex(Index(Levitors.GetCount()));
    Lvt.Count = 1 + Index(4);
    Lvt.Enabled = Chance(0.7);
    Lvt.ReversedSlider = Chance(0.5);
    Lvt.NegativeDirection = Chance(0.5);
    Lvt.CrossCoupled = Chance(0.5);
    Lvt.OffsetMode = Index(4);
    Lvt.PriOffset = Real(-0.01, 0.01);
    Lvt.SecOffset = Real(-0.01, 0.01);
    Lvt.SysOffset = Real(-0.01, 0.01);
    Lvt.RefPos = Real(-0.05, 0.05);
    Lvt.CompPos = Real(-0.05, 0.05);
    Lvt.AutoPositioning = static_cast<TLvtAutoPositioning>(Index(5));
    // A compensation position input is only set with absolute auto-positioning.
    Lvt.CompPosInput = Lvt.AutoPositioning == lvtApAbsolute && Chance(0.5);
    Lvt.AddMovingMass = Chance(0.5);
    Lvt.AddFriction = Chance(0.5);
    Lvt.LvtCharPoint = static_cast<TLvtCharPoint>(Index(7));
    Lvt.MotCharPoint = static_cast<TMotCharPoint>(Index(5));
  }

  // The kit is cleared first, so a design without kits writes none. Only kits with at least one
  // Levitor count, and each chosen kit adds one to KitsSeen.
  void EditKit() {
    const TMotorData& Motor = *W.GetGlobData().GetMotorData();
    TLvtKitConfig& Kit = W.GetGlobData().GetMotorConfig().GetLvtKitConfig();
    Kit.Clear();
    if (!Motor.IsModule() || Motor.GetModuleData()->GetLvtKitGroup() == nullptr)
      return;
    const TLvtKitGroup& Group = *Motor.GetModuleData()->GetLvtKitGroup();
    std::vector<const TLvtKitData*> Active;
    for (int I = 0; I < Group.GetCount(); ++I)
      if (Group.GetDataAtIndex(I)->GetLvt1Count() > 0 ||
          Group.GetDataAtIndex(I)->GetLvt2Count() > 0)
        Active.push_back(Group.GetDataAtIndex(I));
    if (Active.empty())
      return;
    Kit.LvtKitData = Active[static_cast<size_t>(Index(static_cast<int>(Active.size())))];
    Kit.AddMovingMass = Chance(0.5);
    Kit.AddFriction = Chance(0.5);
    ++KitsSeen;
  }

  void EditCustomForce(TCustomForceData& AForce) {
    AForce.SetEnabled(Chance(0.6));
    // Zero to six samples; with zero, no data points are set.
    AForce.SetSampleCount(Index(7));
    for (int I = 0; I < AForce.GetSampleCount(); ++I)
      AForce.SetDataPoint(I, Real(-100, 100));
    AForce.SetDataScale(Real(0.5, 2));
    AForce.SetDataOffset(Real(-10, 10));
    AForce.SetDataRange(Real(0, 0.2));
    AForce.SetElementPosition(Real(-0.1, 0.1));
    AForce.SetExtendRangeLeft(Chance(0.5) ? rxtZero : rxtConst);
    AForce.SetExtendRangeRight(Chance(0.5) ? rxtZero : rxtConst);
    AForce.SetSegmentMode(Chance(0.5));
  }

  // The new segments go in at indices 0 to Count - 1 between BeginUpdate and EndUpdate, then the
  // template's segments behind them are deleted, leaving exactly Count.
  void EditSegments(bool ARotary) {
    static const std::vector<std::string> kLaws = {"Standstill",  "Sine",        "PointToPoint",
                                                   "MinimalJerk", "LimitedJerk", "Bestehorn"};
    TSegmentFactory& Factory = W.GetFactory();
    Factory.BeginUpdate();
    const int Count = 1 + Index(6);
    for (int I = 0; I < Count; ++I) {
      TSegmentData Data;
      const std::string& Law = kLaws[static_cast<size_t>(Index(static_cast<int>(kLaws.size())))];
      Data.SetCurveTypeIdentifier(Law);
      Data.SetName(Factory.GetCurveType(Law)->GetName());
      Data.SetCaption(Chance(0.5) ? "" : "Step " + std::to_string(I));
      Data.SetComment(Chance(0.7) ? "" : "note 'quoted'");
      Data.SetDeltaTime(Real(0.05, 0.4));
      // Standstill moves nothing; rotary strokes are 20 times larger.
      Data.SetDeltaStroke(Law == "Standstill" ? 0.0 : Real(-0.05, 0.05) * (ARotary ? 20 : 1));
      Data.SetPar1(Real(5, 50));
      Data.SetPar2(Real(5, 50));
      Data.SetPar3(Real(0.5, 3));
      // Only LimitedJerk gets a fourth parameter; other laws keep 0.
      Data.SetPar4(Law == "LimitedJerk" ? Real(500, 5000) : 0.0);
      Data.SetSampleCount(32 + Index(200));
      if (Chance(0.4)) {
        Data.SetMass(Real(0, 2));
        Data.SetForce(Real(-20, 20));
        Data.SetDryFriction(Real(0, 3));
        Data.SetViscousFriction(Real(0, 1));
        Data.SetSpringType(static_cast<TSpringType>(Index(4)));
        Data.SetSpringStartPosition(Real(-0.01, 0.01));
        Data.SetSpringStartForce(Real(-5, 5));
        Data.SetSpringConstant(Real(0, 500));
      }
      // Shifting 0 to 3 left by one gives 0, 2, 4 or 6, so bit 0 is never set.
      Data.SetCustomForceFlags(Index(4) << 1);
      // One segment in five gets three force data points.
      if (Chance(0.2))
        Data.ForceDataPoints = {Real(-1, 1), Real(-1, 1), Real(-1, 1)};
      Factory.InsertSegment(I, &Data);
    }
    // The template's segments follow the new ones.
    while (Factory.GetSegmentCount() > Count)
      Factory.DeleteSegment(Count);
    Factory.EndUpdate();
  }

  // The session being edited.
  TDesignFileSession& W;
  // Engine for every draw, seeded from the constructor argument.
  std::mt19937 Random;

public:
  // Number of kits chosen so far; read by the test after Build.
  int KitsSeen = 0;
};

// Twelve seeds. Each writes a random design, reads it into a fresh workspace and saves it again;
// the counters show which optional parts the seeds reached.
TEST(DesignFileRoundTrip, RandomDesignsSaveLoadSaveIdentically) {
  const TTempFolder Temp("random");
  int Kits = 0, Levitors = 0, Rotary = 0, SegmentMarks = 0;
  for (unsigned Seed = 1; Seed <= 12; ++Seed) {
    SCOPED_TRACE("seed " + std::to_string(Seed));
    const std::string First = Temp.File("first.qxc"), Second = Temp.File("second.qxc");
    {
      // The writer lives only in this block, so it is gone before the reader is built.
      TWorkspaceFixture Writer;
      TRandomDesigner Designer(Writer.Workspace, Seed);
      Designer.Build();
      Kits += Designer.KitsSeen;
      Levitors += Writer.Glob().GetLvtConfig().LvtData != nullptr;
      Rotary += Writer.Glob().GetMode() == gmodRotary;
      Writer.File().Save(First);
    }
    // A fresh catalogue: the custom drive and supplies come from the file.
    TWorkspaceFixture Reader;
    Reader.File().LoadFile(First);
    EXPECT_TRUE(Reader.Notices.Warnings.empty());
    EXPECT_TRUE(Reader.Notices.Errors.empty());
    for (int I = 0; I < Reader.Workspace.GetFactory().GetSegmentCount(); ++I)
      SegmentMarks += Reader.Workspace.GetFactory().GetSegmentData(I).GetCustomForceFlags() != 0;
    Reader.File().Save(Second);
    // ASSERT ends the test at the first seed whose second save differs.
    ASSERT_EQ(ReadBytes(Second), ReadBytes(First));
  }
  // The seeds reach every optional part of the file.
  EXPECT_GT(Kits, 0);
  EXPECT_GT(Levitors, 0);
  EXPECT_GT(Rotary, 0);
  EXPECT_GT(SegmentMarks, 0);
}

} // namespace
} // namespace strovia::test
