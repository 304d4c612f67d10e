#include "gui/configurations/configurationsview.h"

#include "gui/configurations/filterviewmanager.h"
#include "selection/filteritem.h"
#include "selection/motorfiltermanager.h"
#include "selection/systemdata.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace strovia {

TConfigurationsView::TConfigurationsView(TMotorFilterManager& AFinder, QWidget* AParent)
    : QWidget(AParent), FFinder(AFinder) {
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
  FFilterView->SetOnChooseObject([this](TFilterObject& AObject) {
    const auto& Configuration = ItemAs<TSystemData>(AObject.GetItem());
    FFinder.SelectConfiguration(Configuration);
    emit configurationChosen(Configuration);
  });
  FFilterView->Setup();
  FFinder.SetViewHooks([this] { FinderHidden(); }, [this] { FinderShown(); });
}

TConfigurationsView::~TConfigurationsView() {
  FFinder.SetViewHooks({}, {});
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
  FLastRefreshMs = static_cast<double>(FRefreshClock.nsecsElapsed()) / 1e6;
  FNotice->hide();
  FFilterView->Resume();
}

void TConfigurationsView::Refresh() {
  FFilterView->Run([&] { FFinder.Update(); });
}

void TConfigurationsView::showEvent(QShowEvent* AEvent) {
  QWidget::showEvent(AEvent);
  if (!AEvent->spontaneous())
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
