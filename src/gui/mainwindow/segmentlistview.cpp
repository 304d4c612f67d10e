/*
 * Sets up a tree view as a flat table where one whole row is selected at a time. Keys and double
 * clicks become edit, insert and delete requests that carry the row. setModel applies the column
 * widths and connects the current-row signal. SelectRow moves the selection under the FSelecting
 * guard, so rowSelected reports only moves the user makes. Until a model is set, SelectRow does
 * nothing and SelectedRow returns -1.
 */
#include "gui/mainwindow/segmentlistview.h"

#include "workspace/segmentlist.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <algorithm>

namespace strovia {

TSegmentListView::TSegmentListView(QWidget* AParent) : QTreeView(AParent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setAccessibleName(QStringLiteral("Segment list"));
  header()->setStretchLastSection(true);
  header()->setSectionsMovable(false);
  // A double click emits the clicked row, which may be the add row. The receiver decides between
  // editing and adding.
  connect(this, &QTreeView::doubleClicked, this,
          [this](const QModelIndex& AIndex) { emit editRequested(AIndex.row()); });
}

void TSegmentListView::setModel(QAbstractItemModel* AModel) {
  QTreeView::setModel(AModel);
  // The designed widths, but never narrower than the caption in the
  // screen's font.
  for (std::size_t Column = 0; Column < SegmentListColumns.size(); ++Column) {
    const int Index = static_cast<int>(Column);
    // A column designed 60 wide whose caption needs 85 gets 85.
    setColumnWidth(Index,
                   std::max(SegmentListColumns[Column].Width, header()->sectionSizeHint(Index)));
  }
  // setModel replaces the selection model, so the connection is made again for each new model.
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TSegmentListView::SelectionChanged);
}

int TSegmentListView::SelectedRow() const {
  if (selectionModel() == nullptr)
    return -1;
  const QModelIndexList Rows = selectionModel()->selectedRows();
  return Rows.isEmpty() ? -1 : Rows.constFirst().row();
}

void TSegmentListView::SelectRow(int ARow) {
  if (selectionModel() == nullptr)
    return;
  // The flag mutes rowSelected during this change, so a handler that reacts to rowSelected by
  // calling SelectRow does not loop.
  FSelecting = true;
  // A row out of range, such as -1, clears the selection instead.
  if (ARow < 0 || ARow >= model()->rowCount()) {
    selectionModel()->clear();
  } else {
    const QModelIndex Index = model()->index(ARow, 0);
    selectionModel()->setCurrentIndex(Index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(Index);
  }
  FSelecting = false;
}

void TSegmentListView::SelectionChanged() {
  // The row comes from the current index, not the selection, and is -1 when no index is current.
  if (!FSelecting)
    emit rowSelected(currentIndex().isValid() ? currentIndex().row() : -1);
}

void TSegmentListView::keyPressEvent(QKeyEvent* AEvent) {
  // Enter, Insert and Delete are taken even with no selection, so they never reach QTreeView's
  // default handling.
  const int Row = SelectedRow();
  switch (AEvent->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (Row >= 0)
      emit editRequested(Row);
    return;
  case Qt::Key_Insert:
    if (Row >= 0)
      emit insertRequested(Row);
    return;
  case Qt::Key_Delete:
    if (Row >= 0)
      emit deleteRequested(Row);
    return;
  default:
    QTreeView::keyPressEvent(AEvent);
  }
}

} // namespace strovia
