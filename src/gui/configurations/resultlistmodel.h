#pragma once

#include "selection/filterview/resultlistsnapshot.h"

#include <QAbstractTableModel>

namespace strovia {

class TFilterModelManager;

// The result list of the configuration finder as a table model: the rows
// last published from the filter engine (group rows and configurations,
// or configurations only), one column per engine column. Texts are made
// only for the rows a view asks for, so a list of 100,000 configurations
// costs no more than its visible rows.
class TResultListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // AEngine must outlive the model.
  explicit TResultListModel(const TFilterModelManager& AEngine, QObject* AParent = nullptr);

  // Takes the engine's current rows (one model reset).
  void Publish();
  // While suspended the engine may be rebuilding its objects: the model
  // answers no texts until the next Publish or Resume.
  void Suspend() { FSuspended = true; }
  void Resume() { FSuspended = false; }
  bool IsSuspended() const { return FSuspended; }

  const TResultListSnapshot& GetSnapshot() const { return FSnapshot; }
  // Null for a group row or a row outside the list.
  TFilterObject* ObjectAt(int ARow) const;
  TResultGroupItem* GroupAt(int ARow) const;

  int rowCount(const QModelIndex& AParent = {}) const override;
  int columnCount(const QModelIndex& AParent = {}) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation,
                      int ARole = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& AIndex) const override;

private:
  const TFilterModelManager& FEngine;
  TResultListSnapshot FSnapshot;
  bool FSuspended = false;
};

} // namespace strovia
