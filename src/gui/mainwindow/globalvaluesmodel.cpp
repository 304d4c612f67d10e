/*
 * Keeps a snapshot of the list's visible lines in FLines and answers Qt's queries from it, looking
 * up each line's section or row in FList at query time. Reload compares a fresh snapshot with
 * FLines and either repaints in place or resets the model. Notes for two action kinds are stored
 * here and appended to the tooltips of the rows whose action is of that kind.
 */
#include "gui/mainwindow/globalvaluesmodel.h"

#include "drawing/textcodec.h"
#include "gui/mainwindow/mainwindowicons.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>

namespace strovia {

TGlobalValuesModel::TGlobalValuesModel(const TGlobalValuesList& AList, QObject* AParent)
    : QAbstractTableModel(AParent), FList(AList) {
  Reload();
}

void TGlobalValuesModel::Reload() {
  std::vector<TGlobalValueLine> Lines = FList.GetLines();
  // With equal lines only the texts can differ, so dataChanged over both columns repaints them and
  // keeps the selection. An empty list skips the signal because index(-1, ...) would be invalid.
  if (Lines == FLines) {
    if (!FLines.empty())
      emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
    return;
  }
  beginResetModel();
  FLines = std::move(Lines);
  endResetModel();
}

int TGlobalValuesModel::RowOf(const TGlobalValueLine& ALine) const {
  // Linear search, and the first equal line wins.
  for (std::size_t Row = 0; Row < FLines.size(); ++Row)
    if (FLines[Row] == ALine)
      return static_cast<int>(Row);
  return -1;
}

void TGlobalValuesModel::SetActionNote(TGlobalValueAction::TKind AKind, const QString& ANote) {
  // Notes for any other action kind are ignored.
  if (AKind == TGlobalValueAction::TKind::EditField)
    FEditFieldNote = ANote;
  else if (AKind == TGlobalValueAction::TKind::Graph)
    FGraphNote = ANote;
}

int TGlobalValuesModel::rowCount(const QModelIndex& AParent) const {
  // A flat table: any valid parent has no children.
  return AParent.isValid() ? 0 : static_cast<int>(FLines.size());
}

int TGlobalValuesModel::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : 2;
}

QVariant TGlobalValuesModel::data(const QModelIndex& AIndex, int ARole) const {
  // Rows beyond FLines answer nothing.
  if (!AIndex.isValid() || AIndex.row() >= rowCount())
    return {};
  const TGlobalValueLine& Line = FLines[static_cast<std::size_t>(AIndex.row())];
  if (Line.IsSection()) {
    const TGlobalValueSection& Section = FList.GetSection(Line.Section);
    switch (ARole) {
    case Qt::DisplayRole:
      // The caption appears in column 0 only; the view spans that cell across the value column.
      return AIndex.column() == 0 ? ToQString(Section.GetCaption()) : QString();
    case Qt::DecorationRole:
      if (AIndex.column() == 0)
        return MainWindowIcon(Section.IsExpanded() ? TMainWindowIcon::SectionExpanded
                                                   : TMainWindowIcon::SectionCollapsed);
      return {};
    // Applies to both columns of a section line.
    case Qt::FontRole: {
      QFont Bold;
      Bold.setBold(true);
      return Bold;
    }
    case Qt::AccessibleDescriptionRole:
      return Section.IsExpanded() ? QStringLiteral("expanded") : QStringLiteral("collapsed");
    default:
      return {};
    }
  }
  const TGlobalValueRow& Row = FList.GetRow(Line);
  switch (ARole) {
  case Qt::DisplayRole:
    // Column 0 shows the caption and column 1 the value text.
    return ToQString(AIndex.column() == 0 ? Row.GetCaption() : Row.GetValueText());
  case Qt::DecorationRole:
    if (AIndex.column() == 0) {
      // Blank, so the captions of the rows line up with their section's.
      static const QIcon Blank = [] {
        QPixmap Pixmap(16, 16);
        Pixmap.fill(Qt::transparent);
        return QIcon(Pixmap);
      }();
      return Blank;
    }
    return {};
  case Qt::ToolTipRole: {
    QString Tip = ToQString(Row.GetHint());
    const TGlobalValueAction::TKind Kind = Row.GetAction().Kind;
    const QString& Note = Kind == TGlobalValueAction::TKind::EditField ? FEditFieldNote
                          : Kind == TGlobalValueAction::TKind::Graph   ? FGraphNote
                                                                       : QString();
    // For example, hint "Peak" with the graph note "Unavailable" gives "Peak\nUnavailable". With
    // no hint the note stands alone, and when both are empty nothing is returned, so no tooltip
    // appears.
    if (!Note.isEmpty())
      Tip += (Tip.isEmpty() ? QString() : QStringLiteral("\n")) + Note;
    if (Tip.isEmpty())
      return {};
    return Tip;
  }
  case Qt::TextAlignmentRole:
    // Values are right-aligned and captions left-aligned, matching the header.
    return QVariant::fromValue(
        Qt::Alignment((AIndex.column() == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  default:
    return {};
  }
}

QVariant TGlobalValuesModel::headerData(int ASection, Qt::Orientation AOrientation,
                                        int ARole) const {
  // The vertical header shows nothing.
  if (AOrientation != Qt::Horizontal)
    return {};
  if (ARole == Qt::DisplayRole)
    return ASection == 0 ? QStringLiteral("Global Values") : QStringLiteral("Value");
  if (ARole == Qt::TextAlignmentRole)
    return QVariant::fromValue(
        Qt::Alignment((ASection == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  return {};
}

} // namespace strovia
