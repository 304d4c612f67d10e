#include "diagramfixture.h"
#include "drawing/plviewcontrol.h"

#include <QPainter>

namespace strovia::test {
namespace {

using TViewControlTest = TDiagramTest;

// The main window's use: a widget (here a recording device of screen
// resolution) shows the diagrams; the control lays them out on every size
// change and paints them scrolled.
TEST_F(TViewControlTest, SetupWaitsForAClientAreaThenResizesAndPaintsScrolled) {
  TPLRecordingDevice Screen(QSize(800, 600), 96);
  TPLViewControl Control;
  Control.SetDevice(&Screen);
  Control.SetDocument(&View.GetDocument());
  int Resizes = 0;
  Control.SetOnResize([&](TPLViewControl& ASender) {
    ++Resizes;
    View.Resize(ASender);
  });
  SetupSegmentView(View, *FindView("kinematics"), gmodLinear);
  // 1000 logical units per 38 pixels (96 dpi / 2.54): 0.01 mm per unit.
  EXPECT_EQ(PixelsPerCentimetre(96), 38);
  Control.Setup(1000, 38);
  EXPECT_EQ(Resizes, 0);
  Control.SetClientSize(QSize(760, 380));
  EXPECT_EQ(Resizes, 1);
  EXPECT_DOUBLE_EQ(Control.GetScale(), 0.038);
  EXPECT_EQ(Control.GetLogicalWidth(), 20000);
  EXPECT_EQ(Control.GetLogicalHeight(), 10000);
  EXPECT_EQ(View.GetDocument().GetPageWidth(), 20000);
  EXPECT_EQ(View.GetDocument().GetBodyClientRect(), QRect(150, 150, 19700, 9700));
  View.FitView();
  Control.Render();

  const auto TimeCaption = [&] {
    const std::vector<const TPLRecordedText*> Found = Screen.FindTexts(QStringLiteral("Time [ms]"));
    return Found.size() == 1 ? Found[0]->Position : QPointF(-1, -1);
  };
  {
    QPainter Painter(&Screen);
    Control.Paint(Painter);
  }
  const QPointF Unscrolled = TimeCaption();
  ASSERT_NE(Unscrolled, QPointF(-1, -1));
  Screen.Clear();
  Control.SetScrollOffset(QPoint(0, 40));
  {
    QPainter Painter(&Screen);
    Control.Paint(Painter);
  }
  EXPECT_EQ(TimeCaption(), Unscrolled - QPointF(0, 40));
  // A mouse position maps back to the plot under it and its values.
  const TPLPlotBox& Box = View.GetPlot(1).GetPlotBox();
  const QPointF Centre = QRectF(Box.GetPlacedGridRect()).center();
  const QPointF Mouse = Control.LogicalToDevice(Centre);
  EXPECT_EQ(View.PlotAt(Control.DeviceToLogical(Mouse)), 1);
  EXPECT_NEAR(Box.ValuesAt(Control.DeviceToLogical(Mouse)).x(),
              View.GetPlot(1).GetHorzAxis().LcToPcX(Centre.x() - Box.GetPlacedClientRect().left()),
              1e-9);
}

} // namespace
} // namespace strovia::test
