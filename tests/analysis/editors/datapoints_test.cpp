/*
 * Tests the sample point lists that users type, paste or load from a file. CheckDataPoints parses
 * text in the display unit against a setup that gives the unit, the minimum count, whether an
 * empty list is allowed and an optional position unit for a second column. FormatDataPoints writes
 * values back as text, and the file functions save and load that text unchanged. Each test works
 * in its own temporary folder named after the process id, which is removed in TearDown.
 */
#include "analysis/editors/datapoints.h"
#include "data/convertdatafactory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace strovia {
namespace {

// ACount copies of AValue joined by line breaks, with no break after the last one.
std::string Lines(int ACount, const std::string& AValue = "1") {
  std::string Text;
  for (int I = 0; I < ACount; ++I)
    Text += (I > 0 ? "\n" : "") + AValue;
  return Text;
}

class DataPointsTest : public testing::Test {
protected:
  void SetUp() override {
    Folder = std::filesystem::temp_directory_path() /
             ("strovia-datapoints-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  std::string WriteRaw(const std::string& AName, const std::string& ABytes) {
    const std::string Path = (Folder / AName).string();
    std::ofstream(Path, std::ios::binary) << ABytes;
    return Path;
  }

  TConvertDataFactory Units;
  std::filesystem::path Folder;
};

TEST_F(DataPointsTest, MinimumCountAndEmptyListPerUse) {
  // Fields in order: the value unit, the minimum count, whether an empty list is allowed, and
  // optionally the position unit.
  const TDataPointsSetup Positions{uidLength, 20, false};
  const TDataPointsSetup ExtraForces{uidForce, 20, true};
  const TDataPointsSetup ElementPoints{uidForce, 2, true, uidLength};
  const struct {
    const char* Use;
    TDataPointsSetup Setup;
    std::string Text;
    bool Ok;
  } Cases[] = {
      {"positions, 19", Positions, Lines(19), false},
      {"positions, 20", Positions, Lines(20), true},
      {"positions, empty", Positions, "", false},
      {"extra forces, 19", ExtraForces, Lines(19), false},
      {"extra forces, empty", ExtraForces, "", true},
      {"extra forces, blank lines only", ExtraForces, "\n\n  \n", true},
      {"element points, 1", ElementPoints, "5", false},
      {"element points, empty", ElementPoints, "", true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Use);
    const TDataPointsCheck R = CheckDataPoints(C.Text, C.Setup, Units);
    EXPECT_EQ(R.Ok, C.Ok);
    if (!C.Ok) {
      EXPECT_EQ(R.Message, "A minimum of " + std::to_string(C.Setup.MinSampleCount) +
                               " sample points is required");
      // A count failure points at no line, so Line is -1.
      EXPECT_EQ(R.Line, -1);
    }
  }
}

TEST_F(DataPointsTest, ValuesAreReadInTheDisplayUnitAndBlankLinesSkipped) {
  const TDataPointsCheck R =
      CheckDataPoints("1\n\n 2.5 \r\n\t\n3 m\n-4e-1", {uidLength, 2, false}, Units);
  ASSERT_TRUE(R.Ok) << R.Message;
  ASSERT_EQ(R.Values.size(), 4u);
  EXPECT_DOUBLE_EQ(R.Values[0], 0.001); // mm
  EXPECT_DOUBLE_EQ(R.Values[1], 0.0025);
  EXPECT_DOUBLE_EQ(R.Values[2], 3.0);
  EXPECT_DOUBLE_EQ(R.Values[3], -0.0004);
  EXPECT_FALSE(R.HasPositions);
}

TEST_F(DataPointsTest, TheFirstLineThatIsNoNumberIsNamed) {
  const struct {
    std::string Text;
    TDataPointsSetup Setup;
    int Line;
    std::string Message;
  } Cases[] = {
      {"1\n2\nabc\nx", {uidLength, 0, true}, 2, "Line 3: \"abc\" is not a number."},
      {"1\n\n2,5", {uidLength, 0, true}, 2, "Line 3: \"2,5\" is not a number."},
      {"1\n2 kg", {uidLength, 0, true}, 1, "Line 2: \"2 kg\" is not a number."},
      {"1e999", {uidLength, 0, true}, 0, "Line 1: \"1e999\" is not a number."},
      // A number in its own unit that is none in SI.
      {"1\n1e308 lbf", {uidForce, 0, true}, 1, "Line 2: \"1e308 lbf\" is out of range."},
      {"1e306 km;1", {uidForce, 0, true, uidLength}, 0, "Line 1: \"1e306 km\" is out of range."},
      {"0;1\n1;1e308 lbf",
       {uidForce, 0, true, uidLength},
       1,
       "Line 2: \"1e308 lbf\" is out of range."},
      // Two columns where only one is understood.
      {"0\t1", {uidForce, 0, true}, 0, "Line 1: \"0\t1\" is not a number."},
      {"0;1\n1;2;3",
       {uidForce, 0, true, uidLength},
       1,
       "Line 2: \"1;2;3\" has more than two columns."},
      {"0;1\n7",
       {uidForce, 0, true, uidLength},
       1,
       "Line 2: \"7\" has one column; line 1 has two."},
      {"7\n0;1",
       {uidForce, 0, true, uidLength},
       1,
       "Line 2: \"0;1\" has two columns; line 1 has one."},
      {"a;1", {uidForce, 0, true, uidLength}, 0, "Line 1: position \"a\" is not a number."},
      {"0;1\n10;b", {uidForce, 0, true, uidLength}, 1, "Line 2: \"b\" is not a number."},
      {"0;1\n10;2\n25;3",
       {uidForce, 0, true, uidLength},
       2,
       "Line 3: the positions must rise in equal steps."},
      {"10;1\n0;2",
       {uidForce, 0, true, uidLength},
       1,
       "Line 2: the positions must rise in equal steps."},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TDataPointsCheck R = CheckDataPoints(C.Text, C.Setup, Units);
    EXPECT_FALSE(R.Ok);
    EXPECT_EQ(R.Line, C.Line);
    EXPECT_EQ(R.Message, C.Message);
  }
}

TEST_F(DataPointsTest, TwoColumnsFromASpreadsheetGivePositionsAndValues) {
  // Tab, semicolon, and a semicolon with spaces around it all split the columns. CRLF and a
  // trailing line break are accepted too. Positions 0 to 20 mm give a range of 0.02 m.
  for (const char* Text :
       {"0\t100\n10\t150\n20\t50\n", "0;100\r\n10;150\r\n20;50", "0 ; 100\n10 ;150\n20; 50"}) {
    SCOPED_TRACE(Text);
    const TDataPointsCheck R = CheckDataPoints(Text, {uidForce, 2, true, uidLength}, Units);
    ASSERT_TRUE(R.Ok) << R.Message;
    EXPECT_EQ(R.Values, (std::vector<double>{100, 150, 50}));
    EXPECT_TRUE(R.HasPositions);
    EXPECT_DOUBLE_EQ(R.FirstPosition, 0.0);
    EXPECT_DOUBLE_EQ(R.PositionRange, 0.02); // 20 mm
  }
  // Positions rounded by the spreadsheet still count as equal steps.
  const TDataPointsCheck Rounded =
      CheckDataPoints("0;1\n0.333;2\n0.667;3\n1;4", {uidForce, 2, true, uidLength}, Units);
  ASSERT_TRUE(Rounded.Ok) << Rounded.Message;
  EXPECT_DOUBLE_EQ(Rounded.PositionRange, 0.001);
}

TEST_F(DataPointsTest, FormatWritesUnroundedDisplayValues) {
  const std::vector<double> Values = {0.0123456789, -0.5, 0};
  const std::string Text = FormatDataPoints(Values, uidLength, Units);
  // Written in millimetres with every digit kept, so reading the text back gives the same value.
  EXPECT_EQ(Text, "12.3456789\n-500\n0");
  const TDataPointsCheck Back = CheckDataPoints(Text, {uidLength, 0, true}, Units);
  ASSERT_TRUE(Back.Ok);
  EXPECT_DOUBLE_EQ(Back.Values[0], Values[0]);
  EXPECT_EQ(FormatDataPoints({}, uidLength, Units), "");
}

TEST_F(DataPointsTest, SavingAndLoadingReproducesTheLines) {
  const std::string Path = (Folder / "points.csv").string();
  const std::string Text = "1\n\n2.5\nabc\n  7 mm";
  std::string Message;
  // The text is saved exactly as typed, with its blank line and non-number line, and loading
  // returns the same string.
  ASSERT_TRUE(WriteDataPointsFile(Path, Text, Message)) << Message;
  const TDataPointsFile Loaded = ReadDataPointsFile(Path);
  ASSERT_TRUE(Loaded.Ok) << Loaded.Message;
  EXPECT_EQ(Loaded.Text, Text);

  ASSERT_TRUE(WriteDataPointsFile(Path, "", Message));
  EXPECT_EQ(std::filesystem::file_size(Path), 0u);
  EXPECT_EQ(ReadDataPointsFile(Path).Text, "");

  // Line ends and a byte order mark of files from elsewhere.
  EXPECT_EQ(ReadDataPointsFile(WriteRaw("crlf.txt", "\xEF\xBB\xBF"
                                                    "1\r\n2\r\n"))
                .Text,
            "1\r\n2");

  // The folder does not exist, so writing fails and the message names the file.
  EXPECT_FALSE(WriteDataPointsFile((Folder / "missing" / "x.csv").string(), "1", Message));
  EXPECT_EQ(Message,
            "The file \"" + (Folder / "missing" / "x.csv").string() + "\" cannot be written.");
}

TEST_F(DataPointsTest, FilesThatAreNoListsAreRefusedWithAMessage) {
  // Seven bytes including a NUL byte, which marks the file as not text.
  const std::string Binary = WriteRaw("data.bin", std::string("1\n2\n\0\x01\x02", 7));
  // One more line break than the limit: the file is refused.
  const std::string Huge = WriteRaw("huge.txt", std::string(MaxDataPointLines + 1, '\n'));
  // One line fewer of breaks, then "5" and a break, which reaches the limit exactly and is
  // accepted.
  const std::string Limit = WriteRaw("limit.txt", std::string(MaxDataPointLines - 1, '\n') + "5\n");
  const std::string Missing = (Folder / "none.csv").string();
  const struct {
    std::string Path;
    bool Ok;
    std::string Message;
  } Cases[] = {
      {Binary, false, "The file \"" + Binary + "\" is not a text file."},
      {Huge, false, "The file \"" + Huge + "\" has more than 1000000 lines."},
      {Limit, true, ""},
      {Missing, false, "The file \"" + Missing + "\" cannot be opened."},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Path);
    const TDataPointsFile R = ReadDataPointsFile(C.Path);
    EXPECT_EQ(R.Ok, C.Ok);
    EXPECT_EQ(R.Message, C.Message);
  }
  // The same limit holds for text typed or pasted into the list.
  const TDataPointsCheck R =
      CheckDataPoints(std::string(MaxDataPointLines, '\n'), {uidForce, 0, true}, Units);
  EXPECT_FALSE(R.Ok);
  EXPECT_EQ(R.Message, "A maximum of 1000000 sample points is allowed");
}

} // namespace
} // namespace strovia
