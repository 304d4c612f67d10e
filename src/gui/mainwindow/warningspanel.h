#pragma once

#include "workspace/messagelist.h"

#include <QAbstractListModel>
#include <QWidget>
#include <vector>

class QListView;
class QToolButton;

namespace strovia {

class TWarningDisplay;

// The active messages as a list model: caption, severity icon and the hint
// as tooltip.
class TWarningListModel : public QAbstractListModel {
  Q_OBJECT
public:
  using QAbstractListModel::QAbstractListModel;

  void SetRows(std::vector<TWarningRow> ARows);
  const TWarningRow& GetRow(int ARow) const { return FRows.at(static_cast<std::size_t>(ARow)); }

  int rowCount(const QModelIndex& AParent = {}) const override;
  QVariant data(const QModelIndex& AIndex, int ARole) const override;

private:
  std::vector<TWarningRow> FRows;
};

// The warnings panel: a summary line with the icon of the most severe
// message ("OK - no messages", "1 Error, 2 Warnings", ...) that collapses
// and expands the list of messages below it when clicked. A double click
// (or Enter) on a message asks to show it: its diagram and the first
// segment that raised it.
class TWarningsPanel : public QWidget {
  Q_OBJECT
public:
  explicit TWarningsPanel(QWidget* AParent = nullptr);

  // Shows the messages of the last refresh and whether the list is open.
  void Update(const TWarningDisplay& ADisplay, std::vector<TWarningRow> ARows);
  bool IsListShown() const;
  TWarningListModel& GetModel() const { return *FModel; }
  QListView& GetListView() const { return *FList; }
  QToolButton& GetSummaryButton() const { return *FSummary; }
  // The height of the summary line alone (the collapsed panel).
  int CollapsedHeight() const;

signals:
  // The summary line was clicked.
  void toggleRequested();
  void messageActivated(const strovia::TWarningRow& ARow);

private:
  QToolButton* FSummary;
  QListView* FList;
  TWarningListModel* FModel;
};

} // namespace strovia
