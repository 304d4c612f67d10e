#pragma once

#include "workspace/segmentlist.h"

#include <QAbstractTableModel>
#include <vector>

namespace strovia {

class TDesignWorkspace;

// The segment list as a table model over the workspace's segment rows:
// "Segment", "Start Time", "Duration", "Start Position", "Stroke",
// "Warnings" and "Comment", one row per segment and the "(Add new
// Segment)" row. Reload after every change of the design: rows that stay
// are changed in place, so the view keeps its selection and scroll
// position.
class TSegmentListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum TColumn {
    colSegment,
    colStartTime,
    colDuration,
    colStartPosition,
    colStroke,
    colWarnings,
    colComment,
    ColumnCount
  };

  // AWorkspace must outlive the model.
  explicit TSegmentListModel(const TDesignWorkspace& AWorkspace, QObject* AParent = nullptr);

  void Reload();
  const TSegmentListRow& GetRow(int ARow) const { return FRows.at(static_cast<std::size_t>(ARow)); }
  bool IsAddRow(int ARow) const;

  int rowCount(const QModelIndex& AParent = {}) const override;
  int columnCount(const QModelIndex& AParent = {}) const override;
  QVariant data(const QModelIndex& AIndex, int ARole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

private:
  const TDesignWorkspace& FWorkspace;
  std::vector<TSegmentListRow> FRows;
};

} // namespace strovia
