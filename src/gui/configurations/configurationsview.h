#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QLabel;

namespace strovia {

class TFilterViewManager;
class TMotorFilterManager;
class TSystemData;

// The "&Configurations" tab: the configuration finder's filter view with
// its result list.
//
// Entry point for the main window:
//   auto* View = new TConfigurationsView(Finder, TabWidget);
//   Tabs->addTab(View, "&Configurations");
//   connect(View, &TConfigurationsView::configurationChosen, ...);
//   // on every change notification of the workspace:
//   View->Refresh();
// The view takes the finder's view hooks (it suspends its list while the
// finder rebuilds, and puts up "Updating the configuration list. Please
// wait..." when the refresh before took longer than SlowRefreshMs), and
// holds the finder's ranking back while it is not shown, as the finder
// expects of the tab that shows it.
class TConfigurationsView : public QWidget {
  Q_OBJECT
public:
  static constexpr int SlowRefreshMs = 150;

  // AFinder must outlive the view.
  explicit TConfigurationsView(TMotorFilterManager& AFinder, QWidget* AParent = nullptr);
  ~TConfigurationsView() override;

  TMotorFilterManager& GetFinder() const { return FFinder; }
  TFilterViewManager& GetFilterViewManager() const { return *FFilterView; }
  QLabel& GetNotice() const { return *FNotice; }
  // The refresh time above which the notice goes up before the next one.
  void SetSlowRefreshThreshold(double AMilliseconds) { FSlowRefreshMs = AMilliseconds; }

public slots:
  // After every change of the design: the finder ranks again when the
  // cycle changed, and the view shows the result.
  void Refresh();

signals:
  // The user chose this configuration ("Select", a double-click or Enter
  // on it).
  void configurationChosen(const strovia::TSystemData& AConfiguration);

protected:
  void showEvent(QShowEvent* AEvent) override;
  void hideEvent(QHideEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void FinderHidden();
  void FinderShown();

  TMotorFilterManager& FFinder;
  TFilterViewManager* FFilterView;
  QLabel* FNotice;
  QElapsedTimer FRefreshClock;
  double FLastRefreshMs = 0.0;
  double FSlowRefreshMs = SlowRefreshMs;
};

} // namespace strovia
