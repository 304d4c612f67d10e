#pragma once

#include "selection/filterview/filterviewstate.h"

#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolBar;
class QTreeView;
class QVBoxLayout;

namespace strovia {

class TClickLabel;
class TFilterModelManager;
class TFilterObject;
class TFilterTopicView;
class TResultGroupItem;
class TResultListModel;

// The filter view of the configuration finder: on the left one collapsible
// topic per filter under grey headings, with a tool bar to expand, collapse
// and reset them; on the right the summary of the active filters, the
// result list (flat or grouped), the result count and the description of
// the selected configuration with the "Select" button.
//
// It knows only the filter engine; what a configuration means (its
// description, what choosing it does) comes in through the three events.
// It mirrors the engine on every filter pass; the result list shows the
// rows of the last publication, which follows every pass at once except
// while a range slider is being moved (then when the movement pauses).
class TFilterViewManager : public QWidget {
  Q_OBJECT
public:
  using TObjectEvent = std::function<void(TFilterObject& AObject)>;
  using TObjToStr = std::function<std::string(TFilterObject& AObject)>;

  // How long a slider's movement must pause before the list follows.
  static constexpr int ListPauseMs = 200;

  // AFilterModelManager must outlive the view. Setup builds the topics.
  explicit TFilterViewManager(TFilterModelManager& AFilterModelManager, QWidget* AParent = nullptr);
  ~TFilterViewManager() override;

  // Builds the topics and the list's columns from the engine's filters and
  // columns, takes the engine's two update events and shows its state.
  // Once only.
  void Setup();

  void SetOnGetDescription(TObjToStr AEvent) { FOnGetDescription = std::move(AEvent); }
  void SetOnSelectObject(TObjectEvent AEvent) { FOnSelectObject = std::move(AEvent); }
  void SetOnChooseObject(TObjectEvent AEvent) { FOnChooseObject = std::move(AEvent); }

  TFilterModelManager& GetFilterModelManager() const { return FilterModelManager; }
  // The selected row of the result list, -1 for none.
  int GetSelectedIndex() const;
  // The configuration of the selected row; null for none or a group row.
  TFilterObject* GetSelectedObject() const;
  // Selects the row of the object (expanding its group when grouped).
  void SelectObject(const TFilterObject& AObject);
  int GetActiveFilterCount() const { return FActiveFilterCount; }
  bool GetUpdateFlag() const { return FUpdateFlag; }
  const QIcon& GetIcon(TFilterViewIcon AId) const { return FIcon[AId]; }

  // The list must not read the engine while it rebuilds its objects;
  // painting stops until Resume, which shows the engine's state again.
  void Suspend();
  void Resume();
  // Publishes the engine's rows when the list shows objects that are gone.
  void SyncWithEngine();

  // Filter passes caused by a slider keep the list until the movement
  // pauses (or the drag ends with Flush).
  void DeferResultList();
  void FlushResultList();
  bool IsResultListPending() const { return FListPending; }

  // Runs a user command; an error is shown, never passed on.
  template <class TCommand> void Run(TCommand&& ACommand);

  // Widgets the topics place their labels in, and that tests drive.
  QWidget& GetSummaryFlowPanel() const { return *SummaryFlowPanel; }
  QLabel& GetSummaryEmptyLabel() const { return *SummaryEmptyLabel; }
  QLabel& GetResultCountLabel() const { return *ResultCountLabel; }
  QLabel& GetResultTextLabel() const { return *ResultTextLabel; }
  QPushButton& GetSelectButton() const { return *SelectButton; }
  QTreeView& GetDataListView() const { return *DataListView; }
  TResultListModel& GetResultListModel() const { return *FResultListModel; }
  QAction& GetStructViewAction() const { return *BtnStructView; }
  QAction& GetExpandActiveAction() const { return *BtnExpandActive; }
  QAction& GetExpandAllAction() const { return *BtnExpandAll; }
  QAction& GetCollapseAllAction() const { return *BtnCollapseAll; }
  QAction& GetResetAllAction() const { return *BtnResetAll; }
  int GetTopicCount() const { return static_cast<int>(TopicList.size()); }
  TFilterTopicView& GetTopic(int AIndex) const;
  // The "Copy all" text of the list.
  QString CopyAllText() const;
  // Resets every filter after asking "Reset all filters?" (AConfirm) or
  // without asking.
  void ResetAll(bool AConfirm = true);

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void CreateToolbars();
  // The engine's two events.
  void UpdateFilters();
  void UpdateResultList();
  void PublishResultList();
  void LayoutResultPanel();
  void RowActivated(int ARow);
  void CurrentRowChanged(int ARow);
  void RowClicked(int ARow);
  void ChooseSelected();
  void ShowPopupMenu(const QPoint& APos);

  TFilterModelManager& FilterModelManager;
  std::vector<TFilterTopicView*> TopicList;
  std::vector<QLabel*> CategoryList;
  std::array<QIcon, 4> FIcon;

  QToolBar* FilterToolbar = nullptr;
  QAction* BtnExpandActive = nullptr;
  QAction* BtnExpandAll = nullptr;
  QAction* BtnCollapseAll = nullptr;
  QAction* BtnResetAll = nullptr;
  QSplitter* FilterPanel = nullptr;
  QWidget* TopicPanel = nullptr;
  QWidget* TopicTopBar = nullptr;
  QLabel* TopicHeader = nullptr;
  QScrollArea* TopicScrollBox = nullptr;
  QWidget* TopicFlowPanel = nullptr;
  QVBoxLayout* TopicFlowLayout = nullptr;
  QWidget* ClientPanel = nullptr;
  QWidget* ResultTopBar = nullptr;
  QToolBar* ResultToolbar = nullptr;
  QAction* BtnStructView = nullptr;
  QWidget* SummaryFlowPanel = nullptr;
  QLabel* SummaryCaptionLabel = nullptr;
  QLabel* SummaryEmptyLabel = nullptr;
  int FActiveFilterCount = 0;
  QWidget* ResultPanel = nullptr;
  QMenu* DataListPopupMenu = nullptr;
  QTreeView* DataListView = nullptr;
  TResultListModel* FResultListModel = nullptr;
  QLabel* ResultCountLabel = nullptr;
  QLabel* ResultTextLabel = nullptr;
  QPushButton* SelectButton = nullptr;
  bool FUpdateFlag = false;
  bool FSetupDone = false;

  TObjToStr FOnGetDescription;
  TObjectEvent FOnSelectObject;
  TObjectEvent FOnChooseObject;

  // The row kept selected across publications.
  const TFilterObject* FSelectedObject = nullptr;
  const TResultGroupItem* FSelectedGroup = nullptr;
  bool FListDeferred = false;
  bool FListPending = false;
  QTimer FListTimer;
};

} // namespace strovia

#include "gui/configurations/guardedcall.h"

namespace strovia {

template <class TCommand> void TFilterViewManager::Run(TCommand&& ACommand) {
  GuardedCall(this, std::forward<TCommand>(ACommand));
}

} // namespace strovia
