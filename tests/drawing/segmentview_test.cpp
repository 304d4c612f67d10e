#include "diagramfixture.h"
#include "drawing/axisfit.h"
#include "drawing/plcontext.h"
#include "drawing/textcodec.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace strovia::test {
namespace {

using TSegmentViewTest = TDiagramTest;

// Distance of a point from a segment.
double Distance(QPointF APoint, QPointF AFrom, QPointF ATo) {
  const QPointF Segment = ATo - AFrom;
  const double Length = QPointF::dotProduct(Segment, Segment);
  const double T =
      Length > 0 ? std::clamp(QPointF::dotProduct(APoint - AFrom, Segment) / Length, 0.0, 1.0) : 0;
  const QPointF Miss = APoint - AFrom - T * Segment;
  return std::sqrt(QPointF::dotProduct(Miss, Miss));
}

TEST_F(TSegmentViewTest, SelectedSegmentIsRedIncludingTheStretchThatJoinsIt) {
  View.SetOnGetSelected([](int ASegment) { return ASegment == 1; });
  Paint("limits-sf");
  // The stroke: black over samples 0..9, red from sample 9 (the joining
  // stretch) over the selected segment's samples 10..29, black again from
  // sample 29 to the last delivered sample 39.
  std::vector<const TPLRecordedPolyline*> Main;
  std::vector<const TPLRecordedPolyline*> Limits;
  for (const TPLRecordedPolyline* Curve : Curves(0))
    (Curve->Pen.color() == QColor(Qt::blue) ? Limits : Main).push_back(Curve);
  ASSERT_EQ(Main.size(), 3u);
  EXPECT_EQ(Main[0]->Pen.color(), QColor(Qt::black));
  EXPECT_EQ(Main[1]->Pen.color(), QColor(Qt::red));
  EXPECT_EQ(Main[2]->Pen.color(), QColor(Qt::black));
  EXPECT_EQ(Main[0]->Points.size(), 10);
  EXPECT_EQ(Main[1]->Points.size(), 21);
  EXPECT_EQ(Main[2]->Points.size(), 11);
  EXPECT_EQ(Main[1]->Points.front(), Main[0]->Points.back());
  EXPECT_DOUBLE_EQ(Main[1]->Points.front().x(), XOf(0, TimeOfSample(9)));
  EXPECT_DOUBLE_EQ(Main[1]->Points[1].x(), XOf(0, TimeOfSample(10)));
  EXPECT_EQ(Main[2]->Points.front(), Main[1]->Points.back());
  EXPECT_DOUBLE_EQ(Main[2]->Points.back().x(), XOf(0, TimeOfSample(39)));
  // Both stroke limits are drawn whole and stay blue: the limit curves
  // never ask for the selection.
  ASSERT_EQ(Limits.size(), 2u);
  for (const TPLRecordedPolyline* Limit : Limits)
    EXPECT_EQ(Limit->Points.size(), 40);
  // The main curve is drawn last, on top of its limits.
  EXPECT_GT(Main.front(), Limits.back());
}

TEST_F(TSegmentViewTest, UndefinedFunctionLeavesAGapOverItsSegment) {
  // Only the rest segments have a jerk; the sine move has none.
  Paint("diagram", TCustomGraph{0, 4, -1, -1});
  const std::vector<const TPLRecordedPolyline*> Lines = Curves(0);
  ASSERT_EQ(Lines.size(), 2u);
  EXPECT_EQ(Lines[0]->Points.size(), 10);
  EXPECT_DOUBLE_EQ(Lines[0]->Points.back().x(), XOf(0, TimeOfSample(9)));
  // The curve resumes at the first sample of the next defined segment; no
  // line comes from the value the sine move does not have.
  EXPECT_EQ(Lines[1]->Points.size(), 10);
  EXPECT_DOUBLE_EQ(Lines[1]->Points.front().x(), XOf(0, TimeOfSample(30)));
}

TEST_F(TSegmentViewTest, VerticalFitCoversTheLimitFunctions) {
  Paint("limits-sf");
  const TSegmentFactory& Factory = Session.Factory;
  const auto Min = [&](int AIndex) {
    return Factory.GetCharValue(AIndex, TCharValueType::cvtMin, false);
  };
  const auto Max = [&](int AIndex) {
    return Factory.GetCharValue(AIndex, TCharValueType::cvtMax, false);
  };
  // Stroke 0..100 mm between stroke limits that reach further.
  ASSERT_LT(Min(28), Min(1));
  ASSERT_GT(Max(26), Max(1));
  const TAxisFit Union = FitAxisRange(Min(28), Max(26), 4);
  const TPLPlotAxis& Axis = View.GetPlot(0).GetVertAxis();
  EXPECT_DOUBLE_EQ(Axis.GetStartValue(), Union.Start);
  EXPECT_DOUBLE_EQ(Axis.GetSpaceValue(), Union.Space);
  EXPECT_DOUBLE_EQ(Axis.GetDivWidth(), Union.DivWidth);
  // The horizontal axis spans the cycle's time: 0..400 ms.
  const TAxisFit Time = FitAxisRange(0, 400, 6);
  EXPECT_DOUBLE_EQ(View.GetPlot(0).GetHorzAxis().GetStartValue(), Time.Start);
  EXPECT_DOUBLE_EQ(View.GetPlot(0).GetHorzAxis().GetSpaceValue(), Time.Space);
}

TEST_F(TSegmentViewTest, ThreePlotsShareTheHeightAndTheTimeAxisAddsItsRoom) {
  Paint("kinematics");
  // Body client: 30000 x 20000 less 150 on every side.
  const int Common = (19700 - 800) / 4;
  int Top = 150;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QRect Placed = View.GetPlot(i).GetPlotBox().GetPlacedRect();
    EXPECT_EQ(Placed, QRect(150, Top, 29700, i == 3 ? Common + 800 : Common));
    Top += Placed.height();
  }
  // Two plots with the axis on the last: (height - 800) / 2 each.
  Paint("limits-sf");
  EXPECT_EQ(View.GetPlot(0).GetPlotBox().GetPlacedRect().height(), (19700 - 800) / 2);
  EXPECT_EQ(View.GetPlot(1).GetPlotBox().GetPlacedRect().height(), (19700 - 800) / 2 + 800);
}

TEST_F(TSegmentViewTest, ClearHidesEveryPlotAndTheLayoutSizesNone) {
  Paint("kinematics");
  std::vector<QSize> Before;
  for (int i = 0; i < 4; ++i)
    Before.push_back(
        {View.GetPlot(i).GetPlotBox().GetWidth(), View.GetPlot(i).GetPlotBox().GetHeight()});
  View.Clear();
  Device.Clear();
  View.Paint(Device);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(View.GetPlot(i).GetPlotBox().IsVisible());
    EXPECT_EQ(
        QSize(View.GetPlot(i).GetPlotBox().GetWidth(), View.GetPlot(i).GetPlotBox().GetHeight()),
        Before[static_cast<std::size_t>(i)]);
  }
  EXPECT_TRUE(Device.GetPolylines().empty());
  EXPECT_TRUE(Device.GetLines().empty());
  EXPECT_TRUE(Device.GetTexts().empty());
}

TEST_F(TSegmentViewTest, MarginsLabelsAndCaptionsSitWhereTheLayoutPutsThem) {
  Paint("kinematics");
  TPLContext Ctx(Device);
  const TPLFontDef& Font = View.GetDocument().GetFont(0);
  const int S = 170;
  const int LW = 8 * Ctx.TextWidth(Font, QStringLiteral("9"));
  const int H = Ctx.TextHeight(Font);
  const int Ascent = Ctx.TextAscent(Font);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TPLPlotBox& Box = View.GetPlot(i).GetPlotBox();
    const QRect Client = Box.GetPlacedClientRect();
    const QRect Grid = Box.GetPlacedGridRect();
    const bool TimeAxis = i == 3;
    EXPECT_EQ(Grid.left() - Client.left(), LW + S);
    EXPECT_EQ(Grid.top() - Client.top(), 3 * S);
    EXPECT_EQ(Client.right() - Grid.right(), std::max(800, LW / 2));
    EXPECT_EQ(Client.bottom() - Grid.bottom(), TimeAxis ? 5 * S : S);
  }
  // Stroke labels: 0..100 mm fitted to marks every 20 mm, each ending S
  // left of the axis and centred on its mark.
  const QRect Grid0 = View.GetPlot(0).GetPlotBox().GetPlacedGridRect();
  for (const double Value : {0.0, 20.0, 40.0, 60.0, 80.0, 100.0}) {
    const QString Label = FormatAxisLabel(Value);
    const std::vector<const TPLRecordedText*> Texts = Device.FindTexts(Label);
    const auto Match = std::find_if(Texts.begin(), Texts.end(), [&](const TPLRecordedText* AText) {
      return AText->Position.x() + Ctx.TextWidth(Font, Label) == Grid0.left() - S;
    });
    ASSERT_NE(Match, Texts.end()) << Label.toStdString();
    EXPECT_EQ((*Match)->Position.y(), static_cast<int>(YOf(0, Value)) - H / 2 + Ascent);
  }
  // The stroke caption is wider than the label column: it starts at the
  // column's left edge, 1.5 label heights above the axis's top end.
  const QString StrokeTitle = ToQString(Session.Factory.GetTitle(1));
  EXPECT_EQ(StrokeTitle, QStringLiteral("Motor Stroke [mm]"));
  const std::vector<const TPLRecordedText*> Captions = Device.FindTexts(StrokeTitle);
  ASSERT_EQ(Captions.size(), 1u);
  ASSERT_GE(Ctx.TextWidth(Font, StrokeTitle), LW);
  EXPECT_EQ(Captions[0]->Position,
            QPointF(Grid0.left() - S - LW, Grid0.top() - 3 * H / 2 + Ascent));
  // The time axis only on the last plot: labels centred on their marks,
  // S below the axis; the caption centred, S plus a label height below.
  const QRect Grid3 = View.GetPlot(3).GetPlotBox().GetPlacedGridRect();
  const QString Label = FormatAxisLabel(200);
  const std::vector<const TPLRecordedText*> TimeLabels = Device.FindTexts(Label);
  const auto Below = std::find_if(TimeLabels.begin(), TimeLabels.end(), [&](const auto* AText) {
    return AText->Position.y() == Grid3.top() + Grid3.height() + S + Ascent;
  });
  ASSERT_NE(Below, TimeLabels.end());
  EXPECT_EQ((*Below)->Position.x(), static_cast<int>(XOf(3, 200)) - Ctx.TextWidth(Font, Label) / 2);
  const std::vector<const TPLRecordedText*> Time = Device.FindTexts(QStringLiteral("Time [ms]"));
  ASSERT_EQ(Time.size(), 1u);
  const int TimeWidth = Ctx.TextWidth(Font, QStringLiteral("Time [ms]"));
  EXPECT_EQ(Time[0]->Position, QPointF(Grid3.left() + Grid3.width() / 2 - TimeWidth / 2,
                                       Grid3.top() + Grid3.height() + S + H + Ascent));
}

TEST_F(TSegmentViewTest, AShortCaptionIsRightAlignedWithTheLabelColumn) {
  Paint("diagram", TCustomGraph{0, 55, -1, -1});
  TPLContext Ctx(Device);
  const TPLFontDef& Font = View.GetDocument().GetFont(0);
  const QString Title = ToQString(Session.Factory.GetTitle(55));
  ASSERT_LT(Ctx.TextWidth(Font, Title), 8 * Ctx.TextWidth(Font, QStringLiteral("9")));
  const std::vector<const TPLRecordedText*> Captions = Device.FindTexts(Title);
  ASSERT_EQ(Captions.size(), 1u);
  const QRect Grid = View.GetPlot(0).GetPlotBox().GetPlacedGridRect();
  EXPECT_EQ(Captions[0]->Position.x() + Ctx.TextWidth(Font, Title), Grid.left() - 170);
}

TEST_F(TSegmentViewTest, GridLinesFallOnTheDivisionMarks) {
  Paint("kinematics");
  const QRect Grid = View.GetPlot(0).GetPlotBox().GetPlacedGridRect();
  std::vector<double> Vertical;
  std::vector<double> Horizontal;
  for (const TPLRecordedLine& Line : Device.GetLines()) {
    if (Line.Pen.style() != Qt::DotLine)
      continue;
    if (Line.Line.x1() == Line.Line.x2() && Line.Line.y1() == Grid.top())
      Vertical.push_back(Line.Line.x1());
    if (Line.Line.y1() == Line.Line.y2() && Line.Line.x1() == Grid.left() &&
        Line.Line.y1() >= Grid.top() && Line.Line.y1() <= Grid.top() + Grid.height())
      Horizontal.push_back(Line.Line.y1());
  }
  // Time marks 0, 100 .. 400 ms; stroke marks 0, 20 .. 100 mm.
  std::vector<double> ExpectedX;
  for (const double T : {0, 100, 200, 300, 400})
    ExpectedX.push_back(XOf(0, T));
  std::vector<double> ExpectedY;
  for (const double S : {0, 20, 40, 60, 80, 100})
    ExpectedY.push_back(YOf(0, S));
  EXPECT_EQ(Vertical, ExpectedX);
  EXPECT_EQ(Horizontal, ExpectedY);
}

TEST_F(TSegmentViewTest, HorizontalRangeSetFromOutsideReplacesTheFit) {
  View.SetHorzRange(100, 300);
  Paint("kinematics");
  const TPLPlotAxis& Axis = View.GetPlot(2).GetHorzAxis();
  EXPECT_EQ(Axis.GetStartValue(), 100);
  EXPECT_EQ(Axis.GetSpaceValue(), 200);
  // The mapping stays queryable: the grid's edges are the range's ends, and
  // a point inside the grid finds its plot and its values.
  const TPLPlotBox& Box = View.GetPlot(2).GetPlotBox();
  const QRect Grid = Box.GetPlacedGridRect();
  EXPECT_DOUBLE_EQ(Box.ValuesAt(QPointF(Grid.left(), Grid.top())).x(), 100);
  EXPECT_DOUBLE_EQ(Box.ValuesAt(QPointF(Grid.left() + Grid.width(), Grid.top())).x(), 300);
  EXPECT_EQ(View.PlotAt(QPointF(Grid.center())), 2);
  EXPECT_EQ(View.PlotAt(QPointF(10, 10)), -1);
  View.ClearHorzRange();
  Paint("kinematics");
  EXPECT_DOUBLE_EQ(View.GetPlot(2).GetHorzAxis().GetStartValue(), -20);
}

TEST_F(TSegmentViewTest, EnvelopeKeepsEveryColumnsExtremesAndTheExactColourChanges) {
  // Forty moves out and back on a plot of about 200 pixels: every column
  // holds hundreds of samples, and the turns of stroke, speed and
  // acceleration fall inside columns.
  std::vector<TSegmentSpec> Moves;
  for (int i = 0; i < 40; ++i)
    Moves.push_back({"Sine", 0.1, i % 2 == 0 ? 0.1 : -0.1, 500});
  BuildCycle(Moves);
  View.SetOnGetSelected([](int ASegment) { return ASegment == 17; });
  TPLRecordingDevice Narrow(QSize(300, 800), 96);
  SetupSegmentView(View, *FindView("kinematics"), gmodLinear);
  View.Paint(Narrow, TPLSampleMode::EverySample);
  const std::vector<TPLRecordedPolyline> Every = Narrow.GetPolylines();
  Narrow.Clear();
  View.Paint(Narrow, TPLSampleMode::Envelope);
  const std::vector<TPLRecordedPolyline> Reduced = Narrow.GetPolylines();
  ASSERT_EQ(Every.size(), Reduced.size());
  qsizetype AllPoints = 0;
  qsizetype FewPoints = 0;
  for (std::size_t i = 0; i < Every.size(); ++i) {
    SCOPED_TRACE(i);
    const QPolygonF& All = Every[i].Points;
    const QPolygonF& Few = Reduced[i].Points;
    EXPECT_EQ(Every[i].Pen.color(), Reduced[i].Pen.color());
    EXPECT_EQ(All.front(), Few.front());
    EXPECT_EQ(All.back(), Few.back());
    EXPECT_LE(Few.size(), All.size());
    // The reduced curve keeps samples only, in their order, and passes
    // within a pixel of every sample it leaves out: inside a column the
    // lowest and highest samples span what lies between them.
    std::vector<qsizetype> Kept;
    qsizetype Next = 0;
    for (const QPointF& Point : Few) {
      while (Next < All.size() && All[Next] != Point)
        ++Next;
      ASSERT_LT(Next, All.size()) << "not a sample, or out of order";
      Kept.push_back(Next);
    }
    std::size_t Segment = 0;
    for (qsizetype Sample = 0; Sample < All.size(); ++Sample) {
      while (Segment + 1 < Kept.size() && Kept[Segment + 1] < Sample)
        ++Segment;
      double Nearest = 1e9;
      for (std::size_t k = Segment > 0 ? Segment - 1 : 0; k + 1 < Kept.size() && k <= Segment + 1;
           ++k)
        Nearest = std::min(Nearest, Distance(All[Sample], Few[k], Few[k + 1]));
      EXPECT_LE(Nearest, 1.1) << "sample " << Sample;
    }
    AllPoints += All.size();
    FewPoints += Few.size();
  }
  // 20'000 samples a curve fall on about 200 columns.
  EXPECT_LT(FewPoints, AllPoints / 20);
}

TEST_F(TSegmentViewTest, RotaryStrokeHasNoLimitsAndTheTabsFollowTheMode) {
  const auto Captions = [](TGlobalMode AMode) {
    std::vector<std::string> Result;
    for (const TViewEntry* View : ViewsOfMode(AMode, false))
      Result.emplace_back(View->Caption);
    return Result;
  };
  EXPECT_EQ(Captions(gmodRotary),
            (std::vector<std::string>{"Limits &S/F", "Limits &S/V", "Limits &P/T", "&Kinematics",
                                      "&Regeneration", "S&upply", "&Diagram"}));
  EXPECT_EQ(
      Captions(gmodLinear),
      (std::vector<std::string>{"&Configurations", "Limits &S/F", "Limits &P/T", "&Kinematics",
                                "&Regeneration", "S&upply", "&Diagram", "&Layout", "&Efficiency"}));
  const TViewEntry& Limits = *FindView("limits-sf");
  EXPECT_EQ(PlotSetups(Limits, gmodLinear)[0], (TPlotSetup{0, 1, 26, 28, false}));
  EXPECT_EQ(PlotSetups(Limits, gmodRotary)[0], (TPlotSetup{0, 1, -1, -1, false}));
  EXPECT_EQ(PlotSetups(*FindView("limits-pt"), gmodRotary)[2], (TPlotSetup{0, 52, 53, 55, true}));
  EXPECT_EQ(Limits.GetPlainCaption(), QStringLiteral("Limits S/F"));
}

} // namespace
} // namespace strovia::test
