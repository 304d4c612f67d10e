// Writes pictures of the Configurations view and of the motor list frame
// in its host dialog, for the documentation and for looking at them:
//   configurations-shot OUT-FOLDER
// Run it under a display (xvfb-run) to see the real window decorations'
// metrics; QT_SCALE_FACTOR=2 shows the high-resolution layout.

#include "../finderfixture.h"
#include "gui/configurations/clicklabel.h"
#include "gui/configurations/configurationsview.h"
#include "gui/configurations/filtertopicview.h"
#include "gui/configurations/filterviewmanager.h"
#include "gui/configurations/framedialog.h"
#include "gui/configurations/motorframe.h"
#include "gui/configurations/resultlistmodel.h"
#include "selection/minmaxfilter.h"
#include "selection/propertyfilter.h"

#include <QApplication>
#include <QTimer>
#include <QTreeView>
#include <iostream>

using namespace strovia;

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: configurations-shot OUT-FOLDER\n";
    return 1;
  }
  const QString Folder = QString::fromLocal8Bit(argv[1]);
  test::TFinderSession Session;
  Session.Load(STROVIA_SOURCE_DIR "/examples/pick_and_place.qxc");

  TConfigurationsView View(Session.Workspace);
  View.setWindowTitle(QStringLiteral("Configurations"));
  View.resize(1400, 860);
  View.show();
  TFilterViewManager& Manager = View.GetFilterViewManager();
  TFilterModelManager& Engine = Session.Finder.GetFilterModelManager();
  // A typical session: the application's stroke and speed ticked, a force
  // range narrowed, one motor opened and a configuration selected.
  for (const int Filter : {mfiApplicationStroke, mfiApplicationSpeed}) {
    auto& Property = dynamic_cast<TPropertyFilter&>(Engine.GetFilter(Filter));
    Property.GetPropertyEntry(0).SetSelected(true);
    Property.SetExpanded(true);
  }
  auto& Force = dynamic_cast<TMinMaxFilter&>(Engine.GetFilter(mfiMaxForce));
  Force.SetMinLimit(Force.GetMinValue() + (Force.GetMaxValue() - Force.GetMinValue()) * 0.1);
  Force.SetExpanded(true);
  Engine.GetFilter(mfiCoolingType).SetExpanded(true);
  TResultListModel& Model = Manager.GetResultListModel();
  if (TResultGroupItem* Group = Model.GroupAt(1))
    Group->SetExpanded(true);
  if (Model.ObjectAt(2) != nullptr)
    Manager.GetDataListView().setCurrentIndex(Model.index(2, 0));
  QApplication::processEvents();
  if (!View.grab().save(Folder + QStringLiteral("/configurations-view.png")))
    return 1;

  QWidget Owner;
  TMotorFrame Frame(Session.Workspace.GetUnits(),
                    TUserGroupTexts::Of(Session.Workspace.GetCatalog().GetFiles()), &Owner);
  Frame.Init(Session.Workspace.GetCatalog().GetMotData());
  Frame.Update(gmodLinear);
  TFrameDialog Dialog;
  bool Saved = false;
  QTimer::singleShot(300, [&] {
    Saved = Dialog.grab().save(Folder + QStringLiteral("/motor-list-frame.png"));
    Dialog.reject();
  });
  Dialog.ShowModalWithFrame(Frame);
  return Saved ? 0 : 1;
}
