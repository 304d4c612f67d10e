#pragma once

#include <QAbstractTableModel>

namespace strovia {

class TMotorFrameModel;

// The motor list frame's rows as a table model; texts are made only for
// the rows a view asks for. Reset whenever the frame's list was refilled.
class TMotorListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // AModel must outlive this model.
  explicit TMotorListModel(const TMotorFrameModel& AModel, QObject* AParent = nullptr);

  // The list was refilled or sorted.
  void Reload();

  int rowCount(const QModelIndex& AParent = {}) const override;
  int columnCount(const QModelIndex& AParent = {}) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation,
                      int ARole = Qt::DisplayRole) const override;

private:
  const TMotorFrameModel& FModel;
};

} // namespace strovia
