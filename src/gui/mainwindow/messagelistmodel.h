#pragma once

#include <QAbstractTableModel>

namespace strovia {

class TMessageList;

// The message list beside the layout drawing, in its three columns
// "Message", "FunctionIndex" and "SegmentIndex". Reload after every
// refresh.
class TMessageListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // AList must outlive the model.
  explicit TMessageListModel(const TMessageList& AList, QObject* AParent = nullptr);

  void Reload();

  int rowCount(const QModelIndex& AParent = {}) const override;
  int columnCount(const QModelIndex& AParent = {}) const override;
  QVariant data(const QModelIndex& AIndex, int ARole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

private:
  const TMessageList& FList;
  int FRowCount = 0;
};

} // namespace strovia
