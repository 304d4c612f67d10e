// The Configurations view on the synthetic catalogue of about 100,000
// configurations (generated into the build folder on first use, see
// benchcatalog.h), every filter cleared and the list flat, so that the list
// holds every configuration: one property filter toggled until the list
// model has published the new result, and a model reset with the first
// paint of the visible rows (offscreen, into an image).

#include "benchcatalog.h"
#include "data/convertdatafactory.h"
#include "gui/configurations/configurationsview.h"
#include "gui/configurations/filterviewmanager.h"
#include "gui/configurations/resultlistmodel.h"
#include "selection/motorfiltermanager.h"
#include "selection/propertyfilter.h"
#include "selection/systemdatamanager.h"

#include <QApplication>
#include <QImage>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

namespace strovia {
namespace {

QApplication& Application() {
  static int Argc = 1;
  static char Name[] = "strovia-bench";
  static char* Argv[] = {Name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication App(Argc, Argv);
  return App;
}

class TViewSetup {
public:
  explicit TViewSetup(const std::string& AFolder) : FCatalog(AFolder) {
    Application();
    Finder = std::make_unique<TMotorFilterManager>(TMotorFilterCatalog::Of(FCatalog.Get()),
                                                   FAdaptors, FUnits);
    View = std::make_unique<TConfigurationsView>(*Finder);
    View->resize(1400, 900);
    View->show();
    QApplication::processEvents();
    TFilterModelManager& Engine = Finder->GetFilterModelManager();
    Engine.Reset(false);
    Engine.SetCurrentResultGroup(0);
    QApplication::processEvents();
  }

  std::unique_ptr<TMotorFilterManager> Finder;
  std::unique_ptr<TConfigurationsView> View;

private:
  bench::TLoadedCatalog FCatalog;
  TConvertDataFactory FUnits;
  TSystemDataManager FAdaptors{FUnits};
};

TViewSetup& Synthetic() {
  static TViewSetup Setup(bench::SyntheticCatalogFolder());
  return Setup;
}

// What a click on the check box of "Slider" in the "Moving Part" topic
// does: one filter pass, the topics mirror it, the list model publishes the
// new rows and the list lays them out.
void ToggleMovingPartFilterSynthetic(benchmark::State& State) {
  TViewSetup& Setup = Synthetic();
  auto& MovingPart = dynamic_cast<TPropertyFilter&>(
      Setup.Finder->GetFilterModelManager().GetFilter(mfiMovingPart));
  TResultListModel& Model = Setup.View->GetFilterViewManager().GetResultListModel();
  int Rows = 0;
  for (auto _ : State) {
    ClickPropertyLine(MovingPart, 0, veSelect);
    Rows = Model.rowCount();
    benchmark::DoNotOptimize(Rows);
  }
  if (MovingPart.GetPropertyEntry(0).IsSelected())
    ClickPropertyLine(MovingPart, 0, veSelect);
  State.counters["configurations"] = Setup.Finder->GetFilterModelManager().GetObjectCount();
  State.counters["rows"] = Model.rowCount();
}

void ModelResetAndFirstPaintSynthetic(benchmark::State& State) {
  TViewSetup& Setup = Synthetic();
  TFilterViewManager& Manager = Setup.View->GetFilterViewManager();
  QTreeView& List = Manager.GetDataListView();
  QImage Image(List.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : State) {
    Manager.GetResultListModel().Publish();
    List.render(&Image);
  }
  State.counters["rows"] = Manager.GetResultListModel().rowCount();
}

BENCHMARK(ToggleMovingPartFilterSynthetic)->Unit(benchmark::kMillisecond);
BENCHMARK(ModelResetAndFirstPaintSynthetic)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
