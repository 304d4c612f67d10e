#pragma once

#include "workspace/workspacechange.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;

namespace strovia {

class TDesignWorkspace;
class TFilterViewManager;
class TMotorFilterManager;
class TSystemData;

// The "&Configurations" tab: the configuration finder's filter view with
// its result list.
//
// Entry point for the main window (the workspace built with its finder,
// TWorkspaceOptions::MotorFinder):
//   Tabs->addTab(new TConfigurationsView(Workspace, Tabs), "&Configurations");
// The view then observes the workspace itself: after every change it shows
// the finder's new state, and choosing a configuration ("Select", a
// double-click or Enter) applies it through the workspace's edit bracket
// (one undo step "Choose Motor", one refresh); configurationChosen follows.
//
// It takes the finder's view hooks: its list pauses while the finder
// rebuilds, and "Updating the configuration list. Please wait..." goes up
// when the refresh before took longer than SlowRefreshMs. It holds the
// finder's ranking back while it is hidden (another tab is shown) and
// releases it when shown, as the finder expects of the tab that shows it.
class TConfigurationsView : public QWidget, private IWorkspaceObserver {
  Q_OBJECT
public:
  static constexpr int SlowRefreshMs = 150;

  // AWorkspace and its finder must outlive the view; fails with "The
  // workspace has no configuration finder" without one.
  explicit TConfigurationsView(TDesignWorkspace& AWorkspace, QWidget* AParent = nullptr);
  // A finder without a workspace (tests, tools): choosing only emits
  // configurationChosen, and Refresh runs the finder's Update. AFinder must
  // outlive the view.
  explicit TConfigurationsView(TMotorFilterManager& AFinder, QWidget* AParent = nullptr);
  ~TConfigurationsView() override;

  TMotorFilterManager& GetFinder() const { return FFinder; }
  TFilterViewManager& GetFilterViewManager() const { return *FFilterView; }
  QLabel& GetNotice() const { return *FNotice; }
  // The refresh time above which the notice goes up before the next one.
  void SetSlowRefreshThreshold(double AMilliseconds) { FSlowRefreshMs = AMilliseconds; }

public slots:
  // After a change of the design: shows the finder's state (with a
  // workspace, whose refresh ranks; without one, the finder's Update runs
  // here first). The view calls it itself on the workspace's notification.
  void Refresh();

signals:
  // The user chose this configuration ("Select", a double-click or Enter
  // on it); with a workspace, after it was applied to the design.
  void configurationChosen(const strovia::TSystemData& AConfiguration);

protected:
  void showEvent(QShowEvent* AEvent) override;
  void hideEvent(QHideEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void WorkspaceChanged(TWorkspaceChanges AChanges) override;
  void Build();
  void Choose(const TSystemData& AConfiguration);
  // The finder ranks only for a linear design.
  bool IsLinear() const;
  void FinderHidden();
  void FinderShown();

  TDesignWorkspace* FWorkspace = nullptr;
  TMotorFilterManager& FFinder;
  TFilterViewManager* FFilterView;
  QLabel* FNotice;
  QElapsedTimer FRefreshClock;
  double FLastRefreshMs = 0.0;
  double FSlowRefreshMs = SlowRefreshMs;
};

} // namespace strovia
