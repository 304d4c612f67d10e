/*
 * Shows the global values list as a flat, read-only, row-selecting tree view over a
 * TGlobalValuesModel built on the same list. Mouse and key input change a section's expansion in
 * FList through Toggle or SetExpanded, then Reload refreshes the model and restores the selected
 * line. Section lines span both columns, and the spans are reapplied after every model reset.
 * Enter or a double click on a row with an action emits actionRequested, and expansion changes
 * made by the user emit expansionChanged.
 */
#include "gui/mainwindow/globalvaluesview.h"

#include "gui/mainwindow/globalvaluesmodel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

namespace strovia {

namespace {

// The width of a section line's picture that toggles it when pressed.
constexpr int TogglePixels = 16;
// The upper limit for the caption column, used by FitColumns.
constexpr int MaxCaptionWidth = 180;

} // namespace

TGlobalValuesView::TGlobalValuesView(TGlobalValuesList& AList, QWidget* AParent)
    : QTreeView(AParent), FList(AList), FModel(new TGlobalValuesModel(AList, this)) {
  setModel(FModel);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // With no editing, a double click reaches mouseDoubleClickEvent and Activate instead of opening
  // an editor.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAccessibleName(QStringLiteral("Global values"));
  header()->setStretchLastSection(true);
  header()->setSectionsMovable(false);
  header()->setSectionResizeMode(QHeaderView::Fixed);

  auto* CopyAction = new QAction(QStringLiteral("Copy"), this);
  connect(CopyAction, &QAction::triggered, this, &TGlobalValuesView::Copy);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this, CopyAction](QPoint APos) {
    // The line under the mouse becomes current before the menu opens, so Copy takes that line's
    // value. Copy is disabled when that value is empty, for example on a section line.
    const QModelIndex Index = indexAt(APos);
    if (Index.isValid())
      setCurrentIndex(Index);
    CopyAction->setEnabled(!CopyText().isEmpty());
    QMenu Menu(this);
    Menu.addAction(CopyAction);
    Menu.exec(viewport()->mapToGlobal(APos));
  });
  // A section's caption is as wide as the list, never cut at the value
  // column.
  connect(FModel, &QAbstractItemModel::modelReset, this, &TGlobalValuesView::SpanSections);
  SpanSections();
  FitColumns();
}

void TGlobalValuesView::SpanSections() {
  // Sets the span to false for value rows as well, which clears a span left on a row that used to
  // be a section.
  for (int Row = 0; Row < FModel->rowCount(); ++Row)
    setFirstColumnSpanned(Row, {}, FModel->GetLine(Row).IsSection());
}

void TGlobalValuesView::Reload() {
  // The selection is kept as a line rather than a row number, because row numbers shift when
  // sections expand or collapse. It is reselected only when the line is still shown and was lost
  // by the reset.
  const std::optional<TGlobalValueLine> Selected = SelectedLine();
  FModel->Reload();
  if (Selected && FModel->RowOf(*Selected) >= 0 && SelectedLine() != Selected)
    SelectLine(*Selected);
}

std::optional<TGlobalValueLine> TGlobalValuesView::SelectedLine() const {
  const QModelIndex Index = currentIndex();
  // Being current is not enough: the row must also be selected, otherwise there is no selected
  // line.
  if (!Index.isValid() || !selectionModel()->isRowSelected(Index.row(), {}))
    return std::nullopt;
  return FModel->GetLine(Index.row());
}

void TGlobalValuesView::SelectLine(const TGlobalValueLine& ALine) {
  const int Row = FModel->RowOf(ALine);
  if (Row < 0)
    return;
  const QModelIndex Index = FModel->index(Row, 0);
  // ClearAndSelect with Rows selects the whole row and makes it current, as a click would.
  selectionModel()->setCurrentIndex(Index, QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
  scrollTo(Index);
}

void TGlobalValuesView::SetExpanded(int ASection, bool AExpanded) {
  // Does nothing when the state already matches. Unlike a toggle by the user, it emits no
  // expansionChanged.
  if (FList.GetSection(ASection).IsExpanded() == AExpanded)
    return;
  FList.SetExpanded(ASection, AExpanded);
  Reload();
}

QString TGlobalValuesView::CopyText() const {
  const std::optional<TGlobalValueLine> Line = SelectedLine();
  if (!Line)
    return {};
  // Column 1's display text. A section line displays an empty string there, so there is nothing to
  // copy.
  return FModel->data(FModel->index(FModel->RowOf(*Line), 1), Qt::DisplayRole).toString();
}

void TGlobalValuesView::Copy() {
  const QString Text = CopyText();
  if (!Text.isEmpty())
    QApplication::clipboard()->setText(Text);
}

void TGlobalValuesView::Toggle(int ASection) {
  FList.ToggleExpanded(ASection);
  Reload();
  // {ASection, -1} is the section's own line, so the selection moves to the section line itself.
  SelectLine({ASection, -1});
  emit expansionChanged();
}

void TGlobalValuesView::Activate(int ARow) {
  // Rows out of range are ignored, including -1 from RowOf.
  if (ARow < 0 || ARow >= FModel->rowCount())
    return;
  const TGlobalValueLine Line = FModel->GetLine(ARow);
  if (Line.IsSection()) {
    Toggle(Line.Section);
    return;
  }
  const TGlobalValueAction& Action = FList.GetRow(Line).GetAction();
  // Rows without an action do nothing.
  if (Action.Kind != TGlobalValueAction::TKind::None)
    emit actionRequested(Action);
}

bool TGlobalValuesView::event(QEvent* AEvent) {
  // Ctrl+C belongs to the list while it has the focus, not to the window's
  // segment commands.
  if (AEvent->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(AEvent)->matches(QKeySequence::Copy)) {
    // Accepting the override makes Qt deliver Ctrl+C to keyPressEvent here instead of firing the
    // window's shortcut.
    AEvent->accept();
    return true;
  }
  return QTreeView::event(AEvent);
}

void TGlobalValuesView::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->matches(QKeySequence::Copy)) {
    Copy();
    return;
  }
  const std::optional<TGlobalValueLine> Line = SelectedLine();
  switch (AEvent->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (Line)
      Activate(FModel->RowOf(*Line));
    return;
  case Qt::Key_Left:
  case Qt::Key_Right:
    // Left and Right only toggle when the state differs from the one asked for. On a value row
    // they do nothing, and they never move between columns.
    if (Line && Line->IsSection()) {
      const bool Expand = AEvent->key() == Qt::Key_Right;
      if (FList.GetSection(Line->Section).IsExpanded() != Expand)
        Toggle(Line->Section);
    }
    return;
  case Qt::Key_Backspace:
    if (Line && !Line->IsSection()) {
      // The section is collapsed directly in the list, then the view reloads, the section line is
      // selected and the change is reported as the user's.
      FList.SetExpanded(Line->Section, false);
      Reload();
      SelectLine({Line->Section, -1});
      emit expansionChanged();
    }
    return;
  default:
    QTreeView::keyPressEvent(AEvent);
  }
}

void TGlobalValuesView::mousePressEvent(QMouseEvent* AEvent) {
  // The index is taken before the base handler runs, so a press that changes the selection still
  // toggles the line that was hit.
  const QModelIndex Index = indexAt(AEvent->position().toPoint());
  QTreeView::mousePressEvent(AEvent);
  if (AEvent->button() != Qt::LeftButton || !Index.isValid())
    return;
  const TGlobalValueLine Line = FModel->GetLine(Index.row());
  const int Left = visualRect(FModel->index(Index.row(), 0)).left();
  // Measured from the left of column 0's cell: with the cell at x 0, a press at x 10 toggles the
  // section, while a press at x 20 only selects it.
  if (Line.IsSection() && AEvent->position().x() - Left < TogglePixels)
    Toggle(Line.Section);
}

void TGlobalValuesView::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  const QModelIndex Index = indexAt(AEvent->position().toPoint());
  if (AEvent->button() != Qt::LeftButton || !Index.isValid()) {
    QTreeView::mouseDoubleClickEvent(AEvent);
    return;
  }
  const TGlobalValueLine Line = FModel->GetLine(Index.row());
  // The press before already toggled a section line under its picture.
  const int Left = visualRect(FModel->index(Index.row(), 0)).left();
  if (Line.IsSection() && AEvent->position().x() - Left < TogglePixels)
    return;
  // Elsewhere on a section line, Activate toggles it, so a double click on the caption expands or
  // collapses the section once.
  Activate(Index.row());
}

void TGlobalValuesView::resizeEvent(QResizeEvent* AEvent) {
  QTreeView::resizeEvent(AEvent);
  FitColumns();
}

void TGlobalValuesView::FitColumns() {
  // For example, a viewport 300 pixels wide gives a caption column of 150, and one 500 pixels wide
  // gives 180. The stretched value column takes the rest.
  const int Width = viewport()->width();
  setColumnWidth(0, std::min(Width / 2, MaxCaptionWidth));
}

} // namespace strovia
