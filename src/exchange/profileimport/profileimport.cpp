/*
 * Turns a text table of numbers into the values of a motion segment or a custom force element. A
 * target built by SegmentProfileTarget or CustomForceProfileTarget fixes the units, the grid and
 * the minimum count. DetectProfileOptions picks the columns and units from the header.
 * ImportProfile converts the rows to base units, checks them, and either keeps them or resamples
 * them linearly onto an even grid. ApplyProfile writes an accepted result into the data, and
 * ImportProfileFile chains the steps for a file, raising an error when the result is refused.
 */
#include "exchange/profileimport/profileimport.h"

#include "analysis/editors/datapoints.h"
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/customforcedata.h"
#include "data/segmentdata.h"
#include "script/error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace strovia {

namespace {

// Abscissas written with a few digits are still an even grid: a step may
// differ from the mean step by this share of it.
constexpr double GridTolerance = 0.01;

std::string LineList(const std::vector<TTableProblem>& AProblems) {
  std::string Text;
  for (const TTableProblem& Problem : AProblems)
    Text += "\nLine " + std::to_string(Problem.Line) + ": " + Problem.Text;
  return Text;
}

std::string Number(double AValue) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof(Buffer), "%.6g", AValue);
  return Buffer;
}

int UnitIndexOf(const TConvertDataFactory& AUnits, int AUnitId, std::string AText) {
  // UTF-8 files write the degree and micro signs in two bytes, the unit
  // captions in code page 1252 in one.
  for (const auto& [From, To] :
       {std::pair<std::string, std::string>{"\xC2\xB0", "\xB0"}, {"\xC2\xB5", "\xB5"}}) {
    // Every occurrence is replaced; the search restarts from the beginning after each replacement.
    for (std::size_t At = AText.find(From); At != std::string::npos; At = AText.find(From))
      AText.replace(At, From.size(), To);
  }
  // After the replacement, a bare degree sign, "sec" and the two newton-metre spellings are
  // renamed before lookup. DetectProfileOptions treats a negative index as not found.
  if (AText == "\xB0")
    AText = "deg";
  else if (AText == "sec")
    AText = "s";
  else if (AText == "N*m" || AText == "N.m")
    AText = "Nm";
  return AUnits.GetUnitIndex(AUnitId, AText);
}

// Whether AX (rising) is an even grid from AX[0] with ACount - 1 steps over
// ASpan.
bool IsEvenGrid(const std::vector<double>& AX, double AStart, double ASpan) {
  // Fewer than two values, or a span that is zero, negative or NaN, is never an even grid.
  if (AX.size() < 2 || !(ASpan > 0))
    return false;
  const double Step = ASpan / static_cast<double>(AX.size() - 1);
  // Each value must lie within 1% of a step of its grid point. For example, X {0, 0.333, 0.667, 1}
  // over span 1 has step 1/3 and errors near 0.0003, under the limit of 0.0033, so it is even.
  for (std::size_t I = 0; I < AX.size(); ++I)
    if (std::abs(AX[I] - (AStart + Step * static_cast<double>(I))) > GridTolerance * Step)
      return false;
  return true;
}

std::vector<double> EvenGrid(double AStart, double ASpan, int AIntervals) {
  std::vector<double> Grid(static_cast<std::size_t>(AIntervals) + 1);
  // Multiplying before dividing makes the last point exactly AStart + ASpan. AIntervals must be at
  // least 1, which both callers ensure.
  for (int I = 0; I <= AIntervals; ++I)
    Grid[static_cast<std::size_t>(I)] = AStart + ASpan * I / AIntervals;
  return Grid;
}

} // namespace

TProfileTargetInfo SegmentProfileTarget(const TSegmentData& AData, bool AExtraForces,
                                        bool ARotary) {
  TProfileTargetInfo Target;
  Target.Target =
      AExtraForces ? TProfileTarget::SegmentExtraForces : TProfileTarget::SegmentPositions;
  Target.AbscissaUnitId = uidTime;
  if (AExtraForces)
    Target.ValueUnitId = ARotary ? uidTorque : uidForce;
  else
    Target.ValueUnitId = ARotary ? uidAngle : uidLength;
  Target.Duration = AData.GetDeltaTime();
  // A segment with 21 data points gives 20 intervals. With fewer than two points, its sample count
  // is used instead, but never less than 1. Positions then need at least 20 values and extra
  // forces 1.
  const int Points = static_cast<int>(AData.GetDataPoints().size());
  // The grid of a Custom segment is that of its positions.
  Target.Intervals = Points >= 2 ? Points - 1 : std::max(AData.GetSampleCount(), 1);
  // As the segment editor asks of typed positions.
  Target.MinCount = AExtraForces ? 1 : 20;
  return Target;
}

TProfileTargetInfo CustomForceProfileTarget(bool ARotary) {
  TProfileTargetInfo Target;
  Target.Target = TProfileTarget::CustomForcePoints;
  // Force points run over position rather than time, and Duration and Intervals are not set here.
  Target.AbscissaUnitId = ARotary ? uidAngle : uidLength;
  Target.ValueUnitId = ARotary ? uidTorque : uidForce;
  Target.MinCount = 2;
  return Target;
}

// Takes the unit from a column header, preferring the last [...] pair, then the last (...) pair,
// then what follows the last '/', trimmed of spaces. For example, "Force [ N ]" gives "N", "t (s)"
// gives "s" and "F/N" gives "N". Empty brackets fall through to the next form.
std::string ColumnUnitText(std::string_view AName) {
  auto Inner = [&](char AOpen, char AClose) -> std::string {
    const std::size_t Open = AName.rfind(AOpen);
    if (Open == std::string_view::npos)
      return {};
    const std::size_t Close = AName.find(AClose, Open + 1);
    if (Close == std::string_view::npos)
      return {};
    std::string_view Text = AName.substr(Open + 1, Close - Open - 1);
    while (!Text.empty() && Text.front() == ' ')
      Text.remove_prefix(1);
    while (!Text.empty() && Text.back() == ' ')
      Text.remove_suffix(1);
    return std::string(Text);
  };
  if (std::string Text = Inner('[', ']'); !Text.empty())
    return Text;
  if (std::string Text = Inner('(', ')'); !Text.empty())
    return Text;
  if (const std::size_t Slash = AName.rfind('/'); Slash != std::string_view::npos) {
    std::string_view Text = AName.substr(Slash + 1);
    while (!Text.empty() && Text.front() == ' ')
      Text.remove_prefix(1);
    while (!Text.empty() && Text.back() == ' ')
      Text.remove_suffix(1);
    return std::string(Text);
  }
  return {};
}

TProfileImportOptions DetectProfileOptions(const TTextTable& ATable, const TTableFormat& AFormat,
                                           const TProfileTargetInfo& ATarget,
                                           const TConvertDataFactory& AUnits) {
  TProfileImportOptions Options;
  Options.Format = AFormat;
  if (ATable.ColumnCount >= 2) {
    Options.AbscissaColumn = 0;
    Options.ValueColumn = 1;
  }
  // A recognised header unit gives its index. An unrecognised one is kept in UnknownUnit, first
  // one only, so that the import refuses it. A column without a header unit gets the default unit,
  // and a negative default is taken as index 0.
  auto UnitFor = [&](int AColumn, int AUnitId) {
    if (AColumn >= 0 && AColumn < static_cast<int>(ATable.ColumnNames.size())) {
      const std::string Text =
          ColumnUnitText(ATable.ColumnNames[static_cast<std::size_t>(AColumn)]);
      if (!Text.empty()) {
        if (const int Index = UnitIndexOf(AUnits, AUnitId, Text); Index >= 0)
          return Index;
        if (Options.UnknownUnit.empty())
          Options.UnknownUnit = Text;
      }
    }
    return std::max(AUnits.GetDefault(AUnitId), 0);
  };
  Options.AbscissaUnitIndex = UnitFor(Options.AbscissaColumn, ATarget.AbscissaUnitId);
  Options.ValueUnitIndex = UnitFor(Options.ValueColumn, ATarget.ValueUnitId);
  return Options;
}

// Interpolates AY over AX at each point of AAt, holding the first or last value outside AX's
// range. AX must rise strictly and not be empty. With AX {0,1,2}, AY {0,10,20} and X 1.5, J moves
// to 1 and Share is 0.5, giving 15.
std::vector<double> ResampleLinear(const std::vector<double>& AX, const std::vector<double>& AY,
                                   const std::vector<double>& AAt) {
  std::vector<double> Result;
  Result.reserve(AAt.size());
  std::size_t J = 0;
  for (const double X : AAt) {
    if (X <= AX.front()) {
      Result.push_back(AY.front());
      continue;
    }
    if (X >= AX.back()) {
      Result.push_back(AY.back());
      continue;
    }
    // The grid rises, so the search continues where the last one ended.
    if (J > 0 && AX[J] > X)
      J = 0;
    // J stops at the last interval even when X lies beyond it. After a backward step in AAt, the
    // search restarts at 0.
    while (J + 2 < AX.size() && AX[J + 1] <= X)
      ++J;
    const double Share = (X - AX[J]) / (AX[J + 1] - AX[J]);
    Result.push_back(AY[J] + (AY[J + 1] - AY[J]) * Share);
  }
  return Result;
}

namespace {

// The checks run in a fixed order, and the first failure returns with Ok false and a message:
// table problems, column choice, row count, unknown header unit, unit lookup, then rising
// abscissas.
TProfileImportResult ImportRows(const TTextTable& ATable, const TProfileImportOptions& AOptions,
                                const TProfileTargetInfo& ATarget,
                                const TConvertDataFactory& AUnits) {
  TProfileImportResult Result;
  Result.Problems = ATable.Problems;
  Result.RowCount = static_cast<int>(ATable.Rows.size());
  if (!ATable.Problems.empty()) {
    Result.Message = std::to_string(ATable.Problems.size()) +
                     (ATable.Problems.size() == 1 ? " line is" : " lines are") +
                     " not a row of numbers; nothing is imported.";
    return Result;
  }
  const bool TwoColumns = AOptions.AbscissaColumn >= 0;
  // A negative AbscissaColumn means a single column of values with no abscissa, which needs only
  // one row instead of two.
  const int Needed = std::max(AOptions.ValueColumn, AOptions.AbscissaColumn) + 1;
  if (AOptions.ValueColumn < 0 || Needed > ATable.ColumnCount ||
      AOptions.AbscissaColumn == AOptions.ValueColumn) {
    Result.Message = "The file has " + std::to_string(ATable.ColumnCount) +
                     " columns; choose the columns to read.";
    return Result;
  }
  if (Result.RowCount < (TwoColumns ? 2 : 1)) {
    Result.Message = "The file has too few rows of numbers.";
    return Result;
  }
  if (!AOptions.UnknownUnit.empty()) {
    Result.Message = "The header names the unit \"" + AOptions.UnknownUnit +
                     "\", which does not fit the column; choose the unit.";
    return Result;
  }
  const TConvertData* ValueUnit = AUnits.GetData(ATarget.ValueUnitId, AOptions.ValueUnitIndex);
  const TConvertData* AbscissaUnit =
      AUnits.GetData(ATarget.AbscissaUnitId, AOptions.AbscissaUnitIndex);
  if (ValueUnit == nullptr || (TwoColumns && AbscissaUnit == nullptr)) {
    Result.Message = "Unknown unit.";
    return Result;
  }
  std::vector<double> X;
  std::vector<double> Y;
  X.reserve(ATable.Rows.size());
  Y.reserve(ATable.Rows.size());
  for (const TTableRow& Row : ATable.Rows) {
    Y.push_back(ValueUnit->ToBaseValue(Row.Values[static_cast<std::size_t>(AOptions.ValueColumn)]));
    if (!TwoColumns)
      continue;
    const double Abscissa =
        AbscissaUnit->ToBaseValue(Row.Values[static_cast<std::size_t>(AOptions.AbscissaColumn)]);
    // The test !(a > last) also stops on NaN. Equal abscissas count as not rising, and the row's
    // line is reported.
    if (!X.empty() && !(Abscissa > X.back())) {
      Result.Problems.push_back({Row.Line, "the first column does not rise"});
      Result.Message = "The values of the first column must rise from row to row.";
      return Result;
    }
    X.push_back(Abscissa);
  }
  if (!TwoColumns) {
    Result.Values = std::move(Y);
    Result.Ok = true;
    return Result;
  }
  const double Span = X.back() - X.front();
  // Custom force points keep the file's first position and span. An uneven table is resampled onto
  // as many evenly spaced points as it has rows.
  if (ATarget.Target == TProfileTarget::CustomForcePoints) {
    Result.HasAbscissa = true;
    Result.FirstPosition = X.front();
    Result.PositionRange = Span;
    if (IsEvenGrid(X, X.front(), Span))
      Result.Values = std::move(Y);
    else {
      Result.Values = ResampleLinear(X, Y, EvenGrid(X.front(), Span, Result.RowCount - 1));
      Result.Resampled = true;
    }
    Result.Ok = true;
    return Result;
  }
  // Times count from the file's first row: a table cut from a longer
  // recording starts wherever the cut was.
  const double Start = X.front();
  for (double& T : X)
    T -= Start;
  // Unless the duration is adopted, the file must reach the segment's duration within a relative
  // 1e-9, so 0.4999999999 s passes for 0.5 s.
  double Duration = ATarget.Duration;
  // Adopting the file's duration skips the span check and the exact-grid case below. An uneven
  // table then falls through and is resampled onto the segment's intervals over the file's span.
  if (ATarget.Target == TProfileTarget::SegmentPositions && AOptions.AdoptDuration) {
    Duration = Span;
    Result.HasAbscissa = true;
    Result.Duration = Span;
    // An even table is the grid: its rows become the samples.
    if (IsEvenGrid(X, 0, Span)) {
      Result.Values = std::move(Y);
      Result.Ok = true;
      return Result;
    }
  } else if (Span < Duration * (1 - 1e-9)) {
    Result.Message = "The file's times end at " + Number(Span) +
                     " s, before the segment's end at " + Number(Duration) + " s.";
    return Result;
  } else if (static_cast<int>(X.size()) == ATarget.Intervals + 1 && IsEvenGrid(X, 0, Duration)) {
    // A table with exactly Intervals + 1 rows lying on the segment's even grid is used row for
    // row.
    Result.Values = std::move(Y);
    Result.Ok = true;
    return Result;
  }
  if (ATarget.Intervals < 1 || !(Duration > 0)) {
    Result.Message = "The segment has no sample grid to interpolate onto.";
    return Result;
  }
  // A longer file is cut at the duration. For example, with 100 intervals over 1 s and 11 rows
  // spanning 2 s, 101 values come from the first second.
  Result.Values = ResampleLinear(X, Y, EvenGrid(0, Duration, ATarget.Intervals));
  Result.Resampled = true;
  Result.Ok = true;
  return Result;
}

} // namespace

TProfileImportResult ImportProfile(const TTextTable& ATable, const TProfileImportOptions& AOptions,
                                   const TProfileTargetInfo& ATarget,
                                   const TConvertDataFactory& AUnits) {
  TProfileImportResult Result = ImportRows(ATable, AOptions, ATarget, AUnits);
  // The minimum is checked after any resampling, so it applies to the values that would be
  // written. A refused result keeps no values.
  if (Result.Ok && static_cast<int>(Result.Values.size()) < ATarget.MinCount) {
    Result.Ok = false;
    Result.Message = "A minimum of " + std::to_string(ATarget.MinCount) +
                     " sample points is required; the file gives " +
                     std::to_string(Result.Values.size()) + ".";
    Result.Values.clear();
  }
  return Result;
}

std::string ReadProfileFile(const std::string& AFileName) {
  TDataPointsFile File = ReadDataPointsFile(AFileName);
  if (!File.Ok)
    RaiseError(File.Message);
  return std::move(File.Text);
}

TProfileImportResult ImportProfileFile(const std::string& AFileName,
                                       const TProfileTargetInfo& ATarget,
                                       const TConvertDataFactory& AUnits) {
  const std::string Text = ReadProfileFile(AFileName);
  const TTableFormat Format = DetectTableFormat(Text);
  const TTextTable Table = ReadTextTable(Text, Format);
  const TProfileImportOptions Options = DetectProfileOptions(Table, Format, ATarget, AUnits);
  TProfileImportResult Result = ImportProfile(Table, Options, ATarget, AUnits);
  // The raised message names the file, gives the reason and lists each problem line.
  if (!Result.Ok)
    RaiseError("\"" + AFileName + "\": " + Result.Message + LineList(Result.Problems));
  return Result;
}

// Builds a one-sentence summary of an accepted result: the count, the span and whether the values
// were interpolated. A refused result gives its message instead.
std::string DescribeProfileResult(const TProfileImportResult& AResult,
                                  const TProfileTargetInfo& ATarget,
                                  const TConvertDataFactory& AUnits) {
  if (!AResult.Ok)
    return AResult.Message;
  std::string Text = std::to_string(AResult.Values.size()) +
                     (ATarget.Target == TProfileTarget::CustomForcePoints ? " points" : " samples");
  // The span shown is the file's when it gave one, otherwise the segment's own duration. Force
  // points show where they start and how far they run.
  if (AResult.HasAbscissa && ATarget.Target == TProfileTarget::CustomForcePoints)
    Text += " from " + AUnits.ToDefaultStr(ATarget.AbscissaUnitId, AResult.FirstPosition) +
            " over " + AUnits.ToDefaultStr(ATarget.AbscissaUnitId, AResult.PositionRange);
  else if (AResult.HasAbscissa)
    Text += " over " + AUnits.ToDefaultStr(uidTime, AResult.Duration);
  else if (ATarget.Target != TProfileTarget::CustomForcePoints && ATarget.Duration > 0)
    Text += " over " + AUnits.ToDefaultStr(uidTime, ATarget.Duration);
  if (AResult.Resampled)
    Text += ", interpolated linearly from the file's " + std::to_string(AResult.RowCount) +
            " rows onto the " +
            (ATarget.Target == TProfileTarget::CustomForcePoints ? "evenly spaced points"
                                                                 : "segment's sample grid");
  else
    Text += ", one per row of the file";
  return Text + ".";
}

void ApplyProfile(const TProfileImportResult& AResult, TProfileTarget ATarget,
                  TSegmentData& AData) {
  if (!AResult.Ok)
    return;
  if (ATarget == TProfileTarget::SegmentExtraForces) {
    AData.ForceDataPoints = AResult.Values;
    return;
  }
  AData.GetDataPoints() = AResult.Values;
  // The sample count is the number of intervals, so 101 values give 100. The duration changes only
  // when the file supplied one.
  AData.SetSampleCount(static_cast<std::int32_t>(AResult.Values.size()) - 1);
  if (AResult.HasAbscissa)
    AData.SetDeltaTime(AResult.Duration);
}

void ApplyProfile(const TProfileImportResult& AResult, TCustomForceData& AElement) {
  if (!AResult.Ok)
    return;
  // Here the count is the number of values itself, not intervals. The position and range change
  // only when the file gave an abscissa.
  AElement.SetSampleCount(static_cast<int>(AResult.Values.size()));
  for (std::size_t I = 0; I < AResult.Values.size(); ++I)
    AElement.SetDataPoint(static_cast<int>(I), AResult.Values[I]);
  if (AResult.HasAbscissa) {
    AElement.SetElementPosition(AResult.FirstPosition);
    AElement.SetDataRange(AResult.PositionRange);
  }
}

} // namespace strovia
