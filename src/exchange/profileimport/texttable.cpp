/*
 * Turns numeric text into tables: lines are split, blank and '#' lines are dropped with their
 * 1-based numbers kept, and fields are parsed as numbers without the locale. DetectTableFormat
 * scores every pairing of '.' or ',' decimals with the four delimiters by how many lines parse to
 * one shared field count. It keeps the best pairing, together with the header count found while
 * scoring. ReadTextTable then reads with that format: column names from the header lines, rows of
 * the dominant width, and a problem for every other line.
 */
#include "exchange/profileimport/texttable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

namespace strovia {

namespace {

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

std::string_view Trim(std::string_view AText) {
  while (!AText.empty() && (IsBlank(AText.front()) || AText.front() == '\v'))
    AText.remove_prefix(1);
  while (!AText.empty() && (IsBlank(AText.back()) || AText.back() == '\v'))
    AText.remove_suffix(1);
  return AText;
}

// Trimming comes first, so an indented "#" line is skipped as well.
bool IsSkipped(std::string_view ALine) {
  const std::string_view Text = Trim(ALine);
  return Text.empty() || Text.front() == '#';
}

char DelimiterChar(TColumnDelimiter ADelimiter) {
  switch (ADelimiter) {
  case TColumnDelimiter::Comma:
    return ',';
  case TColumnDelimiter::Semicolon:
    return ';';
  case TColumnDelimiter::Tab:
    return '\t';
  case TColumnDelimiter::Whitespace:
    break;
  }
  return ' ';
}

// Stops at the first field that is not a number and hands it back in ABadField; a line without
// fields is not a row.
bool ParseRow(std::string_view ALine, const TTableFormat& AFormat, std::vector<double>& AValues,
              std::string& ABadField) {
  AValues.clear();
  for (const std::string& Field : SplitFields(ALine, AFormat.Delimiter)) {
    double Value = 0;
    if (!ParseTableNumber(Field, AFormat.DecimalSeparator, Value)) {
      ABadField = Field;
      return false;
    }
    AValues.push_back(Value);
  }
  return !AValues.empty();
}

// The lines that carry content, with their 1-based line numbers.
struct TContentLine {
  int Line;
  std::string_view Text;
};

// The number I + 1 is counted before skipping, so problems name the line an editor shows.
std::vector<TContentLine> ContentLines(std::string_view AText) {
  std::vector<TContentLine> Result;
  const std::vector<std::string_view> Lines = SplitLines(AText);
  for (std::size_t I = 0; I < Lines.size(); ++I)
    if (!IsSkipped(Lines[I]))
      Result.push_back({static_cast<int>(I) + 1, Lines[I]});
  return Result;
}

constexpr int MaxHeaderLines = 5;
// Detection looks at the start of a file only; a long table does not make
// the choice better, only slower.
constexpr std::size_t DetectionLines = 2000;

struct TCandidateScore {
  int Rows = 0;
  bool HeaderAgrees = false;
  bool RisingPair = false;
};

// Up to five leading lines that fail to parse become the header. Rows after it, at most
// DetectionLines, are tallied by field count, and the most common count sets Rows. Example with
// ';': "t [s];s [mm]", "0;1", "0.5;2" gives one header line and Rows 2 with two fields;
// HeaderAgrees holds because the header also splits in two, and RisingPair holds because 0 < 0.5.
// With the comma delimiter no line parses, so First stops at 3 and Rows is 0.
TCandidateScore ScoreCandidate(const std::vector<TContentLine>& ALines, const TTableFormat& AFormat,
                               int& AHeaderLines) {
  TCandidateScore Score;
  std::vector<double> Values;
  std::string Bad;
  std::size_t First = 0;
  while (First < ALines.size() && First < MaxHeaderLines &&
         !ParseRow(ALines[First].Text, AFormat, Values, Bad))
    ++First;
  AHeaderLines = static_cast<int>(First);
  std::map<int, int> CountByFields;
  std::vector<std::vector<double>> Rows;
  const std::size_t End = std::min(ALines.size(), First + DetectionLines);
  for (std::size_t I = First; I < End; ++I)
    if (ParseRow(ALines[I].Text, AFormat, Values, Bad)) {
      ++CountByFields[static_cast<int>(Values.size())];
      Rows.push_back(Values);
    }
  int Fields = 0;
  for (const auto& [Count, Lines] : CountByFields)
    if (Lines > Score.Rows) {
      Score.Rows = Lines;
      Fields = Count;
    }
  if (First > 0)
    Score.HeaderAgrees =
        static_cast<int>(SplitFields(ALines[First - 1].Text, AFormat.Delimiter).size()) == Fields;
  // Rows of another width are passed over; a first value not above the one before clears
  // RisingPair.
  if (Fields == 2) {
    Score.RisingPair = Rows.size() >= 2;
    double Previous = 0;
    bool HasPrevious = false;
    for (const auto& Row : Rows) {
      if (Row.size() != 2)
        continue;
      if (HasPrevious && Row[0] <= Previous) {
        Score.RisingPair = false;
        break;
      }
      Previous = Row[0];
      HasPrevious = true;
    }
  }
  return Score;
}

} // namespace

std::vector<std::string_view> SplitLines(std::string_view AText) {
  if (AText.starts_with("\xEF\xBB\xBF"))
    AText.remove_prefix(3);
  std::vector<std::string_view> Lines;
  std::size_t Start = 0;
  // A CR LF pair ends one line, while "\n\n" leaves an empty line between; a final break adds no
  // empty line, so "a\r\nb\n" gives "a" and "b".
  for (std::size_t I = 0; I < AText.size(); ++I) {
    if (AText[I] != '\n' && AText[I] != '\r')
      continue;
    Lines.push_back(AText.substr(Start, I - Start));
    if (AText[I] == '\r' && I + 1 < AText.size() && AText[I + 1] == '\n')
      ++I;
    Start = I + 1;
  }
  if (Start < AText.size())
    Lines.push_back(AText.substr(Start));
  return Lines;
}

std::vector<std::string> SplitFields(std::string_view ALine, TColumnDelimiter ADelimiter) {
  std::vector<std::string> Fields;
  if (ADelimiter == TColumnDelimiter::Whitespace) {
    std::size_t I = 0;
    while (I < ALine.size()) {
      while (I < ALine.size() && IsBlank(ALine[I]))
        ++I;
      const std::size_t Start = I;
      while (I < ALine.size() && !IsBlank(ALine[I]))
        ++I;
      if (I > Start)
        Fields.emplace_back(ALine.substr(Start, I - Start));
    }
  } else {
    const char Delimiter = DelimiterChar(ADelimiter);
    std::string Field;
    bool Quoted = false;
    // A quote toggles quoted mode and is itself dropped, so a delimiter inside quotes stays in the
    // field: with comma, the line "1,5",2 gives the fields 1,5 and 2.
    for (const char C : ALine) {
      if (C == '"')
        Quoted = !Quoted;
      else if (C == Delimiter && !Quoted) {
        Fields.emplace_back(Trim(Field));
        Field.clear();
      } else
        Field += C;
    }
    // The last field is added even when empty, so "1," first gives "1" and "", and the loop below
    // drops the empty one.
    Fields.emplace_back(Trim(Field));
  }
  while (!Fields.empty() && Fields.back().empty())
    Fields.pop_back();
  return Fields;
}

bool ParseTableNumber(std::string_view AField, char ADecimalSeparator, double& AValue) {
  // Copied into a '.' text so strtod's "C" reading applies; strtod would
  // also take "inf", "nan" and hex, which no measured table means.
  std::string Text;
  std::size_t I = 0;
  // Copies a run of digits and returns its count; an apostrophe is skipped only after a digit, so
  // "1'000" reads as 1000.
  auto Digits = [&] {
    std::size_t Count = 0;
    while (I < AField.size()) {
      const char C = AField[I];
      if (C >= '0' && C <= '9') {
        Text += C;
        ++Count;
      } else if (C != '\'' || Count == 0)
        break;
      ++I;
    }
    return Count;
  };
  if (I < AField.size() && (AField[I] == '+' || AField[I] == '-'))
    Text += AField[I++];
  // The digit count covers both sides of the separator, so "5," and ",5" pass with ',' while a
  // lone separator fails; "-1'234,5" becomes "-1234.5".
  std::size_t Mantissa = Digits();
  if (I < AField.size() && AField[I] == ADecimalSeparator) {
    Text += '.';
    ++I;
    Mantissa += Digits();
  }
  if (Mantissa == 0)
    return false;
  if (I < AField.size() && (AField[I] == 'e' || AField[I] == 'E')) {
    Text += 'e';
    ++I;
    if (I < AField.size() && (AField[I] == '+' || AField[I] == '-'))
      Text += AField[I++];
    // An exponent needs digits: "1e" and "1e+" fail.
    if (Digits() == 0)
      return false;
  }
  if (I != AField.size())
    return false;
  char* End = nullptr;
  const double Value = std::strtod(Text.c_str(), &End);
  // Overflow such as "1e999" gives an infinity from strtod, which is refused here.
  if (!std::isfinite(Value))
    return false;
  AValue = Value;
  return true;
}

TTableFormat DetectTableFormat(std::string_view AText) {
  const std::vector<TContentLine> Lines = ContentLines(AText);
  constexpr std::array Delimiters = {TColumnDelimiter::Comma, TColumnDelimiter::Semicolon,
                                     TColumnDelimiter::Tab, TColumnDelimiter::Whitespace};
  TTableFormat Best;
  TCandidateScore BestScore;
  bool HaveBest = false;
  auto Better = [](const TCandidateScore& A, const TCandidateScore& B) {
    if (A.Rows != B.Rows)
      return A.Rows > B.Rows;
    if (A.HeaderAgrees != B.HeaderAgrees)
      return A.HeaderAgrees;
    return A.RisingPair && !B.RisingPair;
  };
  for (const char Decimal : {'.', ','})
    for (const TColumnDelimiter Delimiter : Delimiters) {
      // Comma and comma: only quoted fields ("1,5","2,5") tell them apart;
      // unquoted ones read the same as with '.', which comes first.
      TTableFormat Format{Delimiter, Decimal, 0};
      // ScoreCandidate writes the header count into the candidate, so Best carries it along.
      const TCandidateScore Score = ScoreCandidate(Lines, Format, Format.HeaderLines);
      // Candidates come in the order of preference, so only a strictly
      // better one replaces the current choice.
      if (!HaveBest || Better(Score, BestScore)) {
        Best = Format;
        BestScore = Score;
        HaveBest = true;
      }
    }
  // With no parsable row nothing is header, so ReadTextTable reports every content line as a
  // problem.
  if (BestScore.Rows == 0)
    Best.HeaderLines = 0;
  return Best;
}

TTextTable ReadTextTable(std::string_view AText, const TTableFormat& AFormat) {
  TTextTable Table;
  const std::vector<TContentLine> Lines = ContentLines(AText);
  const std::size_t HeaderLines =
      std::min(Lines.size(), static_cast<std::size_t>(std::max(AFormat.HeaderLines, 0)));
  // Header lines are merged per column: "t;s" over "[s];[mm]" gives "t [s]" and "s [mm]".
  for (std::size_t I = 0; I < HeaderLines; ++I) {
    const std::vector<std::string> Names = SplitFields(Lines[I].Text, AFormat.Delimiter);
    if (Table.ColumnNames.size() < Names.size())
      Table.ColumnNames.resize(Names.size());
    for (std::size_t C = 0; C < Names.size(); ++C) {
      std::string& Name = Table.ColumnNames[C];
      if (!Names[C].empty())
        Name += (Name.empty() ? "" : " ") + Names[C];
    }
  }
  std::map<int, int> CountByFields;
  std::vector<double> Values;
  std::string Bad;
  for (std::size_t I = HeaderLines; I < Lines.size(); ++I) {
    if (ParseRow(Lines[I].Text, AFormat, Values, Bad)) {
      ++CountByFields[static_cast<int>(Values.size())];
      Table.Rows.push_back({Lines[I].Line, Values});
    } else
      Table.Problems.push_back({Lines[I].Line, "\"" + Bad + "\" is not a number"});
  }
  // A tie between widths goes to the smaller field count, because the map is ascending and only a
  // strictly larger tally replaces the choice.
  int Most = 0;
  for (const auto& [Count, Rows] : CountByFields)
    if (Rows > Most) {
      Most = Rows;
      Table.ColumnCount = Count;
    }
  // A row of another width is a problem too: its values would land in the
  // wrong columns.
  std::vector<TTableRow> Kept;
  Kept.reserve(Table.Rows.size());
  for (TTableRow& Row : Table.Rows) {
    if (static_cast<int>(Row.Values.size()) == Table.ColumnCount)
      Kept.push_back(std::move(Row));
    else
      Table.Problems.push_back({Row.Line, std::to_string(Row.Values.size()) +
                                              " values where the table has " +
                                              std::to_string(Table.ColumnCount)});
  }
  Table.Rows = std::move(Kept);
  // Parse failures and width problems come from two passes; sorting puts them in file order.
  std::sort(Table.Problems.begin(), Table.Problems.end(),
            [](const TTableProblem& A, const TTableProblem& B) { return A.Line < B.Line; });
  return Table;
}

std::string DelimiterName(TColumnDelimiter ADelimiter) {
  switch (ADelimiter) {
  case TColumnDelimiter::Comma:
    return "comma";
  case TColumnDelimiter::Semicolon:
    return "semicolon";
  case TColumnDelimiter::Tab:
    return "tab";
  case TColumnDelimiter::Whitespace:
    break;
  }
  return "whitespace";
}

} // namespace strovia
