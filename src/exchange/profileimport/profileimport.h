#pragma once

#include "exchange/profileimport/texttable.h"

#include <string>
#include <string_view>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TCustomForceData;
class TSegmentData;

// What an imported table becomes.
enum class TProfileTarget {
  SegmentPositions,   // a Custom segment's positions
  SegmentExtraForces, // a Custom segment's extra force per sample
  CustomForcePoints,  // a custom force element's points over position
};

// The target's units and grid. A segment's grid is its N + 1 samples
// evenly over its duration; a custom force's points are evenly spaced over
// their position range, whose count and range the file may set.
struct TProfileTargetInfo {
  TProfileTarget Target = TProfileTarget::SegmentPositions;
  // The unit ids of the first column (time, or position for a custom
  // force) and of the values.
  int AbscissaUnitId = 0;
  int ValueUnitId = 0;
  // Segments: the duration (s) and the interval count N.
  double Duration = 0;
  int Intervals = 0;
  // The fewest values the target accepts.
  int MinCount = 2;
};

// The target for a segment's positions or extra forces in the design mode
// (rotary when ARotary), on the grid of AData.
TProfileTargetInfo SegmentProfileTarget(const TSegmentData& AData, bool AExtraForces, bool ARotary);
// The target for a custom force element's points.
TProfileTargetInfo CustomForceProfileTarget(bool ARotary);

// How to read the file: its format, which columns hold what and in which
// units (indices into the dimensions' unit lists).
struct TProfileImportOptions {
  TTableFormat Format;
  // -1: the file has values only, one per sample or point.
  int AbscissaColumn = -1;
  int ValueColumn = 0;
  int AbscissaUnitIndex = 0;
  int ValueUnitIndex = 0;
  // Segment positions from (time, position): the segment's duration
  // becomes the span of the file's times. Otherwise the times must cover
  // the segment's duration.
  bool AdoptDuration = true;
  // A unit the header names that the column's dimension does not know
  // ("kN"); the import is refused until a unit is chosen, as reading such a
  // column in the display unit would be off by the prefix.
  std::string UnknownUnit;
};

// What an import gives: the target's values (SI) on its grid, or why the
// file is refused. A refused import changes nothing.
struct TProfileImportResult {
  bool Ok = false;
  std::string Message;
  std::vector<TTableProblem> Problems;
  std::vector<double> Values;
  // The values were interpolated linearly from the file's rows because the
  // file's abscissas are not the target's grid.
  bool Resampled = false;
  int RowCount = 0;
  // Segment positions with AdoptDuration: the new duration (s). Custom
  // force from (position, force): the first position and the range (SI).
  bool HasAbscissa = false;
  double Duration = 0;
  double FirstPosition = 0;
  double PositionRange = 0;
};

// The detected reading of a file for a target: format, columns (the first
// two of a table of two or more are abscissa and value) and units named in
// the header ("t [ms]", "s (mm)", "F/N"); columns without a unit are read
// in the display unit.
TProfileImportOptions DetectProfileOptions(const TTextTable& ATable, const TTableFormat& AFormat,
                                           const TProfileTargetInfo& ATarget,
                                           const TConvertDataFactory& AUnits);

// The unit text a column name carries in brackets, parentheses or after a
// slash; empty when it has none.
std::string ColumnUnitText(std::string_view AName);

// Turns the table's rows into the target's values. Refused: any problem
// row, a missing column, too few rows, abscissas that do not rise, times
// that do not cover the segment.
TProfileImportResult ImportProfile(const TTextTable& ATable, const TProfileImportOptions& AOptions,
                                   const TProfileTargetInfo& ATarget,
                                   const TConvertDataFactory& AUnits);

// Linear interpolation of (AX, AY) at AAt; AX rises strictly, AAt lies in
// its range (ends are clamped).
std::vector<double> ResampleLinear(const std::vector<double>& AX, const std::vector<double>& AY,
                                   const std::vector<double>& AAt);

// A file read and imported with the detected options, for the batch
// program. Refused files raise EStroviaError naming the file and the lines.
TProfileImportResult ImportProfileFile(const std::string& AFileName,
                                       const TProfileTargetInfo& ATarget,
                                       const TConvertDataFactory& AUnits);

// The text of a table file; refuses (EStroviaError) a missing, binary or
// oversized file.
std::string ReadProfileFile(const std::string& AFileName);

// One line of text about the result for a preview: counts, duration or
// range, and whether the rows were interpolated.
std::string DescribeProfileResult(const TProfileImportResult& AResult,
                                  const TProfileTargetInfo& ATarget,
                                  const TConvertDataFactory& AUnits);

// Puts an accepted result into a segment (positions set the sample count
// and, with a duration, the duration) or a custom force element (points,
// and the first position and range when the file gave them).
void ApplyProfile(const TProfileImportResult& AResult, TProfileTarget ATarget, TSegmentData& AData);
void ApplyProfile(const TProfileImportResult& AResult, TCustomForceData& AElement);

} // namespace strovia
