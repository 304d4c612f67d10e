#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace strovia {

// How the fields of a line are separated. Whitespace: any run of blanks
// and tabs, as text tables of measuring programs and plain editors have it.
enum class TColumnDelimiter { Comma, Semicolon, Tab, Whitespace };

// How a numeric text table is written: the delimiter, the decimal separator
// ('.' or ',') and how many of the first non-blank lines are a header.
struct TTableFormat {
  TColumnDelimiter Delimiter = TColumnDelimiter::Comma;
  char DecimalSeparator = '.';
  int HeaderLines = 0;

  friend bool operator==(const TTableFormat&, const TTableFormat&) = default;
};

// One line of numbers; Line counts the file's lines from 1.
struct TTableRow {
  int Line = 0;
  std::vector<double> Values;
};

// A line below the header that is not a row of numbers, and why.
struct TTableProblem {
  int Line = 0;
  std::string Text;
};

// A text table read with a known format. Blank lines and lines starting
// with '#' are skipped anywhere; every other line after the header is a row
// of numbers or a problem.
struct TTextTable {
  // Per column, the texts the header lines hold for it, joined by a blank
  // (as the file has them: UTF-8 or code page 1252).
  std::vector<std::string> ColumnNames;
  // The field count most rows have (0 without rows).
  int ColumnCount = 0;
  std::vector<TTableRow> Rows;
  std::vector<TTableProblem> Problems;
};

// The lines of a text: a leading UTF-8 byte order mark is dropped, and
// "\r\n", "\r" and "\n" each end a line.
std::vector<std::string_view> SplitLines(std::string_view AText);

// The fields of one line; fields are trimmed, and a field in double quotes
// loses them. Trailing empty fields (a line ending in a delimiter) are
// dropped.
std::vector<std::string> SplitFields(std::string_view ALine, TColumnDelimiter ADelimiter);

// A number written with ADecimalSeparator: optional sign, digits, an
// optional fraction and exponent; "'" may group thousands. Nothing else may
// follow. Locale-independent.
bool ParseTableNumber(std::string_view AField, char ADecimalSeparator, double& AValue);

// The format that reads the most lines of the text as rows of one field
// count. Ties go to the format whose header agrees with that count, then
// to two columns when the first one rises (a time or position), then to
// '.' decimals and the order comma, semicolon, tab, whitespace. The header
// is every non-blank line before the first row of numbers (at most five).
TTableFormat DetectTableFormat(std::string_view AText);

// Reads the text with AFormat. Never fails: what is not a number becomes a
// problem naming its line.
TTextTable ReadTextTable(std::string_view AText, const TTableFormat& AFormat);

// "comma", "semicolon", "tab", "whitespace".
std::string DelimiterName(TColumnDelimiter ADelimiter);

} // namespace strovia
