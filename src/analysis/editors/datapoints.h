#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace strovia {

class TConvertDataFactory;

// What a list of data points is for: the dimension of its values, the fewest
// values accepted and whether an empty list is accepted despite that.
// With APositionUnitId set (>= 0) a text of two columns, position and value
// separated by a tab or a semicolon as a spreadsheet copies them, is
// understood as well: the positions must rise in equal steps (within 1 % of
// the first step, for rounded figures) and give the first position and the
// range.
struct TDataPointsSetup {
  int UnitId = 0;
  int MinSampleCount = 0;
  bool AllowEmpty = false;
  int PositionUnitId = -1;
};

// The largest number of lines a list or a data file may have.
inline constexpr int MaxDataPointLines = 1000000;

// One line per value, each the display-unit number without unit and without
// rounding; lines joined by "\n".
std::string FormatDataPoints(const std::vector<double>& AValues, int AUnitId,
                             const TConvertDataFactory& AUnits);

// The result of checking the text of a list.
struct TDataPointsCheck {
  bool Ok = false;
  std::vector<double> Values; // SI
  // Two-column text: the first position and the distance to the last (SI).
  bool HasPositions = false;
  double FirstPosition = 0;
  double PositionRange = 0;
  // Why the text is refused, and the 0-based line it names (-1 for none).
  std::string Message;
  int Line = -1;
};

// Reads every line that is not blank as one value in the setup's unit (a
// bare number is in the display unit; a number may carry a unit of the
// dimension). The first line that is no number refuses the text and is
// named; so are too few values ("A minimum of %d sample points is
// required", unless the list is empty and may be) and more lines than
// MaxDataPointLines.
TDataPointsCheck CheckDataPoints(std::string_view AText, const TDataPointsSetup& ASetup,
                                 const TConvertDataFactory& AUnits);

// The text of a data file. Its lines are taken as they are ("\r\n" ends a
// line like "\n"); a file that is not text, has more than MaxDataPointLines
// lines or is larger than MaxDataFileBytes is refused with a message naming
// the file.
struct TDataPointsFile {
  bool Ok = false;
  std::string Text;
  std::string Message;
};
inline constexpr long long MaxDataFileBytes = 64LL * 1024 * 1024;
TDataPointsFile ReadDataPointsFile(const std::string& AFileName);

// Writes the lines of AText, each ending in "\n"; false with a message when
// the file cannot be written.
bool WriteDataPointsFile(const std::string& AFileName, std::string_view AText,
                         std::string& AMessage);

} // namespace strovia
