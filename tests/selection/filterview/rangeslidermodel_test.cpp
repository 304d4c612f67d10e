#include "selection/filterview/rangeslidermodel.h"
#include "selection/filterview/viewcontrollayout.h"

#include <gtest/gtest.h>

namespace strovia::test {
namespace {

// A slider of 232 pixels: the track runs from 16 to 216, 200 pixels for
// the range 0..100, so a pixel is half a unit.
class RangeSliderModelTest : public ::testing::Test {
protected:
  RangeSliderModelTest() {
    Slider.Setup(0.0, 100.0, 1.0);
    Slider.Resize(232);
  }
  static constexpr int Base = TRangeSliderModel::BaseLine;
  TRangeSliderModel Slider;
};

TEST_F(RangeSliderModelTest, MapsValuesAndPixelsBothWays) {
  EXPECT_EQ(Slider.GetPosMinValue(), 16);
  EXPECT_EQ(Slider.GetPosMaxValue(), 216);
  struct TCase {
    double Value;
    int Pos;
  };
  for (const TCase& Case : {TCase{0.0, 16}, TCase{25.0, 66}, TCase{50.0, 116}, TCase{100.0, 216}}) {
    EXPECT_EQ(Slider.ValueToPos(Case.Value), Case.Pos);
    EXPECT_DOUBLE_EQ(Slider.PosToValue(Case.Pos), Case.Value);
  }
  // Between: rounded to the resolution.
  EXPECT_DOUBLE_EQ(Slider.PosToValue(67), 26.0); // 25.5 rounds up
  // A narrow slider keeps a 40 pixel track.
  Slider.Resize(20);
  EXPECT_EQ(Slider.GetPosMaxValue(), 56);
}

TEST_F(RangeSliderModelTest, EndsGiveTheExactEndsOfAnUnevenRange) {
  Slider.Setup(0.0123, 0.9877, 0.01);
  EXPECT_DOUBLE_EQ(Slider.PosToValue(Slider.GetPosMinValue()), 0.0123);
  EXPECT_DOUBLE_EQ(Slider.PosToValue(Slider.GetPosMaxValue()), 0.9877);
  EXPECT_NEAR(Slider.PosToValue(116), 0.50, 1e-12);
}

TEST_F(RangeSliderModelTest, UpdateClampsTheLimits) {
  Slider.Update(-5.0, 150.0);
  EXPECT_EQ(Slider.GetMinLimit(), 0.0);
  EXPECT_EQ(Slider.GetMaxLimit(), 100.0);
  Slider.Update(80.0, 30.0);
  EXPECT_EQ(Slider.GetMaxLimit(), 30.0);
  EXPECT_EQ(Slider.GetMinLimit(), 30.0);
  EXPECT_EQ(Slider.GetPosMinLimit(), 76);
}

TEST_F(RangeSliderModelTest, OfTwoHandlesOnOneSpotTheOneThatCanMoveInwardsIsArmed) {
  // Both right of the middle: the minimum handle.
  Slider.Update(80.0, 80.0);
  Slider.MouseMove(Slider.GetPosMinLimit(), Base);
  EXPECT_EQ(Slider.GetState(), rssMinArmed);
  // Both left of the middle: the maximum handle.
  Slider.MouseLeave();
  Slider.Update(20.0, 20.0);
  Slider.MouseMove(Slider.GetPosMinLimit(), Base);
  EXPECT_EQ(Slider.GetState(), rssMaxArmed);
  // Off the handle: idle again; above the handle's rectangle: nothing.
  Slider.MouseMove(Slider.GetPosMinLimit() + 20, Base);
  EXPECT_EQ(Slider.GetState(), rssIdle);
  Slider.MouseMove(Slider.GetPosMinLimit(), Base - TRangeSliderModel::RectHeight2 - 1);
  EXPECT_EQ(Slider.GetState(), rssIdle);
  // A press while not armed stays idle.
  Slider.MousePress(200, Base);
  EXPECT_EQ(Slider.GetState(), rssIdle);
}

TEST_F(RangeSliderModelTest, DraggingTheMinimumStopsAtTheMaximumAndReportsRoundedValues) {
  Slider.Update(10.0, 60.0);
  const int Start = Slider.GetPosMinLimit(); // 36
  Slider.MouseMove(Start + 2, Base);
  ASSERT_EQ(Slider.GetState(), rssMinArmed);
  Slider.MousePress(Start + 2, Base);
  EXPECT_EQ(Slider.GetState(), rssMinDragging);

  // The handle keeps its offset to the mouse; the drag reports as it goes,
  // once per changed value.
  auto Change = Slider.DragTo(Start + 2 + 21);
  ASSERT_TRUE(Change);
  EXPECT_EQ(Change->Handle, TRangeHandle::rhMin);
  EXPECT_FALSE(Change->Final);
  EXPECT_DOUBLE_EQ(Change->Value, 21.0); // pixel 57 stands for 20.5
  EXPECT_FALSE(Slider.DragTo(Start + 2 + 21));
  EXPECT_DOUBLE_EQ(Slider.DragTo(Start + 2 + 20)->Value, 20.0);

  // Far beyond the maximum handle: held at it.
  Slider.DragTo(400);
  EXPECT_EQ(Slider.GetDraggingPos(), Slider.GetPosMaxLimit());
  Change = Slider.MouseRelease();
  ASSERT_TRUE(Change);
  EXPECT_TRUE(Change->Final);
  EXPECT_DOUBLE_EQ(Change->Value, 60.0);
  EXPECT_EQ(Slider.GetState(), rssIdle);
  EXPECT_FALSE(Slider.MouseRelease());
}

TEST_F(RangeSliderModelTest, KeysMoveTheFocusedHandleByAHundredthOrATenth) {
  Slider.Update(10.0, 60.0);
  struct TCase {
    TRangeHandle Handle;
    double Fraction;
    double Expected;
  };
  const TCase Cases[] = {{TRangeHandle::rhMin, 0.01, 11.0},
                         {TRangeHandle::rhMin, -0.1, 0.0},
                         {TRangeHandle::rhMin, 0.1, 20.0},
                         {TRangeHandle::rhMax, 0.1, 70.0},
                         {TRangeHandle::rhMax, -0.01, 59.0}};
  for (const TCase& Case : Cases) {
    Slider.SetFocusedHandle(Case.Handle);
    const auto Change = Slider.Step(Case.Fraction);
    ASSERT_TRUE(Change);
    EXPECT_EQ(Change->Handle, Case.Handle);
    EXPECT_DOUBLE_EQ(Change->Value, Case.Expected);
  }
  // Never past the other handle; at an end nothing is reported.
  Slider.Update(55.0, 60.0);
  Slider.SetFocusedHandle(TRangeHandle::rhMin);
  EXPECT_DOUBLE_EQ(Slider.Step(0.1)->Value, 60.0);
  EXPECT_DOUBLE_EQ(Slider.StepToEnd(false)->Value, 0.0);
  Slider.Update(0.0, 60.0);
  EXPECT_FALSE(Slider.Step(-0.01));
  Slider.SetFocusedHandle(TRangeHandle::rhMax);
  EXPECT_DOUBLE_EQ(Slider.StepToEnd(true)->Value, 100.0);
  // A step smaller than the resolution still moves by one resolution.
  Slider.Setup(0.0, 10.0, 1.0);
  Slider.SetFocusedHandle(TRangeHandle::rhMin);
  EXPECT_DOUBLE_EQ(Slider.Step(0.01)->Value, 1.0);
}

TEST(ViewControlLayoutTest, ElementsSitByLevelAndAPressHitsTheirColumn) {
  struct TCase {
    int Level;
    bool Expand;
    int SelectX;
    int ExpandX;
    int CapPosX;
  };
  const TCase Cases[] = {{0, false, 8, -1, 27}, {0, true, 8, 27, 46}, {1, false, 27, -1, 46}};
  for (const TCase& Case : Cases) {
    TViewControlLayout Layout;
    Layout.Setup(Case.Level, true, Case.Expand);
    EXPECT_EQ(Layout.GetPosX(veSelect), Case.SelectX);
    EXPECT_EQ(Layout.GetPosX(veExpand), Case.ExpandX);
    EXPECT_EQ(Layout.GetCapPosX(), Case.CapPosX);
  }
  TViewControlLayout Group;
  Group.Setup(0, true, true);
  EXPECT_EQ(Group.ElementsAt(8), std::vector<TViewElementId>{veSelect});
  EXPECT_EQ(Group.ElementsAt(21), std::vector<TViewElementId>{veSelect});
  EXPECT_TRUE(Group.ElementsAt(22).empty());
  EXPECT_EQ(Group.ElementsAt(30), std::vector<TViewElementId>{veExpand});
  EXPECT_TRUE(Group.ElementsAt(60).empty());

  using TPoints = std::array<std::pair<int, int>, 3>;
  EXPECT_EQ(TViewControlLayout::TrianglePoints(27, 2), (TPoints{{{29, 4}, {39, 10}, {29, 15}}}));
  EXPECT_EQ(TViewControlLayout::TrianglePoints(27, 1), (TPoints{{{28, 5}, {40, 5}, {34, 15}}}));
}

} // namespace
} // namespace strovia::test
