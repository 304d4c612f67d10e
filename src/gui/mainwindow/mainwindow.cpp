/*
 * Builds the program's main window and keeps it in step with a design workspace. The constructor
 * creates one action per command from a spec table, then the view widgets, the menus and the tool
 * bar, and registers the window as an observer of the workspace. Each change notification runs
 * through WorkspaceChanged, which rebuilds the tabs when the design mode changes, reloads the
 * models and recomputes command states. Tab index i, FTabViews[i] and the i-th action of the
 * exclusive View group always refer to the same view. FUpdatingViews is saved, set and restored
 * around rebuilds so that tab signals raised there skip the workspace refresh.
 */
#include "gui/mainwindow/mainwindow.h"

#include "analysis/warningdisplay.h"
#include "data/componentcatalog.h"
#include "drawing/textcodec.h"
#include "gui/about/updatedialog.h"
#include "gui/common/commonicons.h"
#include "gui/common/filenames.h"
#include "gui/configurations/configurationsview.h"
#include "gui/configurations/motorframe.h"
#include "gui/mainwindow/diagramtab.h"
#include "gui/mainwindow/globalvaluesmodel.h"
#include "gui/mainwindow/globalvaluesview.h"
#include "gui/mainwindow/mainstatusbar.h"
#include "gui/mainwindow/mainwindowicons.h"
#include "gui/mainwindow/mainwindowuser.h"
#include "gui/mainwindow/messagelistmodel.h"
#include "gui/mainwindow/placeholderview.h"
#include "gui/mainwindow/segmentlistmodel.h"
#include "gui/mainwindow/segmentlistview.h"
#include "gui/mainwindow/warningspanel.h"
#include "gui/report/efficiencyview.h"
#include "gui/report/layoutpanel.h"
#include "gui/settings/globalsettingsdialog.h"
#include "script/task.h"
#include "selection/motorlist/motorframemodel.h"
#include "workspace/globalvalues.h"
#include "workspace/messagelist.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>

namespace strovia {

namespace {

// Appended in brackets to the tool tip and status tip of every command passed to MarkUnavailable.
QString NotAvailableText() {
  return QStringLiteral("Not available in this build");
}

} // namespace

// The call order matters: CreateViews, CreateMenus and CreateToolBar all look actions up through
// GetAction, and CreateMenus adds copy and paste to FSegmentList, so CreateViews must run first;
// FViewMenu and FViewActions must exist before WorkspaceChanged reaches RebuildTabs.
TMainWindow::TMainWindow(TDesignWorkspace& AWorkspace, IMainWindowUser& AUser, QWidget* AParent)
    : QMainWindow(AParent), FWorkspace(AWorkspace), FUser(AUser) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowIcon(ApplicationIcon());
  setAcceptDrops(true);
  resize(1280, 860);
  // The motor frame stays hidden and is only fed data here; WorkspaceChanged feeds it catalogue
  // data again on wcCatalog and passes it the mode on design, unit, mode or catalogue changes.
  FMotorFrame = new TMotorFrame(FWorkspace.GetUnits(),
                                TUserGroupTexts::Of(FWorkspace.GetCatalog().GetFiles()), this);
  FMotorFrame->hide();
  FMotorFrame->Init(FWorkspace.GetCatalog().GetMotData());
  CreateActions();
  CreateViews();
  CreateMenus();
  CreateToolBar();
  // Lets the workspace ask the window to show a diagram for up to four value indices; the
  // destructor clears the handler again.
  FWorkspace.SetShowGraphHandler(
      [this](int AX, int AY, int AY2, int AY3) { ShowGenericGraph(AX, AY, AY2, AY3); });
  FWorkspace.AddObserver(*this);
  // Fills every view once with all change flags set, which also builds the first set of tabs.
  WorkspaceChanged(wcAll);
}

// Both registrations are undone, so the workspace can neither notify the window nor call its graph
// handler after it is gone.
TMainWindow::~TMainWindow() {
  FWorkspace.RemoveObserver(*this);
  FWorkspace.SetShowGraphHandler({});
}

// The command's enum value is the index into FActions; the entry is filled by CreateActions, so
// this is only meaningful after that has run.
QAction* TMainWindow::GetAction(TMainCommand ACommand) const {
  return FActions[static_cast<std::size_t>(ACommand)];
}

// ------------------------------------------------------------ actions --

void TMainWindow::CreateActions() {
  // One row of the command table; the same Hint text becomes both the tool tip and the status tip,
  // and commands with no Icon get none.
  struct TSpec {
    TMainCommand Command;
    const char* Text;
    const char* Hint; // the tool bar's hint, or the status tip
    std::optional<TMainWindowIcon> Icon;
  };
  using enum TMainCommand;
  // The order of this table affects nothing visible, since menus and the tool bar pick actions by
  // command.
  const TSpec Specs[] = {
      {NewLinear, "New &Linear", "New Linear Project", TMainWindowIcon::NewLinear},
      {NewRotary, "New &Rotary", "New Rotary Project", TMainWindowIcon::NewRotary},
      {Open, "&Open...", "Open Project", TMainWindowIcon::Open},
      {Save, "&Save", "Save the design to its file", TMainWindowIcon::Save},
      {SaveProject, "Save Project...", "Save Project", TMainWindowIcon::Save},
      {SaveAs, "Save &As...", "Save the design to another file", TMainWindowIcon::SaveAs},
      {ExportResults, "&Export Results (.m)...", "Write the sampled results as a script",
       TMainWindowIcon::Export},
      {Print, "&Print...", "Print", TMainWindowIcon::Print},
      {PrintPreview, "Print Pre&view...", "Show the report as it will be printed", std::nullopt},
      {ExportReport, "Export &Report as PDF...", "Write the report to a PDF file", std::nullopt},
      {ExportDiagram, "Export &Diagram...", "Write the shown diagram as PNG, SVG, PDF or CSV",
       std::nullopt},
      {Quit, "&Quit", "Quit Strovia", std::nullopt},
      {Undo, "&Undo", "Undo the last change", TMainWindowIcon::Undo},
      {Redo, "&Redo", "Redo the change undone last", TMainWindowIcon::Redo},
      {CopySegment, "&Copy", "Copy the selected segment", TMainWindowIcon::Copy},
      {CopyDiagram, "Copy &Diagram", "Copy the shown diagram to the clipboard as an image",
       std::nullopt},
      {PasteSegment, "&Paste", "Insert the copied segment at the selected row",
       TMainWindowIcon::Paste},
      {GlobalSettings, "&Global Settings...", "Edit global Settings",
       TMainWindowIcon::GlobalSettings},
      {MeasurementSettings, "&Measurement Settings...", "Edit measurement Settings",
       TMainWindowIcon::MeasurementSettings},
      {Levitor, "&Levitor...", "Edit the Levitor of the design", std::nullopt},
      {CustomForce1, "Custom Force #&1...", "Edit custom force #1", std::nullopt},
      {CustomForce2, "Custom Force #&2...", "Edit custom force #2", std::nullopt},
      {Centering, "Auto &Centering", "Auto centering mode", TMainWindowIcon::Centering},
      {AddSegment, "&Insert...", "Add Segment", TMainWindowIcon::AddSegment},
      {AppendSegment, "&Add...", "Add a segment at the end", std::nullopt},
      {EditSegment, "&Edit...", "Edit selected Segment", TMainWindowIcon::EditSegment},
      {DeleteSegment, "&Delete...", "Delete selected Segment", TMainWindowIcon::DeleteSegment},
      {MoveSegmentLeft, "Move &Left", "Move selected Segment left", TMainWindowIcon::MoveLeft},
      {MoveSegmentRight, "Move &Right", "Move selected Segment right", TMainWindowIcon::MoveRight},
      {Efficiency, "&Efficiency Tab", "Show/Hide Efficiency-Tab", TMainWindowIcon::Efficiency},
      {ShowMessages, "&Messages", "Show or hide the list of messages", std::nullopt},
      {About, "&About Strovia...", "Show Program Info", TMainWindowIcon::About},
      {CheckForUpdate, "Check for &Update", "Look for a newer catalogue", std::nullopt},
      {Tutorial, "&Tutorial", "Display Tutorial", TMainWindowIcon::Tutorial},
      {Bom, "&Bill of Materials...", "Show BOM", TMainWindowIcon::Bom},
  };
  for (const TSpec& Spec : Specs) {
    auto* Action = new QAction(QString::fromLatin1(Spec.Text), this);
    Action->setToolTip(QString::fromLatin1(Spec.Hint));
    Action->setStatusTip(QString::fromLatin1(Spec.Hint));
    if (Spec.Icon)
      Action->setIcon(MainWindowIcon(*Spec.Icon));
    const TMainCommand Command = Spec.Command;
    // The command is captured by value, so each action calls Execute with its own command and not
    // with the loop's last one.
    connect(Action, &QAction::triggered, this, [this, Command] { Execute(Command); });
    FActions[static_cast<std::size_t>(Command)] = Action;
  }
  // The standard key sequences map to each platform's usual keys.
  GetAction(NewLinear)->setShortcut(QKeySequence::New);
  GetAction(Open)->setShortcut(QKeySequence::Open);
  GetAction(Save)->setShortcut(QKeySequence::Save);
  GetAction(SaveAs)->setShortcut(QKeySequence::SaveAs);
  GetAction(Print)->setShortcut(QKeySequence::Print);
  GetAction(Quit)->setShortcut(QKeySequence::Quit);
  // QuitRole lets Qt move Quit to the platform's application menu where one exists.
  GetAction(Quit)->setMenuRole(QAction::QuitRole);
  GetAction(Undo)->setShortcut(QKeySequence::Undo);
  // Both habits of the desktops: Ctrl+Y and Ctrl+Shift+Z.
  GetAction(Redo)->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  GetAction(Tutorial)->setShortcut(QKeySequence::HelpContents);
  // Copy and paste belong to the segment list while it has the focus (the
  // global values list copies its own text); the menu reaches them always.
  GetAction(CopySegment)->setShortcut(QKeySequence::Copy);
  GetAction(PasteSegment)->setShortcut(QKeySequence::Paste);
  // With this context a shortcut fires only while focus is inside a widget the action was added
  // to, which is why CreateMenus adds both actions to FSegmentList.
  for (const TMainCommand Command : {CopySegment, PasteSegment})
    GetAction(Command)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Checked states are set from the workspace elsewhere: Centering in WorkspaceChanged, Efficiency
  // in RebuildTabs and SetEfficiencyShown, ShowMessages in UpdateWarnings.
  GetAction(Centering)->setCheckable(true);
  GetAction(Efficiency)->setCheckable(true);
  GetAction(ShowMessages)->setCheckable(true);
  // Only the text changes (the table's "Save Project..." loses its dots); tool tip and status tip
  // keep the table's hint.
  GetAction(SaveProject)->setText(QStringLiteral("Save Project"));
}

// The "unavailable" property is read by UpdateCommandStates, so its later updates keep this action
// disabled.
void TMainWindow::MarkUnavailable(TMainCommand ACommand) {
  QAction* Action = GetAction(ACommand);
  Action->setEnabled(false);
  Action->setProperty("unavailable", true);
  Action->setToolTip(Action->toolTip() + QStringLiteral(" (") + NotAvailableText() +
                     QStringLiteral(")"));
  // Copied after the note was added, so the status tip carries the note as well.
  Action->setStatusTip(Action->toolTip());
}

void TMainWindow::CreateMenus() {
  using enum TMainCommand;
  QMenu* File = menuBar()->addMenu(QStringLiteral("&File"));
  File->addAction(GetAction(NewLinear));
  File->addAction(GetAction(NewRotary));
  File->addAction(GetAction(Open));
  // Left empty here; UpdateRecentMenu fills it.
  FRecentMenu = File->addMenu(QStringLiteral("Open &Recent"));
  File->addSeparator();
  File->addAction(GetAction(Save));
  File->addAction(GetAction(SaveAs));
  File->addAction(GetAction(ExportResults));
  File->addSeparator();
  File->addAction(GetAction(ExportDiagram));
  File->addAction(GetAction(Print));
  File->addAction(GetAction(PrintPreview));
  File->addAction(GetAction(ExportReport));
  File->addAction(GetAction(Bom));
  File->addSeparator();
  File->addAction(GetAction(Quit));

  QMenu* Edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  Edit->addAction(GetAction(Undo));
  Edit->addAction(GetAction(Redo));
  Edit->addSeparator();
  Edit->addAction(GetAction(CopySegment));
  Edit->addAction(GetAction(PasteSegment));
  Edit->addAction(GetAction(CopyDiagram));
  Edit->addSeparator();
  Edit->addAction(GetAction(GlobalSettings));
  Edit->addAction(GetAction(MeasurementSettings));
  Edit->addAction(GetAction(Levitor));
  Edit->addAction(GetAction(CustomForce1));
  Edit->addAction(GetAction(CustomForce2));
  Edit->addAction(GetAction(Centering));

  QMenu* Segment = menuBar()->addMenu(QStringLiteral("&Segment"));
  for (const TMainCommand Command : {EditSegment, AddSegment, AppendSegment, DeleteSegment})
    Segment->addAction(GetAction(Command));
  Segment->addSeparator();
  Segment->addAction(GetAction(MoveSegmentLeft));
  Segment->addAction(GetAction(MoveSegmentRight));

  // Left empty here; RebuildTabs fills it with one checkable action per tab plus the Efficiency
  // and Messages toggles.
  FViewMenu = menuBar()->addMenu(QStringLiteral("&View"));
  FViewActions = new QActionGroup(this);
  // Exclusive, so checking one view action unchecks the others and the menu shows a single current
  // view.
  FViewActions->setExclusive(true);

  QMenu* Help = menuBar()->addMenu(QStringLiteral("&Help"));
  Help->addAction(GetAction(Tutorial));
  Help->addAction(GetAction(CheckForUpdate));
  Help->addAction(GetAction(About));

  // The segment list's context menu.
  FSegmentMenu = new QMenu(this);
  for (const TMainCommand Command : {EditSegment, AddSegment, AppendSegment, DeleteSegment})
    FSegmentMenu->addAction(GetAction(Command));
  FSegmentMenu->addSeparator();
  FSegmentMenu->addAction(GetAction(CopySegment));
  FSegmentMenu->addAction(GetAction(PasteSegment));
  // Copy and paste work while the segment list has the focus.
  FSegmentList->addAction(GetAction(CopySegment));
  FSegmentList->addAction(GetAction(PasteSegment));
}

void TMainWindow::CreateToolBar() {
  using enum TMainCommand;
  QToolBar* Bar = addToolBar(QStringLiteral("Commands"));
  Bar->setObjectName(QStringLiteral("Commands"));
  Bar->setMovable(false);
  Bar->setIconSize(QSize(24, 24));
  // Each empty entry becomes a separator; the bar offers SaveProject where the File menu has Save.
  const std::initializer_list<std::optional<TMainCommand>> Buttons = {NewLinear,
                                                                      NewRotary,
                                                                      Open,
                                                                      SaveProject,
                                                                      Print,
                                                                      std::nullopt,
                                                                      GlobalSettings,
                                                                      MeasurementSettings,
                                                                      Centering,
                                                                      std::nullopt,
                                                                      AddSegment,
                                                                      DeleteSegment,
                                                                      EditSegment,
                                                                      MoveSegmentLeft,
                                                                      MoveSegmentRight,
                                                                      std::nullopt,
                                                                      Efficiency,
                                                                      std::nullopt,
                                                                      About,
                                                                      Tutorial,
                                                                      Bom};
  for (const std::optional<TMainCommand>& Button : Buttons) {
    if (Button)
      Bar->addAction(GetAction(*Button));
    else
      Bar->addSeparator();
  }
}

// -------------------------------------------------------------- views --

void TMainWindow::CreateViews() {
  // Layout: a horizontal splitter holds the global values over the warnings panel on the left, and
  // on the right the tab bar over FViewStack with the configurations, segment and efficiency
  // pages; the segment page splits the segment list over FContentStack, which holds the diagram
  // stack and the layout splitter.
  FMainSplitter = new QSplitter(Qt::Horizontal, this);
  FMainSplitter->setObjectName(QStringLiteral("Main"));
  // No pane can be dragged down to zero size.
  FMainSplitter->setChildrenCollapsible(false);

  FLeftSplitter = new QSplitter(Qt::Vertical, FMainSplitter);
  FLeftSplitter->setObjectName(QStringLiteral("Left"));
  FLeftSplitter->setChildrenCollapsible(false);
  FGlobalValues = new TGlobalValuesView(FWorkspace.GetGlobalValues(), FLeftSplitter);
  // Notes are set per action kind, so every global value of that kind shares the same note.
  FGlobalValues->GetModel().SetActionNote(
      TGlobalValueAction::TKind::EditField,
      QStringLiteral("Double-click: edit in the global settings dialog"));
  FGlobalValues->GetModel().SetActionNote(TGlobalValueAction::TKind::Graph,
                                          QStringLiteral("Double-click: show the diagram"));
  FWarnings = new TWarningsPanel(FLeftSplitter);
  FLeftSplitter->addWidget(FGlobalValues);
  FLeftSplitter->addWidget(FWarnings);
  // Extra height goes to the global values; the warnings panel's height is managed by
  // ShowWarningsList.
  FLeftSplitter->setStretchFactor(0, 1);
  FLeftSplitter->setStretchFactor(1, 0);
  connect(FGlobalValues, &TGlobalValuesView::actionRequested, this,
          &TMainWindow::ExecuteGlobalValueAction);
  // Goes through the ShowMessages command, the same path as the View menu and the status bar.
  connect(FWarnings, &TWarningsPanel::toggleRequested, this,
          [this] { Execute(TMainCommand::ShowMessages); });
  connect(FWarnings, &TWarningsPanel::messageActivated, this, &TMainWindow::ShowMessage);

  auto* Right = new QWidget(FMainSplitter);
  auto* RightLayout = new QVBoxLayout(Right);
  RightLayout->setContentsMargins(0, 0, 0, 0);
  RightLayout->setSpacing(0);
  FTabs = new QTabBar(Right);
  FTabs->setObjectName(QStringLiteral("Views"));
  FTabs->setExpanding(false);
  FTabs->setDocumentMode(true);
  FTabs->setAccessibleName(QStringLiteral("Views"));
  FViewStack = new QStackedWidget(Right);
  RightLayout->addWidget(FTabs);
  RightLayout->addWidget(FViewStack, 1);
  // TabChanged maps the new index through FTabViews to a view entry.
  connect(FTabs, &QTabBar::currentChanged, this, &TMainWindow::TabChanged);

  // A real configurations view needs a motor finder; otherwise a placeholder takes its place, so
  // FConfigurationsPage is never null for ShowViewPage.
  if (FWorkspace.GetMotorFinder() != nullptr)
    FConfigurationsPage = new TConfigurationsView(FWorkspace, FViewStack);
  else
    FConfigurationsPage = new TPlaceholderView(
        QStringLiteral("Configurations"),
        QStringLiteral("The configuration finder is not built for this session."), FViewStack);

  FSegmentPage = new QWidget(FViewStack);
  auto* SegmentLayout = new QVBoxLayout(FSegmentPage);
  SegmentLayout->setContentsMargins(0, 0, 0, 0);
  FSegmentSplitter = new QSplitter(Qt::Vertical, FSegmentPage);
  FSegmentSplitter->setObjectName(QStringLiteral("Segments"));
  FSegmentSplitter->setChildrenCollapsible(false);
  SegmentLayout->addWidget(FSegmentSplitter);
  FSegmentList = new TSegmentListView(FSegmentSplitter);
  FSegmentModel = new TSegmentListModel(FWorkspace, this);
  FSegmentList->setModel(FSegmentModel);
  connect(FSegmentList, &TSegmentListView::rowSelected, this, &TMainWindow::SegmentRowSelected);
  // A row the model reports as its add row appends a segment; any other row edits it.
  connect(FSegmentList, &TSegmentListView::editRequested, this, [this](int ARow) {
    Execute(FSegmentModel->IsAddRow(ARow) ? TMainCommand::AppendSegment
                                          : TMainCommand::EditSegment);
  });
  connect(FSegmentList, &TSegmentListView::insertRequested, this,
          [this] { Execute(TMainCommand::AddSegment); });
  connect(FSegmentList, &TSegmentListView::deleteRequested, this,
          [this] { Execute(TMainCommand::DeleteSegment); });
  connect(FSegmentList, &QWidget::customContextMenuRequested, this,
          &TMainWindow::ShowSegmentContextMenu);

  FContentStack = new QStackedWidget(FSegmentSplitter);
  auto* Diagrams = new QStackedWidget(FContentStack);
  FDiagramPage = Diagrams;
  // One diagram tab per diagram view entry, stored by view Id in FDiagramTabs for GetDiagramTab
  // and GetShownDiagramTab.
  for (const TViewEntry& View : ViewTable())
    if (View.IsDiagram()) {
      TDiagramTab* Tab = CreateDiagramTab(FWorkspace, View.Id, Diagrams);
      Diagrams->addWidget(Tab);
      FDiagramTabs[View.Id] = Tab;
      // A click on a segment in a diagram sets the workspace's selected segment, through Guarded
      // like the other workspace calls here.
      connect(Tab, &TDiagramTab::SegmentClicked, this,
              [this](int ASegment) { Guarded([&] { FWorkspace.SetSelectedSegment(ASegment); }); });
      connect(Tab, &TDiagramTab::ReadoutChanged, this,
              [this](const QString& AText) { FStatusBar->SetReadout(AText); });
    }
  FLayoutSplitter = new QSplitter(Qt::Horizontal, FContentStack);
  FLayoutSplitter->setObjectName(QStringLiteral("Layout"));
  FLayoutPage = FLayoutSplitter;
  // Scrolled, so that the drawing's selectors never widen the window beyond
  // a small screen.
  auto* LayoutScroll = new QScrollArea(FLayoutSplitter);
  LayoutScroll->setFrameShape(QFrame::NoFrame);
  LayoutScroll->setWidgetResizable(true);
  // The panel is created without a parent; setWidget makes the scroll area its owner.
  LayoutScroll->setWidget(new TLayoutPanel(FWorkspace));
  FMessageList = new QTreeView(FLayoutSplitter);
  FMessageModel = new TMessageListModel(FWorkspace.GetMessageList(), this);
  FMessageList->setModel(FMessageModel);
  FMessageList->setRootIsDecorated(false);
  FMessageList->setSelectionMode(QAbstractItemView::SingleSelection);
  FMessageList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FMessageList->setAccessibleName(QStringLiteral("Message list"));
  // Column widths come from the static column table of TMessageList, one entry per column.
  for (std::size_t Column = 0; Column < TMessageList::Columns.size(); ++Column)
    FMessageList->setColumnWidth(static_cast<int>(Column), TMessageList::Columns[Column].Width);
  // Extra width goes to the layout panel; the message list keeps its size.
  FLayoutSplitter->setStretchFactor(0, 1);
  FContentStack->addWidget(FDiagramPage);
  FContentStack->addWidget(FLayoutPage);
  FSegmentSplitter->addWidget(FSegmentList);
  FSegmentSplitter->addWidget(FContentStack);
  FSegmentSplitter->setStretchFactor(0, 0);
  FSegmentSplitter->setStretchFactor(1, 1);
  // The starting split between list and content; QSplitter scales these to the space it actually
  // has.
  FSegmentSplitter->setSizes({180, 560});

  auto* EfficiencyScroll = new QScrollArea(FViewStack);
  EfficiencyScroll->setFrameShape(QFrame::NoFrame);
  EfficiencyScroll->setWidgetResizable(true);
  EfficiencyScroll->setWidget(new TEfficiencyView(FWorkspace));
  FEfficiencyPage = EfficiencyScroll;
  FViewStack->addWidget(FConfigurationsPage);
  FViewStack->addWidget(FSegmentPage);
  FViewStack->addWidget(FEfficiencyPage);

  FMainSplitter->addWidget(FLeftSplitter);
  FMainSplitter->addWidget(Right);
  FMainSplitter->setStretchFactor(0, 0);
  FMainSplitter->setStretchFactor(1, 1);
  // 340 + 940 adds up to the 1280 pixel width set in the constructor.
  FMainSplitter->setSizes({340, 940});
  setCentralWidget(FMainSplitter);

  FStatusBar = new TMainStatusBar(this);
  setStatusBar(FStatusBar);
  // The status bar's unit toggle changes the workspace's measurement system through Guarded.
  connect(FStatusBar, &TMainStatusBar::measurementSystemToggleRequested, this,
          [this] { Guarded([this] { FWorkspace.ToggleMeasurementSystem(); }); });
  connect(FStatusBar, &TMainStatusBar::warningsToggleRequested, this,
          [this] { Execute(TMainCommand::ShowMessages); });
  connect(FStatusBar, &TMainStatusBar::functionMenuRequested, this, &TMainWindow::ShowFunctionMenu);
}

// Returns null when no tab is current (index -1) or while the index is outside FTabViews, for
// example during RebuildTabs after the list was cleared.
const TViewEntry* TMainWindow::GetCurrentView() const {
  const int Index = FTabs->currentIndex();
  if (Index < 0 || Index >= static_cast<int>(FTabViews.size()))
    return nullptr;
  return FTabViews[static_cast<std::size_t>(Index)];
}

// Tab removals and additions fire currentChanged, and the saved and set FUpdatingViews keeps
// TabChanged from refreshing the workspace meanwhile. The flag is restored before the final
// SelectView; when called from WorkspaceChanged it was already true, so that call skips the
// refresh too.
void TMainWindow::RebuildTabs() {
  const bool Updating = FUpdatingViews;
  FUpdatingViews = true;
  // FMode is what WorkspaceChanged compares against to detect a mode change.
  FMode = FWorkspace.GetGlobData().GetMode();
  FModeValid = true;
  // The efficiency tab goes away with all others, so the flag is reset to let SetEfficiencyShown
  // add it again.
  FEfficiencyShown = false;
  FTabViews.clear();
  while (FTabs->count() > 0)
    FTabs->removeTab(FTabs->count() - 1);
  // Each rebuild creates new view actions, so the old ones are taken out of the group and deleted.
  for (QAction* Action : FViewActions->actions()) {
    FViewActions->removeAction(Action);
    delete Action;
  }
  FViewMenu->clear();
  // The efficiency view is never a regular tab; SetEfficiencyShown appends it on demand.
  for (const TViewEntry* View : ViewsOfMode(FMode, false)) {
    if (View->Kind == TViewKind::Efficiency)
      continue;
    FTabViews.push_back(View);
    FTabs->addTab(ToQString(std::string(View->Caption)));
  }
  // Created in FTabViews order, so the group's action i matches tab i; TabChanged and
  // SetEfficiencyShown rely on that.
  for (const TViewEntry* View : FTabViews) {
    auto* Action = new QAction(ToQString(std::string(View->Caption)), FViewActions);
    Action->setCheckable(true);
    const std::string Name(View->Name);
    // The name is copied into the lambda, so the action stays usable after this loop ends.
    connect(Action, &QAction::triggered, this, [this, Name] { SelectView(Name); });
    FViewMenu->addAction(Action);
  }
  FViewMenu->addSeparator();
  FViewMenu->addAction(GetAction(TMainCommand::Efficiency));
  FViewMenu->addAction(GetAction(TMainCommand::ShowMessages));
  // Efficiency and Levitor are enabled only in linear mode; in any other mode the custom commands
  // read, for example, "Custom Torque #1...".
  const bool Linear = FMode == gmodLinear;
  GetAction(TMainCommand::Efficiency)->setEnabled(Linear);
  GetAction(TMainCommand::Levitor)->setEnabled(Linear);
  const QString Element = Linear ? QStringLiteral("Force") : QStringLiteral("Torque");
  GetAction(TMainCommand::CustomForce1)->setText(QStringLiteral("Custom %1 #&1...").arg(Element));
  GetAction(TMainCommand::CustomForce2)->setText(QStringLiteral("Custom %1 #&2...").arg(Element));
  GetAction(TMainCommand::Efficiency)->setChecked(false);
  GetAction(TMainCommand::Centering)->setEnabled(FWorkspace.CanToggleAutoCentering());
  // The function menu is deleted and set to null on every rebuild.
  delete FFunctionMenu;
  FFunctionMenu = nullptr;
  // Filled while hidden, the tab bar does not tell the layout its height.
  FTabs->setMinimumHeight(FTabs->sizeHint().height());
  FTabs->updateGeometry();
  FUpdatingViews = Updating;
  // Starts on the "limits-sf" view; if the mode has no such view, SelectView returns false and the
  // tab bar's own current tab stays.
  SelectView("limits-sf");
}

// Linear search by name. When the tab is already current, setCurrentIndex would emit nothing, so
// TabChanged is called directly so that the page is still shown and the workspace refreshed.
// Returns false when no tab has that name.
bool TMainWindow::SelectView(std::string_view AName) {
  for (std::size_t Index = 0; Index < FTabViews.size(); ++Index)
    if (FTabViews[Index]->Name == AName) {
      if (FTabs->currentIndex() == static_cast<int>(Index))
        TabChanged(static_cast<int>(Index));
      else
        FTabs->setCurrentIndex(static_cast<int>(Index));
      return true;
    }
  return false;
}

void TMainWindow::SetEfficiencyShown(bool AShown) {
  // Only acts in linear mode and only when the state actually changes, so the efficiency tab is
  // added at most once and is always the last entry.
  if (FMode != gmodLinear || AShown == FEfficiencyShown)
    return;
  FEfficiencyShown = AShown;
  if (AShown) {
    const TViewEntry* View = FindView("efficiency");
    FTabViews.push_back(View);
    FTabs->addTab(ToQString(std::string(View->Caption)));
    auto* Action = new QAction(ToQString(std::string(View->Caption)), FViewActions);
    Action->setCheckable(true);
    connect(Action, &QAction::triggered, this, [this] { SelectView("efficiency"); });
    // After push_back, size - 1 is the new view's index, which in the View menu is the separator;
    // with 5 views, size becomes 6 and the action goes in front of menu entry 5, right after the
    // fifth view.
    FViewMenu->insertAction(FViewMenu->actions().value(static_cast<int>(FTabViews.size()) - 1),
                            Action);
    SelectView("efficiency");
  } else {
    // The efficiency tab is the last one, so its index is size - 1.
    const int Index = static_cast<int>(FTabViews.size()) - 1;
    // Switching away first keeps the removed tab from being the current one when it goes.
    SelectView("limits-sf");
    FTabViews.pop_back();
    FTabs->removeTab(Index);
    // Group actions are kept in tab order, so the action at the same index belongs to the
    // efficiency view.
    QAction* Action = FViewActions->actions().value(Index);
    FViewActions->removeAction(Action);
    delete Action;
  }
  GetAction(TMainCommand::Efficiency)->setChecked(AShown);
}

// An index of -1, raised when the last tab goes, or any index outside FTabViews, is ignored.
void TMainWindow::TabChanged(int AIndex) {
  if (AIndex < 0 || AIndex >= static_cast<int>(FTabViews.size()))
    return;
  const TViewEntry& View = *FTabViews[static_cast<std::size_t>(AIndex)];
  // Checks the matching View menu action so the menu follows tab clicks as well.
  if (QAction* Action = FViewActions->actions().value(AIndex))
    Action->setChecked(true);
  ShowViewPage(View);
  if (FUpdatingViews)
    return;
  // The view of the new tab is built, then the design refreshed.
  Guarded([this] { FWorkspace.Refresh(); });
}

// Layout and diagram views share the segment page and differ only in which page FContentStack
// shows; a diagram view with no tab leaves the last shown diagram in place.
void TMainWindow::ShowViewPage(const TViewEntry& AView) {
  switch (AView.Kind) {
  case TViewKind::Configurations:
    FViewStack->setCurrentWidget(FConfigurationsPage);
    break;
  case TViewKind::Efficiency:
    FViewStack->setCurrentWidget(FEfficiencyPage);
    break;
  case TViewKind::Layout:
    FViewStack->setCurrentWidget(FSegmentPage);
    FContentStack->setCurrentWidget(FLayoutPage);
    break;
  case TViewKind::Diagrams:
    FViewStack->setCurrentWidget(FSegmentPage);
    FContentStack->setCurrentWidget(FDiagramPage);
    if (TDiagramTab* Tab = GetDiagramTab(AView.Id))
      static_cast<QStackedWidget*>(FDiagramPage)->setCurrentWidget(Tab);
    break;
  }
  // Command states depend on the current view, so they are recomputed on every page change.
  UpdateCommandStates();
}

TDiagramTab* TMainWindow::GetDiagramTab(int AViewId) const {
  const auto Found = FDiagramTabs.find(AViewId);
  return Found == FDiagramTabs.end() ? nullptr : Found->second;
}

// ----------------------------------------------------- notifications --

void TMainWindow::WorkspaceChanged(TWorkspaceChanges AChanges) {
  const bool Updating = FUpdatingViews;
  FUpdatingViews = true;
  const bool ModeChanged = !FModeValid || FWorkspace.GetGlobData().GetMode() != FMode;
  if (AChanges & wcCatalog)
    FMotorFrame->Init(FWorkspace.GetCatalog().GetMotData());
  if (ModeChanged)
    RebuildTabs();
  // The models reload on design, unit, mode and catalogue changes; the global values also reload
  // on a selection change.
  if (AChanges & (wcDesign | wcUnits | wcMode | wcCatalog)) {
    FMotorFrame->Update(FWorkspace.GetGlobData().GetMode());
    FSegmentModel->Reload();
    FMessageModel->Reload();
    UpdateWarnings();
    FStatusBar->SetMeasurementSystem(ToQString(FWorkspace.GetUnits().GetMeasurString()));
  }
  if (AChanges & (wcDesign | wcUnits | wcMode | wcCatalog | wcSelection))
    FGlobalValues->Reload();
  // Done for every notification, so the list's selected row always follows the workspace's
  // selected segment.
  FSegmentList->SelectRow(FWorkspace.GetSelectedSegment());
  if (AChanges & (wcFile | wcDesign))
    UpdateWindowTitle();
  if (AChanges & (wcFile | wcSettings))
    UpdateRecentMenu();
  UpdateUndoActions();
  GetAction(TMainCommand::Centering)->setChecked(FWorkspace.GetGlobData().GetAutoCentering());
  UpdateCommandStates();
  FUpdatingViews = Updating;
}

// WasShown is compared after Update, so the splitter sizes change only when the panel's list flips
// between shown and hidden.
void TMainWindow::UpdateWarnings() {
  const TWarningDisplay& Display = FWorkspace.GetWarnings();
  const bool WasShown = FWarnings->IsListShown();
  FWarnings->Update(Display, WarningRows(Display, &FWorkspace.GetFactory()));
  FStatusBar->SetWarningState(ImageListIcon(Display.GetStatusPanelImageId()),
                              ToQString(Display.GetStatusPanelText()));
  // Messages can only be toggled while there is at least one warning.
  GetAction(TMainCommand::ShowMessages)->setEnabled(Display.GetTotalWarningCount() > 0);
  GetAction(TMainCommand::ShowMessages)->setChecked(Display.GetWarningDisplayVisible());
  if (WasShown != FWarnings->IsListShown())
    ShowWarningsList(FWarnings->IsListShown());
}

// Example: with CollapsedHeight 30 and no stored height the panel opens at 6 × 30 = 180; sizes
// {600, 30} total 630 and become {450, 180}. On closing, a height above 30 is stored for the next
// opening, and the maximum height pins the panel to its summary line.
void TMainWindow::ShowWarningsList(bool AShow) {
  // The collapsed panel keeps its summary line; the height of the open one
  // comes back when it opens again.
  QList<int> Sizes = FLeftSplitter->sizes();
  if (AShow) {
    FWarnings->setMaximumHeight(QWIDGETSIZE_MAX);
    const int Height = FLastWarningPanelHeight > FWarnings->CollapsedHeight()
                           ? FLastWarningPanelHeight
                           : 6 * FWarnings->CollapsedHeight();
    // Before the first layout the splitter has no sizes to share yet.
    if (Sizes.size() == 2 && Sizes[0] + Sizes[1] > Height) {
      const int Total = Sizes[0] + Sizes[1];
      FLeftSplitter->setSizes({Total - Height, Height});
    }
  } else {
    if (Sizes.size() == 2 && Sizes[1] > FWarnings->CollapsedHeight())
      FLastWarningPanelHeight = Sizes[1];
    FWarnings->setMaximumHeight(FWarnings->CollapsedHeight());
  }
}

// Assumes the workspace title ends with the file's base name: that many characters are cut from
// the end and the name is appended converted as a file name. With "X - a.dat" and base "a.dat", "X
// - " is kept. If the name is longer than the title, std::min keeps the cut from underflowing and
// the whole title is dropped.
void TMainWindow::UpdateWindowTitle() {
  // The file name is the file system's, not a runtime text.
  const std::string Title = FWorkspace.GetWindowTitle();
  const std::string& FileName = FWorkspace.GetFileName();
  QString Text;
  if (FileName.empty()) {
    Text = ToQString(Title);
  } else {
    const std::string Base = std::filesystem::path(FileName).filename().string();
    Text = ToQString(Title.substr(0, Title.size() - std::min(Title.size(), Base.size()))) +
           FileNameToQString(Base);
  }
  // "[*]" is Qt's placeholder, shown as the modified marker while setWindowModified is true.
  setWindowTitle(Text + QStringLiteral("[*]"));
  setWindowModified(FWorkspace.GetModified());
}

// When undo or redo is possible, the workspace's caption for the step is appended to the command's
// text.
void TMainWindow::UpdateUndoActions() {
  QAction* Undo = GetAction(TMainCommand::Undo);
  QAction* Redo = GetAction(TMainCommand::Redo);
  Undo->setEnabled(FWorkspace.CanUndo());
  Redo->setEnabled(FWorkspace.CanRedo());
  Undo->setText(FWorkspace.CanUndo()
                    ? QStringLiteral("&Undo ") + ToQString(FWorkspace.GetUndoCaption())
                    : QStringLiteral("&Undo"));
  Redo->setText(FWorkspace.CanRedo()
                    ? QStringLiteral("&Redo ") + ToQString(FWorkspace.GetRedoCaption())
                    : QStringLiteral("&Redo"));
}

// Rebuilt from scratch on each call. Entries 1 to 9 get their number as mnemonic, and every later
// entry uses the text "1&0"; each action opens the file by its index through Guarded. The menu is
// disabled when the list is empty.
void TMainWindow::UpdateRecentMenu() {
  FRecentMenu->clear();
  const std::vector<std::string>& Files = FWorkspace.GetRecentFiles();
  for (std::size_t Index = 0; Index < Files.size(); ++Index) {
    const QString Path = FileNameToQString(Files[Index]);
    auto* Action = FRecentMenu->addAction(QStringLiteral("&%1 %2").arg(
        Index + 1 < 10 ? QString::number(Index + 1) : QStringLiteral("1&0"),
        QFileInfo(Path).fileName()));
    Action->setToolTip(Path);
    Action->setStatusTip(Path);
    const int Entry = static_cast<int>(Index);
    connect(Action, &QAction::triggered, this,
            [this, Entry] { Guarded([&] { FWorkspace.OpenRecentFile(Entry); }); });
  }
  FRecentMenu->setEnabled(!Files.empty());
}

// Non-null only when the current view is a diagram and the content stack shows the diagram page; a
// null result disables copying and exporting the diagram.
TDiagramTab* TMainWindow::GetShownDiagramTab() const {
  const TViewEntry* View = GetCurrentView();
  if (View == nullptr || !View->IsDiagram() || FContentStack->currentWidget() != FDiagramPage)
    return nullptr;
  const auto Found = FDiagramTabs.find(View->Id);
  return Found == FDiagramTabs.end() ? nullptr : Found->second;
}

// Row may equal Segments, the row past the last segment: OnRow is then true and OnSegment false,
// so Insert and Paste stay enabled while Edit and Delete are not. With 3 segments, Row 0 disables
// Move Left, Row 2 disables Move Right, Row 3 allows only Insert and Paste, and Row -1 allows
// none. Append needs at least one segment.
void TMainWindow::UpdateCommandStates() {
  using enum TMainCommand;
  const int Row = FWorkspace.GetSelectedSegment();
  const int Segments = FWorkspace.GetFactory().GetSegmentCount();
  const TViewEntry* View = GetCurrentView();
  // The segment list and its commands exist in the views that show it.
  const bool ListShown = View != nullptr && View->Kind != TViewKind::Configurations &&
                         View->Kind != TViewKind::Efficiency;
  const bool OnSegment = ListShown && Row >= 0 && Row < Segments;
  const bool OnRow = ListShown && Row >= 0;
  auto Enable = [this](TMainCommand ACommand, bool AEnabled) {
    QAction* Action = GetAction(ACommand);
    // An action marked by MarkUnavailable stays disabled whatever the state asks for.
    Action->setEnabled(AEnabled && !Action->property("unavailable").toBool());
  };
  Enable(AddSegment, OnRow);
  Enable(AppendSegment, ListShown && Segments > 0);
  Enable(EditSegment, OnSegment);
  Enable(DeleteSegment, OnSegment);
  Enable(MoveSegmentLeft, OnSegment && Row > 0);
  Enable(MoveSegmentRight, OnSegment && Row < Segments - 1);
  Enable(CopySegment, OnSegment);
  Enable(PasteSegment, OnRow && FWorkspace.CanPasteSegment());
  Enable(Centering, FWorkspace.CanToggleAutoCentering());
  Enable(CopyDiagram, GetShownDiagramTab() != nullptr);
  Enable(ExportDiagram, GetShownDiagramTab() != nullptr);
  // In the configurations and efficiency views, and while no view is current, the list is disabled
  // along with its commands.
  FSegmentList->setEnabled(ListShown);
}

} // namespace strovia
