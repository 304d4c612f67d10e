/*
 * Tests the axis tick helper and the preview sketch drawn from a TSegmentPreview: its curves stay
 * inside the plot frame, its axes are labelled, and an invalid preview shows a message instead of
 * curves.
 */
#include "analysis/editors/segmenteditormodel.h"
#include "analysis/editors/segmentpreviewplot.h"
#include "data/convertdatafactory.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

// The ticks use round steps and reach both ends of the range. For example, 0..10 with 5 ticks
// steps by 2, and -3..7 with 4 ticks steps by 5, which widens the axis to -5..10. A range with no
// width gets a band around its value.
TEST(NiceTicks, RoundStepsCoveringTheRange) {
  const struct {
    double Low, High;
    int Count;
    std::vector<double> Ticks;
  } Cases[] = {
      {0, 10, 5, {0, 2, 4, 6, 8, 10}},
      {0, 0.25, 5, {0, 0.05, 0.1, 0.15, 0.2, 0.25}},
      {1.2, 1.7, 5, {1.2, 1.3, 1.4, 1.5, 1.6, 1.7}},
      {-3, 7, 4, {-5, 0, 5, 10}},
      {5, 5, 4, {4.5, 5, 5.5}}, // a flat curve gets a band around it
      {0, 0, 4, {-1, -0.5, 0, 0.5, 1}},
  };
  for (const auto& C : Cases) {
    const std::vector<double> T = NiceTicks(C.Low, C.High, C.Count);
    ASSERT_EQ(T.size(), C.Ticks.size()) << C.Low << ".." << C.High;
    for (std::size_t I = 0; I < T.size(); ++I)
      EXPECT_NEAR(T[I], C.Ticks[I], 1e-12) << C.Low << ".." << C.High;
  }
}

// Eleven samples give a position curve and a velocity curve. Every point must lie between 58 and
// 342 horizontally and between 22 and 166 vertically in the 400 × 200 sketch.
TEST(SegmentPreviewPlot, CurvesStayInsideTheirFrame) {
  TConvertDataFactory Units;
  TSegmentPreview P;
  P.Valid = true;
  for (int I = 0; I <= 10; ++I) {
    P.Time.push_back(0.5 + I * 0.01);
    P.Position.push_back(0.1 + I * 0.001);
    P.Velocity.push_back(I < 5 ? I * 0.02 : (10 - I) * 0.02);
  }
  const TSketch S = MakeSegmentPreviewSketch(P, 400, 200, gmodLinear, Units);
  const auto Curves = S.ItemsOf(TSketchItem::skPolyline);
  ASSERT_EQ(Curves.size(), 2u);
  for (const TSketchItem* C : Curves) {
    ASSERT_EQ(C->Points.size(), 11u);
    for (const TSketchPoint& Pt : C->Points) {
      EXPECT_GE(Pt.X, 58 - 1e-9);
      EXPECT_LE(Pt.X, 400 - 58 + 1e-9);
      EXPECT_GE(Pt.Y, 22 - 1e-9);
      EXPECT_LE(Pt.Y, 200 - 34 + 1e-9);
    }
  }
  EXPECT_NE(S.FindText("Position [mm]"), nullptr);
  EXPECT_NE(S.FindText("Velocity [m/s]"), nullptr);
  EXPECT_NE(S.FindText("Time [ms]"), nullptr);

  // An invalid preview draws no curves, only the message text.
  P.Valid = false;
  const TSketch Empty = MakeSegmentPreviewSketch(P, 400, 200, gmodLinear, Units);
  EXPECT_TRUE(Empty.ItemsOf(TSketchItem::skPolyline).empty());
  EXPECT_NE(Empty.FindText("No preview while a value is invalid"), nullptr);
}

} // namespace
} // namespace strovia
