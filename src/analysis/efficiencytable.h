#pragma once

#include "data/convertcurrency.h"

#include <string>
#include <vector>

namespace strovia {

class TEfficiency;

// A number of the comparison tables: 2 decimals below 1, 1 decimal below
// 10, none from 10 on; "." as decimal point and "'" between thousands
// ("0.50", "5.0", "50", "12'346"). "N/A" for a value that is not finite.
std::string FormatEfficiencyNumber(double AValue);

struct TEfficiencyCell {
  double Value = 0;
  std::string Text;
};

// One table of the comparison: column headers (a "\r" breaks a header into
// lines), rows of cells, and the numbered footnotes below it.
struct TEfficiencyTable {
  std::string Caption;
  std::vector<std::string> Headers;
  std::vector<std::vector<TEfficiencyCell>> Rows;
  std::vector<std::string> Footnotes;
};

// Everything the efficiency page shows, in its order: the title and the two
// cycle lines, the electric table (one row), the pneumatic table (one row
// per bore) and the closing texts. The drawing layer lays it out; every
// figure and text is decided here.
struct TEfficiencyDocument {
  std::string Title;
  std::string MovingDistanceLine;
  std::string CycleTimeLine;
  TEfficiencyTable Electric;
  TEfficiencyTable Pneumatic;
  std::vector<std::string> ClosingTexts;
};

// The page for ACurrency: the currency changes only the cost column of each
// table and the cost footnote.
TEfficiencyDocument BuildEfficiencyDocument(const TEfficiency& AEfficiency, TCurrency ACurrency);

} // namespace strovia
