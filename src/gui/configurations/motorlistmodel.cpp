/*
 * Presents TMotorFrameModel as a flat Qt table. The row count comes from the model's motor count,
 * the column count and captions from its static column specs, and each cell's text is fetched from
 * the model when a view asks for it. Reload only signals a reset, because this class holds no data
 * of its own.
 */
#include "gui/configurations/motorlistmodel.h"

#include "drawing/textcodec.h"
#include "selection/motorlist/motorframemodel.h"

namespace strovia {
namespace {

// Right-aligned columns get right alignment and every other column left; both are centred
// vertically.
QVariant Alignment(int AColumn) {
  return TMotorFrameModel::GetColumn(AColumn).Alignment == TColumnAlignment::caRight
             ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
             : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
}

} // namespace

TMotorListModel::TMotorListModel(const TMotorFrameModel& AModel, QObject* AParent)
    : QAbstractTableModel(AParent), FModel(AModel) {}

void TMotorListModel::Reload() {
  beginResetModel();
  endResetModel();
}

int TMotorListModel::rowCount(const QModelIndex& AParent) const {
  // A valid parent would mean a child level, and this flat table has none.
  return AParent.isValid() ? 0 : FModel.GetMotorCount();
}

int TMotorListModel::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : TMotorFrameModel::mcColumnCount;
}

QVariant TMotorListModel::data(const QModelIndex& AIndex, int ARole) const {
  if (!AIndex.isValid())
    return {};
  if (ARole == Qt::DisplayRole)
    return ToQString(FModel.CellText(AIndex.row(), AIndex.column()));
  if (ARole == Qt::TextAlignmentRole)
    return Alignment(AIndex.column());
  return {};
}

QVariant TMotorListModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  if (AOrientation != Qt::Horizontal || ASection < 0 || ASection >= TMotorFrameModel::mcColumnCount)
    return {};
  if (ARole == Qt::DisplayRole)
    return QString::fromLatin1(TMotorFrameModel::GetColumn(ASection).Caption);
  if (ARole == Qt::TextAlignmentRole)
    return Alignment(ASection);
  return {};
}

} // namespace strovia
