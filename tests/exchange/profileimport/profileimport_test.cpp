/*
 * Checks the profile import chain from text to applied data. Fields are parsed as numbers in a
 * chosen decimal separator. A text's delimiter, decimal sign and header rows are detected, and it
 * is read into rows, with each bad line reported by its file line. Column names yield units.
 * Tables are then imported into segment positions, extra forces or custom-force points, with
 * linear resampling when the abscissa is uneven. The fixture's Import runs DetectTableFormat,
 * ReadTextTable, DetectProfileOptions and ImportProfile in that order, and the file cases go
 * through ImportProfileFile in a temporary folder. A refused import must leave its target
 * unchanged.
 */
#include "analysis/editors/datapoints.h"
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/customforcedata.h"
#include "data/segmentdata.h"
#include "exchange/profileimport/profileimport.h"
#include "script/error.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace strovia {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pointwise;

// One parse case: the field text, the separator it is read with, whether parsing must succeed, and
// the value that is checked only when it does.
struct TNumberCase {
  const char* Field;
  char Decimal;
  bool Ok;
  double Value;
};

// Accepted forms are an optional sign, a leading-dot fraction, an exponent and apostrophe digit
// grouping. Refused are the other separator, a dangling exponent, empty text, nan, inf, hex, a
// trailing unit, a leading apostrophe and a value too large for a double.
TEST(ProfileTableNumbers, ReadOnlyPlainNumbersInTheChosenSeparator) {
  const TNumberCase Cases[] = {
      {"1.5", '.', true, 1.5},   {"1,5", ',', true, 1.5},    {"1.5", ',', false, 0},
      {"-.5", '.', true, -0.5},  {"+3e-2", '.', true, 0.03}, {"1'000.25", '.', true, 1000.25},
      {"2E3", '.', true, 2000},  {"1e", '.', false, 0},      {"", '.', false, 0},
      {"nan", '.', false, 0},    {"inf", '.', false, 0},     {"0x10", '.', false, 0},
      {"1.5 mm", '.', false, 0}, {"'1", '.', false, 0},      {"1e999", '.', false, 0},
  };
  for (const TNumberCase& Case : Cases) {
    // A sentinel value; the output is only compared when the parse reports success, so nothing is
    // asserted about it after a refusal.
    double Value = -99;
    EXPECT_EQ(ParseTableNumber(Case.Field, Case.Decimal, Value), Case.Ok) << Case.Field;
    if (Case.Ok) {
      EXPECT_DOUBLE_EQ(Value, Case.Value) << Case.Field;
    }
  }
}

struct TFormatCase {
  const char* Name;
  const char* Text;
  TTableFormat Expected;
  int Columns;
};

// The expected format holds the delimiter, the decimal sign and the count of header lines. The
// second case has two (names, then units). A byte order mark, a '#' line and a blank line still
// give whitespace columns and no header. A lone column defaults to the comma delimiter.
TEST(ProfileTableFormat, DetectsDelimiterDecimalsAndHeader) {
  const TFormatCase Cases[] = {
      {"semicolon, comma decimals, header",
       "t [ms];s [mm]\n0;0\n10;1,5\n20;3,25\n",
       {TColumnDelimiter::Semicolon, ',', 1},
       2},
      {"comma, dot decimals, two header lines",
       "Time,Position\ns,mm\n0,0\n0.5,1.5\n1,2\n",
       {TColumnDelimiter::Comma, '.', 2},
       2},
      {"quoted comma decimals",
       "\"t\",\"s\"\n\"0,0\",\"1,5\"\n\"0,1\",\"2,5\"\n",
       {TColumnDelimiter::Comma, ',', 1},
       2},
      {"tab", "0\t1.5\r\n1\t2.5\r\n2\t3.5\r\n", {TColumnDelimiter::Tab, '.', 0}, 2},
      {"blanks, comments and a byte order mark",
       "\xEF\xBB\xBF# exported\n   0    1,5\n\n   1    2,5\n   2   -3,5\n",
       {TColumnDelimiter::Whitespace, ',', 0},
       2},
      {"one column with a header",
       "Position [mm]\n1.5\n2\n2.5\n",
       {TColumnDelimiter::Comma, '.', 1},
       1},
  };
  for (const TFormatCase& Case : Cases) {
    const TTableFormat Format = DetectTableFormat(Case.Text);
    EXPECT_EQ(Format, Case.Expected) << Case.Name;
    // The table is read with the format just detected, so detection and reading must agree: no
    // problems and the expected column count.
    const TTextTable Table = ReadTextTable(Case.Text, Format);
    EXPECT_EQ(Table.ColumnCount, Case.Columns) << Case.Name;
    EXPECT_TRUE(Table.Problems.empty()) << Case.Name;
  }
}

TEST(ProfileTableFormat, ReportsEveryLineThatIsNoRowByItsFileLine) {
  const std::string Text = "t;s\n0;0\n\n1;abc\n2;2\n3;3;3\n4;4\n";
  const TTextTable Table = ReadTextTable(Text, DetectTableFormat(Text));
  ASSERT_EQ(Table.Problems.size(), 2u);
  EXPECT_EQ(Table.Problems[0].Line, 4);
  EXPECT_THAT(Table.Problems[0].Text, HasSubstr("\"abc\" is not a number"));
  EXPECT_EQ(Table.Problems[1].Line, 6);
  EXPECT_EQ(Table.Rows.size(), 3u);
  EXPECT_THAT(Table.ColumnNames, ElementsAre("t", "s"));
}

// A unit is taken from square brackets, parentheses or the text after a slash; a name with none of
// these gives an empty string.
TEST(ProfileColumnUnits, FoundInBracketsParenthesesOrAfterASlash) {
  EXPECT_EQ(ColumnUnitText("t [ms]"), "ms");
  EXPECT_EQ(ColumnUnitText("Position (mm)"), "mm");
  EXPECT_EQ(ColumnUnitText("F/N"), "N");
  EXPECT_EQ(ColumnUnitText("Force"), "");
}

class ProfileImport : public ::testing::Test {
protected:
  // Runs the whole detect, read, detect-options, import chain on one text. When AOptions is given,
  // it receives the detected options (such as the unit indices) so that a case can check what
  // detection chose.
  TProfileImportResult Import(const std::string& AText, const TProfileTargetInfo& ATarget,
                              TProfileImportOptions* AOptions = nullptr) {
    const TTableFormat Format = DetectTableFormat(AText);
    const TTextTable Table = ReadTextTable(AText, Format);
    TProfileImportOptions Options = DetectProfileOptions(Table, Format, ATarget, Units);
    if (AOptions != nullptr)
      *AOptions = Options;
    return ImportProfile(Table, Options, ATarget, Units);
  }

  // Builds a segment of ADuration seconds with AIntervals + 1 zero points, so the target sees
  // AIntervals intervals. AExtraForces picks the extra-force target, which, as the cases below
  // show, keeps the segment's own duration and count.
  static TProfileTargetInfo SegmentTarget(double ADuration, int AIntervals, bool AExtraForces) {
    TSegmentData Data;
    Data.SetDeltaTime(ADuration);
    Data.GetDataPoints().assign(static_cast<std::size_t>(AIntervals) + 1, 0.0);
    return SegmentProfileTarget(Data, AExtraForces, false);
  }

  // One conversion factory serves detection, import and the checks of unit captions, so unit
  // indices mean the same thing everywhere.
  TConvertDataFactory Units;
};

TEST_F(ProfileImport, TwoColumnsWithCommaDecimalsAndUnitsInTheHeader) {
  // 21 even rows over 200 ms in mm: taken as they are, in SI.
  std::string Text = "Zeit [ms];Weg [mm]\n";
  // Rows at I*10 ms with "I,5" mm, for example row 3 is "30;3,5". Read in mm, that row gives
  // 0.0035 m. The last row is at 200 ms, hence a duration of 0.2 s.
  for (int I = 0; I <= 20; ++I)
    Text += std::to_string(I * 10) + ";" + std::to_string(I) + ",5\n";
  TProfileImportOptions Options;
  const TProfileImportResult Result = Import(Text, SegmentTarget(0.5, 40, false), &Options);
  ASSERT_TRUE(Result.Ok) << Result.Message;
  EXPECT_EQ(Units.GetData(uidTime, Options.AbscissaUnitIndex)->GetCaption(), "ms");
  EXPECT_EQ(Units.GetData(uidLength, Options.ValueUnitIndex)->GetCaption(), "mm");
  EXPECT_FALSE(Result.Resampled);
  ASSERT_EQ(Result.Values.size(), 21u);
  EXPECT_DOUBLE_EQ(Result.Values[3], 0.0035);
  EXPECT_DOUBLE_EQ(Result.Duration, 0.2);

  // Applying to a fresh segment takes the file's 21 values, so the sample count becomes 20
  // intervals and the duration 0.2 s, in place of the 40 intervals given to the target.
  TSegmentData Data;
  ApplyProfile(Result, TProfileTarget::SegmentPositions, Data);
  EXPECT_EQ(Data.GetSampleCount(), 20);
  EXPECT_DOUBLE_EQ(Data.GetDeltaTime(), 0.2);
  EXPECT_EQ(Data.GetDataPoints(), Result.Values);
}

TEST_F(ProfileImport, UnevenTimesAreInterpolatedOntoTheSegmentGrid) {
  // Piecewise linear through (0,0) (10,1) (50,3) (100,10) ms/mm, cut from a
  // recording that starts at 1 s.
  std::string Text = "t [ms]\tvalue\n";
  // The times start at 1000 ms; the import measures them from the first row, so the file's span is
  // 0 to 100 ms.
  const double T[] = {1000, 1010, 1050, 1100};
  const double S[] = {0, 1, 3, 10};
  for (std::size_t I = 0; I < 4; ++I)
    Text += std::to_string(T[I]) + "\t" + std::to_string(S[I]) + "\n";
  // Extra forces keep the segment's own 100 ms and 20 intervals.
  const TProfileImportResult Forces = Import(Text, SegmentTarget(0.1, 20, true));
  ASSERT_TRUE(Forces.Ok) << Forces.Message;
  EXPECT_TRUE(Forces.Resampled);
  ASSERT_EQ(Forces.Values.size(), 21u);
  // A column without unit is in the display unit (N, mm).
  EXPECT_NEAR(Forces.Values[0], 0, 1e-12);
  EXPECT_NEAR(Forces.Values[2], 1, 1e-12);    // 10 ms
  EXPECT_NEAR(Forces.Values[6], 2, 1e-12);    // 30 ms
  EXPECT_NEAR(Forces.Values[15], 6.5, 1e-12); // 75 ms
  EXPECT_NEAR(Forces.Values[20], 10, 1e-12);

  // Positions take the file's span as the duration, on the segment's count.
  const TProfileImportResult Positions = Import(Text, SegmentTarget(0.5, 40, false));
  ASSERT_TRUE(Positions.Ok) << Positions.Message;
  EXPECT_TRUE(Positions.Resampled);
  EXPECT_NEAR(Positions.Duration, 0.1, 1e-15);
  ASSERT_EQ(Positions.Values.size(), 41u);
  EXPECT_NEAR(Positions.Values[12], 0.002, 1e-15); // 30 ms
  // The description of a resampled result names linear interpolation and the number of rows it
  // came from.
  EXPECT_THAT(DescribeProfileResult(Positions, SegmentTarget(0.5, 40, false), Units),
              HasSubstr("interpolated linearly from the file's 4 rows"));
}

TEST_F(ProfileImport, RefusesAndChangesNothing) {
  struct TCase {
    const char* Name;
    std::string Text;
    TProfileTargetInfo Target;
    const char* Message;
    int Line;
  };
  // Twenty-one good rows are appended after the bad lines, so the refusal cannot come from having
  // too few rows.
  std::string TwentyOneRows;
  for (int I = 0; I <= 20; ++I)
    TwentyOneRows += std::to_string(I) + ";" + std::to_string(I * I) + "\n";
  // Line -1 marks a refusal that is not tied to one line of the file. The too-few case has 3 rows
  // for a 20-interval segment. The kN case refuses a unit that is not a force unit the
  // custom-force column accepts. The last case ends its times at 20 against a 0.05 s segment.
  const TCase Cases[] = {
      {"a word in a row", "0;0\n1;1\n2;x\n" + TwentyOneRows, SegmentTarget(1, 20, false),
       "not a row of numbers", 3},
      {"times going back", "0;0\n10;1\n5;2\n" + TwentyOneRows, SegmentTarget(1, 20, true),
       "must rise", 3},
      {"too few positions", "0;0\n1;1\n2;2\n", SegmentTarget(1, 20, false), "A minimum of 20", -1},
      // 0..20 ms do not cover a 50 ms segment.
      // Read as N, a column in kN would be a thousand times too small.
      {"a unit the column cannot have", "s [mm];F [kN]\n0;0\n10;1\n",
       CustomForceProfileTarget(false), "\"kN\"", -1},
      {"forces ending early", TwentyOneRows, SegmentTarget(0.05, 20, true),
       "before the segment's end", -1},
  };
  for (const TCase& Case : Cases) {
    const TProfileImportResult Result = Import(Case.Text, Case.Target);
    EXPECT_FALSE(Result.Ok) << Case.Name;
    EXPECT_THAT(Result.Message, HasSubstr(Case.Message)) << Case.Name;
    EXPECT_TRUE(Result.Values.empty()) << Case.Name;
    // Only the line-bound refusals must carry a problem, and the first one must point at the
    // offending line.
    if (Case.Line > 0) {
      ASSERT_FALSE(Result.Problems.empty()) << Case.Name;
      EXPECT_EQ(Result.Problems.front().Line, Case.Line) << Case.Name;
    }
    // The points {1, 2} mark the untouched state; applying a refused result must leave them
    // exactly as they are.
    TSegmentData Data;
    Data.GetDataPoints() = {1, 2};
    ApplyProfile(Result, Case.Target.Target, Data);
    EXPECT_THAT(Data.GetDataPoints(), ElementsAre(1, 2)) << Case.Name;
  }
}

TEST_F(ProfileImport, CustomForcePointsTakeTheFileRangeAndAreEvenedOut) {
  // One element is shared by all three applies, so the one-column case can show that it keeps the
  // position set by the first.
  TCustomForceData Element("", 3);
  // Even positions: the rows are the points.
  const TProfileImportResult Even =
      Import("s [mm];F [N]\n10;1\n20;2\n30;4\n", CustomForceProfileTarget(false));
  ASSERT_TRUE(Even.Ok) << Even.Message;
  EXPECT_FALSE(Even.Resampled);
  ApplyProfile(Even, Element);
  EXPECT_THAT(Element.GetDataPoints(), ElementsAre(1, 2, 4));
  EXPECT_DOUBLE_EQ(Element.GetElementPosition(), 0.01);
  EXPECT_DOUBLE_EQ(Element.GetDataRange(), 0.02);

  // Uneven positions: as many even points, interpolated.
  const TProfileImportResult Uneven =
      Import("s [mm];F [N]\n0;0\n10;1\n40;4\n", CustomForceProfileTarget(false));
  ASSERT_TRUE(Uneven.Ok) << Uneven.Message;
  EXPECT_TRUE(Uneven.Resampled);
  EXPECT_THAT(Uneven.Values, Pointwise(DoubleNear(1e-12), {0.0, 2.0, 4.0}));

  // One column: the points only; position and range stay.
  const TProfileImportResult Points = Import("5\n6\n7\n8\n", CustomForceProfileTarget(false));
  ASSERT_TRUE(Points.Ok);
  ApplyProfile(Points, Element);
  EXPECT_THAT(Element.GetDataPoints(), ElementsAre(5, 6, 7, 8));
  EXPECT_DOUBLE_EQ(Element.GetElementPosition(), 0.01);
}

TEST_F(ProfileImport, ResamplingIsLinearAndClampsAtTheEnds) {
  const std::vector<double> X = {0, 1, 3};
  const std::vector<double> Y = {0, 10, 30};
  // Queries before the first x and after the last x take the end values (-1 gives 0, 4 gives 30).
  // 0.5 gives 5 and 2 gives 20 by linear interpolation.
  EXPECT_THAT(ResampleLinear(X, Y, {-1, 0, 0.5, 1, 2, 3, 4}), ElementsAre(0, 0, 5, 10, 20, 30, 30));
}

// Gives each process its own folder under the system temp directory. It is created before each
// case and removed with everything in it afterwards.
class ProfileImportFiles : public ProfileImport {
protected:
  std::string Write(const std::string& AName, const std::string& AText) {
    const std::string Path = (Folder / AName).string();
    // Binary mode writes the text's bytes and line endings exactly as given, so the import sees
    // what the case built.
    std::ofstream(Path, std::ios::binary) << AText;
    return Path;
  }
  void SetUp() override { std::filesystem::create_directories(Folder); }
  void TearDown() override { std::filesystem::remove_all(Folder); }
  std::filesystem::path Folder = std::filesystem::temp_directory_path() /
                                 ("strovia-profileimport-" + std::to_string(getpid()));
};

TEST_F(ProfileImportFiles, SavedDataPointsReadBackAsTheSamePositions) {
  // The data points dialog's Save writes one display-unit value per line.
  std::vector<double> Positions;
  // 51 positions rise on a cosine ramp from 0 to 0.2/3 m. FormatDataPoints writes them in the
  // length display unit, and a default segment is the target.
  for (int I = 0; I <= 50; ++I)
    Positions.push_back(0.1 * (1 - std::cos(3.14159265358979 * I / 50)) / 3);
  const std::string Path = Write("saved.txt", FormatDataPoints(Positions, uidLength, Units) + "\n");
  const TProfileImportResult Result =
      ImportProfileFile(Path, SegmentProfileTarget(TSegmentData(), false, false), Units);
  ASSERT_EQ(Result.Values.size(), Positions.size());
  for (std::size_t I = 0; I < Positions.size(); ++I)
    EXPECT_NEAR(Result.Values[I], Positions[I], 1e-12 * 0.1) << I;
}

TEST_F(ProfileImportFiles, TableWrittenWithSixDigitsReadsBackWithinThatPrecision) {
  std::string Text = "t [s];s [mm]\n";
  std::vector<double> Positions;
  char Line[64];
  for (int I = 0; I <= 30; ++I) {
    Positions.push_back(0.05 * I * I / 900.0);
    // Times go from 0 to 0.4 s in 31 rows, and positions are written in mm with six significant
    // digits. The times rounded to six digits must still be read as even, so there is no
    // resampling.
    std::snprintf(Line, sizeof(Line), "%.6g;%.6g\n", 0.4 * I / 30, Positions.back() * 1000);
    Text += Line;
  }
  // Turning every '.' into ',' gives comma decimals next to the ';' delimiter; the header contains
  // no dot.
  for (char& C : Text)
    if (C == '.')
      C = ',';
  const TProfileImportResult Result = ImportProfileFile(
      Write("table.csv", Text), SegmentProfileTarget(TSegmentData(), false, false), Units);
  EXPECT_FALSE(Result.Resampled);
  EXPECT_NEAR(Result.Duration, 0.4, 1e-6);
  ASSERT_EQ(Result.Values.size(), Positions.size());
  for (std::size_t I = 0; I < Positions.size(); ++I)
    EXPECT_NEAR(Result.Values[I], Positions[I], 1e-6 * 0.05) << I;
}

TEST_F(ProfileImportFiles, ErrorsNameTheFileAndTheLines) {
  const std::string Path = Write("bad.csv", "0;1\n1;2\n2;zwei\n3;3\n");
  try {
    ImportProfileFile(Path, CustomForceProfileTarget(false), Units);
    FAIL() << "no error";
  } catch (const EStroviaError& Error) {
    EXPECT_THAT(Error.what(), HasSubstr("bad.csv"));
    EXPECT_THAT(Error.what(), HasSubstr("Line 3: \"zwei\" is not a number"));
  }
  // A file that does not exist raises the same error type.
  EXPECT_THROW(
      ImportProfileFile((Folder / "missing.csv").string(), CustomForceProfileTarget(false), Units),
      EStroviaError);
}

} // namespace
} // namespace strovia
