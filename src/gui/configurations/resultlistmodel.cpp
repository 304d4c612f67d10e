/*
 * Shows the filter engine's results to Qt views through a snapshot. Publish copies the engine's
 * current rows into FSnapshot within one model reset. rowCount, data, ObjectAt and GroupAt read
 * that snapshot, not the engine, while the column count, alignment and header texts come straight
 * from the engine. Suspend makes cell and row lookups answer empty or null while the engine's
 * objects may be changing; Publish or Resume lifts it.
 */
#include "gui/configurations/resultlistmodel.h"

#include "drawing/textcodec.h"
#include "selection/filtermodelmanager.h"

#include <QFont>

namespace strovia {

TResultListModel::TResultListModel(const TFilterModelManager& AEngine, QObject* AParent)
    : QAbstractTableModel(AParent), FEngine(AEngine) {}

void TResultListModel::Publish() {
  beginResetModel();
  // The snapshot is refreshed between the start and end of the reset, so views see only the old
  // list or the new one; Publish also clears any suspension.
  FSnapshot.Publish(FEngine);
  FSuspended = false;
  endResetModel();
}

TFilterObject* TResultListModel::ObjectAt(int ARow) const {
  // Suspension and out-of-range rows both give null.
  if (FSuspended || ARow < 0 || ARow >= FSnapshot.GetRowCount())
    return nullptr;
  return FSnapshot.GetRow(ARow).Object;
}

TResultGroupItem* TResultListModel::GroupAt(int ARow) const {
  if (FSuspended || ARow < 0 || ARow >= FSnapshot.GetRowCount())
    return nullptr;
  return FSnapshot.GetRow(ARow).Group;
}

// rowCount ignores suspension, so a view keeps its rows and shows empty cells until Publish or
// Resume.
int TResultListModel::rowCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : FSnapshot.GetRowCount();
}

int TResultListModel::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : FEngine.GetColumnCount();
}

QVariant TResultListModel::data(const QModelIndex& AIndex, int ARole) const {
  if (FSuspended || !AIndex.isValid() || AIndex.row() >= FSnapshot.GetRowCount())
    return {};
  switch (ARole) {
  case Qt::DisplayRole:
    return ToQString(FSnapshot.CellText(AIndex.row(), AIndex.column()));
  case Qt::FontRole:
    // Group rows are shown in bold; configuration rows keep the view's font.
    if (FSnapshot.GetRow(AIndex.row()).IsGroup()) {
      QFont Bold;
      Bold.setBold(true);
      return Bold;
    }
    return {};
  case Qt::TextAlignmentRole:
    return FEngine.GetColumn(AIndex.column()).GetAlignment() == TColumnAlignment::caRight
               ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
               : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
  default:
    return {};
  }
}

QVariant TResultListModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  if (AOrientation != Qt::Horizontal || ASection < 0 || ASection >= FEngine.GetColumnCount())
    return {};
  const TFilterColumn& Column = FEngine.GetColumn(ASection);
  switch (ARole) {
  case Qt::DisplayRole:
    return ToQString(Column.GetCaption());
  case Qt::ToolTipRole:
    // The header tooltip is the hint of the column's data adaptor.
    return ToQString(Column.GetDataAdaptor().GetHint());
  case Qt::TextAlignmentRole:
    return Column.GetAlignment() == TColumnAlignment::caRight
               ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
               : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
  default:
    return {};
  }
}

Qt::ItemFlags TResultListModel::flags(const QModelIndex& AIndex) const {
  if (!AIndex.isValid())
    return Qt::NoItemFlags;
  // Every valid cell is enabled and selectable but not editable.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace strovia
