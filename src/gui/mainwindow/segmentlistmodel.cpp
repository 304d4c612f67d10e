/*
 * Turns the workspace's segment rows into a seven-column Qt table with display text, icons,
 * alignment and tooltips. Reload fetches a fresh row vector from SegmentListRows and merges it
 * with the old one. It inserts or removes only the tail rows, then reports the shared leading rows
 * as changed. The rows are a copy taken at Reload, so the table shows the design as of the last
 * Reload.
 */
#include "gui/mainwindow/segmentlistmodel.h"

#include "drawing/textcodec.h"
#include "gui/common/commonicons.h"
#include "gui/mainwindow/mainwindowicons.h"
#include "workspace/designworkspace.h"

#include <algorithm>

namespace strovia {

TSegmentListModel::TSegmentListModel(const TDesignWorkspace& AWorkspace, QObject* AParent)
    : QAbstractTableModel(AParent), FWorkspace(AWorkspace) {
  Reload();
}

void TSegmentListModel::Reload() {
  std::vector<TSegmentListRow> Rows = SegmentListRows(FWorkspace);
  const int Old = static_cast<int>(FRows.size());
  const int New = static_cast<int>(Rows.size());
  // Growing from 3 to 5 rows inserts rows 3 to 4. The new vector takes the old one's place inside
  // the insert bracket, so the view sees the new count at endInsertRows.
  if (New > Old) {
    beginInsertRows({}, Old, New - 1);
    FRows = std::move(Rows);
    endInsertRows();
  } else if (New < Old) {
    // Shrinking from 5 to 3 removes rows 3 to 4. The vector is cut inside the bracket so that
    // rowCount matches at endRemoveRows, and afterwards the fresh content replaces the rows that
    // remain.
    beginRemoveRows({}, New, Old - 1);
    FRows.resize(static_cast<std::size_t>(New));
    endRemoveRows();
    FRows = std::move(Rows);
  } else {
    FRows = std::move(Rows);
  }
  // Rows 0 to Common-1 kept their positions but may hold new texts, so they are reported changed
  // across every column. When the old or the new list is empty, nothing is emitted.
  const int Common = std::min(Old, New);
  if (Common > 0)
    emit dataChanged(index(0, 0), index(Common - 1, ColumnCount - 1));
}

// Rows out of range, including -1 for no selection, count as not the add row.
bool TSegmentListModel::IsAddRow(int ARow) const {
  return ARow >= 0 && ARow < rowCount() && FRows[static_cast<std::size_t>(ARow)].IsAddRow;
}

int TSegmentListModel::rowCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TSegmentListModel::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : ColumnCount;
}

QVariant TSegmentListModel::data(const QModelIndex& AIndex, int ARole) const {
  if (!AIndex.isValid() || AIndex.row() >= rowCount())
    return {};
  const TSegmentListRow& Row = FRows[static_cast<std::size_t>(AIndex.row())];
  switch (ARole) {
  case Qt::DisplayRole:
    switch (AIndex.column()) {
    case colSegment:
      return ToQString(Row.Segment);
    case colStartTime:
      return ToQString(Row.StartTime);
    case colDuration:
      return ToQString(Row.Duration);
    case colStartPosition:
      return ToQString(Row.StartPosition);
    case colStroke:
      return ToQString(Row.Stroke);
    case colWarnings:
      return ToQString(Row.Warnings);
    case colComment:
      return ToQString(Row.Comment);
    default:
      return {};
    }
  case Qt::DecorationRole:
    // The add row shows its icon in the segment column. The warnings column shows a severity icon
    // only when the row has a severity.
    if (AIndex.column() == colSegment && Row.IsAddRow)
      return MainWindowIcon(TMainWindowIcon::AddRow);
    if (AIndex.column() == colWarnings && Row.WarningSeverity)
      return SeverityIcon(*Row.WarningSeverity);
    return {};
  case Qt::TextAlignmentRole:
    // Cell alignment comes from SegmentListColumns, the same table headerData uses, so cells and
    // headers line up alike.
    return QVariant::fromValue(
        Qt::Alignment(SegmentListColumns[static_cast<std::size_t>(AIndex.column())].RightAligned
                          ? Qt::AlignRight | Qt::AlignVCenter
                          : Qt::AlignLeft | Qt::AlignVCenter));
  case Qt::ToolTipRole:
    // A comment that does not fit its column can be read in full as a tooltip.
    if (AIndex.column() == colComment && !Row.Comment.empty())
      return ToQString(Row.Comment);
    if (AIndex.column() == colSegment && Row.IsAddRow)
      return QStringLiteral("Double-click or press Enter to add a segment at the end");
    return {};
  default:
    return {};
  }
}

QVariant TSegmentListModel::headerData(int ASection, Qt::Orientation AOrientation,
                                       int ARole) const {
  if (AOrientation != Qt::Horizontal || ASection < 0 || ASection >= ColumnCount)
    return {};
  const TSegmentListColumn& Column = SegmentListColumns[static_cast<std::size_t>(ASection)];
  if (ARole == Qt::DisplayRole)
    return QString::fromLatin1(Column.Caption);
  if (ARole == Qt::TextAlignmentRole)
    return QVariant::fromValue(
        Qt::Alignment((Column.RightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  return {};
}

} // namespace strovia
