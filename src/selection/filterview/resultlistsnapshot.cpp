/*
 * Copies the engine's result rows into a vector that the list view reads between filter passes,
 * and formats cell and clipboard text from that copy. Publish stores the engine pointer and its
 * object list version with the rows. The text functions then ask the engine only for columns and
 * data adaptors, and take row contents and group flags from the copy.
 */
#include "selection/filterview/resultlistsnapshot.h"

#include "script/error.h"
#include "selection/filtermodelmanager.h"

#include <algorithm>

namespace strovia {

void TResultListSnapshot::Publish(const TFilterModelManager& AEngine) {
  FEngine = &AEngine;
  FObjectListVersion = AEngine.GetObjectListVersion();
  const int Count = AEngine.GetResultItemCount();
  // The agreement bits fit one 64-bit word, so columns from 64 on get no bit, and their group
  // cells show ". . .".
  const int ColumnCount = std::min(AEngine.GetColumnCount(), 64);
  // resize keeps existing rows, so each field is reset below; object rows end with a zero count, a
  // null First and no bits.
  FRows.resize(static_cast<std::size_t>(Count));
  for (int I = 0; I < Count; ++I) {
    const TResultRow Item = AEngine.GetResultItem(I);
    TRow& Row = FRows[static_cast<std::size_t>(I)];
    Row.Group = Item.Group;
    Row.Object = Item.Object;
    Row.FilteredCount = 0;
    Row.First = nullptr;
    Row.Summary = 0;
    if (Item.Group != nullptr) {
      Row.FilteredCount = Item.Group->GetFilteredCount();
      Row.First = Item.Group->GetFirstFilterObject();
      for (int Column = 0; Column < ColumnCount; ++Column) {
        if (Item.Group->GetSummary(Column))
          Row.Summary |= std::uint64_t{1} << Column;
      }
    }
  }
}

void TResultListSnapshot::Clear() {
  FEngine = nullptr;
  FRows.clear();
}

const TResultListSnapshot::TRow& TResultListSnapshot::GetRow(int ARow) const {
  if (ARow < 0 || ARow >= GetRowCount())
    RaiseError("Invalid result item index");
  return FRows[static_cast<std::size_t>(ARow)];
}

std::string TResultListSnapshot::CellText(int ARow, int AColumn) const {
  const TRow& Row = GetRow(ARow);
  const TFilterColumn& Column = FEngine->GetColumn(AColumn);
  if (!Row.IsGroup())
    return Column.GetDataAdaptor().ObjToStr(Row.Object->GetItem());
  if (AColumn == 0)
    return "[" + std::to_string(Row.FilteredCount) + "] " + Row.Group->GetCaption();
  // With Summary 0b101, group column 2 shows the first object's text, column 1 shows dots, and
  // column 0 already shows the caption.
  const bool Agree = AColumn < 64 && (Row.Summary >> AColumn & 1) != 0;
  if (Agree && Row.First != nullptr)
    return Column.GetDataAdaptor().ObjToStr(Row.First->GetItem());
  return ". . .";
}

int TResultListSnapshot::FindObject(const TFilterObject* AObject) const {
  // A null object, or one that is not listed, gives -1; otherwise the first matching row is
  // returned.
  if (AObject == nullptr)
    return -1;
  const auto Found = std::find_if(FRows.begin(), FRows.end(),
                                  [AObject](const TRow& ARow) { return ARow.Object == AObject; });
  return Found == FRows.end() ? -1 : static_cast<int>(Found - FRows.begin());
}

std::string TResultListSnapshot::CopyAllText() const {
  // With nothing published the result is empty, with not even a header line.
  if (FEngine == nullptr)
    return {};
  std::string Text;
  const int ColumnCount = FEngine->GetColumnCount();
  for (int Column = 0; Column < ColumnCount; ++Column)
    Text += (Column > 0 ? "\t" : "") + FEngine->GetColumn(Column).GetCaption();
  Text += '\n';
  for (int Row = 0; Row < GetRowCount(); ++Row) {
    for (int Column = 0; Column < ColumnCount; ++Column)
      Text += (Column > 0 ? "\t" : "") + CellText(Row, Column);
    Text += '\n';
  }
  return Text;
}

} // namespace strovia
