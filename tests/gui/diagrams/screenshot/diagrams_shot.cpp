// Writes a picture of a diagram view with the crosshair read-out, for the
// documentation and for looking at it:
//   diagrams-shot OUT.png
// QT_SCALE_FACTOR=2 shows the high-resolution layout.

#include "../../configurations/finderfixture.h"
#include "gui/diagrams/diagramwidget.h"
#include "motion/functionindex.h"
#include "motion/segmentfactory.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <iostream>

using namespace strovia;

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: diagrams-shot OUT.png\n";
    return 1;
  }
  QTemporaryDir Settings;
  test::TQuietUser User;
  TWorkspaceOptions Options;
  Options.CatalogFolder = STROVIA_SOURCE_DIR "/data/catalog";
  Options.SettingsFolder = Settings.path().toStdString();
  TDesignWorkspace Workspace(User, Options);
  Workspace.LoadDesignFile(STROVIA_SOURCE_DIR "/examples/pick_and_place.qxc");

  // The diagram as the main window hosts it: the read-out in the status bar
  // too, a click selecting in the workspace.
  QMainWindow Window;
  auto* Diagram = new TDiagramWidget(Workspace, FindView("kinematics")->Id);
  Window.setCentralWidget(Diagram);
  QObject::connect(Diagram, &TDiagramWidget::ReadoutChanged, Window.statusBar(),
                   [&Window](const QString& AText) { Window.statusBar()->showMessage(AText); });
  QObject::connect(Diagram, &TDiagramWidget::SegmentClicked, Diagram,
                   [&Workspace](int ASegment) { Workspace.SetSelectedSegment(ASegment); });
  Window.setWindowTitle(QStringLiteral("Kinematics"));
  Window.resize(1100, 780);
  Window.show();
  if (!QTest::qWaitForWindowExposed(&Window))
    return 1;

  // A reading session: zoomed into the middle of the cycle, a segment
  // clicked, the cursor resting on the acceleration curve.
  const TSegmentFactory& Factory = Workspace.GetFactory();
  int Segment = 0;
  const double Cycle = Factory.GetValue(idxTime, Factory.GetSampleCount() - 1, Segment, false);
  Diagram->SetHorzRange({Cycle * 0.1, Cycle * 0.6});
  const TAxisRange Values = Diagram->GetVertRange(2);
  const double Time = Cycle * 0.53;
  QTest::mouseClick(Diagram, Qt::LeftButton, {},
                    Diagram->PositionOf(1, Time, Diagram->GetVertRange(1).Start).toPoint() +
                        QPoint(0, -20));
  QTest::mouseMove(Diagram,
                   Diagram->PositionOf(2, Time, Values.Start + Values.Span() * 0.5).toPoint());
  QApplication::processEvents();
  if (!Window.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::cerr << "cannot write " << argv[1] << '\n';
    return 1;
  }
  std::cout << Diagram->GetReadoutText().toStdString() << '\n';
  return 0;
}
