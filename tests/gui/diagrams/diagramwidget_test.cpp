/*
 * Tests the diagram widget on a loaded example design: time and value zoom by wheel, pan and band
 * zoom by drag, fitting back, the read-out under the cursor, segment selection by click, and
 * export to table, pictures and clipboard. Expected values come from the batch program, run once
 * with every sample vector in base units and cached as JSON. VectorValue converts those values to
 * the workspace's display units before comparing them. The fixture loads the design, shows the
 * widget and records its fitted time range, which later tests use both to place the cursor and as
 * the un-zoomed reference.
 */
#include "../configurations/finderfixture.h"
#include "data/globdata.h"
#include "data/segmentdata.h"
#include "drawing/textcodec.h"
#include "gui/diagrams/diagramexport.h"
#include "gui/diagrams/diagramwidget.h"
#include "motion/functionindex.h"
#include "motion/segmentfactory.h"
#include "script/error.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <charconv>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

const std::string Example = STROVIA_SOURCE_DIR "/examples/pick_and_place.qxc";

// Like the finder session's options but leaving MotorFinder at its default; the diagrams need only
// the catalogue and a private settings folder.
TWorkspaceOptions Options(const QTemporaryDir& ASettings) {
  TWorkspaceOptions Result;
  Result.CatalogFolder = STROVIA_SOURCE_DIR "/data/catalog";
  Result.SettingsFolder = ASettings.path().toStdString();
  return Result;
}

// Starts the program with XDG_DATA_HOME pointed at a fresh temporary folder, which is deleted on
// return. It throws with the program's error output when the program runs past 60 seconds or exits
// with a nonzero code; otherwise it returns everything written to standard output.
std::string RunProgram(const QString& AProgram, const QStringList& AArguments) {
  QTemporaryDir Home;
  QProcess Process;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.insert(QStringLiteral("XDG_DATA_HOME"), Home.path());
  Process.setProcessEnvironment(Environment);
  Process.start(AProgram, AArguments);
  if (!Process.waitForFinished(60000) || Process.exitCode() != 0)
    throw std::runtime_error(AProgram.toStdString() +
                             " failed: " + Process.readAllStandardError().toStdString());
  return Process.readAllStandardOutput().toStdString();
}

// The batch program's analysis of a design with every sample of every
// function, in the default display units (as the workspace here has them).
const nlohmann::json& CliAnalysis() {
  // A function-local static, so the program runs only on the first call and every later test reads
  // the same parse; a failure throws from whichever test calls first.
  static const nlohmann::json Analysis = nlohmann::json::parse(RunProgram(
      QStringLiteral(STROVIA_CLI_PATH),
      {QStringLiteral("analyze"), QString::fromStdString(Example), QStringLiteral("--json"),
       QStringLiteral("--vectors"), QStringLiteral("--catalog"),
       QStringLiteral(STROVIA_SOURCE_DIR "/data/catalog")}));
  return Analysis;
}

// The batch program gives base units; the diagrams show display units.
double VectorValue(const TDesignWorkspace& AWorkspace, int AFunction, std::int32_t ASample) {
  // Vectors are keyed by the function index written as a string, and "data" is indexed by sample
  // number.
  const double Base =
      CliAnalysis()["vectors"][std::to_string(AFunction)]["data"][ASample].get<double>();
  return AWorkspace.GetUnits().ToDefaultValue(
      AWorkspace.GetFactory().GetGlobal(AFunction).GetUnitIndex(), Base);
}

class DiagramWidgetTest : public ::testing::Test {
protected:
  // The design is loaded before the widget is built, and Fitted is read only after the window is
  // exposed, so it holds the layout's fitted range.
  DiagramWidgetTest() : Workspace(User, Options(Settings)) {
    Workspace.LoadDesignFile(Example);
    Widget = std::make_unique<TDiagramWidget>(Workspace, FindView("kinematics")->Id);
    Widget->resize(1000, 800);
    Widget->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget.get()));
    Fitted = Widget->GetHorzRange();
  }

  const TSegmentFactory& Factory() const { return Workspace.GetFactory(); }
  // GetValue also reports the segment of the sample through Segment, which is not needed here.
  double TimeOf(std::int32_t ASample) const {
    int Segment = 0;
    return Factory().GetValue(idxTime, ASample, Segment, false);
  }
  // Half way up the plot's value range, so a point built from it lies inside the plot vertically
  // whatever the data.
  double MidValue(int APlot) const {
    const TAxisRange Range = Widget->GetVertRange(APlot);
    return (Range.Start + Range.End) / 2;
  }
  // The widget position of a time on plot APlot, half way up.
  QPoint At(int APlot, double ATime) const {
    return Widget->PositionOf(APlot, ATime, MidValue(APlot)).toPoint();
  }
  double XOf(double ATime) const { return Widget->PositionOf(0, ATime, MidValue(0)).x(); }
  // Sent straight to the widget with a vertical angle delta, where 120 is one wheel notch and
  // negative values turn the other way.
  void Wheel(QPoint APosition, int ADelta, Qt::KeyboardModifiers AModifiers = {}) {
    QWheelEvent Event(APosition, Widget->mapToGlobal(APosition), QPoint(), QPoint(0, ADelta),
                      Qt::NoButton, AModifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Widget.get(), &Event);
  }
  // The last step, with Step equal to 4, lands on ATo, so the release point equals the final move.
  void Drag(QPoint AFrom, QPoint ATo, Qt::KeyboardModifiers AModifiers = {}) {
    QTest::mousePress(Widget.get(), Qt::LeftButton, AModifiers, AFrom);
    // In steps, as a hand moves: the pan follows from the press, not from
    // the previous step.
    for (int Step = 1; Step <= 4; ++Step)
      QTest::mouseMove(Widget.get(), AFrom + (ATo - AFrom) * Step / 4);
    QTest::mouseRelease(Widget.get(), Qt::LeftButton, AModifiers, ATo);
  }
  const TPLPlotAxis& TimeAxis(int APlot) const {
    return Widget->GetSegmentView().GetPlot(APlot).GetPlotBox().GetDefaultHorzAxis();
  }

  QTemporaryDir Settings;
  TQuietUser User;
  TDesignWorkspace Workspace;
  std::unique_ptr<TDiagramWidget> Widget;
  TAxisRange Fitted;
};

TEST_F(DiagramWidgetTest, WheelZoomKeepsTheTimeUnderTheCursorOnEveryPlot) {
  struct TCase {
    double Fraction; // of the shown range where the cursor is
    int Delta;
    int Plot;
  };
  // Cases differ in cursor position, notch count and direction, and plot; -120 zooms out, and plot
  // 3 checks that a wheel over any plot zooms the shared time axis.
  for (const TCase Case :
       {TCase{0.5, 120, 0}, TCase{0.2, 240, 3}, TCase{0.85, -120, 1}, TCase{0.3, 360, 2}}) {
    SCOPED_TRACE(::testing::Message() << Case.Fraction << " " << Case.Delta);
    Widget->FitAll();
    const TAxisRange Before = Widget->GetHorzRange();
    // For example, with Start 0, a span of 10 and a fraction of 0.2, the cursor sits at time 2.
    const double Time = Before.Start + Case.Fraction * Before.Span();
    const QPoint Cursor = At(Case.Plot, Time);
    const std::vector<TAxisRange> Values{Widget->GetVertRange(0), Widget->GetVertRange(3)};
    Wheel(Cursor, Case.Delta);
    const TAxisRange After = Widget->GetHorzRange();
    // The span scales by WheelZoomFactor of the delta, and the time under the cursor stays within
    // one pixel, since the cursor was rounded to whole pixels.
    EXPECT_NEAR(After.Span(), Before.Span() * WheelZoomFactor(Case.Delta), 1e-9 * Before.Span());
    EXPECT_NEAR(Widget->PositionOf(Case.Plot, Time, MidValue(Case.Plot)).x(), Cursor.x(), 1.0);
    // The time axis moves, the value axes keep their fit.
    EXPECT_EQ(Widget->GetVertRange(0), Values[0]);
    EXPECT_EQ(Widget->GetVertRange(3), Values[1]);
    // All four plots share one time axis: the same start, the same span, and the same x for any
    // given time.
    for (int Plot = 0; Plot < 4; ++Plot) {
      EXPECT_EQ(TimeAxis(Plot).GetStartValue(), After.Start) << Plot;
      EXPECT_EQ(TimeAxis(Plot).GetSpaceValue(), After.Span()) << Plot;
      EXPECT_EQ(Widget->PositionOf(Plot, Time, MidValue(Plot)).x(),
                Widget->PositionOf(0, Time, MidValue(0)).x());
    }
  }
}

TEST_F(DiagramWidgetTest, CtrlWheelZoomsTheValueAxisOfThePlotUnderTheCursorOnly) {
  const TAxisRange Time = Widget->GetHorzRange();
  const TAxisRange Other = Widget->GetVertRange(0);
  const TAxisRange Before = Widget->GetVertRange(2);
  // A value 30% up plot 2's range, so the zoom pivot is not at the centre.
  const double Value = Before.Start + 0.3 * Before.Span();
  const QPoint Cursor = Widget->PositionOf(2, Time.Start + Time.Span() / 2, Value).toPoint();
  Wheel(Cursor, 120, Qt::ControlModifier);
  const TAxisRange After = Widget->GetVertRange(2);
  // One notch of 120 with Ctrl shrinks the value span to 0.8 of its width, and the value under the
  // cursor keeps its height within a pixel.
  EXPECT_NEAR(After.Span(), Before.Span() * 0.8, 1e-9 * Before.Span());
  EXPECT_NEAR(Widget->PositionOf(2, Time.Start, Value).y(), Cursor.y(), 1.0);
  EXPECT_EQ(Widget->GetHorzRange(), Time);
  EXPECT_EQ(Widget->GetVertRange(0), Other);
  // Outside every plot there is no value axis to zoom.
  Wheel(QPoint(2, 2), 120, Qt::ControlModifier);
  // Nothing changes, since Ctrl-wheeling at (2, 2) hits no plot.
  EXPECT_EQ(Widget->GetVertRange(2), After);
}

TEST_F(DiagramWidgetTest, DragPansTheTimeAxisAndShiftDragZoomsIntoTheBand) {
  QSignalSpy Clicks(Widget.get(), &TDiagramWidget::SegmentClicked);
  // The pointer grabs the time at 60% of the fitted range and drags 150 px to the left; the pan
  // must move that time with the pointer while keeping the span.
  const double Grabbed = Fitted.Start + 0.6 * Fitted.Span();
  const QPoint From = At(1, Grabbed);
  Drag(From, From + QPoint(-150, 10));
  EXPECT_NEAR(XOf(Grabbed), From.x() - 150, 1.0);
  EXPECT_NEAR(Widget->GetHorzRange().Span(), Fitted.Span(), 1e-9 * Fitted.Span());
  EXPECT_EQ(Clicks.count(), 0) << "a drag is no click";

  // Refitted so that the band's times and values are fractions of the fitted ranges.
  Widget->FitAll();
  const double T1 = Fitted.Start + 0.3 * Fitted.Span();
  const double T2 = Fitted.Start + 0.55 * Fitted.Span();
  const TAxisRange Values = Widget->GetVertRange(1);
  const double V1 = Values.Start + 0.7 * Values.Span();
  const double V2 = Values.Start + 0.4 * Values.Span();
  // From right to left and bottom to top: the band is ordered.
  const QPoint BandEnd = Widget->PositionOf(1, T1, V1).toPoint();
  const QPoint BandStart = Widget->PositionOf(1, T2, V2).toPoint();
  // Dragged from BandStart to BandEnd, which runs leftwards and upwards, yet the new ranges must
  // come out ascending: T1 to T2 in time, and V2 to V1 in value.
  Drag(BandStart, BandEnd, Qt::ShiftModifier);
  // Converts the tolerance to time. For example, a span of 20 s over 800 px gives 0.025 s per
  // pixel, allowing 0.05 s.
  const double TimePerPixel = Fitted.Span() / (XOf(Fitted.End) - XOf(Fitted.Start));
  EXPECT_NEAR(Widget->GetHorzRange().Start, T1, 2 * TimePerPixel);
  EXPECT_NEAR(Widget->GetHorzRange().End, T2, 2 * TimePerPixel);
  EXPECT_NEAR(Widget->GetVertRange(1).Start, V2, 0.02 * Values.Span());
  EXPECT_NEAR(Widget->GetVertRange(1).End, V1, 0.02 * Values.Span());
  EXPECT_EQ(Clicks.count(), 0);
}

TEST_F(DiagramWidgetTest, DoubleClickAndHomeFitTheViewAgain) {
  const TAxisRange Values = Widget->GetVertRange(3);
  // Each way first zooms both the time axis and one value axis, then must undo both.
  const std::vector<std::pair<const char*, std::function<void()>>> Ways{
      {"double-click", [&] { QTest::mouseDClick(Widget.get(), Qt::LeftButton, {}, At(0, 100)); }},
      {"Home", [&] { QTest::keyClick(Widget.get(), Qt::Key_Home); }},
  };
  for (const auto& [Name, Fit] : Ways) {
    SCOPED_TRACE(Name);
    // 480 is four notches on the time axis; the Ctrl wheel over plot 3 zooms that plot's value
    // axis as well.
    Wheel(At(0, Fitted.Start + Fitted.Span() / 3), 480);
    Wheel(At(3, Fitted.Start + Fitted.Span() / 3), 240, Qt::ControlModifier);
    ASSERT_TRUE(Widget->IsZoomed());
    ASSERT_NE(Widget->GetHorzRange(), Fitted);
    Fit();
    EXPECT_FALSE(Widget->IsZoomed());
    EXPECT_EQ(Widget->GetHorzRange(), Fitted);
    EXPECT_EQ(Widget->GetVertRange(3), Values);
  }
}

TEST_F(DiagramWidgetTest, ZoomedAxesGetDivisionMarksOfTheirOwnRange) {
  // A span of 16.6 starting off a round value, so the marks must be recomputed for the zoom.
  Widget->SetHorzRange({101.3, 117.9});
  const TPLPlotAxis& Axis = TimeAxis(3);
  EXPECT_DOUBLE_EQ(Axis.GetStartValue(), 101.3);
  // Marks on round values inside the range, a handful of them.
  ASSERT_GT(Axis.GetDivWidth(), 0);
  // Number of divisions across the 16.6 span; between 3 and 12 keeps the marks readable.
  const double Marks = 16.6 / Axis.GetDivWidth();
  EXPECT_GE(Marks, 3);
  EXPECT_LE(Marks, 12);
  // The mark origin is a whole multiple of the division width, so every mark falls on a round
  // value.
  const double Steps = Axis.GetDivOrigin() / Axis.GetDivWidth();
  EXPECT_NEAR(Steps, std::round(Steps), 1e-9);
}

TEST_F(DiagramWidgetTest, ZoomKeepsTheDesignAndEditsKeepTheZoomButANewDesignFitsAgain) {
  // Zooming is view state only: nothing to undo and nothing marked as modified.
  Wheel(At(0, Fitted.Start + Fitted.Span() / 2), 240);
  const TAxisRange Zoomed = Widget->GetHorzRange();
  EXPECT_FALSE(Workspace.CanUndo());
  EXPECT_FALSE(Workspace.GetModified());

  // An edit keeps the zoom: the user compares before and after.
  TSegmentData Data;
  // A copy of segment 0 with only its comment changed, so the edit goes through the undo history
  // without altering the curves.
  Data.CopyFrom(Factory().GetSegmentData(0));
  Data.SetComment("checked");
  Workspace.EditSegment(0, Data);
  ASSERT_TRUE(Workspace.CanUndo());
  EXPECT_EQ(Widget->GetHorzRange(), Zoomed);
  Workspace.Undo();
  EXPECT_EQ(Widget->GetHorzRange(), Zoomed);

  // Loading another design refits; after a new zoom, NewDesign must refit too.
  Workspace.LoadDesignFile(STROVIA_SOURCE_DIR "/examples/long_stroke_transfer.qxc");
  EXPECT_FALSE(Widget->IsZoomed());
  Wheel(At(0, Widget->GetHorzRange().Start + 10), 240);
  ASSERT_TRUE(Widget->IsZoomed());
  ASSERT_TRUE(Workspace.NewDesign(gmodLinear));
  EXPECT_FALSE(Widget->IsZoomed());
}

TEST_F(DiagramWidgetTest, AHiddenWidgetCatchesUpWhenShownAndHidingClearsTheReadout) {
  // Built but not shown, so it misses the load below; when shown it must report the same ranges as
  // the visible widget.
  TDiagramWidget Hidden(Workspace, FindView("kinematics")->Id);
  Hidden.resize(Widget->size());
  Workspace.LoadDesignFile(STROVIA_SOURCE_DIR "/examples/long_stroke_transfer.qxc");
  // The second design must have a different fitted range, or the catch-up check would prove
  // nothing.
  ASSERT_NE(Widget->GetHorzRange(), Fitted);
  Hidden.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Hidden));
  EXPECT_EQ(Hidden.GetHorzRange(), Widget->GetHorzRange());
  EXPECT_EQ(Hidden.GetVertRange(3), Widget->GetVertRange(3));

  // Spied before the move, so the last recorded signal is the one sent on hiding.
  QSignalSpy Readouts(Widget.get(), &TDiagramWidget::ReadoutChanged);
  const TAxisRange Range = Widget->GetHorzRange();
  QTest::mouseMove(Widget.get(), At(1, Range.Start + Range.Span() / 2));
  ASSERT_FALSE(Widget->GetReadoutText().isEmpty());
  Widget->hide();
  EXPECT_TRUE(Widget->GetReadoutText().isEmpty());
  EXPECT_EQ(Readouts.last().at(0).toString(), QString());
}

TEST_F(DiagramWidgetTest, ReadoutEqualsTheBatchProgramsVectorsInDisplayUnits) {
  QSignalSpy Readouts(Widget.get(), &TDiagramWidget::ReadoutChanged);
  const std::int32_t Count = Factory().GetSampleCount();
  ASSERT_EQ(CliAnalysis()["sampleCount"].get<int>(), Count);
  // A middle sample, the last and the first cover both ends of the clamped window below.
  for (const std::int32_t Sample : {Count / 3, Count - 1, std::int32_t{0}}) {
    SCOPED_TRACE(Sample);
    // Zoomed in, so that neighbouring samples lie pixels apart.
    const double Time = TimeOf(Sample);
    // Half is the larger of the time distances to five samples away on either side, clamped to the
    // sample range. At sample 0 the left distance is 0, so the right one sets the window.
    const double Half = std::max(TimeOf(std::min(Sample + 5, Count - 1)) - Time,
                                 Time - TimeOf(std::max(Sample - 5, 0)));
    Widget->SetHorzRange({Time - Half, Time + Half});
    QTest::mouseMove(Widget.get(), At(1, Time));
    const TDiagramReadout& Readout = Widget->GetReadout();
    ASSERT_EQ(Readout.Sample, Sample);
    // The kinematics view yields five read-out values, one per plotted function, each checked
    // against the batch program.
    ASSERT_EQ(Readout.Values.size(), 5u);
    const QString& Text = Widget->GetReadoutText();
    for (const TReadoutValue& Value : Readout.Values) {
      const auto& Vector = CliAnalysis()["vectors"][std::to_string(Value.Function)];
      EXPECT_DOUBLE_EQ(Value.Value, VectorValue(Workspace, Value.Function, Sample))
          << Value.Caption;
      EXPECT_EQ(Value.Caption, Vector["caption"].get<std::string>());
      const std::string Unit =
          Workspace.GetUnits().GetUnitString(Factory().GetGlobal(Value.Function).GetUnitIndex());
      EXPECT_TRUE(
          Text.contains(ToQString(Value.Caption) + QStringLiteral(": ") + ToQString(Value.Text)));
      EXPECT_TRUE(Value.Text.ends_with(" " + Unit)) << Value.Text << " / " << Unit;
      // The shown number is the value rounded, not another one.
      // (to the user's digits: a wrong unit or sample would be far off).
      EXPECT_NEAR(std::stod(Value.Text), Value.Value, 0.01 * std::abs(Value.Value) + 0.051);
    }
    // The segment the batch program puts that time in.
    int Expected = -1;
    // Vector "0" holds the times in base units. The loop keeps the last listed segment whose t0 is
    // not after that time, allowing 1e-9 for rounding, and adds 1 because the read-out numbers
    // segments from 1.
    const double BaseTime = CliAnalysis()["vectors"]["0"]["data"][Sample].get<double>();
    for (const auto& Segment : CliAnalysis()["segments"])
      if (BaseTime >= Segment["t0"].get<double>() - 1e-9)
        Expected = Segment["index"].get<int>() + 1;
    EXPECT_TRUE(Text.endsWith(QStringLiteral("Segment ") + QString::number(Expected)))
        << Text.toStdString();
    ASSERT_GT(Readouts.count(), 0);
    // The last signal carries the same text as the getter, so listeners see what the widget shows.
    EXPECT_EQ(Readouts.last().at(0).toString(), Text);
  }
  // Leaving the widget clears the read-out.
  QEvent Leave(QEvent::Leave);
  // Sent directly, because a synthetic mouse move cannot leave the widget.
  QApplication::sendEvent(Widget.get(), &Leave);
  EXPECT_TRUE(Widget->GetReadoutText().isEmpty());
  EXPECT_EQ(Readouts.last().at(0).toString(), QString());
}

// Whether the curves of plot 0 use the selected colour between two times.
bool RedBetween(const QImage& AImage, double AFromX, double AToX, const QRectF& AArea) {
  for (int X = static_cast<int>(AFromX) + 2; X < static_cast<int>(AToX) - 2; ++X)
    for (int Y = static_cast<int>(AArea.top()); Y < static_cast<int>(AArea.bottom()); ++Y) {
      const QColor C = AImage.pixelColor(X, Y);
      if (C.red() > 180 && C.green() < 80 && C.blue() < 80)
        return true;
    }
  return false;
}

TEST_F(DiagramWidgetTest, AClickSelectsTheSegmentUnderTheCursorAndDrawsItSelected) {
  QSignalSpy Clicks(Widget.get(), &TDiagramWidget::SegmentClicked);
  QObject::connect(Widget.get(), &TDiagramWidget::SegmentClicked, Widget.get(),
                   [this](int ASegment) { Workspace.SetSelectedSegment(ASegment); });
  const int Segments = Factory().GetSegmentCount();
  ASSERT_GE(Segments, 3);
  for (int Segment = 0; Segment < Segments; ++Segment) {
    SCOPED_TRACE(Segment);
    const TSegment& S = Factory().GetSegment(Segment);
    // The middle sample of each segment. Segment % 4 rotates the click over the four plots, so
    // each plot's hit test is used.
    const std::int32_t Middle = S.GetSegmentOffset() + S.GetSegmentData().GetSampleCount() / 2;
    QTest::mouseClick(Widget.get(), Qt::LeftButton, {}, At(Segment % 4, TimeOf(Middle)));
    // Exactly one SegmentClicked per click; the connected slot forwards it to the workspace, which
    // feeds the selection back to the widget.
    ASSERT_EQ(Clicks.count(), Segment + 1);
    EXPECT_EQ(Clicks.last().at(0).toInt(), Segment);
    EXPECT_EQ(Widget->GetSelectedSegment(), Segment);
    EXPECT_EQ(Workspace.GetSelectedSegment(), Segment);
  }
  // Nothing to select beside the plots.
  QTest::mouseClick(Widget.get(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(Clicks.count(), Segments);

  // The segment list's selection is drawn red, the rest black.
  Workspace.SetSelectedSegment(1);
  EXPECT_EQ(Widget->GetSelectedSegment(), 1);
  // The pointer moves to the corner before the grab, so the picture is taken with it off the
  // plots.
  QTest::mouseMove(Widget.get(), QPoint(2, 2));
  const QImage Image = Widget->grab().toImage();
  const TSegment& Selected = Factory().GetSegment(1);
  const TSegment& Other = Factory().GetSegment(2);
  // Maps a segment's first and last sample to x positions on plot 0.
  const auto Span = [&](const TSegment& S) {
    return std::make_pair(
        XOf(TimeOf(S.GetSegmentOffset())),
        XOf(TimeOf(S.GetSegmentOffset() + S.GetSegmentData().GetSampleCount() - 1)));
  };
  const QRectF Area(0, 0, Image.width(), Image.height());
  EXPECT_TRUE(RedBetween(Image, Span(Selected).first, Span(Selected).second, Area));
  EXPECT_FALSE(RedBetween(Image, Span(Other).first, Span(Other).second, Area));
}

// A quote toggles quoting and is dropped, and commas inside quotes stay in the field. For example,
// a,"b,c",d gives a, b,c and d, while a doubled quote toggles twice and adds nothing.
std::vector<std::string> SplitCsv(const std::string& ALine) {
  std::vector<std::string> Fields;
  std::string Field;
  bool Quoted = false;
  for (const char C : ALine) {
    if (C == '"')
      Quoted = !Quoted;
    else if (C == ',' && !Quoted) {
      Fields.push_back(Field);
      Field.clear();
    } else
      Field += C;
  }
  // The field after the last comma is always kept, so a trailing comma gives an empty last field
  // and an empty line gives one empty field.
  Fields.push_back(Field);
  return Fields;
}

TEST_F(DiagramWidgetTest, ExportedCsvHoldsEverySampleOfThePlottedFunctionsInDisplayUnits) {
  Widget->SetHorzRange({10, 20}); // the zoom does not cut the table
  QTemporaryDir Folder;
  const QString File = Folder.filePath(QStringLiteral("kinematics.csv"));
  Widget->ExportTo(File);
  QFile Csv(File);
  ASSERT_TRUE(Csv.open(QIODevice::ReadOnly));
  // Besides these five columns, the header has two more: a leading row index and "segment" second.
  const std::vector<int> Functions{idxTime, idxStroke, idxVelocity, idxAcceleration, idxMotorForce};
  std::vector<std::string> Header = SplitCsv(Csv.readLine().trimmed().toStdString());
  ASSERT_EQ(Header.size(), Functions.size() + 2);
  EXPECT_EQ(Header[1], "segment");
  for (std::size_t i = 0; i < Functions.size(); ++i) {
    const auto& Vector = CliAnalysis()["vectors"][std::to_string(Functions[i])];
    const std::string Unit =
        Workspace.GetUnits().GetUnitString(Factory().GetGlobal(Functions[i]).GetUnitIndex());
    EXPECT_EQ(Header[i + 2], Vector["caption"].get<std::string>() + " [" + Unit + "]");
  }
  std::int32_t Rows = 0;
  while (!Csv.atEnd()) {
    const std::vector<std::string> Fields = SplitCsv(Csv.readLine().trimmed().toStdString());
    ASSERT_EQ(Fields.size(), Header.size());
    // The first column counts rows from 0 and must match the sample number.
    ASSERT_EQ(Fields[0], std::to_string(Rows));
    for (std::size_t i = 0; i < Functions.size(); ++i) {
      double Value = 0;
      const std::string& Field = Fields[i + 2];
      // from_chars must consume the whole field. The value is then compared exactly, so the
      // written number must parse back to the very double the batch program gives after unit
      // conversion.
      ASSERT_EQ(std::from_chars(Field.data(), Field.data() + Field.size(), Value).ptr,
                Field.data() + Field.size())
          << Field;
      EXPECT_EQ(Value, VectorValue(Workspace, Functions[i], Rows))
          << "row " << Rows << " column " << i;
    }
    ++Rows;
  }
  // Every sample is written, not only those in the 10 to 20 zoom.
  EXPECT_EQ(Rows, Factory().GetSampleCount());
}

TEST_F(DiagramWidgetTest, ExportedPicturesHoldTheAxisCaptions) {
  QTemporaryDir Folder;
  std::vector<QString> Captions;
  for (const int Function : {idxTime, idxStroke, idxVelocity, idxAcceleration, idxMotorForce})
    Captions.push_back(ToQString(Factory().GetTitle(Function)));

  const QString Svg = Folder.filePath(QStringLiteral("k.svg"));
  Widget->ExportTo(Svg);
  QFile SvgFile(Svg);
  ASSERT_TRUE(SvgFile.open(QIODevice::ReadOnly));
  const QString SvgText = QString::fromUtf8(SvgFile.readAll());
  for (const QString& Caption : Captions)
    EXPECT_TRUE(SvgText.contains(Caption.toHtmlEscaped())) << Caption.toStdString();

  const QString Pdf = Folder.filePath(QStringLiteral("k.pdf"));
  Widget->ExportTo(Pdf);
  // -raw keeps the text in stream order, and "-" sends it to standard output, which RunProgram
  // returns.
  const QString PdfText = QString::fromStdString(
      RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), Pdf, QStringLiteral("-")}));
  for (const QString& Caption : Captions)
    EXPECT_TRUE(PdfText.contains(Caption)) << Caption.toStdString() << "\n"
                                           << PdfText.toStdString();

  // An upper-case extension is still recognised as PNG.
  const QString Png = Folder.filePath(QStringLiteral("k.PNG"));
  Widget->ExportTo(Png);
  const QImage Image(Png);
  // 1600 by 1280 keeps the widget's 1000 by 800 proportions, a scale of 1.6.
  EXPECT_EQ(Image.width(), 1600);
  EXPECT_EQ(Image.height(), 1280); // the widget's proportions

  Widget->CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1600, 1280));
}

TEST_F(DiagramWidgetTest, ExportRefusesUnknownTypesAndLeavesNothingBehindAFailedWrite) {
  QTemporaryDir Folder;
  const QString Text = Folder.filePath(QStringLiteral("k.txt"));
  // An unknown extension, or a folder that does not exist, throws, and no file is left at that
  // path.
  EXPECT_THROW(Widget->ExportTo(Text), EStroviaError);
  EXPECT_FALSE(QFile::exists(Text));
  const QString Missing = Folder.filePath(QStringLiteral("no/such/folder/k.csv"));
  EXPECT_THROW(Widget->ExportTo(Missing), EStroviaError);
  EXPECT_FALSE(QFile::exists(Missing));

  struct TCase {
    const char* Name;
    const char* Filter;
    const char* Expected;
  };
  // With no extension, the filter's extension is added. A known extension stays, whatever the
  // filter says, and keeps its case. "v1.2" has no known extension, so ".csv" is appended. An
  // empty filter defaults to PNG.
  const TCase Cases[] = {
      {"/tmp/a", "SVG Drawing (*.svg)", "/tmp/a.svg"},
      {"/tmp/a.pdf", "SVG Drawing (*.svg)", "/tmp/a.pdf"},
      {"/tmp/a.CSV", "PNG Image (*.png)", "/tmp/a.CSV"},
      {"/tmp/v1.2", "CSV Table (*.csv)", "/tmp/v1.2.csv"},
      {"/tmp/a", "", "/tmp/a.png"},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(WithExportExtension(QString::fromLatin1(Case.Name), QString::fromLatin1(Case.Filter)),
              QString::fromLatin1(Case.Expected));
}

TEST_F(DiagramWidgetTest, TheExportDialogWritesTheChosenTypeAndCancelWritesNothing) {
  QTemporaryDir Folder;
  const auto Answer = [&](const QString& AName, bool AAccept) {
    // Queued before the modal call. AName and AAccept are captured by value because the timer
    // fires after Answer returns, while Folder lives for the whole test. The ASSERT_NE ends only
    // the lambda.
    QTimer::singleShot(0, [&Folder, AName, AAccept] {
      auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(Dialog, nullptr);
      Dialog->selectNameFilter(QStringLiteral("SVG Drawing (*.svg)"));
      Dialog->selectFile(Folder.filePath(AName));
      QDialog* AsDialog = Dialog; // accept() of the file dialog itself is protected
      AAccept ? AsDialog->accept() : AsDialog->reject();
    });
  };
  Answer(QStringLiteral("chosen"), true);
  EXPECT_TRUE(ExportDiagramWithDialog(*Widget, nullptr));
  QFile Svg(Folder.filePath(QStringLiteral("chosen.svg")));
  ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(Svg.readAll().contains("<svg"));

  Answer(QStringLiteral("cancelled"), false);
  EXPECT_FALSE(ExportDiagramWithDialog(*Widget, nullptr));
  // The cancelled export left no file; the folder holds only the first export.
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("chosen.svg")});
}

TEST_F(DiagramWidgetTest, OverAnotherFunctionTheReadoutTakesThePointNearestOnScreen) {
  // The stroke over the speed: the curve runs back and forth, so the time
  // cannot find the sample.
  Widget = std::make_unique<TDiagramWidget>(Workspace, FindView("diagram")->Id);
  // A stroke-over-speed curve is not monotonic in x, so the read-out must search by screen
  // distance instead of by time.
  Widget->resize(900, 700);
  Widget->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget.get()));
  // Velocity on the horizontal axis and stroke on the vertical, with -1 for the two unused slots.
  Widget->SetCustomGraph({idxVelocity, idxStroke, -1, -1});
  const std::int32_t Count = Factory().GetSampleCount();
  for (const std::int32_t Sample : {Count / 5, Count / 2}) {
    SCOPED_TRACE(Sample);
    int Segment = 0;
    const double Speed = Factory().GetValue(idxVelocity, Sample, Segment, false);
    const double Stroke = Factory().GetValue(idxStroke, Sample, Segment, false);
    // The pointer is put on the sample's own point. The check below accepts any sample within 2
    // px, Manhattan distance, of it.
    QTest::mouseMove(Widget.get(), Widget->PositionOf(0, Speed, Stroke).toPoint());
    const TDiagramReadout& Readout = Widget->GetReadout();
    ASSERT_GE(Readout.Sample, 0);
    ASSERT_EQ(Readout.Values.size(), 2u);
    EXPECT_EQ(Readout.Values[0].Function, idxVelocity);
    // Another sample may lie on the same pixel; it must lie there, though.
    const QPointF Found = Widget->PositionOf(0, Readout.Values[0].Value, Readout.Values[1].Value);
    const QPointF Wanted = Widget->PositionOf(0, Speed, Stroke);
    EXPECT_LE((Found - Wanted).manhattanLength(), 2.0);
  }
}

TEST(DiagramWidgetSetup, OnlyDiagramViewsAndTheirModes) {
  QTemporaryDir Settings;
  TQuietUser User;
  TDesignWorkspace Workspace(User, Options(Settings));
  // Only diagram views are accepted: the Configurations view and an unknown id of 99 both throw
  // invalid_argument.
  EXPECT_THROW(TDiagramWidget(Workspace, FindView("configurations")->Id), std::invalid_argument);
  EXPECT_THROW(TDiagramWidget(Workspace, 99), std::invalid_argument);
  // Limits S/V exists in rotary mode only: empty in linear mode, drawn
  // after the switch.
  TDiagramWidget Widget(Workspace, FindView("limits-sv")->Id);
  Widget.resize(800, 600);
  Widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget));
  // In linear mode no plot is drawn, so even the middle of the widget hits none; after switching
  // to rotary the same point lies on a plot.
  EXPECT_EQ(Widget.PlotAtPosition(QPointF(400, 150)), -1);
  ASSERT_TRUE(Workspace.NewDesign(gmodRotary));
  EXPECT_NE(Widget.PlotAtPosition(QPointF(400, 150)), -1);
}

} // namespace

} // namespace strovia::test
