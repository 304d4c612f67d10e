#pragma once

#include "drawing/pldefs.h"

#include <memory>
#include <vector>

namespace strovia {

class TPLFrame;

// A table of a flow: fixed columns, rows of cells, each cell a frame with
// its own flow. Rows grow with their tallest cell; a row that does not fit
// on the page is split between its cells' lines and continues on the next
// page, where the header rows are repeated. Cells take the table's cell
// defaults (spacing, edge lines, brush, font, alignment) when their row is
// added and can be changed one by one afterwards.
//
//   TPLTable& Table = Body.AddTable({5200, 2500, TPLTable::RestWidth});
//   Table.SetCellBorders(1);
//   Table.SetCellSpacing(100);
//   const int Row = Table.AddRow();
//   Table.Cell(Row, 0).AddText(u"Segment"_s);
class TPLTable {
public:
  // Column width that shares equally what the fixed columns leave.
  static constexpr int RestWidth = 0;
  // Column width that fits the widest unbroken content of the column's
  // cells, at most the width the table has.
  static constexpr int ContentWidth = -1;

  explicit TPLTable(std::vector<int> AColumnWidths);
  ~TPLTable();
  TPLTable(const TPLTable&) = delete;
  TPLTable& operator=(const TPLTable&) = delete;

  int GetColumnCount() const { return static_cast<int>(FColumnWidths.size()); }
  const std::vector<int>& GetColumnWidths() const { return FColumnWidths; }

  // Defaults of the cells of rows added from now on.
  void SetCellSpacing(int ASpace) { SetCellSpacing(ASpace, ASpace, ASpace, ASpace); }
  void SetCellSpacing(int ALeft, int ATop, int ARight, int ABottom);
  void SetCellBorders(int APen) { SetCellBorders(APen, APen, APen, APen); }
  void SetCellBorders(int ALeft, int ATop, int ARight, int ABottom);
  void SetCellBrush(int ABrush) { FBrush = ABrush; }
  void SetCellFont(int AFont) { FFont = AFont; }
  void SetCellAlignment(TPLAlign AAlign) { FAlign = AAlign; }

  // Appends a row of empty cells and returns its index.
  int AddRow();
  int GetRowCount() const { return static_cast<int>(FRows.size()); }
  // Raises std::out_of_range outside the table.
  TPLFrame& Cell(int ARow, int AColumn) const;

  // The first ACount rows are repeated at the top of every page the table
  // continues on.
  void SetHeaderRowCount(int ACount) { FHeaderRows = ACount; }
  int GetHeaderRowCount() const { return FHeaderRows; }

private:
  std::vector<int> FColumnWidths;
  std::vector<std::vector<std::unique_ptr<TPLFrame>>> FRows;
  int FSpace[4] = {0, 0, 0, 0};
  int FPens[4] = {-1, -1, -1, -1};
  int FBrush = -1;
  int FFont = 0;
  TPLAlign FAlign = TPLAlign::Left;
  int FHeaderRows = 0;
};

} // namespace strovia
