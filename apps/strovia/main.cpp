// The desktop program: the main window on the workspace, or, given a test
// file (".qxt") on the command line, its result script written without a
// window.

#include "exchange/designfile.h"
#include "gui/common/commonicons.h"
#include "gui/common/filenames.h"
#include "gui/mainwindow/batchrun.h"
#include "gui/mainwindow/desktopuser.h"
#include "gui/mainwindow/idlescheduler.h"
#include "gui/mainwindow/mainwindow.h"
#include "workspace/designworkspace.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsTestFile(const std::string& AFileName) {
  try {
    return strovia::TDesignFile::FileKind(AFileName) == strovia::TOpenedFileKind::TestFile;
  } catch (const std::exception&) {
    return false;
  }
}

} // namespace

int main(int argc, char** argv) {
  using namespace strovia;
  std::vector<std::string> Args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::string StartupFile = TDesignWorkspace::ChooseStartupFile(Args);
  if (!StartupFile.empty() && IsTestFile(StartupFile))
    return RunTestFile(StartupFile, {}, std::cerr);

  // Numbers are the program's own: "." whatever the desktop's language.
  QLocale::setDefault(QLocale::c());
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Strovia"));
  QApplication::setApplicationVersion(QStringLiteral(STROVIA_VERSION));
  QApplication::setWindowIcon(ApplicationIcon());

  TDesktopUser User;
  std::unique_ptr<TDesignWorkspace> Workspace;
  try {
    Workspace = std::make_unique<TDesignWorkspace>(User);
  } catch (const std::exception& AError) {
    QMessageBox::critical(nullptr, QStringLiteral("Strovia"), MessageText(AError.what()));
    return 1;
  }
  TIdleScheduler Scheduler;
  TMainWindow Window(*Workspace, User);
  User.SetParent(&Window);
  Window.ApplyStartupPlacement();
  Window.show();
  Window.StartStartupTask(Scheduler.GetScheduler(), StartupFile);
  Window.StartUpdateCheckTimer();
  return App.exec();
}
