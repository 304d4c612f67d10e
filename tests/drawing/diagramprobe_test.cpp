#include "diagramfixture.h"
#include "drawing/diagramprobe.h"
#include "drawing/plotcsv.h"
#include "motion/functionindex.h"

#include <cmath>
#include <limits>

namespace strovia::test {
namespace {

TEST(AxisZoomTest, TheAnchorKeepsItsPlaceOnTheAxis) {
  struct TCase {
    TAxisRange Range;
    double Anchor;
    double Factor;
  };
  const TCase Cases[] = {
      {{0, 400}, 100, 0.8},    // zoom in left of the middle
      {{0, 400}, 400, 0.5},    // at the right edge
      {{-20, 420}, -20, 2.5},  // zoom out from the left edge
      {{100, 300}, 250, 1.25}, // out, off-centre
      {{-5, -1}, -3.5, 0.1},   // a negative range
      {{0, 400}, 600, 0.5},    // an anchor outside the range
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(::testing::Message() << Case.Range.Start << ".." << Case.Range.End << " at "
                                      << Case.Anchor << " x" << Case.Factor);
    const TAxisRange Zoomed = ZoomAxisRange(Case.Range, Case.Anchor, Case.Factor);
    EXPECT_NEAR(Zoomed.Span(), Case.Range.Span() * Case.Factor, 1e-9);
    const double Before = (Case.Anchor - Case.Range.Start) / Case.Range.Span();
    const double After = (Case.Anchor - Zoomed.Start) / Zoomed.Span();
    EXPECT_NEAR(After, Before, 1e-12);
  }
}

TEST(AxisZoomTest, ZoomStopsAtTheSmallestSpanWithTheAnchorStillInPlace) {
  TAxisRange Range{0, 400};
  for (int i = 0; i < 200; ++i)
    Range = ZoomAxisRange(Range, 100, 0.5);
  EXPECT_NEAR(Range.Span(), MinAxisSpan, 1e-12);
  EXPECT_NEAR((100 - Range.Start) / Range.Span(), 0.25, 1e-6);
  // An empty or reversed range and a senseless factor change nothing.
  EXPECT_EQ(ZoomAxisRange({5, 5}, 5, 0.5), (TAxisRange{5, 5}));
  EXPECT_EQ(ZoomAxisRange({0, 1}, 0.5, 0), (TAxisRange{0, 1}));
  EXPECT_EQ(ZoomAxisRange({0, 1}, 0.5, std::numeric_limits<double>::quiet_NaN()),
            (TAxisRange{0, 1}));
}

TEST(AxisZoomTest, WheelPanAndRubberBand) {
  EXPECT_DOUBLE_EQ(WheelZoomFactor(120), 0.8);
  EXPECT_DOUBLE_EQ(WheelZoomFactor(-120), 1.25);
  // Two half notches make one notch: touchpads send small steps.
  EXPECT_DOUBLE_EQ(WheelZoomFactor(60) * WheelZoomFactor(60), 0.8);
  EXPECT_EQ(PanAxisRange({10, 20}, -2.5), (TAxisRange{7.5, 17.5}));

  const TAxisRange Shown{0, 400};
  const auto Band = RubberBandRange(250, 120, Shown);
  ASSERT_TRUE(Band.has_value());
  EXPECT_EQ(*Band, (TAxisRange{120, 250}));
  // A jitter of the hand is no zoom.
  EXPECT_FALSE(RubberBandRange(120, 121, Shown).has_value());
  EXPECT_TRUE(RubberBandRange(120, 123, Shown).has_value());
}

using TDiagramProbeTest = TDiagramTest;

TEST_F(TDiagramProbeTest, NearestSampleInTimeAgreesWithAFullSearch) {
  const TSegmentFactory& Factory = Session.Factory;
  const std::int32_t Count = Factory.GetSampleCount();
  ASSERT_EQ(Count, 40);
  const auto FullSearch = [&](double ATime) {
    std::int32_t Best = 0;
    for (std::int32_t i = 1; i < Count; ++i)
      if (std::abs(TimeOfSample(i) - ATime) < std::abs(TimeOfSample(Best) - ATime))
        Best = i;
    return Best;
  };
  // Every sample, every midpoint (a tie goes to the earlier sample) and
  // points just either side of it, and beyond both ends.
  std::vector<double> Times{-50, 1e6};
  for (std::int32_t i = 0; i < Count; ++i) {
    const double T = TimeOfSample(i);
    Times.push_back(T);
    if (i + 1 < Count) {
      const double Mid = (T + TimeOfSample(i + 1)) / 2;
      Times.insert(Times.end(), {Mid, Mid - 1e-3, Mid + 1e-3});
    }
  }
  for (const double Time : Times) {
    SCOPED_TRACE(Time);
    EXPECT_EQ(NearestSample(Factory, idxTime, Time), FullSearch(Time));
  }
}

TEST_F(TDiagramProbeTest, NearestSampleOfOtherFunctionsSkipsWhereTheyAreUndefined) {
  const TSegmentFactory& Factory = Session.Factory;
  // The jerk is defined in the rest segments only (samples 0..9, 30..39):
  // a value the sine move's jerk would match lands in a rest segment.
  const std::int32_t Sample = NearestSample(Factory, 4, 1e9);
  ASSERT_GE(Sample, 0);
  EXPECT_NE(Factory.SegmentWithValueIndex(Sample), 1);
  // The whole last rest holds the stroke's maximum: its first sample is
  // found, not a sample of the first rest at the minimum.
  const double Top = Factory.GetCharValue(idxStroke, TCharValueType::cvtMax, false);
  EXPECT_EQ(NearestSample(Factory, idxStroke, Top), 30);

  // On the screen: the point of (time, stroke) nearest a position.
  int Segment = 0;
  const double T = TimeOfSample(25);
  const double S = Factory.GetValue(idxStroke, 25, Segment, false);
  EXPECT_EQ(NearestPoint(Factory, idxTime, idxStroke, QPointF(T + 0.1, S), QSizeF(400, 100)), 25);
  const std::int32_t OnJerk =
      NearestPoint(Factory, idxTime, 4, QPointF(TimeOfSample(20), 0), QSizeF(400, 1));
  ASSERT_GE(OnJerk, 0);
  EXPECT_NE(Factory.SegmentWithValueIndex(OnJerk), 1);
}

TEST_F(TDiagramProbeTest, ReadoutShowsDisplayValuesWithUnitsAndTheSegment) {
  const TSegmentFactory& Factory = Session.Factory;
  const std::vector<int> Functions =
      PlottedFunctions(PlotSetups(*FindView("kinematics"), gmodLinear));
  EXPECT_EQ(Functions,
            (std::vector<int>{idxTime, idxStroke, idxVelocity, idxAcceleration, idxMotorForce}));
  const TDiagramReadout Readout = ReadSample(Factory, Session.Units, Functions, 17);
  EXPECT_EQ(Readout.Sample, 17);
  EXPECT_EQ(Readout.Segment, 1);
  ASSERT_EQ(Readout.Values.size(), Functions.size());
  for (const TReadoutValue& Value : Readout.Values) {
    int Segment = 0;
    EXPECT_EQ(Value.Value, Factory.GetValue(Value.Function, 17, Segment, false));
    EXPECT_EQ(Value.Caption, Factory.GetGlobal(Value.Function).GetCaption());
  }
  // Time in ms, stroke in mm by the template's units.
  int Segment = 0;
  const double RawTime = Factory.GetValue(idxTime, 17, Segment, true);
  EXPECT_EQ(Readout.Values[0].Text,
            Session.Units.ToStr(Factory.GetGlobal(idxTime).GetUnitIndex(), RawTime));
  EXPECT_NE(Readout.Values[0].Text.find(" ms"), std::string::npos) << Readout.Values[0].Text;
  EXPECT_NE(Readout.Values[1].Text.find(" mm"), std::string::npos) << Readout.Values[1].Text;
  const QString Text = ReadoutText(Readout);
  EXPECT_TRUE(Text.startsWith(QStringLiteral("Time: "))) << Text.toStdString();
  EXPECT_TRUE(Text.endsWith(QStringLiteral("   Segment 2"))) << Text.toStdString();
  EXPECT_EQ(ReadoutText({}), QString());

  // A function undefined in the segment reads "-", not a number.
  const TDiagramReadout Jerk = ReadSample(Factory, Session.Units, {idxTime, 4}, 17);
  EXPECT_TRUE(std::isnan(Jerk.Values[1].Value));
  EXPECT_EQ(Jerk.Values[1].Text, "-");
  EXPECT_ANY_THROW(ReadSample(Factory, Session.Units, Functions, 41));
}

} // namespace
} // namespace strovia::test
