#pragma once

#include <QAbstractTableModel>

namespace strovia {

class TConvertSettingsEdit;

// The "Parameter" / "Unit" list of the measurement settings dialog: one row
// per registry position of the unit system, showing the unit chosen in the
// edit.
class TUnitTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TUnitTableModel(QObject* AParent = nullptr);
  // AEdit must outlive the model or be replaced before it goes.
  void SetEdit(TConvertSettingsEdit* AEdit);
  // Every row's unit may have changed.
  void UnitsChanged();

  int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation,
                      int ARole = Qt::DisplayRole) const override;

private:
  TConvertSettingsEdit* FEdit = nullptr;
};

} // namespace strovia
