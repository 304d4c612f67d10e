/*
 * Builds a CSV text of sampled function values for the plots. PlottedFunctions collects the
 * distinct function indices of the plot setups in first-seen order. PlotCsv then writes a header
 * row of function titles and one row per sample, holding the sample index, the segment number and
 * each function's value. Number and CsvField keep the values readable back exactly and the titles
 * from breaking the columns.
 */
#include "drawing/plotcsv.h"

#include "drawing/textcodec.h"
#include "motion/segmentfactory.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace strovia {

namespace {

// std::to_chars without a precision writes the shortest text that reads back as the same double,
// always with "." whatever the locale.
std::string Number(double AValue) {
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, AValue);
  return std::string(Buffer, Result.ptr);
}

// Example: the title a"b,c becomes "a""b,c". Text without a comma, quote or newline passes through
// unquoted.
std::string CsvField(const std::string& AText) {
  if (AText.find_first_of(",\"\n") == std::string::npos)
    return AText;
  std::string Quoted = "\"";
  for (const char C : AText)
    Quoted += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Quoted + "\"";
}

} // namespace

std::vector<int> PlottedFunctions(const TPlotSetups& APlots) {
  std::vector<int> Functions;
  const auto Add = [&](int AIndex) {
    // A negative index marks an unused slot and is skipped. A repeated index is also skipped, so
    // each function gets exactly one column.
    if (AIndex >= 0 && std::find(Functions.begin(), Functions.end(), AIndex) == Functions.end())
      Functions.push_back(AIndex);
  };
  // Only plots with a main function add columns; within a plot the order is horizontal, main,
  // upper, lower.
  for (const TPlotSetup& Plot : APlots)
    if (Plot.Main >= 0) {
      Add(Plot.Horz);
      Add(Plot.Main);
      Add(Plot.Upper);
      Add(Plot.Lower);
    }
  return Functions;
}

std::string PlotCsv(const TSegmentFactory& AFactory, const TPlotSetups& APlots) {
  const std::vector<int> Functions = PlottedFunctions(APlots);
  std::ostringstream Out;
  Out << "i,segment";
  for (const int Function : Functions)
    Out << ',' << CsvField(ToQString(AFactory.GetTitle(Function)).toStdString());
  Out << '\n';
  // Segment goes to GetValue, and the segment column is written only after the first call of each
  // row, so it shows what that call leaves in Segment.
  int Segment = 0;
  for (std::int32_t i = 0; i < AFactory.GetSampleCount(); ++i) {
    Out << i;
    bool First = true;
    for (const int Function : Functions) {
      const double Value = AFactory.GetValue(Function, i, Segment, false);
      if (First)
        Out << ',' << Segment + 1;
      First = false;
      Out << ',';
      // An undefined function still writes its comma, so the cell stays empty and the later
      // columns stay aligned.
      if (AFactory.GetSegment(Segment).GetFunction(Function).IsDefined())
        Out << Number(Value);
    }
    Out << '\n';
  }
  return Out.str();
}

} // namespace strovia
