/*
 * Tests TSegmentFactory, which keeps a cycle of segments built from TSegmentData, rebuilds them on
 * update, chains start time, stroke, velocity and sample offsets, and answers cycle-wide queries.
 * The FactoryTest fixture installs the kinematic test network with a callback that counts an
 * update each time pass 1 runs on segment 0. The callback also forwards to an optional Hook, so
 * tests can inject nested updates or failures. Edits run inside BeginUpdate/EndUpdate brackets,
 * and only the outermost close updates. The tests cover update counting, moving, copy and paste,
 * warning flags, characteristic values, global sample lookup, titles and reading and writing
 * dictionaries.
 */
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/segmentdata.h"
#include "data/segmentdatadict.h"
#include "kinematicnetwork.h"
#include "motion/accesssegmentvalue.h"
#include "motion/segmentfactory.h"
#include "motion/sinecurve.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia {
namespace {

using testing::KinematicNetwork;
using testing::ProbeIndex;

// Uses the law identifier as both curve type and name. APar4 is a law parameter; the
// SpeedChangeLinear cases below pass their target speed through it.
TSegmentData Seg(const std::string& ALaw, double AStroke, double ATime, int ASamples = 10,
                 double APar4 = 0, const std::string& ACaption = "") {
  TSegmentData Data;
  Data.SetCurveTypeIdentifier(ALaw);
  Data.SetName(ALaw);
  Data.SetDeltaStroke(AStroke);
  Data.SetDeltaTime(ATime);
  Data.SetSampleCount(ASamples);
  Data.SetPar4(APar4);
  Data.SetCaption(ACaption);
  return Data;
}

// A factory without design object whose segments carry the kinematic test
// network; it counts the updates it runs.
class FactoryTest : public ::testing::Test {
protected:
  FactoryTest() {
    // Counting only pass 1 on segment 0 makes one factory update add one, however many segments
    // the cycle has.
    Factory.SetFunctionNetworkBuilder(KinematicNetwork([this](TSegmentFunction& F, int APass) {
      if (APass == 1 && F.GetOwner().GetSegmentIndex() == 0)
        ++Updates;
      if (Hook)
        Hook(F, APass);
    }));
  }

  void Append(const TSegmentData& AData) {
    // Inserting at the current count appends. The factory reads from the pointer; other tests pass
    // nullptr instead.
    Factory.InsertSegment(Factory.GetSegmentCount(), &AData);
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> Result;
    for (int i = 0; i < Factory.GetSegmentCount(); ++i)
      Result.push_back(Factory.GetSegmentData(i).GetCaption());
    return Result;
  }

  TConvertDataFactory Units;
  // Declared after Units, so it is constructed after the converter it refers to.
  TSegmentFactory Factory{Units};
  int Updates = 0;
  std::function<void(TSegmentFunction&, int)> Hook;
};

TEST_F(FactoryTest, OneUpdatePerOutermostBracket) {
  Factory.BeginUpdate();
  Factory.BeginUpdate();
  for (int i = 0; i < 3; ++i)
    Append(Seg("Sine", 0.1, 0.2));
  Factory.EndUpdate();
  // Each inner bracket raises the counter again, so its EndUpdate only lowers it.
  EXPECT_EQ(Updates, 0) << "an inner bracket must not update";
  Factory.EndUpdate();
  EXPECT_EQ(Updates, 1);
  EXPECT_EQ(Factory.GetSegmentCount(), 3);

  // Without an outer bracket every edit updates once.
  Factory.ModifySegment(1, nullptr);
  Factory.DeleteSegment(2);
  EXPECT_EQ(Updates, 3);
}

TEST_F(FactoryTest, ClosingMoreBracketsThanOpenedFailsAndResetsTheCounter) {
  Append(Seg("Sine", 0.1, 0.2));
  Updates = 0;
  // An unmatched EndUpdate raises this message, runs no update and leaves the counter at zero.
  EXPECT_ERROR_MSG(Factory.EndUpdate(), "Update Counter Error");
  EXPECT_EQ(Updates, 0);
  // Back at zero: the next bracket closes normally with one update.
  Factory.BeginUpdate();
  Factory.EndUpdate();
  EXPECT_EQ(Updates, 1);
}

TEST_F(FactoryTest, AnUpdateStartedInsideAnUpdateFailsAndTheOuterOneFinishes) {
  Append(Seg("Sine", 0.1, 0.2));
  std::string Inner;
  // Calling Update from inside a network pass starts an update during an update. The hook swallows
  // the error so that the outer update can run to the end.
  Hook = [&](TSegmentFunction&, int) {
    try {
      Factory.Update();
    } catch (const EStroviaError& E) {
      Inner = E.what();
    }
  };
  Updates = 0;
  Factory.Update();
  EXPECT_EQ(Inner, "recursive update");
  // The nested attempt adds nothing, and the outer update still counts once.
  EXPECT_EQ(Updates, 1);
}

TEST_F(FactoryTest, AFailingUpdateClearsItsFlagAndClosesTheBracket) {
  Append(Seg("Sine", 0.1, 0.2));
  // The exception escapes from inside the update that ModifySegment starts. The factory must still
  // reset its in-update flag and its bracket counter on the way out.
  Hook = [](TSegmentFunction&, int) { throw std::runtime_error("function failed"); };
  EXPECT_THROW(Factory.ModifySegment(0, nullptr), std::runtime_error);
  Hook = nullptr;
  Updates = 0;
  Factory.Update(); // would raise "recursive update" if the flag were left set
  Factory.BeginUpdate();
  Factory.EndUpdate(); // would not update if the failed edit had left its bracket open
  // One update comes from Update and one from the bracket, which shows both recovered.
  EXPECT_EQ(Updates, 2);
}

TEST_F(FactoryTest, AnUnknownLawBecomesSine) {
  Append(Seg("NoSuchLaw", 0.1, 0.2));
  const TSegmentData& Data = Factory.GetSegmentData(0);
  // An unknown identifier is rewritten to Sine in the stored data, not just in the curve object.
  EXPECT_EQ(Data.GetCurveTypeIdentifier(), "Sine");
  EXPECT_NE(dynamic_cast<const TSineCurve*>(Factory.GetSegment(0).GetCurve()), nullptr);
  // The law really ran: Sine writes its peak speed back.
  EXPECT_NEAR(Data.GetPar3(), 0.1 * 3.141592653589793 / (2 * 0.2), 1e-12);
}

TEST_F(FactoryTest, ChangingTheLawReplacesTheCurveObject) {
  Append(Seg("Sine", 0.1, 0.2));
  const TCurve* Before = Factory.GetSegment(0).GetCurve();
  TSegmentData Same = Factory.GetSegmentData(0);
  // Modifying with the same law keeps the curve object; a different law replaces it.
  Factory.ModifySegment(0, &Same);
  EXPECT_EQ(Factory.GetSegment(0).GetCurve(), Before) << "same law keeps its object";
  TSegmentData Other = Seg("Standstill", 0, 0.2);
  Factory.ModifySegment(0, &Other);
  EXPECT_TRUE(Factory.GetSegment(0).GetCurve()->IsJerkDefined()) << "now a Standstill law";
}

TEST_F(FactoryTest, ChainsTimePositionVelocityAndSampleOffsets) {
  Append(Seg("Sine", 0.1, 0.2, 20));
  Append(Seg("SpeedChangeLinear", 0, 0.5, 50, 0.4)); // accelerates from rest to 0.4 m/s
  Append(Seg("SpeedChangeLinear", 0, 0.25, 25, 0));  // and back to rest
  Append(Seg("Standstill", 0, 0.1, 8));

  struct TExpected {
    double StartTime, StartStroke, StartVelocity;
    int Offset;
  };
  // Durations 0.2, 0.5, 0.25 and 0.1 give start times 0, 0.2, 0.7 and 0.95 and a cycle time of
  // 1.05. Accelerating to 0.4 m/s over 0.5 s covers 0.1 m, and braking over 0.25 s covers 0.05 m,
  // so the start strokes are 0, 0.1, 0.2 and 0.25. Offsets add the sample counts: 20, then 70,
  // then 95, and the total is 103.
  const std::vector<TExpected> Table{
      {0, 0, 0, 0}, {0.2, 0.1, 0, 20}, {0.7, 0.2, 0.4, 70}, {0.95, 0.25, 0, 95}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TSegment& S = Factory.GetSegment(i);
    EXPECT_EQ(S.GetSegmentIndex(), i);
    EXPECT_EQ(S.GetSegmentData().GetSegmentIndex(), i);
    EXPECT_EQ(S.GetSegmentOffset(), Table[static_cast<size_t>(i)].Offset);
    EXPECT_NEAR(S.GetSegmentData().GetStartTime(), Table[static_cast<size_t>(i)].StartTime, 1e-12);
    EXPECT_NEAR(S.GetSegmentData().GetStartStroke(), Table[static_cast<size_t>(i)].StartStroke,
                1e-12);
    EXPECT_NEAR(S.GetSegmentData().GetStartVelocity(), Table[static_cast<size_t>(i)].StartVelocity,
                1e-12);
  }
  EXPECT_EQ(Factory.GetSampleCount(), 103);
  EXPECT_NEAR(Factory.GetCycleTime(), 1.05, 1e-12);
  // Deleting re-chains the rest.
  Factory.DeleteSegment(0);
  EXPECT_EQ(Factory.GetSegment(0).GetSegmentOffset(), 0);
  EXPECT_NEAR(Factory.GetSegmentData(2).GetStartStroke(), 0.15, 1e-12);
  EXPECT_EQ(Factory.GetSampleCount(), 83);
}

TEST_F(FactoryTest, MoveSegmentMovesOnlyWithinTheCycleButAlwaysUpdates) {
  struct TCase {
    int Index, Offset;
    std::vector<std::string> Order;
  };
  // Each segment moves from Index to Index + Offset. If the source or target is outside 0..2, the
  // order stays, as in 0 by -1, 1 by 2 and 3 by -1. Even then one update runs.
  const std::vector<TCase> Cases{
      {0, -1, {"a", "b", "c"}}, {0, 1, {"b", "a", "c"}}, {2, -2, {"c", "a", "b"}},
      {1, 2, {"a", "b", "c"}},  {0, 2, {"b", "c", "a"}}, {3, -1, {"a", "b", "c"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.Index) + " by " + std::to_string(Case.Offset));
    while (Factory.GetSegmentCount() > 0)
      Factory.DeleteSegment(0);
    for (const char* Caption : {"a", "b", "c"})
      Append(Seg("Sine", 0.1, 0.2, 10, 0, Caption));
    Updates = 0;
    Factory.MoveSegment(Case.Index, Case.Offset);
    EXPECT_EQ(Captions(), Case.Order);
    EXPECT_EQ(Updates, 1);
  }
}

TEST_F(FactoryTest, CopyAndPasteRespectTheCycleBounds) {
  // With no segments, copying leaves the clipboard invalid.
  Factory.CopySegment(0); // nothing to copy yet
  EXPECT_FALSE(Factory.IsCopyDataValid());
  for (const char* Caption : {"a", "b"})
    Append(Seg("Sine", 0.1, 0.2, 10, 0, Caption));
  Factory.PasteSegment(0); // clipboard empty: nothing
  Factory.CopySegment(2);
  // Copying index 2 of a two-segment cycle is out of range and leaves the clipboard invalid.
  EXPECT_FALSE(Factory.IsCopyDataValid());
  Factory.CopySegment(0);
  ASSERT_TRUE(Factory.IsCopyDataValid());

  struct TCase {
    int Index;
    std::vector<std::string> Order;
  };
  const std::vector<TCase> Cases{
      {3, {"a", "b"}}, {-1, {"a", "b"}}, {2, {"a", "b", "a"}}, {1, {"a", "a", "b", "a"}}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Index);
    Factory.PasteSegment(Case.Index);
    EXPECT_EQ(Captions(), Case.Order);
  }
  // The clipboard is a copy: editing the source afterwards does not change it.
  TSegmentData Renamed = Factory.GetSegmentData(0);
  Renamed.SetCaption("z");
  Factory.ModifySegment(0, &Renamed);
  Factory.PasteSegment(0);
  // The pasted "a" is inserted in front of the renamed "z".
  EXPECT_EQ(Factory.GetSegmentData(0).GetCaption(), "a");
}

TEST_F(FactoryTest, EndPositionWarningOnlyOnTheLastSegmentOfAnOpenLinearCycle) {
  struct TCase {
    std::vector<double> Strokes;
    std::vector<bool> Flagged;
  };
  // Only the last segment is flagged, and only when the strokes do not sum to zero within 0.1 mm.
  // For 0.1 - 0.09, the 10 mm gap is flagged; for 0.1 - 0.09995, the 0.05 mm gap is not; for 0.1 +
  // 0 - 0.05, the 50 mm gap flags the third segment.
  const std::vector<TCase> Cases{
      {{0.1, -0.1}, {false, false}},
      {{0.1, -0.09}, {false, true}},
      {{0.1, -0.09995}, {false, false}}, // within 0.1 mm
      {{0.1}, {false}},                  // a single segment never
      {{0.1, 0.0, -0.05}, {false, false, true}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Strokes.size());
    while (Factory.GetSegmentCount() > 0)
      Factory.DeleteSegment(0);
    for (const double Stroke : Case.Strokes)
      Append(Seg("Sine", Stroke, 0.2));
    for (size_t i = 0; i < Case.Strokes.size(); ++i)
      EXPECT_EQ(
          Factory.GetSegment(static_cast<int>(i)).GetWarnFlags().Contains(TWarnFlag::wfEndPos),
          Case.Flagged[i])
          << "segment " << i;
    // In these cases the check reports Warning exactly when the last segment carries the flag.
    EXPECT_EQ(Factory.EndPositionCheckResult(),
              Case.Flagged.back() ? std::string("Warning") : std::string("OK"));
  }
}

TEST_F(FactoryTest, EndVelocityNeedsAFollowerThatAcceptsIt) {
  struct TCase {
    std::vector<std::string> Laws;
    bool FirstFlagged;
  };
  // Every segment gets Par4 = 0.5. A SpeedChangeLinear that is followed by a Sine, or that stands
  // alone, flags wfConstraints, but one followed by another SpeedChangeLinear does not.
  const std::vector<TCase> Cases{
      {{"SpeedChangeLinear", "Sine"}, true},
      {{"SpeedChangeLinear", "SpeedChangeLinear"}, false},
      {{"SpeedChangeLinear"}, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Laws.size());
    while (Factory.GetSegmentCount() > 0)
      Factory.DeleteSegment(0);
    for (const std::string& Law : Case.Laws)
      Append(Seg(Law, 0.1, 0.2, 10, 0.5));
    EXPECT_EQ(Factory.GetSegment(0).GetWarnFlags().Contains(TWarnFlag::wfConstraints),
              Case.FirstFlagged);
    EXPECT_EQ(Factory.ConstraintsCheckResult(),
              Case.FirstFlagged || Case.Laws.size() > 1 ? "Warning" : "OK");
  }
}

// The segment mass (function 7) is constant per segment, so each segment's
// characteristic values are that mass.
TEST_F(FactoryTest, CycleCharacteristicValuesCombineTheSegments) {
  const auto Build = [&](const std::vector<std::pair<double, double>>& AMassAndTime) {
    while (Factory.GetSegmentCount() > 0)
      Factory.DeleteSegment(0);
    for (const auto& [Mass, Time] : AMassAndTime) {
      TSegmentData Data = Seg("Standstill", 0, Time);
      Data.SetMass(Mass);
      Append(Data);
    }
  };
  Build({{2, 0.1}, {0, 0.3}});
  // Masses 2 for 0.1 s and 0 for 0.3 s give an RMS of sqrt(4 * 0.1 / 0.4) = 1 and a mean of 0.2 /
  // 0.4 = 0.5.
  EXPECT_DOUBLE_EQ(Factory.GetCharValue(7, TCharValueType::cvtRms, true), 1.0);
  EXPECT_DOUBLE_EQ(Factory.GetCharValue(7, TCharValueType::cvtMean, true), 0.5);

  Build({{-3, 0.1}, {3, 0.2}, {-1, 0.2}});
  struct TCase {
    TCharValueType Type;
    double Expected;
  };
  // The mean weights each mass by its duration over 0.5 s. Delta is the last value minus the
  // first: -1 - (-3) = 2.
  const std::vector<TCase> Cases{
      {TCharValueType::cvtMin, -3},
      {TCharValueType::cvtMax, 3},
      {TCharValueType::cvtAbsMax, -3}, // tie: the earliest segment wins
      {TCharValueType::cvtDiff, 6},
      {TCharValueType::cvtMean, (-0.3 + 0.6 - 0.2) / 0.5},
      {TCharValueType::cvtPosMean, 0.6 / 0.5},
      {TCharValueType::cvtNegMean, -0.5 / 0.5},
      {TCharValueType::cvtAbsSum, 0}, // each segment is flat
      {TCharValueType::cvtFirst, -3},
      {TCharValueType::cvtLast, -1},
      {TCharValueType::cvtDelta, 2},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(static_cast<int>(Case.Type));
    EXPECT_NEAR(Factory.GetCharValue(7, Case.Type, true), Case.Expected, 1e-12);
  }
  // Mass is shown in kg, so the display value equals the raw one; stroke in mm.
  Build({{1, 0.1}});
  TSegmentData Move = Seg("Sine", 0.05, 0.1);
  Append(Move);
  // The raw stroke maximum is 0.05 m; with raw false, it comes back as the display value of 50 mm.
  EXPECT_NEAR(Factory.GetCharValue(1, TCharValueType::cvtMax, false), 50, 1e-9);
  EXPECT_EQ(Factory.GetCharValueStr(1, TCharValueType::cvtMax),
            Units.ToDefaultStr(uidLength, 0.05));
}

TEST_F(FactoryTest, AnUnknownCharacteristicValueTypeFails) {
  Append(Seg("Sine", 0.1, 0.2));
  // A value cast to TCharValueType that the factory does not handle must raise the same message as
  // for a single segment.
  EXPECT_ERROR_MSG(Factory.GetCharValue(1, static_cast<TCharValueType>(99), true),
                   "Internal error: undefined CharValueType");
}

TEST(FactoryNetworkTest, ANetworkWithAMissingIndexIsRefused) {
  TConvertDataFactory Units;
  TSegmentFactory Short(Units);
  // This network only defines indices 0 to 39. Creation fails at index 40, and the cycle stays
  // empty.
  Short.SetFunctionNetworkBuilder([](TSegment& ASegment) {
    for (int i = 0; i < 40; ++i)
      ASegment.AddFunction(std::make_unique<testing::TZeroFunction>(), i);
  });
  EXPECT_ERROR_MSG(Short.InsertSegment(0, nullptr),
                   "TSegmentFactory.CreateSegment: function with index 40 not defined");
  EXPECT_EQ(Short.GetSegmentCount(), 0);

  TSegmentFactory Gap(Units);
  // Here index 5 is skipped, so it is the index the error names.
  Gap.SetFunctionNetworkBuilder([](TSegment& ASegment) {
    for (int i = 0; i < 63; ++i)
      ASegment.AddFunction(std::make_unique<testing::TZeroFunction>(), i < 5 ? i : i + 1);
  });
  EXPECT_ERROR_MSG(Gap.InsertSegment(0, nullptr),
                   "TSegmentFactory.CreateSegment: function with index 5 not defined");
  EXPECT_EQ(Gap.GetSegmentCount(), 0);
}

TEST_F(FactoryTest, EmptyCycleHasNeutralCharacteristicValues) {
  // An empty cycle answers 0 for every kind tested.
  for (const auto Type : {TCharValueType::cvtMin, TCharValueType::cvtRms, TCharValueType::cvtFirst})
    EXPECT_EQ(Factory.GetCharValue(1, Type, true), 0);
}

TEST_F(FactoryTest, GetValueFindsTheSegmentOfAGlobalSample) {
  Append(Seg("Sine", 0.1, 0.2, 10));
  Append(Seg("Sine", -0.1, 0.2, 20));
  // The segments hold 10 and 20 samples, so global indices run from 0 to 30. Each lookup rewrites
  // the hint to the index of the segment that holds the sample.
  int Hint = 0;
  // Sample 10 is the second segment's first; the hint is corrected.
  EXPECT_NEAR(Factory.GetValue(1, 10, Hint, true), 0.1, 1e-12);
  EXPECT_EQ(Hint, 1);
  // The cycle's end (M = 30) belongs to the last segment as its sample N.
  Hint = 0;
  EXPECT_NEAR(Factory.GetValue(1, 30, Hint, true), 0.0, 1e-12);
  EXPECT_EQ(Hint, 1);
  // A stale hint outside the list is replaced too.
  Hint = 7;
  // Function 0 is time. Sample 5 of 10 across 0.2 s is 0.1 s.
  EXPECT_NEAR(Factory.GetValue(0, 5, Hint, true), 0.1, 1e-12);
  EXPECT_EQ(Hint, 0);
  // Display value: stroke in mm.
  EXPECT_NEAR(Factory.GetValue(1, 10, Hint, false), 100, 1e-9);
  // Indices just outside 0..30 raise the range error.
  for (const int Index : {-1, 31}) {
    SCOPED_TRACE(Index);
    EXPECT_ERROR_MSG(Factory.GetValue(1, Index, Hint, true), "ValueIndex not in valid range");
  }
}

TEST_F(FactoryTest, TitlesCarryTheDisplayUnit) {
  Append(Seg("Sine", 0.1, 0.2));
  // The title combines the parameter caption with the unit string of the display converter.
  // Indices -1 and 63 have no parameter and give an empty title.
  EXPECT_EQ(Factory.GetTitle(25), "Motor Force [" + Units.GetUnitString(uidForce) + "]");
  EXPECT_EQ(Factory.GetTitle(25), "Motor Force [N]");
  EXPECT_EQ(Factory.GetTitle(1), "Motor Stroke [mm]");
  EXPECT_EQ(Factory.GetTitle(-1), "");
  EXPECT_EQ(Factory.GetTitle(63), "");
}

TEST_F(FactoryTest, TheCycleRoundTripsThroughADictionary) {
  Append(Seg("Sine", 0.1, 0.2, 10, 0, "out"));
  TSegmentData Back = Seg("Bestehorn", -0.1, 0.3, 30, 0, "back");
  Back.SetDryFriction(4);
  Append(Back);
  auto Dict = MakeRef<TSLDictionary>();
  // The reading factory has its own converter and one default segment, which the read must
  // discard. Chaining is redone after the read, so the sample count is 10 + 30 and the second
  // segment starts at stroke 0.1.
  Factory.WriteToDict(*Dict);

  TConvertDataFactory OtherUnits;
  TSegmentFactory Other(OtherUnits);
  Other.SetFunctionNetworkBuilder(KinematicNetwork());
  Other.InsertSegment(0, nullptr); // replaced by the read
  Other.ReadFromDict(*Dict);
  ASSERT_EQ(Other.GetSegmentCount(), 2);
  EXPECT_EQ(Other.GetSegmentData(0).GetCaption(), "out");
  EXPECT_EQ(Other.GetSegmentData(1).GetCurveTypeIdentifier(), "Bestehorn");
  EXPECT_EQ(Other.GetSegmentData(1).GetDryFriction(), 4);
  EXPECT_EQ(Other.GetSampleCount(), 40);
  EXPECT_NEAR(Other.GetSegmentData(1).GetStartStroke(), 0.1, 1e-12);
}

TEST_F(FactoryTest, ReadingStartsEverySegmentFromDefaults) {
  TSegmentData WithFriction = Seg("Sine", 0.1, 0.2);
  WithFriction.SetDryFriction(7);
  TSegmentData Plain = Seg("Sine", -0.1, 0.2);
  auto First = MakeRef<TSLDictionary>();
  auto Second = MakeRef<TSLDictionary>();
  WriteSegmentDataToDict(WithFriction, *First);
  WriteSegmentDataToDict(Plain, *Second);
  // If the reader reused one data object for all elements, the second segment would inherit
  // friction 7 from the first instead of the default 0.
  Second->RemoveNamedObject("DryFriction"); // as older files may lack it
  auto Array = MakeRef<TSLArray>();
  Array->AddObject(First.Get());
  Array->AddObject(Second.Get());
  auto Dict = MakeRef<TSLDictionary>();
  Dict->SetObjWithName("SegmentDataArray", Array.Get());
  Factory.ReadFromDict(*Dict);
  ASSERT_EQ(Factory.GetSegmentCount(), 2);
  EXPECT_EQ(Factory.GetSegmentData(1).GetDryFriction(), 0);
}

TEST_F(FactoryTest, AFailedReadLeavesTheCycleAlone) {
  Append(Seg("Sine", 0.1, 0.2, 10, 0, "kept"));
  auto Broken = MakeRef<TSLDictionary>();
  WriteSegmentDataToDict(Seg("Sine", 0.1, 0.2), *Broken);
  Broken->RemoveNamedObject("SegmentIndex");
  auto Array = MakeRef<TSLArray>();
  Array->AddObject(Broken.Get());
  auto Dict = MakeRef<TSLDictionary>();
  // The dictionary has no SegmentDataArray yet, so reading throws.
  EXPECT_THROW(Factory.ReadFromDict(*Dict), EStroviaError); // key missing
  Dict->SetObjWithName("SegmentDataArray", Array.Get());
  // This element lacks its SegmentIndex, so reading throws. Both failures leave the single "kept"
  // segment in place.
  EXPECT_THROW(Factory.ReadFromDict(*Dict), EStroviaError); // segment incomplete
  ASSERT_EQ(Factory.GetSegmentCount(), 1);
  EXPECT_EQ(Factory.GetSegmentData(0).GetCaption(), "kept");
}

TEST_F(FactoryTest, ReadingTheRetiredLawCodeRaisesTheLegacyFlag) {
  auto Element = MakeRef<TSLDictionary>();
  WriteSegmentDataToDict(Seg("Sine", 0.1, 0.2), *Element);
  Element->RemoveNamedObject("CurveTypeIdentifier");
  // The test expects the integer CurveType 4 to be read as PointToPoint and to set the MPC
  // warning, which is cleared just before.
  Element->SetIntWithName("CurveType", 4);
  auto Array = MakeRef<TSLArray>();
  Array->AddObject(Element.Get());
  auto Dict = MakeRef<TSLDictionary>();
  Dict->SetObjWithName("SegmentDataArray", Array.Get());
  Factory.SetMpcWarning(false);
  Factory.ReadFromDict(*Dict);
  EXPECT_TRUE(Factory.GetMpcWarning());
  EXPECT_EQ(Factory.GetSegmentData(0).GetCurveTypeIdentifier(), "PointToPoint");
}

TEST_F(FactoryTest, EnumeratorVisitsEverySegmentInOrder) {
  for (const char* Caption : {"a", "b", "c"})
    Append(Seg("Sine", 0.1, 0.2, 10, 0, Caption));
  std::string Seen;
  // The enumerator returns a callable that visits the data of each segment in order by reference,
  // so edits made in the visitor persist.
  Factory.GetSegmentDataEnumerator()([&](TSegmentData& AData) {
    Seen += AData.GetCaption();
    AData.SetCustomForceFlags(2);
  });
  EXPECT_EQ(Seen, "abc");
  EXPECT_EQ(Factory.GetSegmentData(2).GetCustomForceFlags(), 2);
}

TEST_F(FactoryTest, SegmentValueAccessWalksTheGlobalAxisBothWays) {
  Append(Seg("Standstill", 0, 0.2, 2));
  Append(Seg("Standstill", 0, 0.3, 3));
  Append(Seg("Standstill", 0, 0.4, 4));
  // Function 0 is read across the global axis. Segments of 2, 3 and 4 samples give global indices
  // 0 to 8, plus 9 for the end of the cycle.
  TAccessSegmentValue Time(Factory, 0);
  // Global samples 0..9; times: 0, .1 | .2, .3, .4 | .5, .6, .7, .8 | end .9
  const std::vector<double> Expected{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
  for (int i = 0; i <= 9; ++i)
    EXPECT_NEAR(Time.GetValueAtIndex(i), Expected[static_cast<size_t>(i)], 1e-12) << i;
  // Walking backwards checks that the lookup also finds earlier segments, not only the following
  // ones.
  for (int i = 9; i >= 0; --i)
    EXPECT_NEAR(Time.GetValueAtIndex(i), Expected[static_cast<size_t>(i)], 1e-12) << i;
  for (const int Index : {-1, 10})
    EXPECT_ERROR_MSG(Time.GetValueAtIndex(Index), "ValueIndex not in valid range");
  // Writing goes through the function; the segments' samples N are refused.
  TAccessSegmentValue Temperature(Factory, 50);
  Temperature.SetValueAtIndex(4, 7.5);
  int Hint = 0;
  EXPECT_EQ(Factory.GetValue(50, 4, Hint, true), 7.5);
  // Global 4 lies in segment 1, so the hint becomes 1.
  EXPECT_EQ(Hint, 1);
  // Global 4 is the second segment's last stored sample, N - 1.
  EXPECT_EQ(Factory.GetSegment(1).GetFunction(50).GetValue(3), 7.5)
      << "sample N answers with N - 1";
  // Global 9 is the last segment's sample N, which has no storage, so the write throws.
  EXPECT_THROW(Temperature.SetValueAtIndex(9, 1), std::out_of_range);
}

} // namespace
} // namespace strovia
