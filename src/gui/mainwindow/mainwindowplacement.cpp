/*
 * Saves and restores the window's arrangement, and handles closing and dropped files.
 * ApplyStartupPlacement picks the screen under the stored top-left corner and lets
 * InitialWindowPosition choose bounds in that screen's work area. ApplyLayout then restores the
 * splitters, expanded sections, selected view and maximized state. CurrentLayout collects the same
 * items, and closeEvent stores them in the settings before asking the workspace to close.
 */
#include "drawing/textcodec.h"
#include "gui/about/updatedialog.h"
#include "gui/common/filenames.h"
#include "gui/mainwindow/globalvaluesview.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowuser.h"
#include "workspace/globalvalues.h"
#include "workspace/windowplacement.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QUrl>
#include <algorithm>

namespace strovia {

namespace {

TWindowPosition FromRect(const QRect& ARect) {
  return {ARect.left(), ARect.top(), ARect.width(), ARect.height()};
}

} // namespace

void TMainWindow::ApplyStartupPlacement() {
  const TAppSettings& Settings = FWorkspace.GetSettings();
  const std::optional<TWindowPosition>& Stored = Settings.GetWindowPosition();
  QScreen* Screen = QGuiApplication::primaryScreen();
  // A stored position on no attached screen falls back to the primary screen.
  if (Stored)
    if (QScreen* At = QGuiApplication::screenAt(QPoint(Stored->Left, Stored->Top)))
      Screen = At;
  if (Screen != nullptr) {
    const TWindowPosition WorkArea = FromRect(Screen->availableGeometry());
    const bool Found = FWorkspace.GetSettingsLoadResult().Found;
    if (const std::optional<TWindowPosition> Position =
            InitialWindowPosition(Stored, Found, WorkArea)) {
      move(Position->Left, Position->Top);
      resize(Position->Width, Position->Height);
    } else {
      // The designed bounds, but never larger than the screen.
      resize(std::min(width(), WorkArea.Width), std::min(height(), WorkArea.Height));
    }
  }
  if (const std::optional<TWindowLayout>& Layout = Settings.GetWindowLayout())
    ApplyLayout(*Layout);
}

void TMainWindow::ApplyLayout(const TWindowLayout& ALayout) {
  // Splitters are matched by object name. A stored list whose size count differs from the pane
  // count, such as 2 sizes for 3 panes, leaves that splitter at its default, and negative sizes
  // become 0.
  for (QSplitter* Splitter : {FMainSplitter, FLeftSplitter, FSegmentSplitter, FLayoutSplitter}) {
    const auto Found = ALayout.Splitters.find(FromQString(Splitter->objectName()));
    if (Found == ALayout.Splitters.end() ||
        static_cast<int>(Found->second.size()) != Splitter->count())
      continue;
    QList<int> Sizes;
    for (const int Size : Found->second)
      Sizes << std::max(Size, 0);
    Splitter->setSizes(Sizes);
  }
  // The warnings panel height is not a splitter. It is kept in Splitters under "WarningPanel", as
  // the first value of that list.
  if (const auto Found = ALayout.Splitters.find("WarningPanel");
      Found != ALayout.Splitters.end() && !Found->second.empty())
    FLastWarningPanelHeight = Found->second.front();
  TGlobalValuesList& List = FWorkspace.GetGlobalValues();
  // Sections are matched by caption, so any section whose caption is not listed ends up collapsed.
  for (int Section = 0; Section < List.GetSectionCount(); ++Section) {
    const std::string& Caption = List.GetSection(Section).GetCaption();
    FGlobalValues->SetExpanded(Section, std::find(ALayout.ExpandedSections.begin(),
                                                  ALayout.ExpandedSections.end(),
                                                  Caption) != ALayout.ExpandedSections.end());
  }
  if (!ALayout.SelectedView.empty()) {
    // Showing the view is no command: no refresh before the window is up.
    const bool Updating = FUpdatingViews;
    // The flag is restored to its previous value, not cleared, so a call made during an update
    // stays inside it.
    FUpdatingViews = true;
    SelectView(ALayout.SelectedView);
    FUpdatingViews = Updating;
  }
  if (ALayout.Maximized)
    setWindowState(windowState() | Qt::WindowMaximized);
}

TWindowLayout TMainWindow::CurrentLayout() const {
  TWindowLayout Layout;
  Layout.Maximized = isMaximized();
  for (QSplitter* Splitter : {FMainSplitter, FLeftSplitter, FSegmentSplitter, FLayoutSplitter}) {
    std::vector<int>& Sizes = Layout.Splitters[FromQString(Splitter->objectName())];
    for (const int Size : Splitter->sizes())
      Sizes.push_back(Size);
  }
  Layout.Splitters["WarningPanel"] = {FLastWarningPanelHeight};
  if (const TViewEntry* View = GetCurrentView())
    Layout.SelectedView = std::string(View->Name);
  const TGlobalValuesList& List = FWorkspace.GetGlobalValues();
  for (int Section = 0; Section < List.GetSectionCount(); ++Section)
    if (List.GetSection(Section).IsExpanded())
      Layout.ExpandedSections.push_back(List.GetSection(Section).GetCaption());
  return Layout;
}

// Only a normal window reports its bounds; a maximized, minimized or full-screen window gives
// none.
std::optional<TWindowPosition> TMainWindow::NormalWindowPosition() const {
  if ((windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) != 0)
    return std::nullopt;
  return TWindowPosition{x(), y(), width(), height()};
}

// During shutdown the close is accepted at once, with nothing saved. Otherwise the layout and the
// update settings are stored first. The workspace's Close then decides, and a false result or an
// exception keeps the window open.
void TMainWindow::closeEvent(QCloseEvent* AEvent) {
  if (FWorkspace.IsShuttingDown()) {
    AEvent->accept();
    return;
  }
  FWorkspace.GetSettings().SetWindowLayout(CurrentLayout());
  if (FUpdateCheck)
    FWorkspace.GetSettings().SetUpdate(FUpdateCheck->GetSettings());
  bool Closing = false;
  Guarded([&] { Closing = FWorkspace.Close(NormalWindowPosition()); });
  if (Closing)
    AEvent->accept();
  else
    AEvent->ignore();
}

// The drag is accepted only when every URL is a local file, so one remote URL refuses the whole
// drag.
void TMainWindow::dragEnterEvent(QDragEnterEvent* AEvent) {
  if (!AEvent->mimeData()->hasUrls())
    return;
  for (const QUrl& Url : AEvent->mimeData()->urls())
    if (!Url.isLocalFile())
      return;
  AEvent->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* AEvent) {
  AEvent->acceptProposedAction();
  OpenDroppedFiles(*AEvent->mimeData());
}

// Non-local URLs are skipped here as well, since this method is public. Each file goes through
// OpenFile, so if one fails its error is shown and the next file is still opened.
void TMainWindow::OpenDroppedFiles(const QMimeData& AData) {
  for (const QUrl& Url : AData.urls())
    if (Url.isLocalFile())
      OpenFile(FileNameFromQString(Url.toLocalFile()));
}

} // namespace strovia
