/*
 * Tests the layout scene built from a design's global data and units, the drawing that places it
 * in an area, and the layout and moving-part choices. BuildLayoutScene turns the layout
 * configuration into captioned dimensions, a fixed and a moving part and a reference position.
 * TLayoutDrawing receives that scene through SetScene and, in Layout, places labels, lines and a
 * picture row for a given rectangle. GetLayoutChoices lists the entries offered for the motor
 * layout and the moving part. The tests compare these results against the configuration or against
 * geometric rules.
 */
#include "data/convertunitid.h"
#include "data/globdata.h"
#include "data/layoutconfig.h"
#include "drawing/plcontext.h"
#include "drawing/report/layoutchoices.h"
#include "drawing/report/layoutdrawing.h"
#include "drawing/report/layoutscene.h"
#include "drawing/report/layoutview.h"
#include "drawing/textcodec.h"
#include "reportfixture.h"

#include <gtest/gtest.h>

namespace strovia::test {
namespace {

// Returns the first dimension whose caption starts with APrefix; rfind at position 0 is a prefix
// test. It throws when none matches, so a missing dimension fails the test instead of yielding a
// reference to nothing.
const TLayoutDimension& Dimension(const TLayoutScene& AScene, const std::string& APrefix) {
  for (const TLayoutDimension& D : AScene.Dimensions)
    if (D.Caption.rfind(APrefix, 0) == 0)
      return D;
  throw std::runtime_error("no dimension " + APrefix);
}

// Signed span of a dimension: From 20 and To 120 give 100.
double Length(const TLayoutDimension& ADimension) {
  return ADimension.To - ADimension.From;
}

// The scene agrees with the layout configuration of the design: the
// installation spaces, the strokes and the reference position, for either
// moving part.
TEST(LayoutSceneTest, AgreesWithTheLayoutConfigurationForEitherMovingPart) {
  TReportWorkspace R;
  R.Load("pick_and_place.qxc");
  TDesignWorkspace& W = R.Workspace;
  // Both parts are checked on one workspace. SetMovingPart is called only when the part differs,
  // and its result is asserted.
  for (const TMovingPart Part : {mpSlider, mpStator}) {
    SCOPED_TRACE(Part == mpSlider ? "moving slider" : "moving stator");
    if (W.GetGlobData().GetMotorConfig().MovingPart != Part) {
      ASSERT_TRUE(W.SetMovingPart(Part));
    }
    const TLayoutConfig& C = W.GetGlobData().GetLayoutConfig();
    const TLayoutScene Scene = BuildLayoutScene(W.GetGlobData(), W.GetUnits());
    ASSERT_TRUE(Scene.Valid) << Scene.Message;
    EXPECT_EQ(Scene.Title, C.GetTitle());
    // With a moving slider the fixed part must be the stator, and the other way round.
    EXPECT_EQ(Scene.Fixed.IsStator, Part == mpSlider);
    // The prefix stops after "Max" so it matches whatever the rest of that caption holds.
    EXPECT_NEAR(Length(Dimension(Scene, "Installation Space (Max")),
                C.GetMaxInst1() - C.GetMaxInst2(), 1e-12);
    EXPECT_NEAR(Length(Dimension(Scene, "Installation Space (Cycle)")),
                C.GetActInst1() - C.GetActInst2(), 1e-12);
    EXPECT_NEAR(Length(Dimension(Scene, "Cycle Stroke")), C.GetActStroke(), 1e-12);
    EXPECT_NEAR(Length(Dimension(Scene, "Standard Stroke SS")), C.GetSsMax() - C.GetSsMin(), 1e-12);
    EXPECT_NEAR(Length(Dimension(Scene, "Max. Stroke")), C.GetEsMax() - C.GetEsMin(), 1e-12);
    EXPECT_NEAR(Length(Dimension(Scene, "Stator Length")), C.GetStLen(), 1e-12);
    EXPECT_NEAR(Length(Dimension(Scene, "Slider Length")), C.GetSdLen(), 1e-12);

    // At the reference position the slider's front end meets the stator's
    // front end; a moving stator's front end meets the slider's back end.
    const double Expected = Part == mpSlider ? Scene.Fixed.Front : Scene.Fixed.Back;
    EXPECT_NEAR(Scene.Reference, Expected, 1e-12);
    const TConvertDataFactory& U = W.GetUnits();
    EXPECT_EQ(Scene.ReferenceCaption,
              "Reference Position: " +
                  U.ToDefaultStr(uidLength, W.GetGlobData().GetMotorConfig().RefPos));
    EXPECT_EQ(Dimension(Scene, "Cycle Stroke").Caption,
              "Cycle Stroke: " + U.ToDefaultStr(uidLength, C.GetActStroke()) + " (" +
                  U.ToDefaultStr(uidLength, C.GetActStrokeMin()) + " to " +
                  U.ToDefaultStr(uidLength, C.GetActStrokeMax()) + ")");
    // The cycle's range of the moving part's front end is where the
    // drawing puts it.
    EXPECT_NEAR(Dimension(Scene, "Cycle Stroke").From, Scene.Moving.Front + Scene.MovingLow, 1e-12);
    EXPECT_FALSE(Scene.Fixed.Image.isNull());
    EXPECT_FALSE(Scene.Moving.Image.isNull());
  }
}

TEST(LayoutSceneTest, RotaryDesignsHaveNoDrawing) {
  TReportWorkspace R;
  R.Load("rotary_indexing_table.qxc");
  // A rotary design yields an invalid scene that carries a message instead of dimensions.
  const TLayoutScene Scene = BuildLayoutScene(R.Workspace.GetGlobData(), R.Workspace.GetUnits());
  EXPECT_FALSE(Scene.Valid);
  EXPECT_EQ(Scene.Message, "The layout drawing shows linear motors only.");
  // Rotary designs also offer no layout entries.
  EXPECT_TRUE(GetLayoutChoices(R.Workspace.GetGlobData()).Layouts.empty());
}

// True when either end of the line lies inside the rectangle, or when the line meets one of its
// four edges within both segments. A line that passes wholly outside the rectangle returns false.
bool Crosses(const QLineF& ALine, const QRectF& ARect) {
  if (ARect.contains(ALine.p1()) || ARect.contains(ALine.p2()))
    return true;
  const QLineF Edges[] = {{ARect.topLeft(), ARect.topRight()},
                          {ARect.topRight(), ARect.bottomRight()},
                          {ARect.bottomRight(), ARect.bottomLeft()},
                          {ARect.bottomLeft(), ARect.topLeft()}};
  for (const QLineF& Edge : Edges)
    if (ALine.intersects(Edge, nullptr) == QLineF::BoundedIntersection)
      return true;
  return false;
}

// From a corner of a window to a report page and a wide screen: the labels
// stay inside, meet no other label and no line.
TEST(LayoutDrawingTest, NoLabelLeavesTheAreaOrMeetsAnotherAtAnySize) {
  TReportWorkspace R;
  R.Load("long_stroke_transfer.qxc");
  TLayoutDrawing Drawing;
  Drawing.SetScene(BuildLayoutScene(R.Workspace.GetGlobData(), R.Workspace.GetUnits()));
  ASSERT_TRUE(Drawing.GetScene().Valid);
  TPLRecordingDevice Device(QSize(80000, 60000));
  TPLContext Ctx(Device);
  // Each size is laid out in turn on the same drawing, so every Layout call must recompute the
  // placement from scratch.
  const QSize Sizes[] = {{3000, 2500},   {8000, 5000},   {14000, 11000}, {18000, 17800},
                         {28575, 23813}, {60000, 20000}, {20000, 50000}};
  for (const QSize Size : Sizes) {
    SCOPED_TRACE(std::to_string(Size.width()) + " x " + std::to_string(Size.height()));
    // The area is offset from the origin so that labels placed relative to (0,0) rather than to
    // the area fail the containment check.
    const QRect Area(QPoint(500, 700), Size);
    Drawing.Layout(Ctx, Area);
    const auto& Labels = Drawing.GetLabels();
    // Every dimension, the reference position, the note and the title.
    ASSERT_EQ(Labels.size(), Drawing.GetScene().Dimensions.size() + 3);
    // Each pair of labels is tested once because J starts after I.
    for (std::size_t I = 0; I < Labels.size(); ++I) {
      EXPECT_TRUE(Area.contains(Labels[I].Rect)) << Labels[I].Text.toStdString();
      for (std::size_t J = I + 1; J < Labels.size(); ++J)
        EXPECT_FALSE(Labels[I].Rect.intersects(Labels[J].Rect))
            << Labels[I].Text.toStdString() << " / " << Labels[J].Text.toStdString();
      // Both the drawing's lines and its centre lines count as lines that no label may touch.
      std::vector<QLineF> Lines = Drawing.GetLines();
      Lines.insert(Lines.end(), Drawing.GetCentreLines().begin(), Drawing.GetCentreLines().end());
      for (const QLineF& Line : Lines)
        EXPECT_FALSE(Crosses(Line, QRectF(Labels[I].Rect)))
            << Labels[I].Text.toStdString() << " crossed by " << Line.x1() << "," << Line.y1()
            << " - " << Line.x2() << "," << Line.y2();
    }
    // Shrinking the picture row by one unit on the left and right tolerates a one-unit horizontal
    // overrun from rounding.
    EXPECT_TRUE(Area.contains(Drawing.GetPictureRow().adjusted(1, 0, -1, 0)));
    // Only a small area makes the text smaller.
    if (Size.width() >= 14000 && Size.height() >= 11000) {
      // Reaching this line requires the full width and height thresholds; smaller areas may use a
      // smaller font.
      EXPECT_EQ(Drawing.GetFontHeight(), TLayoutDrawing::NormalFontHeight);
    }
  }
}

// On the pick-and-place design, the choices offer two layouts and two moving parts, with the first
// entry of each selected and enabled.
TEST(LayoutChoicesTest, ListTheMotorsLayoutsAndMovingParts) {
  TReportWorkspace R;
  R.Load("pick_and_place.qxc");
  const TLayoutChoices Choices = GetLayoutChoices(R.Workspace.GetGlobData());
  EXPECT_EQ(Choices.Title, R.Workspace.GetGlobData().GetLayoutConfig().GetTitle());
  EXPECT_EQ(Choices.Layouts, (std::vector<std::string>{"Cable", "Connector (connector)"}));
  EXPECT_EQ(Choices.LayoutEntry, 0);
  EXPECT_TRUE(Choices.LayoutEnabled);
  EXPECT_EQ(Choices.MovingParts,
            (std::vector<std::string>{"Slider (fixed cable)", "Stator (moving cable)"}));
  EXPECT_EQ(Choices.MovingPartEntry, 0);
  EXPECT_TRUE(Choices.MovingPartEnabled);

  // LayoutIndices maps a list entry to the layout index that SetLayoutIndex expects; entry 1 is
  // chosen here.
  ASSERT_TRUE(R.Workspace.SetLayoutIndex(Choices.LayoutIndices[1]));
  const TLayoutChoices After = GetLayoutChoices(R.Workspace.GetGlobData());
  EXPECT_EQ(After.LayoutEntry, 1);
  // After the switch the title is the motor's name followed by the chosen layout's suffix.
  EXPECT_EQ(After.Title, R.Workspace.GetGlobData().GetMotorData()->GetName() + " (connector)");
}

} // namespace
} // namespace strovia::test
