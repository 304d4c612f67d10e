#pragma once

#include "workspace/globalvalues.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace strovia {

// The global values list as a two-column table model ("Global Values",
// "Value") over the workspace's list: one line per visible section, drawn
// bold with its expanded or collapsed picture, and under an expanded
// section one line per visible row with the row's hint as its tooltip.
// Reload after every change of the design or of an expansion.
class TGlobalValuesModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // AList must outlive the model.
  explicit TGlobalValuesModel(const TGlobalValuesList& AList, QObject* AParent = nullptr);

  // When the lines are the same only the texts change, so the view keeps
  // its selection; otherwise the model is reset.
  void Reload();
  // The line of a model row; fails outside 0..count-1.
  const TGlobalValueLine& GetLine(int ARow) const {
    return FLines.at(static_cast<std::size_t>(ARow));
  }
  // The model row of a line, -1 when it is not shown.
  int RowOf(const TGlobalValueLine& ALine) const;
  // A line added to the tooltip of every row whose double click does
  // AKind (say, that the dialog it opens is not available).
  void SetActionNote(TGlobalValueAction::TKind AKind, const QString& ANote);

  int rowCount(const QModelIndex& AParent = {}) const override;
  int columnCount(const QModelIndex& AParent = {}) const override;
  QVariant data(const QModelIndex& AIndex, int ARole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

private:
  const TGlobalValuesList& FList;
  std::vector<TGlobalValueLine> FLines;
  QString FEditFieldNote;
  QString FGraphNote;
};

} // namespace strovia
