// Writes pictures of the Layout and Efficiency views for the documentation
// and for looking at them:
//   report-shot OUT-FOLDER
// QT_SCALE_FACTOR=2 shows the high-resolution layout.

#include "gui/report/efficiencyview.h"
#include "gui/report/layoutpanel.h"
#include "workspace/designworkspace.h"
#include "workspace/workspacetestsupport.h"

#include <QApplication>
#include <QDir>
#include <filesystem>
#include <iostream>
#include <unistd.h>

using namespace strovia;

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: report-shot OUT-FOLDER\n";
    return 1;
  }
  const QDir Folder(QString::fromLocal8Bit(argv[1]));
  // A settings folder of its own: the user's settings stay out of the pictures.
  const std::filesystem::path Settings =
      std::filesystem::temp_directory_path() / ("report-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(Settings);
  test::TScriptedUser User;
  TDesignWorkspace Workspace(User, test::TestOptions(Settings));
  Workspace.LoadDesignFile(STROVIA_SOURCE_DIR "/examples/pick_and_place.qxc");

  TLayoutPanel Layout(Workspace);
  Layout.resize(1100, 640);
  Layout.show();
  App.processEvents();
  Layout.grab().save(Folder.filePath(QStringLiteral("layout-view.png")));

  TEfficiencyView Efficiency(Workspace);
  Efficiency.resize(1100, 900);
  Efficiency.show();
  App.processEvents();
  Efficiency.grab().save(Folder.filePath(QStringLiteral("efficiency-view.png")));
  std::filesystem::remove_all(Settings);
  return 0;
}
