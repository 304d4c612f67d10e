// The cycle keeps the laws' kinematic samples in rows and lets an update keep
// the results of the last one when nothing they read has changed. Both must
// be invisible: after any edit, every value of every function and every
// warning flag equals, bit for bit, what the same design gives with the
// caches off (each read asks the law, every update recomputes everything).

#include "data/customforcedata.h"
#include "data/elecdata.h"
#include "data/elodatamanager.h"
#include "data/globdata.h"
#include "data/lvtconfig.h"
#include "data/supdatamanager.h"
#include "data/supplydata.h"
#include "exchange/exchangetestsupport.h"
#include "motion/segment.h"
#include "motion/segmentfactory.h"
#include "motion/segmentfunction.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

using TBits = std::vector<std::uint64_t>;

// Bit patterns compare exactly: -0.0 and 0.0 differ, and a NaN equals a NaN of the same pattern,
// where == would fail both ways.
std::uint64_t Bits(double AValue) {
  return std::bit_cast<std::uint64_t>(AValue);
}

// Every result of the cycle: its size, each segment's warning flags and every
// defined function's value at every sample.
TBits Results(const TSegmentFactory& AFactory) {
  // The sample count and cycle time lead, so a change of either alone already makes two results
  // differ.
  TBits Result{static_cast<std::uint64_t>(AFactory.GetSampleCount()),
               Bits(AFactory.GetCycleTime())};
  for (int S = 0; S < AFactory.GetSegmentCount(); ++S) {
    const TSegment& Segment = AFactory.GetSegment(S);
    Result.push_back(Segment.GetWarnFlags().GetBits());
    const std::int32_t N = Segment.GetSegmentData().GetSampleCount();
    for (int F = 0; F < Segment.GetFunctionCount(); ++F) {
      const TSegmentFunction& Function = Segment.GetFunction(F);
      // An undefined function adds one all-ones word instead of its samples, so a function that
      // changes between defined and undefined shows up in the vector.
      if (!Function.IsDefined()) {
        Result.push_back(~std::uint64_t{0});
        continue;
      }
      // Samples run from 0 to N inclusive, N + 1 values per function.
      for (std::int32_t I = 0; I <= N; ++I)
        Result.push_back(Bits(Function.GetValue(I)));
    }
  }
  return Result;
}

// The law's values of one segment as the kinematic functions give them.
TBits Kinematics(const TSegmentFactory& AFactory, int ASegment) {
  TBits Result;
  const TSegment& Segment = AFactory.GetSegment(ASegment);
  const std::int32_t N = Segment.GetSegmentData().GetSampleCount();
  // Only these five function indices are read over all N + 1 samples, so an edit counts as visible
  // here only if it changes one of them.
  for (const int F : {0, 1, 2, 3, 10})
    for (std::int32_t I = 0; I <= N; ++I)
      Result.push_back(Bits(Segment.GetFunction(F).GetValue(I)));
  return Result;
}

// The same design twice: with the caches (as the program runs) and without.
struct TPair {
  // Only Plain has its caches switched off; Cached keeps the factory's default, as the program
  // runs it.
  TPair() { Plain.Workspace.GetFactory().SetSampleCachesEnabled(false); }

  // Applies each step to Cached and then to Plain, so both workspaces go through the same sequence
  // and stay comparable.
  void Each(const std::function<void(TWorkspaceFixture&)>& AStep) {
    AStep(Cached);
    AStep(Plain);
  }
  void Load(const std::string& AFile) {
    Each([&](TWorkspaceFixture& W) {
      W.File().LoadFile(AFile);
      W.Workspace.Recalculate();
    });
  }
  void Refresh() {
    Each([](TWorkspaceFixture& W) { W.Workspace.Recalculate(); });
  }
  // The cached factory is the one that cases observe and step through by hand.
  TSegmentFactory& Factory() { return Cached.Workspace.GetFactory(); }
  // The sizes must match before comparing (ASSERT returns otherwise). After that, only the first
  // differing index is reported, so one fault does not flood the output.
  void ExpectSameResults() {
    const TBits A = Results(Factory());
    const TBits B = Results(Plain.Workspace.GetFactory());
    ASSERT_EQ(A.size(), B.size());
    for (std::size_t I = 0; I < A.size(); ++I)
      if (A[I] != B[I]) {
        ADD_FAILURE() << "result " << I << " differs from the plain computation";
        return;
      }
  }

  TWorkspaceFixture Cached;
  TWorkspaceFixture Plain;
};

// One segment of each law, the two Speed Change Linear segments chained so
// that the second starts moving; every law's input has an effect.
std::vector<TSegmentData> EveryLaw() {
  // Every law gets the same four parameters; the case list shows which of them each law reads.
  const auto Make = [](const char* ALaw, double ATime, double AStroke, std::int32_t ASamples) {
    TSegmentData D;
    D.SetName(ALaw);
    D.SetCurveTypeIdentifier(ALaw);
    D.SetDeltaTime(ATime);
    D.SetDeltaStroke(AStroke);
    D.SetPar1(20);
    D.SetPar2(15);
    D.SetPar3(0.8);
    D.SetPar4(2000);
    D.SetSampleCount(ASamples);
    return D;
  };
  // Indices matter to the cases below: 6 and 7 are the chained Speed Change Linear pair, and 8 is
  // Custom.
  std::vector<TSegmentData> Cycle = {Make("Sine", 0.1, 0.03, 100),
                                     Make("PointToPoint", 0, 0.05, 120),
                                     Make("Standstill", 0.05, 0, 40),
                                     Make("MinimalJerk", 0.12, -0.04, 90),
                                     Make("LimitedJerk", 0, 0.04, 0),
                                     Make("Bestehorn", 0.1, -0.05, 80),
                                     Make("SpeedChangeLinear", 0.05, 0, 50),
                                     Make("SpeedChangeLinear", 0.05, 0, 50),
                                     Make("Custom", 0.06, 0, 60)};
  // Segment 6 ends at the Par4 the cases call its end velocity, and segment 7's own Par4 is 0.
  // Editing segment 6's Par4 therefore also moves segment 7, as the "start velocity" case expects.
  Cycle[6].SetPar4(0.4);
  Cycle[7].SetPar4(0);
  TSegmentData& Custom = Cycle[8];
  Custom.SetPar4(1);
  // 61 points (0..60) match a sample count of 60 plus one: a falling ramp with a small ripple that
  // repeats every 7 points.
  for (int I = 0; I <= 60; ++I)
    Custom.GetDataPoints().push_back(-0.03 * I / 60.0 + 0.002 * (I % 7));
  Custom.ForceDataPoints.assign(61, 3.0);
  return Cycle;
}

TEST(SampleCaches, KinematicRowsFollowEveryInputOfEveryLaw) {
  TPair Pair;
  const std::vector<TSegmentData> Cycle = EveryLaw();
  // Each workspace empties its cycle and inserts the nine segments between BeginUpdate and
  // EndUpdate, then recalculates.
  Pair.Each([&](TWorkspaceFixture& W) {
    TSegmentFactory& F = W.Workspace.GetFactory();
    F.BeginUpdate();
    while (F.GetSegmentCount() > 0)
      F.DeleteSegment(0);
    for (std::size_t I = 0; I < Cycle.size(); ++I)
      F.InsertSegment(static_cast<int>(I), &Cycle[I]);
    F.EndUpdate();
    W.Workspace.Recalculate();
  });
  Pair.ExpectSameResults();

  using TEdit = std::function<void(TSegmentData&)>;
  // Each edit adds an offset as well as scaling, so a zero duration, stroke or Par4 also changes:
  // for example a duration of 0 becomes 0.01.
  const TEdit Duration = [](TSegmentData& D) { D.SetDeltaTime(D.GetDeltaTime() * 1.3 + 0.01); };
  const TEdit Stroke = [](TSegmentData& D) { D.SetDeltaStroke(D.GetDeltaStroke() * 0.7 + 0.001); };
  const TEdit Samples = [](TSegmentData& D) { D.SetSampleCount(D.GetSampleCount() + 7); };
  const TEdit Par1 = [](TSegmentData& D) { D.SetPar1(D.GetPar1() * 0.5); };
  const TEdit Par2 = [](TSegmentData& D) { D.SetPar2(D.GetPar2() * 0.5); };
  const TEdit Par3 = [](TSegmentData& D) { D.SetPar3(D.GetPar3() * 0.5); };
  const TEdit Par4 = [](TSegmentData& D) { D.SetPar4(D.GetPar4() * 0.5 + 0.05); };
  const TEdit Points = [](TSegmentData& D) {
    for (double& P : D.GetDataPoints())
      P *= 1.5;
  };
  const TEdit Forces = [](TSegmentData& D) {
    D.ForceDataPoints.assign(D.ForceDataPoints.size(), -4);
  };
  // Grows the sample count by one and repeats the last position and the last force, so both lists
  // keep sample count + 1 entries.
  const TEdit CustomSamples = [](TSegmentData& D) {
    D.SetSampleCount(D.GetSampleCount() + 1);
    D.GetDataPoints().push_back(D.GetDataPoints().back());
    D.ForceDataPoints.push_back(D.ForceDataPoints.back());
  };
  // Sine becomes Bestehorn and any other law becomes Sine. A duration that is not positive
  // (including NaN) is set to 0.1 s.
  const TEdit OtherLaw = [](TSegmentData& D) {
    const char* Law = D.GetCurveTypeIdentifier() == "Sine" ? "Bestehorn" : "Sine";
    D.SetCurveTypeIdentifier(Law);
    D.SetName(Law);
    if (!(D.GetDeltaTime() > 0))
      D.SetDeltaTime(0.1);
  };
  struct TCase {
    int Segment;  // whose data is edited
    int Observed; // whose kinematics must change
    const char* What;
    TEdit Edit;
  };
  // Observed differs from Segment where the edit must reach the next segment through its start
  // position, time or velocity.
  const TCase Cases[] = {
      {0, 0, "Sine duration", Duration},
      {0, 0, "Sine stroke", Stroke},
      {0, 0, "Sine samples", Samples},
      {0, 1, "start position (stroke before)", Stroke},
      {0, 1, "start time (duration before)", Duration},
      {1, 1, "PointToPoint stroke", Stroke},
      {1, 1, "PointToPoint acceleration", Par1},
      {1, 1, "PointToPoint deceleration", Par2},
      {1, 1, "PointToPoint speed", Par3},
      {1, 1, "PointToPoint samples", Samples},
      {2, 2, "Standstill duration", Duration},
      {2, 2, "Standstill samples", Samples},
      {3, 3, "MinimalJerk duration", Duration},
      {3, 3, "MinimalJerk stroke", Stroke},
      {3, 3, "MinimalJerk samples", Samples},
      {4, 4, "LimitedJerk stroke", Stroke},
      {4, 4, "LimitedJerk acceleration", Par1},
      {4, 4, "LimitedJerk deceleration", Par2},
      {4, 4, "LimitedJerk speed", Par3},
      {4, 4, "LimitedJerk jerk", Par4},
      {5, 5, "Bestehorn duration", Duration},
      {5, 5, "Bestehorn stroke", Stroke},
      {5, 5, "Bestehorn samples", Samples},
      {6, 6, "SpeedChangeLinear duration", Duration},
      {6, 6, "SpeedChangeLinear end velocity", Par4},
      {6, 7, "start velocity (end velocity before)", Par4},
      {7, 7, "SpeedChangeLinear samples", Samples},
      {8, 8, "Custom positions", Points},
      {8, 8, "Custom scale", Par4},
      {8, 8, "Custom forces", Forces},
      {8, 8, "Custom samples", CustomSamples},
      {0, 0, "another law", OtherLaw},
      {5, 5, "another law", OtherLaw},
  };
  // Edits pile up over the loop, since the design is never reset. Before is read from the cached
  // side, so the first check proves the edit had an effect and the second that both sides agree.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    const TBits Before = Kinematics(Pair.Factory(), Case.Observed);
    Pair.Each([&](TWorkspaceFixture& W) {
      TSegmentFactory& F = W.Workspace.GetFactory();
      // Edits a copy and hands it back through ModifySegment, the path the program's editors take,
      // then recalculates.
      TSegmentData Data = F.GetSegmentData(Case.Segment);
      Case.Edit(Data);
      F.ModifySegment(Case.Segment, &Data);
      W.Workspace.Recalculate();
    });
    EXPECT_NE(Kinematics(Pair.Factory(), Case.Observed), Before) << "the edit changed nothing";
    Pair.ExpectSameResults();
  }

  // A record changed in place, with no update after it, is read as the law
  // gives it now, not from rows of the record as it was.
  const TBits Before = Kinematics(Pair.Factory(), 0);
  // Changes segment 0's stroke and one point of segment 8 through GetSegmentData, with no
  // ModifySegment and no Recalculate afterwards.
  Pair.Each([](TWorkspaceFixture& W) {
    W.Workspace.GetFactory().GetSegmentData(0).SetDeltaStroke(0.05);
    W.Workspace.GetFactory().GetSegmentData(8).GetDataPoints()[30] = 0.2;
  });
  EXPECT_NE(Kinematics(Pair.Factory(), 0), Before);
  // Both edited segments must read the same with caches on and off.
  EXPECT_EQ(Kinematics(Pair.Factory(), 0), Kinematics(Pair.Plain.Workspace.GetFactory(), 0));
  EXPECT_EQ(Kinematics(Pair.Factory(), 8), Kinematics(Pair.Plain.Workspace.GetFactory(), 8));
}

std::vector<std::string> Examples() {
  return {STROVIA_SOURCE_DIR "/examples/pick_and_place.qxc",
          STROVIA_SOURCE_DIR "/examples/vertical_axis_levitor.qxc",
          STROVIA_SOURCE_DIR "/examples/long_stroke_transfer.qxc",
          STROVIA_SOURCE_DIR "/examples/rotary_indexing_table.qxc",
          STROVIA_SOURCE_DIR "/examples/assembly_cycle_200.qxc"};
}

// The program's refresh, step by step, with what each cycle update did.
struct TRefreshSteps {
  bool FirstKept = false;
  bool SecondKept = false;
};
// Repeats the refresh in its own order: global update, factory update, motor configuration update,
// a second factory update, then Update2 with the min and max of function 1. After each factory
// update it records whether results were kept.
TRefreshSteps StepwiseRefresh(TWorkspaceFixture& W) {
  TGlobData& G = W.Glob();
  TSegmentFactory& F = W.Workspace.GetFactory();
  TRefreshSteps Steps;
  G.Update();
  F.Update();
  Steps.FirstKept = F.GetLastUpdateKeptResults();
  G.GetMotorConfig().Update();
  F.Update();
  Steps.SecondKept = F.GetLastUpdateKeptResults();
  G.Update2(F.GetCharValue(1, TCharValueType::cvtMin, true),
            F.GetCharValue(1, TCharValueType::cvtMax, true));
  return Steps;
}

// Each example is loaded into a fresh pair and checked, then refreshed once more stepwise on the
// cached side. Both factory updates must keep their results there.
TEST(SampleCaches, AnUnchangedDesignKeepsItsResults) {
  for (const std::string& File : Examples()) {
    SCOPED_TRACE(File);
    TPair Pair;
    Pair.Load(File);
    Pair.ExpectSameResults();
    // After the refresh that follows opening, one more finds nothing
    // changed in either of its cycle updates.
    const TRefreshSteps Steps = StepwiseRefresh(Pair.Cached);
    EXPECT_TRUE(Steps.FirstKept);
    EXPECT_TRUE(Steps.SecondKept);
    // Plain gets a full refresh as well, so both sides have gone through the same extra pass
    // before comparing.
    Pair.Plain.Workspace.Recalculate();
    Pair.ExpectSameResults();
  }
}

TEST(SampleCaches, EveryChangeOfAnInputIsRecomputed) {
  using TChange = std::function<void(TWorkspaceFixture&)>;
  // Builds a change that edits a copy of segment AIndex and gives it back through ModifySegment.
  // The recalculation is left to the refresh that follows.
  const auto Segment = [](int AIndex, std::function<void(TSegmentData&)> AEdit) -> TChange {
    return [=](TWorkspaceFixture& W) {
      TSegmentData Data = W.Workspace.GetFactory().GetSegmentData(AIndex);
      AEdit(Data);
      W.Workspace.GetFactory().ModifySegment(AIndex, &Data);
    };
  };
  const auto Custom1 = [](TWorkspaceFixture& W) -> TCustomForceData& {
    return W.Glob().GetCustomForce1();
  };
  // EditsCycle marks changes made through the factory, whose own update runs at once. The other
  // changes alter the design and wait for the refresh.
  struct TCase {
    const char* File;
    const char* What;
    TChange Prepare; // applied and refreshed before the change
    TChange Change;
    bool EditsCycle = false;
  };
  const char* const Pick = "pick_and_place.qxc";
  const char* const Lift = "vertical_axis_levitor.qxc";
  const char* const Press = "long_stroke_transfer.qxc";
  const char* const Table = "rotary_indexing_table.qxc";
  const TCase Cases[] = {
      {Pick, "load mass", {}, [](auto& W) { W.Glob().SetLoadMass(1.4); }},
      {Pick, "mounting angle", {}, [](auto& W) { W.Glob().SetLoadAngle(0.3); }},
      {Pick, "load dry friction", {}, [](auto& W) { W.Glob().SetLoadDryFriction(3); }},
      {Pick, "load viscous friction", {}, [](auto& W) { W.Glob().SetLoadViscousFriction(9); }},
      {Pick, "load force", {}, [](auto& W) { W.Glob().SetLoadExtForce(-12); }},
      {Pick, "external power", {}, [](auto& W) { W.Glob().SetExtPower(15); }},
      {Pick, "ambient temperature", {}, [](auto& W) { W.Glob().SetAmbTemp(38); }},
      {Pick, "cable length", {}, [](auto& W) { W.Glob().SetCableLength(19); }},
      {Pick,
       "spring",
       {},
       [](auto& W) {
         // A spring on the second part needs both a type and a constant; setting both in one
         // change makes it take effect.
         W.Glob().SetSpring2Type(TSpringType::sptLeft);
         W.Glob().SetValue(gdidPartSpring2Constant, 300);
       }},
      {Pick, "link capacity", {}, [](auto& W) { W.Glob().SetValue(gdidExternalCapacity, 0.002); }},
      {Pick, "supply capacitance", {}, [](auto& W) { W.Glob().SetAddSupCapacitance(false); }},
      {Pick, "supply tolerance", {}, [](auto& W) { W.Glob().SetSupTolerance(true); }},
      {Pick, "braking resistor", {}, [](auto& W) { W.Glob().SetBrakingResistorInstalled(true); }},
      {Pick, "winding braking", {}, [](auto& W) { W.Glob().SetWindingBrakingEnabled(true); }},
      {Pick, "motors", {}, [](auto& W) { W.Glob().SetNoOfMotors(2); }},
      {Pick, "motor", {}, [](auto& W) { W.Glob().SetMotor("KVL25-080S-200"); }},
      {Pick, "drive", {}, [](auto& W) { W.Glob().SetElectronic("KD72-08"); }},
      {Pick, "supply", {}, [](auto& W) { W.Glob().SetSupplyType("DC72V"); }},
      {Pick, "cable", {}, [](auto& W) { W.Glob().SetCable("KCM-150"); }},
      {Pick, "auto-centering", {}, [](auto& W) { W.Glob().SetAutoCentering(false); }},
      {Pick,
       "cycle start",
       {},
       [](auto& W) {
         W.Glob().SetAutoCentering(false);
         W.Glob().SetCurveStartPos(0.01);
       }},
      {Pick,
       "reference position",
       {},
       [](auto& W) {
         W.Glob().SetAutoCentering(false);
         W.Glob().GetMotorConfig().RefPos += 0.004;
       }},
      {Pick, "moving part", {}, [](auto& W) { W.Glob().GetMotorConfig().MovingPart = mpStator; }},
      {Pick,
       "moving motor mass",
       {},
       [](auto& W) { W.Glob().GetMotorConfig().AddMovingMass = false; }},
      {Pick, "motor friction", {}, [](auto& W) { W.Glob().GetMotorConfig().AddFriction = false; }},
      {Pick, "custom drive", [](auto& W) { W.Glob().SetElectronic("Custom"); },
       [](auto& W) {
         // Prepare has already selected the custom drive and refreshed, so this halves the maximum
         // phase current of the drive in use.
         TElecData& Drive = *W.Glob().GetCatalog().GetEloData().GetCustomDrive();
         Drive.SetEloPhCurMax(Drive.GetEloPhCurMax() * 0.5);
       }},
      {Pick, "custom supply", [](auto& W) { W.Glob().SetSupplyType("CustomDC"); },
       [](auto& W) { W.Glob().GetActSupData()->SetSupVolt(60); }},
      {Pick, "segment mass", {}, Segment(0, [](auto& D) { D.SetMass(0.5); }), true},
      {Pick, "segment force", {}, Segment(1, [](auto& D) { D.SetForce(7); }), true},
      {Pick, "segment friction", {}, Segment(2, [](auto& D) { D.SetDryFriction(2); }), true},
      {Pick,
       "segment viscous friction",
       {},
       Segment(0, [](auto& D) { D.SetViscousFriction(6); }),
       true},
      {Pick,
       "segment spring",
       {},
       Segment(2,
               [](auto& D) {
                 // The segment's spring gets a type and a constant together, like the design-level
                 // spring above.
                 D.SetSpringType(TSpringType::sptNormal);
                 D.SetSpringConstant(400);
               }),
       true},
      {Pick,
       "segment caption only",
       {},
       Segment(3, [](auto& D) { D.SetCaption("renamed"); }),
       true},
      {Pick,
       "segment inserted",
       {},
       [](auto& W) {
         // A copy of segment 1 is inserted at index 2, which changes the cycle's segment count and
         // order.
         TSegmentData Copy = W.Workspace.GetFactory().GetSegmentData(1);
         W.Workspace.GetFactory().InsertSegment(2, &Copy);
       },
       true},
      {Pick,
       "segment deleted",
       {},
       [](auto& W) { W.Workspace.GetFactory().DeleteSegment(1); },
       true},
      {Pick,
       "segments swapped",
       {},
       [](auto& W) { W.Workspace.GetFactory().MoveSegment(0, 1); },
       true},
      {Lift, "Levitor off", {}, [](auto& W) { W.Glob().GetLvtConfig().Enabled = false; }},
      {Lift, "Levitor count", {}, [](auto& W) { W.Glob().GetLvtConfig().Count = 2; }},
      {Press, "custom force scale", {}, [&](auto& W) { Custom1(W).SetDataScale(1.5); }},
      {Press, "custom force position", {}, [&](auto& W) { Custom1(W).SetElementPosition(0.3); }},
      {Press, "custom force point", {}, [&](auto& W) { Custom1(W).SetDataPoint(3, -80); }},
      {Press,
       "custom force segments",
       {},
       Segment(2, [](auto& D) { D.SetCustomForceFlags(2); }),
       true},
      {Press, "custom force everywhere", {}, [&](auto& W) { Custom1(W).SetSegmentMode(false); }},
      {Table, "rotary inertia", {}, [](auto& W) { W.Glob().SetLoadMass(0.05); }},
      {Table, "linear mode", {}, [](auto& W) { W.Glob().SetMode(gmodLinear); }},
  };
  // Each case loads a fresh pair, so no case sees another case's changes.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.File) + ": " + Case.What);
    TPair Pair;
    Pair.Load(std::string(STROVIA_SOURCE_DIR "/examples/") + Case.File);
    // The Prepare step is applied and refreshed on both sides, so the change starts from a settled
    // state in which caches could be kept.
    if (Case.Prepare) {
      Pair.Each(Case.Prepare);
      Pair.Refresh();
    }
    Pair.Each(Case.Change);
    // The first cycle update after the change must not keep anything: an
    // edit of the cycle runs its own, a change of the design waits for the
    // refresh.
    if (Case.EditsCycle) {
      // A cycle edit has already run a factory update; that update must have recomputed.
      EXPECT_FALSE(Pair.Factory().GetLastUpdateKeptResults());
    }
    const TRefreshSteps Steps = StepwiseRefresh(Pair.Cached);
    // For a design change, the refresh's first factory update is the one that must recompute.
    if (!Case.EditsCycle) {
      EXPECT_FALSE(Steps.FirstKept);
    }
    Pair.Plain.Workspace.Recalculate();
    Pair.ExpectSameResults();
  }
}

} // namespace
} // namespace strovia::test
