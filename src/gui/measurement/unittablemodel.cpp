/*
 * Serves a flat two-column table read live from the edit: captions in column 0, units in column 1,
 * converted with ToQString on each request, so the model holds no copies.
 */
#include "gui/measurement/unittablemodel.h"

#include "data/convertsettingsedit.h"
#include "drawing/textcodec.h"

namespace strovia {

TUnitTableModel::TUnitTableModel(QObject* AParent) : QAbstractTableModel(AParent) {}

void TUnitTableModel::SetEdit(TConvertSettingsEdit* AEdit) {
  // The reset makes views re-read everything, since the row count jumps between zero and RowCount
  // when an edit is set or cleared.
  beginResetModel();
  FEdit = AEdit;
  endResetModel();
}

void TUnitTableModel::UnitsChanged() {
  // Only the unit column is signalled; with no edit there are no rows and nothing to signal.
  if (rowCount() > 0)
    emit dataChanged(index(0, 1), index(rowCount() - 1, 1));
}

int TUnitTableModel::rowCount(const QModelIndex& AParent) const {
  return AParent.isValid() || FEdit == nullptr ? 0 : TConvertSettingsEdit::RowCount;
}

int TUnitTableModel::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : 2;
}

QVariant TUnitTableModel::data(const QModelIndex& AIndex, int ARole) const {
  if (FEdit == nullptr || !AIndex.isValid() || ARole != Qt::DisplayRole)
    return {};
  return ToQString(AIndex.column() == 0 ? FEdit->GetRowCaption(AIndex.row())
                                        : FEdit->GetRowUnit(AIndex.row()));
}

QVariant TUnitTableModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
    return {};
  return ASection == 0 ? QStringLiteral("Parameter") : QStringLiteral("Unit");
}

} // namespace strovia
