#include "drawing/axisfit.h"
#include "drawing/plcontext.h"
#include "drawing/pldocument.h"
#include "drawing/plplotbox.h"
#include "drawing/plrecordingdevice.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace strovia {
namespace {

// The division values an axis with this fit shows after its render pass.
std::vector<double> Marks(const TAxisFit& AFit) {
  TPLRecordingDevice Device;
  TPLContext Ctx(Device);
  TPLDocument Doc;
  TPLPlotBox Box;
  TPLPlotAxis& Axis = Box.GetDefaultHorzAxis();
  Axis.SetStartValue(AFit.Start);
  Axis.SetSpaceValue(AFit.Space);
  Axis.SetDivOrigin(AFit.DivOrigin);
  Axis.SetDivWidth(AFit.DivWidth);
  Axis.Execute(gaRender, Doc, Ctx);
  std::vector<double> Values;
  int Low = 0;
  int High = 0;
  if (Axis.GetDivisionRange(Low, High))
    for (int i = Low; i <= High; ++i)
      Values.push_back(Axis.GetDivValue(i));
  return Values;
}

TEST(AxisFitTest, FitsRangesAndPlacesDivisionMarks) {
  struct TCase {
    double Min, Max;
    int Divisions;
    double Start, End, Width;
    std::vector<double> Marks;
  };
  const TCase Cases[] = {
      {0, 1, 6, -0.05, 1.05, 0.2, {0, 0.2, 0.4, 0.6, 0.8, 1}},
      {-2, 3, 4, -2.25, 3.25, 2, {-2, 0, 2}},
      {-1500, 2300, 4, -1690, 2490, 2000, {0, 2000}},
      // Time of a 40 s cycle in ms.
      {0, 40000, 6, -2000, 42000, 10000, {0, 10000, 20000, 30000, 40000}},
      // A constant counts as a range of 1e-5; the twentieth on both sides
      // leaves the axis 1e-6 wide around the value.
      {5, 5, 4, 5 - 5e-7, 5 + 5e-7, 2e-7, {5 - 4e-7, 5 - 2e-7, 5, 5 + 2e-7, 5 + 4e-7}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Min << ".." << Case.Max);
    const TAxisFit Fit = FitAxisRange(Case.Min, Case.Max, Case.Divisions);
    const double Tolerance = 1e-12 * std::max(1.0, std::abs(Case.End - Case.Start));
    EXPECT_NEAR(Fit.Start, Case.Start, std::abs(Case.Start) * 1e-12 + 1e-15);
    EXPECT_NEAR(Fit.Start + Fit.Space, Case.End, std::abs(Case.End) * 1e-12 + 1e-15);
    EXPECT_NEAR(Fit.DivWidth, Case.Width, Case.Width * 1e-12);
    const std::vector<double> Values = Marks(Fit);
    ASSERT_EQ(Values.size(), Case.Marks.size());
    for (std::size_t i = 0; i < Values.size(); ++i)
      EXPECT_NEAR(Values[i], Case.Marks[i], Tolerance) << "mark " << i;
  }
}

TEST(AxisFitTest, AZoomedRangeIsShownExactly) {
  const TAxisFit Fit = DivideAxisRange(1234, 1334, 6);
  EXPECT_EQ(Fit.Start, 1234);
  EXPECT_EQ(Fit.Space, 100);
  EXPECT_EQ(Fit.DivWidth, 20);
  EXPECT_EQ(Marks(Fit), (std::vector<double>{1240, 1260, 1280, 1300, 1320}));
  // A range without width has no marks rather than a division by zero.
  EXPECT_TRUE(Marks(DivideAxisRange(3, 3, 6)).empty());
}

TEST(AxisFitTest, LabelsHaveFourSignificantDigitsFixedOrScientific) {
  struct TCase {
    double Value;
    const char16_t* Text;
  };
  const TCase Cases[] = {
      {0, u"0"},
      {-0.0, u"0"},
      {1, u"1"},
      {-2, u"-2"},
      {0.2, u"0.2"},
      {0.1 + 0.2, u"0.3"},
      {1.0 / 3, u"0.3333"},
      {2.0 / 3, u"0.6667"},
      {123.456, u"123.5"},
      {-1690, u"-1690"},
      {2000, u"2000"},
      {9999, u"9999"},
      {9999.4, u"9999"},
      // Rounding to four digits makes a fifth integer digit: scientific.
      {9999.6, u"1E+0004"},
      {12346, u"1.235E+0004"},
      {40000, u"4E+0004"},
      {-250000, u"-2.5E+0005"},
      {1e10, u"1E+0010"},
      {0.00012346, u"0.0001235"},
      {0.00001, u"0.00001"},
      {0.000001, u"1E-0006"},
      {-1.5e-7, u"-1.5E-0007"},
      {2.5e-12, u"2.5E-0012"},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(FormatAxisLabel(Case.Value), QString::fromUtf16(Case.Text)) << Case.Value;
}

} // namespace
} // namespace strovia
