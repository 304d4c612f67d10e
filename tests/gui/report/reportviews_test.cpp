/*
 * Tests the report views and commands on a workspace test harness. The efficiency view follows
 * design loads, currency changes and segment edits through the workspace's notifications. The
 * layout panel's selectors write layout and moving-part changes that Undo reverts and that do not
 * mark the design modified. The export and preview commands are driven through their modal dialogs
 * with WhenOpen, and pdfinfo output shows the paper size and page count of the written file.
 */
#include "data/globdata.h"
#include "data/segmentdata.h"
#include "exchange/appsettings.h"
#include "gui/report/efficiencyview.h"
#include "gui/report/layoutpanel.h"
#include "gui/report/reportcommands.h"
#include "motion/segmentfactory.h"
#include "workspace/designworkspace.h"
#include "workspace/workspacetestsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace strovia {
namespace {

const std::string kExamples = STROVIA_SOURCE_DIR "/examples/";

// Runs ATouch on the modal dialog that the next command opens.
void WhenOpen(std::function<void(QWidget&)> ATouch) {
  // A zero timeout fires once the command's modal dialog runs its own event loop. An ASSERT
  // failure inside the lambda returns only from the lambda.
  QTimer::singleShot(0, [ATouch = std::move(ATouch)] {
    QWidget* Dialog = QApplication::activeModalWidget();
    ASSERT_NE(Dialog, nullptr);
    ATouch(*Dialog);
  });
}

std::string PdfInfo(const QString& AFile) {
  std::string Text;
  // Runs pdfinfo on the file with its error output discarded. If the command cannot run, Text
  // stays empty, the find checks below fail and print it.
  const std::string Command = "pdfinfo '" + AFile.toStdString() + "' 2>/dev/null";
  if (FILE* Pipe = ::popen(Command.c_str(), "r")) {
    char Buffer[4096];
    // Reads the output in chunks of up to 4096 bytes until fread returns 0.
    for (std::size_t Read; (Read = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
      Text.append(Buffer, Read);
    ::pclose(Pipe);
  }
  return Text;
}

// The view is built before the design is opened: it learns everything from
// the workspace's notifications.
TEST(EfficiencyViewTest, FollowsTheDesignAndTheCurrency) {
  test::TWorkspaceTest W;
  TEfficiencyView View(W.Workspace);
  View.resize(900, 700);
  W.Workspace.LoadDesignFile(kExamples + "pick_and_place.qxc");
  const TEfficiencyDocument& Content = View.GetTab().GetContent();
  EXPECT_EQ(Content.CycleTimeLine, "Total Cycle Time: 0.360s");
  EXPECT_EQ(Content.Electric.Footnotes.back(), "5) Energy Cost Factor: 0.12 EUR/kWh");

  // Edit runs the settings change under the caption "Currency". The view's footnote follows it
  // from 0.12 EUR/kWh to 0.16 USD/kWh.
  W.Workspace.Edit("Currency",
                   [&] { W.Workspace.GetSettings().SetCurrency(TCurrency::currencyUSD); });
  EXPECT_EQ(View.GetTab().GetContent().Electric.Footnotes.back(),
            "5) Energy Cost Factor: 0.16 USD/kWh");

  TSegmentData Standstill = W.Workspace.GetFactory().GetSegmentData(1);
  Standstill.SetDeltaTime(0.2);
  W.Workspace.EditSegment(1, Standstill);
  EXPECT_EQ(View.GetTab().GetContent().CycleTimeLine, "Total Cycle Time: 0.460s");
  EXPECT_GT(View.GetTab().GetDocument().GetPageCount(), 0);
}

TEST(LayoutPanelTest, SelectorsChangeTheLayoutWithoutMarkingTheDesignModified) {
  test::TWorkspaceTest W;
  W.Workspace.LoadDesignFile(kExamples + "pick_and_place.qxc");
  TLayoutPanel Panel(W.Workspace);
  Panel.resize(1000, 700);
  Panel.show();
  QComboBox* Layouts = Panel.GetLayoutBox();
  QComboBox* Parts = Panel.GetMovingPartBox();
  ASSERT_EQ(Layouts->count(), 2);
  EXPECT_TRUE(Layouts->isEnabled());
  EXPECT_EQ(Layouts->currentText(), QStringLiteral("Cable"));
  ASSERT_EQ(Parts->count(), 2);
  EXPECT_EQ(Parts->currentText(), QStringLiteral("Slider (fixed cable)"));
  const QString Title = Panel.GetTitleLabel()->text();
  EXPECT_FALSE(Title.isEmpty());

  // Down moves the layout box to index 1. That writes LayoutIndex 1 as an edit captioned "Layout"
  // and appends " (connector)" to the title.
  QTest::keyClick(Layouts, Qt::Key_Down);
  EXPECT_EQ(W.Workspace.GetGlobData().GetMotorConfig().LayoutIndex, 1);
  EXPECT_EQ(Layouts->currentIndex(), 1);
  EXPECT_EQ(Panel.GetTitleLabel()->text(), Title + QStringLiteral(" (connector)"));
  EXPECT_EQ(W.Workspace.GetUndoCaption(), "Layout");

  QTest::keyClick(Parts, Qt::Key_Down);
  EXPECT_EQ(W.Workspace.GetGlobData().GetMotorConfig().MovingPart, mpStator);
  EXPECT_EQ(W.Workspace.GetUndoCaption(), "Moving Part");
  // Both selector edits can be undone, yet the design is not marked modified.
  EXPECT_FALSE(W.Workspace.GetModified());
  EXPECT_FALSE(Panel.GetView().GetDrawing().GetScene().Fixed.IsStator);

  // Two undos revert the moving part and then the layout, and the boxes and title follow.
  W.Workspace.Undo();
  W.Workspace.Undo();
  EXPECT_EQ(Layouts->currentIndex(), 0);
  EXPECT_EQ(Parts->currentIndex(), 0);
  EXPECT_EQ(Panel.GetTitleLabel()->text(), Title);
}

TEST(LayoutPanelTest, RotaryDesignLeavesTheSelectorsEmpty) {
  test::TWorkspaceTest W;
  W.Workspace.LoadDesignFile(kExamples + "rotary_indexing_table.qxc");
  TLayoutPanel Panel(W.Workspace);
  // The rotary design leaves the layout box empty, both selectors disabled and the drawing's scene
  // invalid.
  EXPECT_EQ(Panel.GetLayoutBox()->count(), 0);
  EXPECT_FALSE(Panel.GetLayoutBox()->isEnabled());
  EXPECT_FALSE(Panel.GetMovingPartBox()->isEnabled());
  EXPECT_FALSE(Panel.GetView().GetDrawing().GetScene().Valid);
}

// The export's file type chooses the paper; the preview lays the report out.
TEST(ReportCommandsTest, ExportWritesThePaperOfTheChosenFileTypeAndPreviewShowsThePages) {
  test::TWorkspaceTest W;
  W.Workspace.LoadDesignFile(kExamples + "pick_and_place.qxc");
  // The suggested name is the design's path with a .pdf extension.
  EXPECT_EQ(SuggestedReportFileName(W.Workspace),
            QString::fromStdString(kExamples + "pick_and_place.pdf"));

  const QString File = QString::fromStdString((W.Folder.Path() / "letter").string());
  WhenOpen([&](QWidget& ADialog) {
    auto& Dialog = dynamic_cast<QFileDialog&>(ADialog);
    // The Letter filter gives pages of 612 x 792 pts, and the export writes 5 of them.
    Dialog.selectNameFilter(QStringLiteral("PDF on Letter paper (*.pdf)"));
    Dialog.selectFile(File);
    QMetaObject::invokeMethod(&Dialog, "accept");
  });
  ASSERT_TRUE(ExportReportPdf(nullptr, W.Workspace, true));
  const std::string Info = PdfInfo(File + QStringLiteral(".pdf"));
  EXPECT_NE(Info.find("612 x 792 pts (letter)"), std::string::npos) << Info;
  EXPECT_NE(Info.find("Pages:           5"), std::string::npos) << Info;

  int Pages = 0;
  WhenOpen([&](QWidget& ADialog) {
    auto* Preview = ADialog.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(Preview, nullptr);
    // updatePreview makes the widget lay the pages out before they are counted. The dialog is then
    // rejected so PreviewReport returns.
    Preview->updatePreview();
    Pages = Preview->pageCount();
    dynamic_cast<QDialog&>(ADialog).reject();
  });
  PreviewReport(nullptr, W.Workspace, false);
  // The preview, opened with false, counts 4 pages, where the export above counted 5.
  EXPECT_EQ(Pages, 4);
}

} // namespace
} // namespace strovia
