/*
 * Tests the custom force editor and its graph. TCustomForceEditModel opens a working copy of an
 * element along with the segments' marks, takes field edits and segment marks, and writes
 * everything back only in ApplyTo, through the enumerator over the design's segments.
 * TCustomForceGraph lays out a sketch of one element's points on a surface of given width and
 * height; its scale, its columns and rows, and its lines and labels are checked against numbers
 * worked out from that size.
 */
#include "analysis/editors/customforceeditmodel.h"
#include "analysis/editors/customforcegraph.h"
#include "data/convertdatafactory.h"
#include "data/segmentdata.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

// A design's element with its marks in a few segments of its own.
struct TElementFixture {
  // Three segments; only segment 1 has bit 1 of its custom force flags set. The element has
  // samples 0, 100 and 50 spread over a range of 0.02 that starts at position 0.01, and is in
  // segment mode.
  TElementFixture() {
    for (int I = 0; I < 3; ++I) {
      Segments[I].SetSegmentIndex(I);
      Segments[I].SetCustomForceFlags(I == 1 ? 0b10 : 0);
    }
    Element.SetSegmentDataEnumerator(Enumerator());
    Element.SetSampleCount(3);
    Element.SetDataPoint(0, 0);
    Element.SetDataPoint(1, 100);
    Element.SetDataPoint(2, 50);
    Element.SetDataRange(0.02);
    Element.SetElementPosition(0.01);
    Element.SetSegmentMode(true);
    Element.Update(gmodLinear);
  }
  TSegmentDataEnumerator Enumerator() {
    // The enumerator hands the visitor the fixture's own segments, so ApplyTo writes straight into
    // Segments and Flags sees the result.
    return [this](const TSegmentDataVisitor& AVisit) {
      for (TSegmentData& S : Segments)
        AVisit(S);
    };
  }
  // One entry per segment, in order, marked when bit 1 of its flags is set; this is the list the
  // model is opened with.
  std::vector<TCustomForceSegment> Marks() const {
    std::vector<TCustomForceSegment> List;
    for (const TSegmentData& S : Segments)
      List.push_back({"segment", ((S.GetCustomForceFlags() >> 1) & 1) != 0});
    return List;
  }
  std::vector<std::int32_t> Flags() const {
    std::vector<std::int32_t> F;
    for (const TSegmentData& S : Segments)
      F.push_back(S.GetCustomForceFlags());
    return F;
  }

  TSegmentData Segments[3];
  TCustomForceData Element{"CustomForce1", 1};
};

class CustomForceEditTest : public testing::Test {
protected:
  TConvertDataFactory Units;
  TElementFixture Design;
  TCustomForceEditModel Model{Units};
};

TEST_F(CustomForceEditTest, EditingTouchesNothingUntilApplied) {
  const std::vector<std::int32_t> FlagsBefore = Design.Flags();
  Model.Open(Design.Element, gmodLinear, Design.Marks());
  // The working copy is switched on while it is edited, but the element itself stays switched off
  // until the model is applied.
  EXPECT_TRUE(Model.GetWorkingCopy().GetEnabled()); // switched on while edited
  EXPECT_FALSE(Design.Element.GetEnabled());
  Model.SetSegmentMarked(0, true);
  Model.SetSegmentMarked(1, false);
  // The scale is entered as "200" and read back as 2 below, so this field takes a percentage.
  Model.EditField(cffScale, "200");
  Model.LeaveField(cffScale);
  Model.SetExtendRangeLeft(rxtConst);
  // Cancelling is simply not applying: the element and every segment's
  // marks are as they were.
  EXPECT_EQ(Design.Flags(), FlagsBefore);
  EXPECT_EQ(Design.Element.GetDataScale(), 1);
  EXPECT_EQ(Design.Element.GetExtendRangeLeft(), rxtZero);

  Model.ApplyTo(Design.Element, Design.Enumerator());
  EXPECT_TRUE(Design.Element.GetEnabled());
  EXPECT_TRUE(Design.Element.IsEnabled());
  EXPECT_DOUBLE_EQ(Design.Element.GetDataScale(), 2);
  EXPECT_EQ(Design.Element.GetExtendRangeLeft(), rxtConst);
  EXPECT_EQ(Design.Flags(), (std::vector<std::int32_t>{0b10, 0, 0}));
  // Position 0.02 is the middle of 0.01..0.03, where the middle sample is 100; with the scale of 2
  // this gives 200, and segment 0 now counts.
  EXPECT_DOUBLE_EQ(Design.Element.CalcForce(0, 0.02), 200); // marked now, scaled
  EXPECT_EQ(Design.Element.CalcForce(1, 0.02), 0);          // no longer marked
}

TEST_F(CustomForceEditTest, LeavingAnEditTidiesAndAppliesIt) {
  Model.Open(Design.Element, gmodLinear, Design.Marks());
  EXPECT_EQ(Model.GetField(cffRange).Text, Units.ToDefaultStr(uidLength, 0.02));
  // An empty offset is tidied to the formatted zero when the field is left.
  Model.EditField(cffOffset, "");
  Model.LeaveField(cffOffset);
  EXPECT_EQ(Model.GetField(cffOffset).Text, Units.ToDefaultStr(uidForce, 0));
  Model.EditField(cffOffset, " 10 ");
  Model.LeaveField(cffOffset);
  EXPECT_EQ(Model.GetField(cffOffset).Text, Units.ToDefaultStr(uidForce, 10));
  // The largest sample, 100, plus the offset of 10.
  EXPECT_DOUBLE_EQ(Model.GetWorkingCopy().GetMaxForce(), 110);

  // A bad value shows in red, keeps its text and holds OK back.
  Model.EditField(cffRange, "-5");
  EXPECT_TRUE(Model.GetField(cffRange).Failed);
  EXPECT_FALSE(Model.IsOkEnabled());
  Model.LeaveField(cffRange);
  EXPECT_EQ(Model.GetField(cffRange).Text, "-5");
  ASSERT_EQ(Model.GetProblems().size(), 1u);
  EXPECT_EQ(Model.GetProblems()[0].Text, "Data Range (negative value not allowed)");
  Model.EditField(cffRange, "30");
  Model.LeaveField(cffRange);
  EXPECT_TRUE(Model.IsOkEnabled());
  // "30" is read in the display length unit, millimetres, which is 0.03 m.
  EXPECT_DOUBLE_EQ(Model.GetWorkingCopy().GetDataRange(), 0.03);
}

TEST_F(CustomForceEditTest, GraphAndMessageFollowWhetherTheElementCanBeEnabled) {
  TCustomForceData Empty("CustomForce2", 2);
  // An element with no points and no range cannot be enabled, so no graph is drawn and the message
  // asks for both.
  Model.Open(Empty, gmodLinear, {});
  EXPECT_FALSE(Model.IsGraphShown());
  EXPECT_EQ(Model.GetDataLabel(), "Force Data:");
  EXPECT_EQ(Model.GetMessageText(),
            "Element undefined. Please define \"Force Data\" and \"Data Range\"");

  TDataPointsCheck Points;
  Points.Values = {1, 2, 3};
  Model.SetDataPoints(Points);
  // Values without positions leave the range undefined, so there is still no graph.
  EXPECT_FALSE(Model.IsGraphShown()); // no range yet
  Points.HasPositions = true;
  Points.FirstPosition = 0.005;
  Points.PositionRange = 0.01;
  // Points that come with positions also fill in the position and range fields.
  Model.SetDataPoints(Points);
  EXPECT_TRUE(Model.IsGraphShown());
  EXPECT_EQ(Model.GetField(cffPosition).Text, Units.ToDefaultStr(uidLength, 0.005));
  EXPECT_EQ(Model.GetField(cffRange).Text, Units.ToDefaultStr(uidLength, 0.01));

  // Rotary mode turns force into torque and length into angle. The setup allows an empty list but
  // asks for at least two samples.
  Model.Open(Empty, gmodRotary, {});
  EXPECT_EQ(Model.GetDataLabel(), "Torque Data:");
  const TDataPointsSetup Setup = Model.GetDataPointsSetup();
  EXPECT_EQ(Setup.UnitId, uidTorque);
  EXPECT_EQ(Setup.PositionUnitId, uidAngle);
  EXPECT_EQ(Setup.MinSampleCount, 2);
  EXPECT_TRUE(Setup.AllowEmpty);
}

TEST_F(CustomForceEditTest, SegmentListFollowsSegmentMode) {
  Model.Open(Design.Element, gmodLinear, Design.Marks());
  EXPECT_TRUE(Model.IsSegmentListEnabled());
  // Leaving segment mode disables the segment list and clears the flag in the working copy.
  Model.SetSegmentMode(false);
  EXPECT_FALSE(Model.IsSegmentListEnabled());
  EXPECT_FALSE(Model.GetWorkingCopy().GetSegmentMode());
}

// Fills AElement with the given samples over a range of 0.1, sets both extensions and updates it
// for linear mode, ready for the graph.
TCustomForceData& Points(TCustomForceData& AElement, std::vector<double> AValues,
                         TRangeExtension ALeft = rxtZero, TRangeExtension ARight = rxtZero) {
  AElement.SetSampleCount(static_cast<int>(AValues.size()));
  for (std::size_t I = 0; I < AValues.size(); ++I)
    AElement.SetDataPoint(static_cast<int>(I), AValues[I]);
  AElement.SetDataRange(0.1);
  AElement.SetExtendRangeLeft(ALeft);
  AElement.SetExtendRangeRight(ARight);
  AElement.Update(gmodLinear);
  return AElement;
}

// The scale always includes zero. The expected numbers follow one rule: with a span of 1 or more
// the bottom lies 15% of the span below the low end, and the top lies 15% of the distance from
// bottom to top above the high end, so {0, 100} gives -15 and 100 + 0.15 * 115 = 117.25. A smaller
// span gets a fixed 0.15 at both ends.
TEST(CustomForceGraph, VerticalScaleAlwaysIncludesZero) {
  const struct {
    std::vector<double> Values;
    double Bottom, Top;
  } Cases[] = {
      {{0, 0, 0}, -0.15, 0.15},  {{0, 100}, -15, 117.25},
      {{20, 100}, -15, 117.25},  // the scale reaches down to 0 all the same
      {{-100, 0}, -115, 17.25},  // top = 0 + 0.15 * (0 - (-115))
      {{0.2, 0.5}, -0.15, 0.65}, // a span below 1 gets a fixed margin
  };
  for (const auto& C : Cases) {
    TCustomForceData E("", 0);
    TCustomForceGraph G;
    G.Setup(708, 454, Points(E, C.Values), "Force");
    ASSERT_TRUE(G.IsDrawn());
    EXPECT_NEAR(G.GetBottom(), C.Bottom, 1e-12);
    EXPECT_NEAR(G.GetTop(), C.Top, 1e-12);
    // The data area spans the scale: top edge row 25, bottom edge row h - 20.
    EXPECT_EQ(G.Row(C.Top), 25);
    EXPECT_EQ(G.Row(C.Bottom), 454 - 20);
  }
}

TEST(CustomForceGraph, LayoutOfPointsExtensionsAndLabels) {
  TCustomForceData E("", 0);
  TCustomForceGraph G;
  G.Setup(708, 454, Points(E, {10, 40, 30}, rxtConst, rxtZero), "Force");
  // Three samples give two steps over 708 - 227 = 481 pixels, so Dx is 240.5; the first column is
  // 114 and the last 595.
  EXPECT_DOUBLE_EQ(G.GetDx(), (708 - 227) / 2.0);
  EXPECT_EQ(G.Column(0), 114);
  EXPECT_EQ(G.Column(2), 114 + 708 - 227);
  const int Y0 = G.Row(0);
  const auto Lines = G.GetSketch().ItemsOf(TSketchItem::skLine);
  auto HasLine = [&](double X1, double Y1, double X2, double Y2) {
    for (const TSketchItem* L : Lines)
      if (L->Points[0].X == X1 && L->Points[0].Y == Y1 && L->Points[1].X == X2 &&
          L->Points[1].Y == Y2)
        return true;
    return false;
  };
  // "Constant" continues at the first point's row to the frame's left edge;
  // "Zero" runs on the zero axis to the frame's right edge (w - 34).
  EXPECT_TRUE(HasLine(114, G.Row(10), 35, G.Row(10)));
  EXPECT_TRUE(HasLine(114 + 481, Y0, 708 - 34, Y0));
  // The first point lies above the axis: its label goes 10 px below it and
  // the range dimension runs along the top edge.
  const TSketchItem* Label = G.GetSketch().FindText("Element Position");
  ASSERT_NE(Label, nullptr);
  EXPECT_EQ(Label->Points[0].Y, Y0 + 10);
  EXPECT_EQ(Label->VAlign, TSketchAlign::Start);
  // With the point above the axis, the range label sits at row 25 + 8 - 3 = 30, next to the top
  // edge.
  EXPECT_EQ(G.GetSketch().FindText("Data Range")->Points[0].Y, 25 + 8 - 3);

  TCustomForceData Below("", 0);
  G.Setup(708, 454, Points(Below, {-10, -40}), "Force");
  EXPECT_EQ(G.GetSketch().FindText("Element Position")->Points[0].Y, G.Row(0) - 10);
  EXPECT_EQ(G.GetSketch().FindText("Element Position")->VAlign, TSketchAlign::End);
  // With the points below the axis both labels flip: the position label goes 10 pixels above the
  // zero row, and the range label goes near the bottom edge at 454 - 20 - 8 - 3 = 423.
  EXPECT_EQ(G.GetSketch().FindText("Data Range")->Points[0].Y, 454 - 20 - 8 - 3);

  TCustomForceData One("", 0);
  G.Setup(708, 454, Points(One, {5}), "Force");
  // A single sample gives no graph, and an earlier drawing is not left behind in the sketch.
  EXPECT_FALSE(G.IsDrawn());
  EXPECT_TRUE(G.GetSketch().Items.empty());
}

} // namespace
} // namespace strovia
