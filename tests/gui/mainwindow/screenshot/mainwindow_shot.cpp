// Writes pictures of the main window for the documentation and for looking
// at them:
//   mainwindow-shot OUT-FOLDER [WIDTHxHEIGHT]
// Run it under a display (xvfb-run) for the real window decorations;
// QT_SCALE_FACTOR=2 shows the high-resolution layout.

#include "../windowfixture.h"
#include "data/segmentdata.h"
#include "gui/mainwindow/globalvaluesview.h"
#include "gui/mainwindow/mainwindow.h"
#include "motion/segmentfactory.h"
#include "workspace/globalvalues.h"

#include <QApplication>
#include <QTabBar>
#include <iostream>

using namespace strovia;

namespace {

// A user who is asked nothing here.
class TNoQuestions final : public IMainWindowUser {
public:
  // Messages go to standard error, so a run still shows what the window reported.
  void ShowWarning(const std::string& AText) override { std::cerr << "warning: " << AText << '\n'; }
  void ShowError(const std::string& AText) override { std::cerr << "error: " << AText << '\n'; }
  void ShowInformation(const std::string& AText) override { std::cerr << AText << '\n'; }
  // Each question is answered with an empty name, No or false.
  std::string AskSelection(const TSelectionRequest&) override { return {}; }
  TAnswer AskYesNoCancel(const std::string&) override { return TAnswer::No; }
  bool AskYesNo(const std::string&, bool) override { return false; }
  std::string AskSaveFileName(const std::string&) override { return {}; }
  std::string AskOpenFileName(const std::string&) override { return {}; }
  std::string AskExportFileName(const std::string&) override { return {}; }
  bool OpenDocument(const std::string&) override { return false; }
};

// Expands every section whose caption matches, so no section index needs to be known.
void Expand(TMainWindow& AWindow, const std::string& ACaption) {
  const TGlobalValuesList& List = AWindow.GetWorkspace().GetGlobalValues();
  for (int Section = 0; Section < List.GetSectionCount(); ++Section)
    if (List.GetSection(Section).GetCaption() == ACaption)
      AWindow.GetGlobalValuesView().SetExpanded(Section, true);
}

bool Shot(TMainWindow& AWindow, const QString& AFile) {
  // Pending events are processed first, so layout and painting catch up with the last change
  // before the grab.
  QApplication::processEvents();
  const bool Saved = AWindow.grab().save(AFile);
  if (!Saved)
    std::cerr << "cannot write " << AFile.toStdString() << '\n';
  return Saved;
}

} // namespace

// Opens the example designs one after the other, selects views and segments, and saves a picture
// after each step into the given folder; the exit code is 1 when the folder is missing or any
// picture fails to write.
int main(int argc, char** argv) {
  QApplication App(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: mainwindow-shot OUT-FOLDER [WIDTHxHEIGHT]\n";
    return 1;
  }
  const QString Folder = QString::fromLocal8Bit(argv[1]);
  QSize Size(1400, 900);
  // An argument without exactly one x keeps 1400x900; a part that isn't a number turns to 0
  // through toInt.
  if (argc > 2) {
    const QStringList Parts = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
    if (Parts.size() == 2)
      Size = QSize(Parts[0].toInt(), Parts[1].toInt());
  }
  // The settings folder lives only as long as this run.
  QTemporaryDir Settings;
  TNoQuestions User;
  TWorkspaceOptions Options = test::WindowTestOptions(Settings.path().toStdString());
  Options.MotorFinder = true;
  TDesignWorkspace Workspace(User, Options);
  TMainWindow Window(Workspace, User);
  Window.resize(Size);
  Window.show();
  // Ok collects each shot's result; a failed write makes the exit code 1 while the remaining shots
  // are still taken.
  bool Ok = true;

  Window.OpenFile(test::ExampleFile("pick_and_place.qxc"));
  Workspace.SetSelectedSegment(1);
  Expand(Window, "Global Results");
  Ok &= Shot(Window, Folder + QStringLiteral("/main-window.png"));

  Window.SelectView("kinematics");
  Ok &= Shot(Window, Folder + QStringLiteral("/main-window-kinematics.png"));
  Window.SelectView("layout");
  Ok &= Shot(Window, Folder + QStringLiteral("/main-window-layout.png"));
  Window.SelectView("configurations");
  Ok &= Shot(Window, Folder + QStringLiteral("/main-window-configurations.png"));

  Window.OpenFile(test::ExampleFile("rotary_indexing_table.qxc"));
  Window.SelectView("limits-sv");
  Workspace.SetSelectedSegment(0);
  Ok &= Shot(Window, Folder + QStringLiteral("/main-window-rotary.png"));

  // Messages: the first move pushed far beyond the motor's stroke.
  Window.OpenFile(test::ExampleFile("pick_and_place.qxc"));
  TSegmentData Data;
  Data.CopyFrom(Workspace.GetFactory().GetSegmentData(0));
  // A stroke of 1.0 for the first segment, set through EditSegment so the window refreshes its
  // messages before the shot.
  Data.SetDeltaStroke(1.0);
  Workspace.EditSegment(0, Data);
  Ok &= Shot(Window, Folder + QStringLiteral("/main-window-messages.png"));
  return Ok ? 0 : 1;
}
