#pragma once

#include <QTreeView>

namespace strovia {

// The segment list's view: one selected row at a time, the column widths of
// the list, and its keys as commands (Enter and a double-click edit, or add
// on the new-segment row; Insert inserts at the selection; Delete deletes).
// What the commands do is the main window's business.
class TSegmentListView : public QTreeView {
  Q_OBJECT
public:
  explicit TSegmentListView(QWidget* AParent = nullptr);

  // Sets the model and the widths of its columns.
  void setModel(QAbstractItemModel* AModel) override;
  // The selected row, -1 for none.
  int SelectedRow() const;
  // Selects ARow (-1: none) without telling anyone and keeps it visible.
  void SelectRow(int ARow);

signals:
  void editRequested(int ARow);
  void insertRequested(int ARow);
  void deleteRequested(int ARow);
  // The user moved the selection (mouse or keys).
  void rowSelected(int ARow);

protected:
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  void SelectionChanged();
  bool FSelecting = false;
};

} // namespace strovia
