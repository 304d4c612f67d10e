/*
 * Builds the configurations tab around the finder's filter view and keeps the two in step.
 * Construction gets the finder (from the workspace or directly), creates the filter view and a
 * hidden notice label, and wires the view's select, describe and choose callbacks to the finder.
 * It also registers two hooks that the finder calls around each rebuild: the first suspends the
 * list and starts a clock, and the second reads the clock and resumes the list. The measured time
 * decides whether the notice goes up before the next rebuild. Show and hide events lift and set
 * the finder's update hold. The destructor unregisters the observer and clears the hooks.
 */
#include "gui/configurations/configurationsview.h"

#include "gui/configurations/filterviewmanager.h"
#include "script/error.h"
#include "selection/filteritem.h"
#include "selection/motorfiltermanager.h"
#include "selection/systemdata.h"
#include "workspace/designworkspace.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace strovia {

namespace {

// Turns a workspace without a finder into an error, so the reference member FFinder is never bound
// to a null pointer.
TMotorFilterManager& FinderOf(TDesignWorkspace& AWorkspace) {
  TMotorFilterManager* Finder = AWorkspace.GetMotorFinder();
  if (Finder == nullptr)
    RaiseError("The workspace has no configuration finder");
  return *Finder;
}

} // namespace

TConfigurationsView::TConfigurationsView(TDesignWorkspace& AWorkspace, QWidget* AParent)
    : QWidget(AParent), FWorkspace(&AWorkspace), FFinder(FinderOf(AWorkspace)) {
  Build();
  FWorkspace->AddObserver(*this);
}

TConfigurationsView::TConfigurationsView(TMotorFilterManager& AFinder, QWidget* AParent)
    : QWidget(AParent), FFinder(AFinder) {
  Build();
}

void TConfigurationsView::Build() {
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  FFilterView = new TFilterViewManager(FFinder.GetFilterModelManager(), this);
  Layout->addWidget(FFilterView);

  FNotice = new QLabel(QStringLiteral("Updating the configuration list. Please wait..."), this);
  FNotice->setAlignment(Qt::AlignCenter);
  FNotice->setAutoFillBackground(true);
  FNotice->hide();

  FFilterView->SetOnSelectObject([this](TFilterObject& AObject) {
    FFinder.SelectConfiguration(ItemAs<TSystemData>(AObject.GetItem()));
  });
  FFilterView->SetOnGetDescription([this](TFilterObject&) { return FFinder.GetDescription(); });
  FFilterView->SetOnChooseObject(
      [this](TFilterObject& AObject) { Choose(ItemAs<TSystemData>(AObject.GetItem())); });
  FFilterView->Setup();
  // The first hook suspends the list and starts the clock; the second stops timing and resumes, so
  // each rebuild is bracketed by the pair.
  FFinder.SetViewHooks([this] { FinderHidden(); }, [this] { FinderShown(); });
}

TConfigurationsView::~TConfigurationsView() {
  if (FWorkspace != nullptr)
    FWorkspace->RemoveObserver(*this);
  // Cleared so the finder keeps no lambdas that capture this view once it is destroyed.
  FFinder.SetViewHooks({}, {});
}

void TConfigurationsView::Choose(const TSystemData& AConfiguration) {
  FFinder.SelectConfiguration(AConfiguration);
  if (FWorkspace != nullptr)
    FWorkspace->ChooseMotor(AConfiguration);
  emit configurationChosen(AConfiguration);
}

bool TConfigurationsView::IsLinear() const {
  return FWorkspace == nullptr || FWorkspace->GetGlobData().GetMode() == gmodLinear;
}

void TConfigurationsView::WorkspaceChanged(TWorkspaceChanges) {
  Refresh();
}

void TConfigurationsView::FinderHidden() {
  FRefreshClock.start();
  FFilterView->Suspend();
  // A refresh blocks the event loop, so the notice can only go up before
  // it: when the one before was slow, this one will likely be too.
  if (FLastRefreshMs > FSlowRefreshMs && isVisible()) {
    FNotice->setGeometry(rect());
    FNotice->raise();
    FNotice->show();
    FNotice->repaint();
  }
}

void TConfigurationsView::FinderShown() {
  // Converts nanoseconds to fractional milliseconds. For example, 230,000,000 ns gives 230.0 ms,
  // which is above the default 150 ms, so the notice shows before the next refresh.
  FLastRefreshMs = static_cast<double>(FRefreshClock.nsecsElapsed()) / 1e6;
  FNotice->hide();
  FFilterView->Resume();
}

void TConfigurationsView::Refresh() {
  FFilterView->Run([&] {
    if (FWorkspace == nullptr)
      FFinder.Update();
    FFilterView->SyncWithEngine();
  });
}

void TConfigurationsView::showEvent(QShowEvent* AEvent) {
  QWidget::showEvent(AEvent);
  // Spontaneous events come from the window system and leave the hold unchanged. The hold is
  // lifted only for a linear design, since that is the only kind the finder ranks.
  if (!AEvent->spontaneous() && IsLinear())
    FFilterView->Run([&] { FFinder.SetUpdateHold(false); });
}

void TConfigurationsView::hideEvent(QHideEvent* AEvent) {
  QWidget::hideEvent(AEvent);
  if (!AEvent->spontaneous())
    FFinder.SetUpdateHold(true);
}

void TConfigurationsView::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  FNotice->setGeometry(rect());
}

} // namespace strovia
