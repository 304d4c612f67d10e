/*
 * Tests the segment editor in three layers. The first layer is the per-law setup table: which
 * edits each motion law enables, and the caption, unit and bounds of each edit's validator. The
 * second is the TSegmentEditorModel, which opens a TSegmentData with a context, takes edit texts,
 * keeps a list of problems, builds a preview and, on Accept, a result segment. The third is
 * MakeSegmentEditorStart, which proposes the data the editor opens on when a segment is inserted
 * or edited. The model fixture opens a default segment in its constructor, and tests call Open
 * again whenever they change the context or the starting data.
 */
#include "analysis/editors/segmenteditormodel.h"
#include "analysis/editors/segmenteditorsetup.h"
#include "data/convertdatafactory.h"
#include "motion/curveregistry.h"
#include "support/designsession.h"
#include "support/expect_error.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace strovia {
namespace {

// Stands for "no bound". Validator limits are compared with it exactly, so an unbounded validator
// must report exactly the largest double as Max, or its negation as Min.
constexpr double M = std::numeric_limits<double>::max();

TEST(SegmentEditorSetup, LawsTheirEditsAndFourthParameter) {
  const struct {
    const char* Law;
    bool Time, Stroke, Limits, ShowP4, EnableP4;
    // P4Min 0 with P4InclMin false means the fourth parameter must be strictly positive, as for
    // LimitedJerk; -M means any value is accepted.
    double P4Min;
    bool P4InclMin;
    // The unit id may differ between linear and rotary mode; for laws without a physical fourth
    // parameter both entries are the same.
    int P4UnitLin, P4UnitRot;
    const char* P4Title;
    bool Data;
  } Cases[] = {
      {"Standstill", true, false, false, false, false, 0, true, 16, 16, "", false},
      {"Sine", true, true, false, false, false, 0, true, 16, 16, "", false},
      {"PointToPoint", false, true, true, false, false, 0, true, 16, 16, "", false},
      {"MinimalJerk", true, true, false, true, false, 0, true, 10, 21, "Jerk", false},
      {"LimitedJerk", false, true, true, true, true, 0, false, 10, 21, "Jerk:", false},
      {"Bestehorn", true, true, false, false, false, 0, true, 16, 16, "", false},
      {"SpeedChangeLinear", true, false, false, true, true, -M, true, 8, 19,
       "End Velocity:", false},
      {"Custom", true, false, false, true, true, -M, true, 16, 16, "Scale [%]:", true},
  };
  const auto& Laws = GetSegEditLaws();
  // The size check comes first so the loop below can never index past the end of Cases.
  ASSERT_EQ(Laws.size(), std::size(Cases));
  for (std::size_t I = 0; I < Laws.size(); ++I) {
    const auto& C = Cases[I];
    const TSegEditDlgSetup& S = Laws[I].Setup;
    // Names the law in every failure raised during this iteration.
    SCOPED_TRACE(C.Law);
    EXPECT_EQ(Laws[I].Identifier, C.Law);
    EXPECT_EQ(IsSegEditFieldEnabled(sefDuration, S), C.Time);
    EXPECT_EQ(IsSegEditFieldEnabled(sefStroke, S), C.Stroke);
    // The three limit edits are enabled or disabled together, so one flag checks all of them.
    for (TSegEditField F : {sefSpeed, sefAcceleration, sefDeceleration})
      EXPECT_EQ(IsSegEditFieldEnabled(F, S), C.Limits);
    EXPECT_EQ(S.ShowP4, C.ShowP4);
    EXPECT_EQ(IsSegEditFieldEnabled(sefPar4, S), C.EnableP4);
    EXPECT_EQ(S.ShowBt, C.Data);
    // Caption, bounds and inclusion of the fourth parameter must not depend on the mode; only its
    // unit id may.
    for (TGlobalMode Mode : {gmodLinear, gmodRotary}) {
      const TSegEditValidator P4 = GetSegEditValidator(sefPar4, S, Mode, TSpringType::sptNone);
      EXPECT_EQ(P4.Caption, C.P4Title);
      EXPECT_EQ(P4.UnitId, Mode == gmodLinear ? C.P4UnitLin : C.P4UnitRot);
      EXPECT_EQ(P4.Min, C.P4Min);
      EXPECT_EQ(P4.IncludeMin, C.P4InclMin);
      EXPECT_EQ(P4.Max, M);
      EXPECT_TRUE(P4.IncludeMax);
      // An edit that takes input must be above 0; one that shows a result
      // may show 0.
      EXPECT_EQ(GetSegEditValidator(sefDuration, S, Mode, TSpringType::sptNone).IncludeMin,
                !C.Time);
      EXPECT_EQ(GetSegEditValidator(sefSpeed, S, Mode, TSpringType::sptNone).IncludeMin, !C.Limits);
    }
  }
}

// Uses the Sine setup for every case. Rotary mode switches captions and units to angle, inertia
// and torque terms. The spring type bounds only the reference force: sptLeft forbids negatives and
// sptRight forbids positives.
TEST(SegmentEditorSetup, LoadValidatorsPerModeAndSpringType) {
  // Index 1 is Sine, in the order checked by the test above.
  const TSegEditDlgSetup& Sine = GetSegEditLaws()[1].Setup;
  const struct {
    TSegEditField Field;
    TGlobalMode Mode;
    TSpringType Spring;
    const char* Caption;
    int Unit;
    double Min;
    double Max;
  } Cases[] = {
      {sefStroke, gmodLinear, TSpringType::sptNone, "Stroke", uidLength, -M, M},
      {sefStroke, gmodRotary, TSpringType::sptNone, "Angle", uidAngle, -M, M},
      {sefMass, gmodLinear, TSpringType::sptNone, "Mass", uidMass, 0, M},
      {sefMass, gmodRotary, TSpringType::sptNone, "Moment of Inertia", uidAngularMass, 0, M},
      {sefForce, gmodRotary, TSpringType::sptNone, "External Torque", uidTorque, -M, M},
      {sefDryFriction, gmodRotary, TSpringType::sptNone, "Dry Friction", uidTorque, 0, M},
      {sefViscousFriction, gmodRotary, TSpringType::sptNone, "Viscous Friction",
       uidAngularViscousFrict, 0, M},
      {sefSpringPosition, gmodLinear, TSpringType::sptNone, "Spring Ref. Position", uidLength, -M,
       M},
      {sefSpringForce, gmodLinear, TSpringType::sptNormal, "Spring Ref. Force", uidForce, -M, M},
      {sefSpringForce, gmodLinear, TSpringType::sptLeft, "Spring Ref. Force", uidForce, 0, M},
      {sefSpringForce, gmodRotary, TSpringType::sptRight, "Spring Ref. Torque", uidTorque, -M, 0},
      {sefSpringConstant, gmodRotary, TSpringType::sptNone, "Spring Constant", uidTorqueSpringConst,
       0, M},
  };
  // Every load validator includes both of its bounds. So 0 is a valid mass or friction, unlike the
  // exclusive 0 of an input duration.
  for (const auto& C : Cases) {
    const TSegEditValidator V = GetSegEditValidator(C.Field, Sine, C.Mode, C.Spring);
    SCOPED_TRACE(C.Caption);
    EXPECT_EQ(V.Caption, C.Caption);
    EXPECT_EQ(V.UnitId, C.Unit);
    EXPECT_EQ(V.Min, C.Min);
    EXPECT_EQ(V.Max, C.Max);
    EXPECT_TRUE(V.IncludeMin);
    EXPECT_TRUE(V.IncludeMax);
  }
}

// The index comes from the spring type and the reference force. With no spring, the force is
// ignored, so 5 still gives 0. For sptLeft the index switches between forces of 0.0009 and 0.001;
// for sptRight, -0.0009 and -2 give different indices.
TEST(SegmentEditorSetup, SpringPictures) {
  EXPECT_EQ(SpringImageIndex(TSpringType::sptNone, 5), 0);
  EXPECT_EQ(SpringImageIndex(TSpringType::sptNormal, 0), 1);
  EXPECT_EQ(SpringImageIndex(TSpringType::sptLeft, 0.0009), 2);
  EXPECT_EQ(SpringImageIndex(TSpringType::sptLeft, 0.001), 3);
  EXPECT_EQ(SpringImageIndex(TSpringType::sptRight, -0.0009), 4);
  EXPECT_EQ(SpringImageIndex(TSpringType::sptRight, -2), 5);
}

// Units and Registry are declared before Model, so they are constructed first and can be passed to
// Model's initializer. Context is ready before the constructor body opens the default segment.
class SegmentEditorModelTest : public testing::Test {
protected:
  // Passes false as the second argument; the insert test at the end passes true and expects the
  // "Add Segment" caption.
  SegmentEditorModelTest() { Model.Open(TSegmentData(), false, Context); }

  // Maps a law identifier to its position in GetSegEditLaws, which is the index ChangeLaw takes;
  // it returns -1 for a name not found.
  int LawIndex(const std::string& AIdentifier) const {
    const auto& Laws = GetSegEditLaws();
    for (std::size_t I = 0; I < Laws.size(); ++I)
      if (Laws[I].Identifier == AIdentifier)
        return static_cast<int>(I);
    return -1;
  }

  // Flattens the problem list to its texts, so an assertion can compare the whole list and print
  // it on failure.
  std::vector<std::string> ProblemTexts() const {
    std::vector<std::string> Texts;
    for (const auto& P : Model.GetProblems())
      Texts.push_back(P.Text);
    return Texts;
  }

  TConvertDataFactory Units;
  std::vector<TCurveType2> Registry = CreateCurveRegistry();
  TSegmentEditorContext Context;
  TSegmentEditorModel Model{Units, Registry};
};

// The expected 0.25 s fits a trapezoid if the stroke text reads as 0.1 m. Reaching 0.5 m/s at 10
// m/s² takes 0.05 s over 0.0125 m. Both ramps cover 0.025 m, the remaining 0.075 m at 0.5 m/s take
// 0.15 s, and 0.05 + 0.15 + 0.05 = 0.25 s.
TEST_F(SegmentEditorModelTest, PointToPointShowsTheComputedDuration) {
  Model.ChangeLaw(LawIndex("PointToPoint"));
  // The limits were cleared: three edits fail until they are entered.
  EXPECT_FALSE(Model.IsOkEnabled());
  EXPECT_EQ(Model.GetProblems().size(), 3u);
  Model.EditField(sefStroke, "100");
  Model.EditField(sefSpeed, "0.5");
  Model.EditField(sefAcceleration, "10");
  Model.EditField(sefDeceleration, "10");
  ASSERT_TRUE(Model.IsOkEnabled()) << testing::PrintToString(ProblemTexts());
  // This law disables the duration edit and fills it with the computed value. The end time text
  // then shows the same value because the default segment is used.
  EXPECT_FALSE(Model.GetField(sefDuration).Enabled);
  EXPECT_EQ(Model.GetField(sefDuration).Text, Units.ToDefaultStr(uidTime, 0.25));
  EXPECT_EQ(Model.GetEndTimeText(), Units.ToDefaultStr(uidTime, 0.25));
  // The result carries both the law's identifier and its display name.
  ASSERT_TRUE(Model.Accept());
  EXPECT_NEAR(Model.GetResult().GetDeltaTime(), 0.25, 1e-12);
  EXPECT_EQ(Model.GetResult().GetCurveTypeIdentifier(), "PointToPoint");
  EXPECT_EQ(Model.GetResult().GetName(), "Point to Point");
}

// Each case leaves exactly one edit failing and checks its message. "5 kg" is refused as a stroke,
// an exclusive 0 minimum gives "value too low", and an inclusive 0 minimum turns a negative into
// "negative value not allowed".
TEST_F(SegmentEditorModelTest, FailingEditsAreListedWithTheirReasonAndHoldOkBack) {
  const struct {
    const char* Law;
    TSegEditField Field;
    const char* Text;
    const char* Problem;
  } Cases[] = {
      {"LimitedJerk", sefPar4, "0", "Jerk: (value too low)"},
      {"Sine", sefDuration, "0", "Duration (value too low)"},
      {"Sine", sefDuration, "abc", "Duration (invalid value)"},
      {"Sine", sefStroke, "5 kg", "Stroke (invalid value)"},
      {"Sine", sefMass, "-1", "Mass (negative value not allowed)"},
      {"Sine", sefViscousFriction, "-0.1", "Viscous Friction (negative value not allowed)"},
      {"SpeedChangeLinear", sefPar4, "x", "End Velocity: (invalid value)"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Law) + " " + C.Text);
    // Reopens for each case so that a bad edit from the previous case does not carry over.
    Model.Open(TSegmentData(), false, Context);
    Model.ChangeLaw(LawIndex(C.Law));
    // Limits that a law needs, so that only the edit under test fails.
    if (Model.GetSetup().EnableVel) {
      Model.EditField(sefSpeed, "1");
      Model.EditField(sefAcceleration, "10");
      Model.EditField(sefDeceleration, "10");
      Model.EditField(sefPar4, "1000");
    }
    // The starting state must be free of problems, so the single problem expected below can only
    // come from the edit under test.
    ASSERT_TRUE(Model.IsOkEnabled()) << testing::PrintToString(ProblemTexts());
    Model.EditField(C.Field, C.Text);
    EXPECT_EQ(ProblemTexts(), std::vector<std::string>{C.Problem});
    ASSERT_EQ(Model.GetProblems().size(), 1u);
    EXPECT_EQ(Model.GetProblems()[0].FieldId, C.Field);
    // One failing edit blocks OK, page switching and Accept alike.
    EXPECT_FALSE(Model.IsOkEnabled());
    EXPECT_FALSE(Model.CanSwitchPage());
    EXPECT_FALSE(Model.Accept());
  }
}

// Changing the spring type re-checks the reference force already entered, with no new edit. Under
// sptRight the maximum is 0, so 10 is too high. Under sptLeft the minimum is 0, so -10 is
// negative. sptNormal accepts either. The image indices follow SpringImageIndex for a force of 10.
TEST_F(SegmentEditorModelTest, SingleSidedSpringsBoundTheReferenceForce) {
  Model.SetSpringType(TSpringType::sptRight); // single-sided negative
  Model.EditField(sefSpringForce, "10");
  EXPECT_EQ(ProblemTexts(), std::vector<std::string>{"Spring Ref. Force (value too high)"});
  EXPECT_EQ(Model.GetSpringImageIndex(), 5);
  Model.SetSpringType(TSpringType::sptLeft); // single-sided positive accepts it
  EXPECT_TRUE(Model.GetProblems().empty());
  EXPECT_EQ(Model.GetSpringImageIndex(), 3);
  Model.EditField(sefSpringForce, "-10");
  EXPECT_EQ(ProblemTexts(),
            std::vector<std::string>{"Spring Ref. Force (negative value not allowed)"});
  Model.SetSpringType(TSpringType::sptNormal); // any force
  EXPECT_TRUE(Model.GetProblems().empty());
}

// Choosing Custom fills 101 default positions from 0 to 0.01 (0.005 at index 50) and shows the
// scale as 1.0 in percent. The segment gets 100 samples, one per interval. Leaving Custom clears
// both data lists; coming back refills only the positions, with the defaults rather than the
// values set before.
TEST_F(SegmentEditorModelTest, CustomToSineToCustomRefillsTheDefaultPositions) {
  Model.ChangeLaw(LawIndex("Custom"));
  const std::vector<double> Expected = DefaultCustomPositions(gmodLinear);
  ASSERT_EQ(Expected.size(), 101u);
  EXPECT_DOUBLE_EQ(Expected.front(), 0);
  EXPECT_DOUBLE_EQ(Expected[50], 0.005);
  EXPECT_DOUBLE_EQ(Expected.back(), 0.01);
  EXPECT_EQ(Model.GetDataPoints(false), Expected);
  EXPECT_EQ(Model.GetResult().GetSampleCount(), 100);
  EXPECT_TRUE(Model.GetSetup().ShowBt);
  EXPECT_EQ(Model.GetField(sefPar4).Text, Units.ToDefaultStr(uidPercent, 1.0));
  // The law computes the stroke from the positions.
  EXPECT_EQ(Model.GetField(sefStroke).Text, Units.ToDefaultStr(uidLength, 0.01));

  // The bool selects the data list: false is the position list compared with
  // DefaultCustomPositions, true is the second list.
  Model.SetDataPoints(false, std::vector<double>(30, 0.002));
  Model.SetDataPoints(true, std::vector<double>(30, 5.0));
  Model.ChangeLaw(LawIndex("Sine"));
  EXPECT_TRUE(Model.GetDataPoints(false).empty());
  EXPECT_TRUE(Model.GetDataPoints(true).empty());
  Model.ChangeLaw(LawIndex("Custom"));
  EXPECT_EQ(Model.GetDataPoints(false), Expected);
  EXPECT_TRUE(Model.GetDataPoints(true).empty());

  const std::vector<double> Rotary = DefaultCustomPositions(gmodRotary);
  // In rotary mode the default positions end at pi/2 instead of 0.01.
  EXPECT_DOUBLE_EQ(Rotary.back(), std::numbers::pi / 2);
}

TEST_F(SegmentEditorModelTest, CustomSegmentKeepsOneSamplePerPosition) {
  Model.ChangeLaw(LawIndex("Custom"));
  std::vector<double> Positions;
  // Positions 0, 0.0005, … up to 40 × 0.0005 = 0.02, so the stroke expected below is 0.02 − 0 =
  // 0.02.
  for (int I = 0; I < 41; ++I)
    Positions.push_back(I * 0.0005);
  Model.SetDataPoints(false, Positions);
  ASSERT_TRUE(Model.Accept());
  // 0.5 s would give 500 intervals; the 41 positions are 40 intervals.
  EXPECT_EQ(Model.GetResult().GetSampleCount(), 40);
  EXPECT_NEAR(Model.GetResult().GetDeltaStroke(), 0.02, 1e-12);
}

// The default segment shows 0.01 as its stroke in other tests; Standstill disables that edit, and
// Accept must store 0 anyway.
TEST_F(SegmentEditorModelTest, StandstillStoresNoStroke) {
  Model.ChangeLaw(LawIndex("Standstill"));
  EXPECT_FALSE(Model.GetField(sefStroke).Enabled);
  ASSERT_TRUE(Model.Accept());
  EXPECT_EQ(Model.GetResult().GetDeltaStroke(), 0);
}

// Accept must keep the exact stored values of fields whose text was never edited. The stroke text
// converts back to a different number, so parsing every text on Accept would change the result.
// Only the force is edited, and it comes back as 5.
TEST_F(SegmentEditorModelTest, UntouchedEditsKeepTheirExactValues) {
  TSegmentData Data;
  Data.SetDeltaStroke(0.0123456789);
  Data.SetDeltaTime(0.123456789);
  Data.SetMass(1.23456789);
  Model.Open(Data, false, Context);
  // The edits show rounded texts...
  EXPECT_EQ(Model.GetField(sefStroke).Text, Units.ToDefaultStr(uidLength, 0.0123456789));
  EXPECT_NE(Units.ToFloat(uidLength, Model.GetField(sefStroke).Text), 0.0123456789);
  Model.EditField(sefForce, "5");
  ASSERT_TRUE(Model.Accept());
  // ...but OK does not round what the user left alone.
  EXPECT_EQ(Model.GetResult().GetDeltaStroke(), 0.0123456789);
  EXPECT_EQ(Model.GetResult().GetDeltaTime(), 0.123456789);
  EXPECT_EQ(Model.GetResult().GetMass(), 1.23456789);
  EXPECT_DOUBLE_EQ(Model.GetResult().GetForce(), 5);
}

TEST_F(SegmentEditorModelTest, CustomForceBoxesNeedAnElementInSegmentMode) {
  Context.CustomForce[0] = {true, 1, "0..5 N @ [0..10 mm] *"};
  Context.CustomForce[1] = {false, 2, "None"};
  Model.Open(TSegmentData(), false, Context);
  EXPECT_EQ(Model.GetCustomForceCaption(0), "Custom Force #1: 0..5 N @ [0..10 mm] *");
  Model.SetCustomForceChecked(0, true);
  Model.SetCustomForceChecked(1, true);
  ASSERT_EQ(Model.GetProblems().size(), 1u);
  EXPECT_EQ(Model.GetProblems()[0].Text, "Custom Force #2 not enabled or not in segment mode");
  EXPECT_EQ(Model.GetProblems()[0].CustomForce, 1);
  // A note only: the segment can still be taken.
  EXPECT_TRUE(Model.IsOkEnabled());
  ASSERT_TRUE(Model.Accept());
  EXPECT_EQ(Model.GetResult().GetCustomForceFlags(), 0b110);
  Model.SetCustomForceChecked(1, false);
  ASSERT_TRUE(Model.Accept());
  EXPECT_EQ(Model.GetResult().GetCustomForceFlags(), 0b010);
}

TEST_F(SegmentEditorModelTest, RotaryModeLabelsAndUnits) {
  Context.Mode = gmodRotary;
  Model.Open(TSegmentData(), false, Context);
  EXPECT_EQ(Model.GetFieldLabel(sefMass), "&Moment of Intertia:");
  EXPECT_EQ(Model.GetFieldLabel(sefForce), "&External Torque:");
  EXPECT_EQ(Model.GetField(sefStroke).Text, Units.ToDefaultStr(uidAngle, 0.01));
  Model.EditField(sefMass, "-1");
  EXPECT_EQ(ProblemTexts(),
            std::vector<std::string>{"Moment of Inertia (negative value not allowed)"});
  Context.Mode = gmodLinear;
  Model.Open(TSegmentData(), false, Context);
  EXPECT_EQ(Model.GetFieldLabel(sefMass), "&Mass:");
  EXPECT_EQ(Model.GetFieldLabel(sefForce), "&External Force:");
}

// The preview has 101 samples. Time runs from 1.0 to 1.0 + 0.2 and position from 0.2 to 0.2 + 0.1.
// The midpoint velocity is 0.1 × pi / (2 × 0.2) = pi/4, about 0.785. A negative duration marks the
// preview invalid.
TEST_F(SegmentEditorModelTest, PreviewRunsFromStartToEnd) {
  TSegmentData Data;
  Data.SetStartTime(1.0);
  Data.SetStartStroke(0.2);
  Data.SetDeltaStroke(0.1);
  Data.SetDeltaTime(0.2);
  Model.Open(Data, false, Context);
  const TSegmentPreview& P = Model.GetPreview();
  ASSERT_TRUE(P.Valid);
  ASSERT_EQ(P.Time.size(), 101u);
  EXPECT_DOUBLE_EQ(P.Time.front(), 1.0);
  EXPECT_DOUBLE_EQ(P.Time.back(), 1.2);
  EXPECT_DOUBLE_EQ(P.Position.front(), 0.2);
  EXPECT_NEAR(P.Position.back(), 0.3, 1e-15);
  EXPECT_NEAR(P.Velocity[50], std::numbers::pi / 4, 1e-12); // Sine peak: dS*pi/(2*dT)
  EXPECT_EQ(Model.GetStartPositionText(), Units.ToDefaultStr(uidLength, 0.2));
  EXPECT_EQ(Model.GetEndPositionText(), Units.ToDefaultStr(uidLength, 0.3));
  // The Sine law's results appear in its disabled edits.
  EXPECT_EQ(Model.GetField(sefSpeed).Text, Units.ToDefaultStr(uidVelocity, std::numbers::pi / 4));
  Model.EditField(sefDuration, "-1");
  EXPECT_FALSE(Model.GetPreview().Valid);
}

TEST_F(SegmentEditorModelTest, UnknownLawsAreRefused) {
  TSegmentData Data;
  Data.SetCurveTypeIdentifier("Spline");
  // The message names the identifier that was refused.
  EXPECT_ERROR_MSG(Model.Open(Data, false, Context),
                   "Segment editor does not support Spline curves");
  // A registry lacking its last entry is refused when the model is constructed, before any Open.
  std::vector<TCurveType2> Short = CreateCurveRegistry();
  Short.pop_back();
  EXPECT_ERROR_MSG(TSegmentEditorModel(Units, Short), "CurveType not defined");
}

// MakeSegmentEditorStart takes a segment index and an insert flag. Inserting before segment 1
// proposes a fresh Sine of 0.01 stroke over 0.5 s with 100 samples and Par4 0.75, starting at
// segment 1's time and stroke. Inserting at Count appends after the last segment, at its end time
// and end stroke. Editing copies the existing segment, and editing at Count fails with a one-based
// number, Count + 1.
TEST(SegmentEditorStart, InsertingProposesAResetSineWhereTheSelectedSegmentStarts) {
  test::TDesignSession Session;
  Session.LoadLinearTemplate();
  Session.Refresh();
  TSegmentFactory& Factory = Session.Factory;
  ASSERT_GE(Factory.GetSegmentCount(), 2);

  const TSegmentData Inserted = MakeSegmentEditorStart(Factory, gmodLinear, 1, true);
  EXPECT_EQ(Inserted.GetCurveTypeIdentifier(), "Sine");
  EXPECT_EQ(Inserted.GetDeltaStroke(), 0.01);
  EXPECT_EQ(Inserted.GetDeltaTime(), 0.5);
  EXPECT_EQ(Inserted.GetSampleCount(), 100);
  EXPECT_EQ(Inserted.GetPar4(), 0.75);
  EXPECT_EQ(Inserted.GetStartTime(), Factory.GetSegmentData(1).GetStartTime());
  EXPECT_EQ(Inserted.GetStartStroke(), Factory.GetSegmentData(1).GetStartStroke());

  const int Count = Factory.GetSegmentCount();
  const TSegmentData& Last = Factory.GetSegmentData(Count - 1);
  const TSegmentData Appended = MakeSegmentEditorStart(Factory, gmodLinear, Count, true);
  EXPECT_DOUBLE_EQ(Appended.GetStartTime(), Last.GetStartTime() + Last.GetDeltaTime());
  EXPECT_DOUBLE_EQ(Appended.GetStartStroke(), Last.GetStartStroke() + Last.GetDeltaStroke());

  // In rotary mode the fresh segment's stroke is pi/2 instead of 0.01.
  EXPECT_DOUBLE_EQ(MakeSegmentEditorStart(Factory, gmodRotary, 0, true).GetDeltaStroke(),
                   std::numbers::pi / 2);

  const TSegmentData Edited = MakeSegmentEditorStart(Factory, gmodLinear, 1, false);
  EXPECT_EQ(Edited.GetDeltaTime(), Factory.GetSegmentData(1).GetDeltaTime());
  EXPECT_EQ(Edited.GetCurveTypeIdentifier(), Factory.GetSegmentData(1).GetCurveTypeIdentifier());
  EXPECT_ERROR_MSG(MakeSegmentEditorStart(Factory, gmodLinear, Count, false),
                   "No segment " + std::to_string(Count + 1) + " to edit");

  // The editor opens on it with the design's load for comparison.
  TSegmentEditorModel Model(Session.Units, Factory.GetCurveList());
  // Opens in insert mode (true) with a context built from the session, so the caption reads "Add
  // Segment" and the design's load mass is shown for comparison.
  Model.Open(Inserted, true, MakeSegmentEditorContext(*Session.Glob, Session.Units));
  EXPECT_EQ(Model.GetDialogCaption(), "Add Segment");
  EXPECT_EQ(Model.GetContext().LoadMassText,
            Session.Units.ToDefaultStr(uidMass, Session.Glob->GetLoadMass()));
  EXPECT_EQ(Model.GetStartTimeText(), Session.Units.ToDefaultStr(uidTime, Inserted.GetStartTime()));
  EXPECT_TRUE(Model.IsOkEnabled());
}

} // namespace
} // namespace strovia
