/*
 * Holds a table's column widths and its rows of cell frames. AddRow stamps the current cell
 * defaults onto each new cell, so a default changed later applies only to rows added after the
 * change.
 */
#include "drawing/pltable.h"

#include "drawing/plframe.h"

#include <stdexcept>

namespace strovia {

TPLTable::TPLTable(std::vector<int> AColumnWidths) : FColumnWidths(std::move(AColumnWidths)) {}

TPLTable::~TPLTable() = default;

void TPLTable::SetCellSpacing(int ALeft, int ATop, int ARight, int ABottom) {
  // The indices follow the order left, top, right, bottom, which is the order AddRow passes them
  // to each cell.
  FSpace[0] = ALeft;
  FSpace[1] = ATop;
  FSpace[2] = ARight;
  FSpace[3] = ABottom;
}

void TPLTable::SetCellBorders(int ALeft, int ATop, int ARight, int ABottom) {
  FPens[0] = ALeft;
  FPens[1] = ATop;
  FPens[2] = ARight;
  FPens[3] = ABottom;
}

int TPLTable::AddRow() {
  std::vector<std::unique_ptr<TPLFrame>> Row;
  for (int Column = 0; Column < GetColumnCount(); ++Column) {
    auto Cell = std::make_unique<TPLFrame>();
    Cell->SetBorderSpace(FSpace[0], FSpace[1], FSpace[2], FSpace[3]);
    Cell->SetBorderPens(FPens[0], FPens[1], FPens[2], FPens[3]);
    Cell->SetBrush(FBrush);
    Cell->SetFont(FFont);
    Cell->SetAlignment(FAlign);
    Row.push_back(std::move(Cell));
  }
  FRows.push_back(std::move(Row));
  // With no columns the row is still appended, empty, and counted.
  return GetRowCount() - 1;
}

TPLFrame& TPLTable::Cell(int ARow, int AColumn) const {
  if (ARow < 0 || ARow >= GetRowCount() || AColumn < 0 || AColumn >= GetColumnCount())
    throw std::out_of_range("table cell outside the table");
  // The cell stays owned by the table; the reference remains valid while the row exists.
  return *FRows[static_cast<std::size_t>(ARow)][static_cast<std::size_t>(AColumn)];
}

} // namespace strovia
