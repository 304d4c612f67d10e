/*
 * Shows a TMessageList as a flat Qt table. Rows come from the list's entries, columns and captions
 * from TMessageList::Columns, and cell texts from GetRowTexts. The row count is cached and changes
 * only inside Reload's model reset, so views see a steady size between refreshes.
 */
#include "gui/mainwindow/messagelistmodel.h"

#include "drawing/textcodec.h"
#include "workspace/messagelist.h"

namespace strovia {

// The row count is taken once here. Entries added to the list later stay hidden until Reload.
TMessageListModel::TMessageListModel(const TMessageList& AList, QObject* AParent)
    : QAbstractTableModel(AParent), FList(AList),
      FRowCount(static_cast<int>(AList.GetEntries().size())) {}

void TMessageListModel::Reload() {
  beginResetModel();
  FRowCount = static_cast<int>(FList.GetEntries().size());
  endResetModel();
}

int TMessageListModel::rowCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : FRowCount;
}

int TMessageListModel::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : static_cast<int>(TMessageList::Columns.size());
}

QVariant TMessageListModel::data(const QModelIndex& AIndex, int ARole) const {
  // Rows at or past the cached count are refused, so the model never reads further than the row
  // count it has told the view.
  if (ARole != Qt::DisplayRole || !AIndex.isValid() || AIndex.row() >= FRowCount)
    return {};
  return ToQString(FList.GetRowTexts(AIndex.row())[static_cast<std::size_t>(AIndex.column())]);
}

QVariant TMessageListModel::headerData(int ASection, Qt::Orientation AOrientation,
                                       int ARole) const {
  // Only horizontal display headers inside the column table have a caption.
  if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole || ASection < 0 ||
      ASection >= columnCount())
    return {};
  return QString::fromLatin1(TMessageList::Columns[static_cast<std::size_t>(ASection)].Caption);
}

} // namespace strovia
