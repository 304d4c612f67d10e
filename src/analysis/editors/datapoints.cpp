/*
 * Moves lists of data points between numbers and text. FormatDataPoints writes one value per line
 * in a unit, and CheckDataPoints parses pasted or loaded text back into values, optionally with a
 * position column that must rise in equal steps. ReadDataPointsFile and WriteDataPointsFile carry
 * that text to and from disk. Each refusal carries a user message and, where one line is to blame,
 * its zero-based index, with -1 for problems of the whole list. Text is split at line feeds and a
 * carriage return before them is dropped, so both line endings read the same.
 */
#include "analysis/editors/datapoints.h"

#include "data/convertdatafactory.h"
#include "data/convertnumber.h"

#include <cmath>
#include <fstream>

namespace strovia {
namespace {

// A line as the user sees it in a message: trimmed and cut short.
std::string Quoted(std::string_view ALine) {
  // Example: a 50-character line becomes its first 37 characters plus "...", 40 characters in all.
  std::string Text(TrimText(ALine));
  if (Text.size() > 40)
    Text = Text.substr(0, 37) + "...";
  return "\"" + Text + "\"";
}

std::string LineText(int ALine) {
  // Indices are zero-based; messages show them counted from 1.
  return "Line " + std::to_string(ALine + 1);
}

// Splits AText into lines at "\n", dropping a "\r" before it.
std::vector<std::string_view> SplitLines(std::string_view AText) {
  std::vector<std::string_view> Lines;
  std::size_t Start = 0;
  // Empty text gives one empty line, and a final line end gives a trailing empty line. The break
  // stops the loop before Start could pass the end.
  while (Start <= AText.size()) {
    std::size_t End = AText.find('\n', Start);
    if (End == std::string_view::npos)
      End = AText.size();
    std::string_view Line = AText.substr(Start, End - Start);
    if (!Line.empty() && Line.back() == '\r')
      Line.remove_suffix(1);
    Lines.push_back(Line);
    if (End == AText.size())
      break;
    Start = End + 1;
  }
  return Lines;
}

// Columns separated by tabs or semicolons.
std::vector<std::string_view> SplitColumns(std::string_view ALine) {
  std::vector<std::string_view> Columns;
  std::size_t Start = 0;
  // The end of the line closes the last column, so "1;2;" gives three columns and an empty line
  // gives one.
  for (std::size_t I = 0; I <= ALine.size(); ++I) {
    if (I == ALine.size() || ALine[I] == '\t' || ALine[I] == ';') {
      Columns.push_back(ALine.substr(Start, I - Start));
      Start = I + 1;
    }
  }
  return Columns;
}

TDataPointsCheck Refuse(std::string AMessage, int ALine) {
  TDataPointsCheck Result;
  Result.Message = std::move(AMessage);
  Result.Line = ALine;
  return Result;
}

// A number that is one in its own unit but none once converted (1e308 kN).
TDataPointsCheck OutOfRange(int ALine, std::string_view AText) {
  return Refuse(LineText(ALine) + ": " + Quoted(AText) + " is out of range.", ALine);
}

bool IsTextByte(unsigned char C) {
  // Tabs, line ends and form feeds occur in text files; other control bytes
  // (a NUL above all) mean the file holds something else.
  return C >= 0x20 || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f';
}

} // namespace

// Values are joined by line ends, with none after the last.
std::string FormatDataPoints(const std::vector<double>& AValues, int AUnitId,
                             const TConvertDataFactory& AUnits) {
  std::string Text;
  for (std::size_t I = 0; I < AValues.size(); ++I) {
    if (I > 0)
      Text += '\n';
    Text += AUnits.ToRawStr(AUnitId, AValues[I]);
  }
  return Text;
}

TDataPointsCheck CheckDataPoints(std::string_view AText, const TDataPointsSetup& ASetup,
                                 const TConvertDataFactory& AUnits) {
  const std::vector<std::string_view> Lines = SplitLines(AText);
  // The line limit is checked before any parsing, so an overlong paste is refused without a line
  // index.
  if (static_cast<long long>(Lines.size()) > MaxDataPointLines)
    return Refuse("A maximum of " + std::to_string(MaxDataPointLines) + " sample points is allowed",
                  -1);

  TDataPointsCheck Result;
  std::vector<double> Positions;
  std::vector<int> PositionLines;
  int FirstLine = -1; // the first value line decides the number of columns
  bool TwoColumns = false;
  for (int LineIndex = 0; LineIndex < static_cast<int>(Lines.size()); ++LineIndex) {
    const std::string_view Line = Lines[static_cast<std::size_t>(LineIndex)];
    if (TrimText(Line).empty())
      continue;
    const std::vector<std::string_view> Columns = SplitColumns(Line);
    // A second column counts only when the setup names a position unit. Otherwise the whole line,
    // such as "1;2", goes to the number parser as one value.
    const bool LineTwoColumns = Columns.size() == 2 && ASetup.PositionUnitId >= 0;
    if (Columns.size() > 2 && ASetup.PositionUnitId >= 0)
      return Refuse(LineText(LineIndex) + ": " + Quoted(Line) + " has more than two columns.",
                    LineIndex);
    if (FirstLine < 0) {
      FirstLine = LineIndex;
      TwoColumns = LineTwoColumns;
    } else if (LineTwoColumns != TwoColumns) {
      return Refuse(LineText(LineIndex) + ": " + Quoted(Line) + " has " +
                        (LineTwoColumns ? "two columns; line " : "one column; line ") +
                        std::to_string(FirstLine + 1) + (TwoColumns ? " has two." : " has one."),
                    LineIndex);
    }
    bool Ok = false;
    if (TwoColumns) {
      const double Position = AUnits.SafeToFloat(ASetup.PositionUnitId, Columns[0], Ok);
      if (!Ok)
        return Refuse(LineText(LineIndex) + ": position " + Quoted(Columns[0]) +
                          " is not a number.",
                      LineIndex);
      // A text that parses but converts to infinity is refused as out of range rather than stored.
      if (!std::isfinite(Position))
        return OutOfRange(LineIndex, Columns[0]);
      Positions.push_back(Position);
      PositionLines.push_back(LineIndex);
      const double Value = AUnits.SafeToFloat(ASetup.UnitId, Columns[1], Ok);
      if (!Ok)
        return Refuse(LineText(LineIndex) + ": " + Quoted(Columns[1]) + " is not a number.",
                      LineIndex);
      if (!std::isfinite(Value))
        return OutOfRange(LineIndex, Columns[1]);
      Result.Values.push_back(Value);
    } else {
      const double Value = AUnits.SafeToFloat(ASetup.UnitId, Line, Ok);
      if (!Ok)
        return Refuse(LineText(LineIndex) + ": " + Quoted(Line) + " is not a number.", LineIndex);
      if (!std::isfinite(Value))
        return OutOfRange(LineIndex, Line);
      Result.Values.push_back(Value);
    }
  }

  const int Count = static_cast<int>(Result.Values.size());
  // With AllowEmpty an empty list passes; otherwise fewer than MinSampleCount values are refused
  // without a line index.
  if (Count < ASetup.MinSampleCount && !(ASetup.AllowEmpty && Count == 0))
    return Refuse(
        "A minimum of " + std::to_string(ASetup.MinSampleCount) + " sample points is required", -1);

  if (TwoColumns && Count >= 1) {
    const double First = Positions.front();
    // The range runs from the first position to the last, so a single pair gives a range of 0.
    const double Range = Positions.back() - First;
    if (Count >= 2) {
      // The element's points are equally spaced; a table that is not would
      // be stretched silently, so it is refused at the first step that
      // differs from the first one by more than rounding would.
      const double Step = Positions[1] - Positions[0];
      for (int I = 1; I < Count; ++I) {
        const auto Slot = static_cast<std::size_t>(I);
        // Steps must be positive and within 1% of the first step. Positions 0, 1, 2, 3.02 are
        // refused at the 3.02 line, since its step of 1.02 differs from 1 by 0.02.
        if (!(Step > 0) || !(std::abs(Positions[Slot] - Positions[Slot - 1] - Step) <= 0.01 * Step))
          return Refuse(LineText(PositionLines[Slot]) + ": the positions must rise in equal steps.",
                        PositionLines[Slot]);
      }
    }
    Result.HasPositions = true;
    Result.FirstPosition = First;
    Result.PositionRange = Range;
  }
  Result.Ok = true;
  return Result;
}

TDataPointsFile ReadDataPointsFile(const std::string& AFileName) {
  TDataPointsFile Result;
  const std::string Name = "\"" + AFileName + "\"";
  // Binary mode keeps carriage returns, which SplitLines drops later.
  std::ifstream File(AFileName, std::ios::binary);
  if (!File) {
    Result.Message = "The file " + Name + " cannot be opened.";
    return Result;
  }
  std::string Text;
  char Buffer[65536];
  // Text with no line end is one line; each line feed starts another.
  long long LineCount = 1;
  while (File) {
    File.read(Buffer, sizeof(Buffer));
    const std::streamsize Got = File.gcount();
    if (Got <= 0)
      break;
    for (std::streamsize I = 0; I < Got; ++I) {
      const auto C = static_cast<unsigned char>(Buffer[I]);
      if (!IsTextByte(C)) {
        Result.Message = "The file " + Name + " is not a text file.";
        return Result;
      }
      if (C == '\n')
        ++LineCount;
    }
    // A final line end does not start another line; that is settled below.
    if (LineCount - 1 > MaxDataPointLines) {
      Result.Message =
          "The file " + Name + " has more than " + std::to_string(MaxDataPointLines) + " lines.";
      return Result;
    }
    // The byte limit is checked before appending, so Text never exceeds MaxDataFileBytes.
    if (static_cast<long long>(Text.size()) + Got > MaxDataFileBytes) {
      Result.Message = "The file " + Name + " is too large for a list of data points.";
      return Result;
    }
    Text.append(Buffer, static_cast<std::size_t>(Got));
  }
  // End of file also ends the loop; only bad() marks a read failure.
  if (File.bad()) {
    Result.Message = "The file " + Name + " cannot be read.";
    return Result;
  }
  // A byte order mark of a UTF-8 file is not part of the first number.
  if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0)
    Text.erase(0, 3);
  // Dropping one final line end keeps it from counting as an empty last line.
  if (!Text.empty() && Text.back() == '\n') {
    Text.pop_back();
    if (!Text.empty() && Text.back() == '\r')
      Text.pop_back();
  }
  // This is the exact count, taken after the final line end and the byte order mark are removed.
  if (static_cast<long long>(SplitLines(Text).size()) > MaxDataPointLines) {
    Result.Message =
        "The file " + Name + " has more than " + std::to_string(MaxDataPointLines) + " lines.";
    return Result;
  }
  Result.Ok = true;
  Result.Text = std::move(Text);
  return Result;
}

bool WriteDataPointsFile(const std::string& AFileName, std::string_view AText,
                         std::string& AMessage) {
  std::ofstream File(AFileName, std::ios::binary | std::ios::trunc);
  if (!File) {
    AMessage = "The file \"" + AFileName + "\" cannot be written.";
    return false;
  }
  // Empty text writes an empty file. Otherwise every line, the last included, ends with a single
  // line feed, so "\r\n" line ends are written as "\n".
  for (const std::string_view Line :
       AText.empty() ? std::vector<std::string_view>{} : SplitLines(AText)) {
    File.write(Line.data(), static_cast<std::streamsize>(Line.size()));
    File.put('\n');
  }
  // Closing flushes the buffer, so a write failure shows only in the check after it.
  File.close();
  if (!File) {
    AMessage = "The file \"" + AFileName + "\" cannot be written.";
    return false;
  }
  return true;
}

} // namespace strovia
