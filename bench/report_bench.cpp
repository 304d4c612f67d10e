/*
 * Times the full report of a 200-segment cycle painted into an A4 PDF, with Qt on the offscreen
 * platform unless the environment names another. A workspace on the shipped catalogue is built
 * without the configuration finder. Its template is replaced by the long cycle inside one edit,
 * and only the ReportToPdf calls are timed. The size of the last PDF is reported in kB.
 */
#include "benchcatalog.h"
#include "data/segmentdata.h"
#include "drawing/report/print.h"
#include "motion/segmentfactory.h"
#include "workspace/designworkspace.h"

#include <QGuiApplication>
#include <QPageSize>
#include <benchmark/benchmark.h>
#include <memory>

namespace strovia {
namespace {

// Shows nothing and answers every question with No, false or an empty string.
class TSilentUser final : public IWorkspaceUser {
public:
  void ShowWarning(const std::string&) override {}
  void ShowError(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  std::string AskSelection(const TSelectionRequest&) override { return {}; }
  TAnswer AskYesNoCancel(const std::string&) override { return TAnswer::No; }
  bool AskYesNo(const std::string&, bool) override { return false; }
  std::string AskSaveFileName(const std::string&) override { return {}; }
};

// The report draws its text through Qt's fonts; no display is used.
void EnsureGuiApplication() {
  // Static, so the application lives until the process ends. No second one is made if any
  // application object already exists.
  static std::unique_ptr<QGuiApplication> Application;
  if (QCoreApplication::instance() != nullptr)
    return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static, because Qt needs argc and argv to stay valid for the application's whole life.
  static int Argc = 1;
  static char Name[] = "strovia-bench";
  static char* Argv[] = {Name, nullptr};
  Application = std::make_unique<QGuiApplication>(Argc, Argv);
}

// The whole report of a 200-segment cycle (300 samples a segment, out and
// back) built and painted into an A4 PDF with the comparison page: the
// segment table runs over several pages.
void ReportToPdfLongCycle(benchmark::State& State) {
  EnsureGuiApplication();
  TSilentUser User;
  TWorkspaceOptions Options;
  Options.CatalogFolder = bench::ShippedCatalogFolder();
  Options.SettingsFolder = STROVIA_BINARY_DIR "/bench-settings";
  Options.MotorFinder = false;
  TDesignWorkspace Workspace(User, Options);
  Workspace.Edit("Long cycle", [&] {
    TSegmentFactory& Factory = Workspace.GetFactory();
    // Deleting the template's segments first leaves exactly the 200 inserted below.
    while (Factory.GetSegmentCount() > 0)
      Factory.DeleteSegment(0);
    const char* const Laws[] = {"Sine", "MinimalJerk", "Bestehorn", "PointToPoint", "LimitedJerk"};
    for (int I = 0; I < 200; ++I) {
      TSegmentData Data;
      // The cycle repeats in groups of four: +0.04 stroke in 0.15 s, rest 0.05 s, -0.04 in 0.15 s,
      // rest 0.05 s. Each group therefore returns to its start in 0.4 s, and 50 groups take 20 s.
      // The law changes every four segments: segments 0 and 2 use Sine, 4 and 6 use MinimalJerk,
      // and segment 20 uses Sine again.
      const bool Rest = I % 4 == 1 || I % 4 == 3;
      const std::string Law = Rest ? "Standstill" : Laws[(I / 4) % 5];
      Data.SetCurveTypeIdentifier(Law);
      Data.SetName(Law);
      Data.SetDeltaTime(Rest ? 0.05 : 0.15);
      Data.SetDeltaStroke(Rest ? 0.0 : (I % 4 == 0 ? 0.04 : -0.04));
      Data.SetPar1(10), Data.SetPar2(10), Data.SetPar3(1), Data.SetPar4(1000);
      Data.SetSampleCount(300);
      Factory.InsertSegment(I, &Data);
    }
  });
  qsizetype Bytes = 0;
  for (auto _ : State)
    Bytes = ReportToPdf(Workspace, QPageSize(QPageSize::A4), true, QStringLiteral("now")).size();
  // Bytes over 1024: 204800 bytes report 200 kB.
  State.counters["pdf_kB"] = static_cast<double>(Bytes) / 1024;
}
BENCHMARK(ReportToPdfLongCycle)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
