// The desktop program's main window, offscreen, on the shipped catalogue
// with the configuration finder as the program builds it: start-up until
// the first refresh is shown, one full refresh with every list and the
// visible view painted (the template and a cycle of 200 segments), and an
// undo step of the template with its repaint.

#include "data/globdata.h"
#include "data/segmentdata.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowuser.h"
#include "motion/segmentfactory.h"
#include "workspace/designworkspace.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace strovia {
namespace {

// One application object per process, whichever benchmark made it.
QApplication& Application() {
  if (auto* Existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
    return *Existing;
  static int Argc = 1;
  static char Name[] = "strovia-bench";
  static char* Argv[] = {Name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication App(Argc, Argv);
  return App;
}

class TSilentUser final : public IMainWindowUser {
public:
  void ShowWarning(const std::string&) override {}
  void ShowError(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  std::string AskSelection(const TSelectionRequest&) override { return {}; }
  TAnswer AskYesNoCancel(const std::string&) override { return TAnswer::No; }
  bool AskYesNo(const std::string&, bool) override { return true; }
  std::string AskSaveFileName(const std::string&) override { return {}; }
  std::string AskOpenFileName(const std::string&) override { return {}; }
  std::string AskExportFileName(const std::string&) override { return {}; }
  bool OpenDocument(const std::string&) override { return false; }
};

TWorkspaceOptions ProgramOptions(const QTemporaryDir& ASettings) {
  TWorkspaceOptions Options;
  Options.CatalogFolder = STROVIA_SOURCE_DIR "/data/catalog";
  Options.SettingsFolder = ASettings.path().toStdString();
  Options.MotorFinder = true;
  return Options;
}

struct TWindowSetup {
  TWindowSetup() {
    Application();
    Workspace = std::make_unique<TDesignWorkspace>(User, ProgramOptions(Settings));
    Window = std::make_unique<TMainWindow>(*Workspace, User);
    Window->resize(1400, 900);
    Window->show();
    QApplication::processEvents();
  }
  QTemporaryDir Settings;
  TSilentUser User;
  std::unique_ptr<TDesignWorkspace> Workspace;
  std::unique_ptr<TMainWindow> Window;
};

// The 200-segment example, or the same kind of cycle built here.
void LoadLongCycle(TDesignWorkspace& AWorkspace) {
  const std::string Example = STROVIA_SOURCE_DIR "/examples/assembly_cycle_200.qxc";
  if (std::filesystem::is_regular_file(Example)) {
    AWorkspace.LoadDesignFile(Example);
    return;
  }
  const char* const Laws[] = {"Sine", "MinimalJerk", "Bestehorn", "PointToPoint", "LimitedJerk"};
  AWorkspace.Edit("Long cycle", [&] {
    TSegmentFactory& Factory = AWorkspace.GetFactory();
    while (Factory.GetSegmentCount() > 0)
      Factory.DeleteSegment(0);
    for (int i = 0; i < 200; ++i) {
      TSegmentData Data;
      const bool Rest = i % 4 == 1 || i % 4 == 3;
      const std::string Law = Rest ? "Standstill" : Laws[(i / 4) % 5];
      Data.SetCurveTypeIdentifier(Law);
      Data.SetName(Law);
      Data.SetDeltaTime(Rest ? 0.05 : 0.15);
      Data.SetDeltaStroke(Rest ? 0.0 : (i % 4 == 0 ? 0.04 : -0.04));
      Data.SetPar1(10), Data.SetPar2(10), Data.SetPar3(1), Data.SetPar4(1000);
      Data.SetSampleCount(300);
      Factory.InsertSegment(i, &Data);
    }
  });
}

void MainWindowStartup(benchmark::State& State) {
  Application();
  for (auto _ : State) {
    QTemporaryDir Settings;
    TSilentUser User;
    TDesignWorkspace Workspace(User, ProgramOptions(Settings));
    TMainWindow Window(Workspace, User);
    Window.resize(1400, 900);
    Window.show();
    Window.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(MainWindowStartup)->Unit(benchmark::kMillisecond);

// The load mass flips between two values, so that every refresh recomputes the
// cycle instead of finding its inputs unchanged.
void RefreshAndPaint(benchmark::State& State, TWindowSetup& ASetup) {
  TGlobData& Glob = ASetup.Workspace->GetGlobData();
  const double Mass = Glob.GetLoadMass();
  bool Flip = false;
  for (auto _ : State) {
    Flip = !Flip;
    Glob.SetLoadMass(Flip ? Mass + 0.25 : Mass);
    ASetup.Workspace->Refresh();
    ASetup.Window->repaint();
  }
  State.counters["samples"] = static_cast<double>(ASetup.Workspace->GetFactory().GetSampleCount());
}

void MainWindowRefreshTemplate(benchmark::State& State) {
  TWindowSetup Setup;
  RefreshAndPaint(State, Setup);
}
BENCHMARK(MainWindowRefreshTemplate)->Unit(benchmark::kMillisecond);

void MainWindowRefreshLongCycle(benchmark::State& State) {
  TWindowSetup Setup;
  LoadLongCycle(*Setup.Workspace);
  RefreshAndPaint(State, Setup);
}
BENCHMARK(MainWindowRefreshLongCycle)->Unit(benchmark::kMillisecond);

// Undo and redo alternately: each is one step with its refresh and repaint.
void MainWindowUndoStep(benchmark::State& State) {
  TWindowSetup Setup;
  Setup.Workspace->SetSelectedSegment(0);
  Setup.Workspace->MoveSegmentRight(0);
  bool Back = true;
  for (auto _ : State) {
    if (Back)
      Setup.Workspace->Undo();
    else
      Setup.Workspace->Redo();
    Back = !Back;
    Setup.Window->repaint();
  }
}
BENCHMARK(MainWindowUndoStep)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
