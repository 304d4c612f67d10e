/*
 * Builds the filter view's widget tree and ties it to the filter engine. Setup fills the topic
 * column and installs two engine callbacks: UpdateFilters mirrors every topic after a filter pass,
 * and UpdateResultList republishes the result list. The publication can be held back by FListTimer
 * while a slider moves. Across publications the selection is carried by FSelectedObject or
 * FSelectedGroup, and PublishResultList restores it. User commands from buttons, menus and keys go
 * through Run, so an error is shown rather than passed on.
 */
#include "gui/configurations/filterviewmanager.h"

#include "drawing/textcodec.h"
#include "gui/configurations/clicklabel.h"
#include "gui/configurations/filtertopicview.h"
#include "gui/configurations/flowlayout.h"
#include "gui/configurations/resultlistmodel.h"
#include "selection/filtermodelmanager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

// Resources of a static library are registered by hand.
static void InitConfigurationsResources() {
  // The macro declares a function at global scope, so it has to be called outside namespace
  // strovia.
  Q_INIT_RESOURCE(configurations);
}

namespace strovia {
namespace {

// For example, Icon("reset-all") loads ":/configurations/reset-all.svg" from the resources
// registered above, so the constructor registers them before its first Icon call.
QIcon Icon(const char* AName) {
  return QIcon(QStringLiteral(":/configurations/") + QLatin1String(AName) + QStringLiteral(".svg"));
}

// Both top bars come from here, so the topic bar and the result bar share the same 24 px height.
QWidget* NewBar(QWidget* AParent) {
  auto* Bar = new QWidget(AParent);
  Bar->setFixedHeight(24);
  return Bar;
}

// Every tool bar starts icon-only with 16 px icons. CreateToolbars later switches the result bar
// to text beside icon.
QToolBar* NewToolBar(QWidget* AParent) {
  auto* Bar = new QToolBar(AParent);
  Bar->setIconSize(QSize(16, 16));
  Bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  Bar->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; }"));
  return Bar;
}

// Everything a group item holds lies in the engine's current result group.
const TResultGroupItem* GroupOf(const TFilterModelManager& AEngine, const TFilterObject& AObject) {
  // Group numbers are compared with 1..GetResultGroupCount, so 0 (the flat list) or any number out
  // of range gives null. The search is linear over every item's object list, and the first item
  // holding the object wins.
  const int Group = AEngine.GetCurrentResultGroup();
  if (Group < 1 || Group > AEngine.GetResultGroupCount())
    return nullptr;
  const TResultGroup& Groups = AEngine.GetResultGroup(Group);
  for (int I = 0; I < Groups.GetItemCount(); ++I) {
    for (const TFilterObject* Object : Groups.GetItem(I).GetObjectList()) {
      if (Object == &AObject)
        return &Groups.GetItem(I);
    }
  }
  return nullptr;
}

} // namespace

TFilterViewManager::TFilterViewManager(TFilterModelManager& AFilterModelManager, QWidget* AParent)
    : QWidget(AParent), FilterModelManager(AFilterModelManager) {
  // Must come before the icons below, which load from these resources.
  InitConfigurationsResources();
  // GetIcon indexes this array with a TFilterViewIcon, so the order of these four icons is the
  // order of those ids.
  FIcon = {Icon("topic-collapsed"), Icon("topic-expanded"), Icon("topic-active-collapsed"),
           Icon("topic-active-expanded")};

  auto* Root = new QVBoxLayout(this);
  Root->setContentsMargins(0, 0, 0, 0);
  FilterPanel = new QSplitter(Qt::Horizontal, this);
  FilterPanel->setHandleWidth(7);
  // Neither side can be dragged down to zero width, and the topic side also keeps its 200 px
  // minimum.
  FilterPanel->setChildrenCollapsible(false);
  Root->addWidget(FilterPanel);

  // Topics on the left.
  TopicPanel = new QWidget(FilterPanel);
  TopicPanel->setMinimumWidth(200);
  auto* TopicLayout = new QVBoxLayout(TopicPanel);
  TopicLayout->setContentsMargins(0, 0, 0, 0);
  TopicLayout->setSpacing(0);
  TopicTopBar = NewBar(TopicPanel);
  auto* TopBarLayout = new QHBoxLayout(TopicTopBar);
  TopBarLayout->setContentsMargins(10, 0, 5, 0);
  TopicHeader = new QLabel(QStringLiteral("Filter"), TopicTopBar);
  FilterToolbar = NewToolBar(TopicTopBar);
  TopBarLayout->addWidget(TopicHeader);
  TopBarLayout->addStretch(1);
  TopBarLayout->addWidget(FilterToolbar);
  TopicLayout->addWidget(TopicTopBar);
  TopicScrollBox = new QScrollArea(TopicPanel);
  TopicScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TopicScrollBox->setWidgetResizable(true);
  TopicScrollBox->setFrameShape(QFrame::NoFrame);
  // Created without a parent; setWidget hands it to the scroll area, which then owns it.
  TopicFlowPanel = new QWidget;
  TopicFlowLayout = new QVBoxLayout(TopicFlowPanel);
  TopicFlowLayout->setContentsMargins(0, 0, 0, 0);
  TopicFlowLayout->setSpacing(1);
  // Setup inserts every heading and topic at count() - 1, just before this stretch, so the topics
  // pack at the top in filter order.
  TopicFlowLayout->addStretch(1);
  TopicScrollBox->setWidget(TopicFlowPanel);
  TopicLayout->addWidget(TopicScrollBox, 1);

  // Summary, results and choice on the right.
  ClientPanel = new QWidget(FilterPanel);
  auto* ClientLayout = new QVBoxLayout(ClientPanel);
  ClientLayout->setContentsMargins(0, 0, 0, 0);
  ClientLayout->setSpacing(0);
  ResultTopBar = NewBar(ClientPanel);
  auto* ResultBarLayout = new QHBoxLayout(ResultTopBar);
  ResultBarLayout->setContentsMargins(5, 0, 5, 0);
  ResultToolbar = NewToolBar(ResultTopBar);
  ResultBarLayout->addWidget(ResultToolbar);
  ResultBarLayout->addStretch(1);
  ClientLayout->addWidget(ResultTopBar);

  SummaryFlowPanel = new QWidget(ClientPanel);
  SummaryFlowPanel->setAutoFillBackground(true);
  QPalette White = SummaryFlowPanel->palette();
  White.setColor(QPalette::Window, Qt::white);
  SummaryFlowPanel->setPalette(White);
  // Topics place their summary labels in this panel after the caption and the "No active filter"
  // label. UpdateFilters shows that label only when no filter is enabled.
  auto* SummaryLayout = new TFlowLayout(SummaryFlowPanel, 6);
  SummaryLayout->setContentsMargins(6, 4, 6, 4);
  SummaryCaptionLabel = new QLabel(QStringLiteral("Filter summary:"), SummaryFlowPanel);
  QFont Bold = SummaryCaptionLabel->font();
  Bold.setBold(true);
  SummaryCaptionLabel->setFont(Bold);
  SummaryEmptyLabel = new QLabel(QStringLiteral("No active filter"), SummaryFlowPanel);
  SummaryLayout->addWidget(SummaryCaptionLabel);
  SummaryLayout->addWidget(SummaryEmptyLabel);
  ClientLayout->addWidget(SummaryFlowPanel);

  DataListView = new QTreeView(ClientPanel);
  FResultListModel = new TResultListModel(FilterModelManager, this);
  DataListView->setModel(FResultListModel);
  DataListView->setRootIsDecorated(false);
  DataListView->setItemsExpandable(false);
  DataListView->setUniformRowHeights(true);
  DataListView->setAllColumnsShowFocus(true);
  DataListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  DataListView->setSelectionMode(QAbstractItemView::SingleSelection);
  DataListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DataListView->setFrameShape(QFrame::NoFrame);
  DataListView->setContextMenuPolicy(Qt::CustomContextMenu);
  DataListView->header()->setSectionsClickable(true);
  DataListView->header()->setSortIndicatorShown(true);
  DataListView->header()->setStretchLastSection(false);
  DataListView->header()->setSectionsMovable(false);
  // The selection stays visible while the list has no focus.
  QPalette ListPalette = DataListView->palette();
  ListPalette.setColor(QPalette::Inactive, QPalette::Highlight,
                       ListPalette.color(QPalette::Active, QPalette::Highlight));
  ListPalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                       ListPalette.color(QPalette::Active, QPalette::HighlightedText));
  DataListView->setPalette(ListPalette);
  // Key presses on the list are caught in eventFilter to open, close or choose rows.
  DataListView->installEventFilter(this);
  ClientLayout->addWidget(DataListView, 1);

  DataListPopupMenu = new QMenu(this);
  // The lambda copies through Run, so an error while building the text is shown instead of
  // escaping the slot.
  DataListPopupMenu->addAction(QStringLiteral("Copy all"), this, [this] {
    Run([&] { QApplication::clipboard()->setText(CopyAllText()); });
  });
  connect(DataListView, &QWidget::customContextMenuRequested, this,
          &TFilterViewManager::ShowPopupMenu);
  // The engine decides the sort, and UpdateResultList then sets the indicator back to the engine's
  // column, always ascending.
  connect(DataListView->header(), &QHeaderView::sectionClicked, this,
          [this](int AColumn) { Run([&] { ClickResultColumn(FilterModelManager, AColumn); }); });
  connect(DataListView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& ACurrent) { CurrentRowChanged(ACurrent.row()); });
  connect(DataListView, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& AIndex) { RowClicked(AIndex.row()); });
  connect(DataListView, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& AIndex) { RowActivated(AIndex.row()); });

  // Has no layout: its three children are placed by LayoutResultPanel whenever this panel is
  // resized, seen through the event filter.
  ResultPanel = new QWidget(ClientPanel);
  ResultPanel->setFixedHeight(40);
  ResultCountLabel = new QLabel(ResultPanel);
  ResultTextLabel = new QLabel(ResultPanel);
  ResultTextLabel->setFont(Bold);
  ResultTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  SelectButton = new QPushButton(QStringLiteral("Select"), ResultPanel);
  // Enabled only when an object row becomes current in CurrentRowChanged; every filter pass
  // disables it again.
  SelectButton->setEnabled(false);
  connect(SelectButton, &QPushButton::clicked, this, [this] { ChooseSelected(); });
  ResultPanel->installEventFilter(this);
  ClientLayout->addWidget(ResultPanel);

  // Extra width goes to the result side only; the topic column starts at 260 px.
  FilterPanel->setStretchFactor(0, 0);
  FilterPanel->setStretchFactor(1, 1);
  FilterPanel->setSizes({260, 740});

  CreateToolbars();

  // DeferResultList restarts this timer on each slider step, so the list publishes only after
  // ListPauseMs without movement. On timeout it publishes only if a pass arrived meanwhile.
  FListTimer.setSingleShot(true);
  FListTimer.setInterval(ListPauseMs);
  connect(&FListTimer, &QTimer::timeout, this, [this] {
    FListDeferred = false;
    if (FListPending)
      Run([&] { PublishResultList(); });
  });
}

TFilterViewManager::~TFilterViewManager() {
  // The engine outlives the view: it must not call into it any more.
  FilterModelManager.SetOnUpdate({});
  FilterModelManager.SetOnUpdateResultList({});
}

void TFilterViewManager::CreateToolbars() {
  // Each action shows its hint both as text and as tool tip.
  const auto Add = [](QToolBar* ABar, const char* AIcon, const QString& AHint) {
    QAction* Action = ABar->addAction(Icon(AIcon), AHint);
    Action->setToolTip(AHint);
    return Action;
  };
  BtnExpandActive = Add(FilterToolbar, "expand-active", QStringLiteral("Expand active filters"));
  BtnExpandAll = Add(FilterToolbar, "expand-all", QStringLiteral("Expand all filters"));
  BtnCollapseAll = Add(FilterToolbar, "collapse-all", QStringLiteral("Collapse all filters"));
  BtnResetAll = Add(FilterToolbar, "reset-all", QStringLiteral("Reset all filters"));
  connect(BtnExpandActive, &QAction::triggered, this,
          [this] { Run([&] { ExpandActiveFilters(FilterModelManager); }); });
  connect(BtnExpandAll, &QAction::triggered, this,
          [this] { Run([&] { ExpandAllFilters(FilterModelManager, true); }); });
  connect(BtnCollapseAll, &QAction::triggered, this,
          [this] { Run([&] { ExpandAllFilters(FilterModelManager, false); }); });
  // Goes through ResetAll so the user is asked first.
  connect(BtnResetAll, &QAction::triggered, this, [this] { ResetAll(true); });

  BtnStructView = Add(ResultToolbar, "structured-view", QStringLiteral("Structured view"));
  BtnStructView->setCheckable(true);
  // Set after the action is added, so "Structured view" shows its caption beside the icon.
  ResultToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(BtnStructView, &QAction::triggered, this,
          [this] { Run([&] { ToggleStructuredView(FilterModelManager); }); });
}

void TFilterViewManager::Setup() {
  // A second call would add every heading and topic again, so later calls do nothing.
  if (FSetupDone)
    return;
  FSetupDone = true;
  for (int I = 0; I < FilterModelManager.GetFilterCount(); ++I) {
    TFilterModel& Filter = FilterModelManager.GetFilter(I);
    // Taken before the heading is inserted: the heading goes before the stretch, and the topic,
    // inserted at the new count() - 1, lands right after it.
    const int Position = TopicFlowLayout->count() - 1;
    if (!Filter.GetCategory().empty()) {
      auto* Heading = new QLabel(ToQString(Filter.GetCategory()), TopicFlowPanel);
      Heading->setFixedHeight(16);
      Heading->setContentsMargins(10, 0, 0, 0);
      Heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      Heading->setAutoFillBackground(true);
      QPalette Grey = Heading->palette();
      Grey.setColor(QPalette::Window, Qt::gray);
      Grey.setColor(QPalette::WindowText, Qt::white);
      Heading->setPalette(Grey);
      QFont Font = Heading->font();
      Font.setBold(true);
      Font.setPointSize(8);
      Heading->setFont(Font);
      TopicFlowLayout->insertWidget(Position, Heading);
      CategoryList.push_back(Heading);
    }
    auto* Topic = new TFilterTopicView(*this, I, Filter);
    TopicFlowLayout->insertWidget(TopicFlowLayout->count() - 1, Topic);
    TopicList.push_back(Topic);
    // Each topic's summary labels follow its own heading label.
    Topic->Setup();
  }
  QHeaderView* Header = DataListView->header();
  // At least as wide as the caption, so that no heading is cut.
  const QFontMetrics Metrics = Header->fontMetrics();
  for (int Column = 0; Column < FilterModelManager.GetColumnCount(); ++Column) {
    const TFilterColumn& Spec = FilterModelManager.GetColumn(Column);
    Header->resizeSection(
        Column,
        qMax(Spec.GetWidth(), Metrics.horizontalAdvance(ToQString(Spec.GetCaption())) + 24));
  }

  // Installed only after every widget exists. The two calls below show the engine's present state
  // without waiting for a pass.
  FilterModelManager.SetOnUpdate([this] { UpdateFilters(); });
  FilterModelManager.SetOnUpdateResultList([this] { UpdateResultList(); });
  UpdateFilters();
  UpdateResultList();
}

TFilterTopicView& TFilterViewManager::GetTopic(int AIndex) const {
  // at() throws std::out_of_range for an index outside 0..GetTopicCount() - 1.
  return *TopicList.at(static_cast<std::size_t>(AIndex));
}

void TFilterViewManager::UpdateFilters() {
  // True only while the topics are being updated here; readers see it through GetUpdateFlag.
  FUpdateFlag = true;
  FActiveFilterCount = 0;
  for (TFilterTopicView* Topic : TopicList) {
    Topic->Update();
    if (Topic->GetFilterModel().IsEnabled())
      ++FActiveFilterCount;
  }
  // A pass may remove the described configuration, so choosing needs a new current object row.
  SelectButton->setEnabled(false);
  SummaryEmptyLabel->setVisible(FActiveFilterCount == 0);
  // The topics' updates may have shown or hidden summary labels; the flow layout must place them
  // again.
  SummaryFlowPanel->layout()->invalidate();
  SummaryFlowPanel->updateGeometry();
  ResultCountLabel->setText(
      ToQString(ResultCountText(FilterModelManager.GetFilteredObjectCount())));
  FUpdateFlag = false;
}

void TFilterViewManager::UpdateResultList() {
  // Current result group 0 is the flat list, so any other group means the structured view.
  BtnStructView->setChecked(FilterModelManager.GetCurrentResultGroup() != 0);
  DataListView->header()->setSortIndicator(FilterModelManager.GetSortColumnIndex(),
                                           Qt::AscendingOrder);
  // Marked pending first, so a deferred pass is still published when the timer fires or
  // FlushResultList runs.
  FListPending = true;
  if (!FListDeferred)
    PublishResultList();
}

void TFilterViewManager::PublishResultList() {
  FListPending = false;
  QScrollBar* Scroll = DataListView->verticalScrollBar();
  // The scroll position is read before Publish and restored after doItemsLayout, which lays the
  // new rows out at once so the old value falls in the new range.
  const int ScrollValue = Scroll->value();
  FResultListModel->Publish();
  DataListView->doItemsLayout();
  Scroll->setValue(ScrollValue);

  const TResultListSnapshot& Rows = FResultListModel->GetSnapshot();
  // A remembered group row wins over the remembered object. Row stays -1 when neither is among the
  // new rows, and then no selection is made.
  int Row = -1;
  if (FSelectedGroup != nullptr) {
    for (int I = 0; I < Rows.GetRowCount() && Row < 0; ++I) {
      if (Rows.GetRow(I).Group == FSelectedGroup)
        Row = I;
    }
  } else if (FSelectedObject != nullptr) {
    Row = Rows.FindObject(FSelectedObject);
    // Switched to the grouped list: open the group that holds it.
    if (Row < 0 && FSelectedObject->Passes()) {
      const TResultGroupItem* Group = GroupOf(FilterModelManager, *FSelectedObject);
      if (Group != nullptr && !Group->IsExpanded()) {
        // Rebuilds the rows and publishes them again, selecting the row.
        const_cast<TResultGroupItem*>(Group)->SetExpanded(true);
        return;
      }
    }
  }
  // ClearAndSelect with Rows makes this the single current row and triggers CurrentRowChanged.
  if (Row >= 0) {
    DataListView->selectionModel()->setCurrentIndex(FResultListModel->index(Row, 0),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
  }
}

void TFilterViewManager::Suspend() {
  FResultListModel->Suspend();
  // Painting stops as well, so the list never paints rows from the engine while it rebuilds.
  DataListView->setUpdatesEnabled(false);
}

void TFilterViewManager::Resume() {
  FResultListModel->Resume();
  // Runs before painting resumes, so the first paint already shows rows that match the engine.
  SyncWithEngine();
  DataListView->setUpdatesEnabled(true);
}

void TFilterViewManager::SyncWithEngine() {
  // Objects made anew without a filter pass after them: the rows shown
  // point at objects that are gone.
  if (FResultListModel->GetSnapshot().GetObjectListVersion() ==
      FilterModelManager.GetObjectListVersion())
    return;
  // Any pending deferral is dropped and publication happens now. Both remembered selections are
  // cleared first, since they may point at objects that are gone.
  FListDeferred = false;
  FListTimer.stop();
  FSelectedObject = nullptr;
  FSelectedGroup = nullptr;
  PublishResultList();
}

void TFilterViewManager::DeferResultList() {
  // Each call restarts the full ListPauseMs wait.
  FListDeferred = true;
  FListTimer.start();
}

// Ends a slider drag: the wait is cancelled and a pass that is still held back is published now.
void TFilterViewManager::FlushResultList() {
  FListTimer.stop();
  FListDeferred = false;
  if (FListPending)
    PublishResultList();
}

int TFilterViewManager::GetSelectedIndex() const {
  const QModelIndex Current = DataListView->currentIndex();
  // No current index, for example an empty list, gives -1.
  return Current.isValid() ? Current.row() : -1;
}

TFilterObject* TFilterViewManager::GetSelectedObject() const {
  return FResultListModel->ObjectAt(GetSelectedIndex());
}

void TFilterViewManager::SelectObject(const TFilterObject& AObject) {
  // Remembered so later publications keep the object selected. If no row shows it, its collapsed
  // group is expanded and the row is picked up by the next PublishResultList.
  FSelectedGroup = nullptr;
  FSelectedObject = &AObject;
  const int Row = FResultListModel->GetSnapshot().FindObject(&AObject);
  if (Row >= 0) {
    DataListView->selectionModel()->setCurrentIndex(FResultListModel->index(Row, 0),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    DataListView->scrollTo(FResultListModel->index(Row, 0));
    return;
  }
  const TResultGroupItem* Group = GroupOf(FilterModelManager, AObject);
  if (Group != nullptr && !Group->IsExpanded())
    const_cast<TResultGroupItem*>(Group)->SetExpanded(true);
}

void TFilterViewManager::CurrentRowChanged(int ARow) {
  // While suspended the model must not read the engine, so row changes are ignored.
  if (FResultListModel->IsSuspended())
    return;
  if (TResultGroupItem* Group = FResultListModel->GroupAt(ARow)) {
    // A group row leaves the chosen configuration as it is.
    FSelectedGroup = Group;
    return;
  }
  TFilterObject* Object = FResultListModel->ObjectAt(ARow);
  // For example, row -1 after the list empties.
  if (Object == nullptr)
    return;
  FSelectedGroup = nullptr;
  FSelectedObject = Object;
  // The callbacks run guarded. Without a description callback the text is blank, and the tool tip
  // repeats the text, which may be cut to the label's width.
  Run([&] {
    if (FOnSelectObject)
      FOnSelectObject(*Object);
    ResultTextLabel->setText(FOnGetDescription ? ToQString(FOnGetDescription(*Object)) : QString());
    ResultTextLabel->setToolTip(ResultTextLabel->text());
    SelectButton->setEnabled(true);
  });
}

void TFilterViewManager::RowClicked(int ARow) {
  // Remembering the group keeps its row selected after the toggle republishes the list.
  if (TResultGroupItem* Group = FResultListModel->GroupAt(ARow)) {
    FSelectedGroup = Group;
    Run([&] { Group->SetExpanded(!Group->IsExpanded()); });
  }
}

void TFilterViewManager::RowActivated(int ARow) {
  // Double-click and Enter choose only an object row whose selection came after the last filter
  // pass, which is when Select is enabled.
  if (FResultListModel->ObjectAt(ARow) != nullptr && SelectButton->isEnabled())
    ChooseSelected();
}

void TFilterViewManager::ChooseSelected() {
  // Needs a remembered object and a handler; otherwise nothing happens.
  if (FSelectedObject == nullptr || !FOnChooseObject)
    return;
  // The selection is stored const, but the event takes a mutable object.
  TFilterObject& Object = const_cast<TFilterObject&>(*FSelectedObject);
  Run([&] { FOnChooseObject(Object); });
}

QString TFilterViewManager::CopyAllText() const {
  return ToQString(FResultListModel->GetSnapshot().CopyAllText());
}

void TFilterViewManager::ResetAll(bool AConfirm) {
  // Cancel is the default, and any answer but Ok, including closing the box, leaves the filters as
  // they are.
  if (AConfirm &&
      QMessageBox::question(this, QStringLiteral("Strovia"), QStringLiteral("Reset all filters?"),
                            QMessageBox::Ok | QMessageBox::Cancel,
                            QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  Run([&] { ResetAllFilters(FilterModelManager); });
}

void TFilterViewManager::ShowPopupMenu(const QPoint& APos) {
  DataListPopupMenu->popup(DataListView->viewport()->mapToGlobal(APos));
}

void TFilterViewManager::LayoutResultPanel() {
  const int W = ResultPanel->width();
  // With a 500 px panel and a 60 px button hint: the button is 75 px wide at x = 420, and both
  // labels are 405 px wide.
  const int ButtonWidth = qMax(75, SelectButton->sizeHint().width());
  // Keeps the button within the 40 px panel, 5 px from its top, so it is at most 35 px high.
  const int ButtonHeight = qMin(SelectButton->sizeHint().height(), ResultPanel->height() - 5);
  SelectButton->setGeometry(W - 5 - ButtonWidth, 5, ButtonWidth, ButtonHeight);
  const int LineHeight = fontMetrics().height();
  ResultCountLabel->setGeometry(10, 3, qMax(0, W - ButtonWidth - 20), LineHeight);
  ResultTextLabel->setGeometry(10, 3 + LineHeight, qMax(0, W - ButtonWidth - 20), LineHeight);
}

void TFilterViewManager::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  // The panel's own resizes arrive through eventFilter; this covers resizes of the whole view.
  LayoutResultPanel();
}

bool TFilterViewManager::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == ResultPanel && AEvent->type() == QEvent::Resize) {
    LayoutResultPanel();
  } else if (AWatched == DataListView && AEvent->type() == QEvent::KeyPress) {
    const int Key = static_cast<QKeyEvent*>(AEvent)->key();
    const int Row = GetSelectedIndex();
    // On a group row, Return, Enter and Space toggle the group. Right only opens a collapsed group
    // and Left only closes an expanded one; any other key reaches the tree view.
    if (TResultGroupItem* Group = FResultListModel->GroupAt(Row)) {
      const bool Toggle = Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Space;
      const bool Open = Key == Qt::Key_Right && !Group->IsExpanded();
      const bool Close = Key == Qt::Key_Left && Group->IsExpanded();
      if (Toggle || Open || Close) {
        FSelectedGroup = Group;
        Run([&] { Group->SetExpanded(!Group->IsExpanded()); });
        return true;
      }
    } else if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      RowActivated(Row);
      return true;
    }
  }
  // Everything not handled above goes on as usual.
  return QWidget::eventFilter(AWatched, AEvent);
}

} // namespace strovia
