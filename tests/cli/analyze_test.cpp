/*
 * Runs the command-line tool through RunCli and checks what its analyze and export commands print,
 * write and return. Each test gets an empty folder under the gtest temp directory and writes a
 * settings file there choosing the display units of time and length. That file is passed with
 * --settings so results do not depend on the user's own settings. Analyze parses the --json
 * output, and the table output, the exported script and Octave's reading of it are compared
 * against it. Error cases check exit status 1, the exact stderr text, and that no control
 * character from a file reaches the output unescaped.
 */
#include "support/run_cli.h"
#include "support/unit_setting_keys.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace strovia::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// STROVIA_SOURCE_DIR is a string literal given at build time; adjacent literals join into the
// examples path.
const std::string kExamples = STROVIA_SOURCE_DIR "/examples";
const std::string kPickAndPlace = kExamples + "/pick_and_place.qxc";

// Named after the running test so tests share no files, and wiped first so a rerun starts from an
// empty folder.
fs::path TestFolder() {
  const fs::path Folder =
      fs::path(::testing::TempDir()) /
      ("cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  return Folder;
}

void WriteText(const fs::path& APath, const std::string& AText) {
  // Binary mode writes the bytes unchanged, which the tests that plant raw bytes rely on.
  std::ofstream(APath, std::ios::binary) << AText;
}

// A settings file choosing the display unit of time and of length by their
// index in the unit lists (time: 0 ms, 1 s; length: 0 mm, 3 m).
std::string SettingsText(int ATimeUnit, int ALengthUnit) {
  // Every key in kUnitSettingKeys is written with index 0 except Time and Length. For example,
  // SettingsText(1, 3) yields '/Time 1' and '/Length 3' among the entries of the GlobalParameter
  // dictionary.
  std::string Text = "[D /GlobalParameter [D";
  for (const std::string Key : strovia::kUnitSettingKeys) {
    const int Unit = Key == "Time" ? ATimeUnit : Key == "Length" ? ALengthUnit : 0;
    Text += " /" + Key + " " + std::to_string(Unit);
  }
  // Closes both dictionaries after the fixed DecimalPlaces and MetricSelected entries.
  return Text + " /DecimalPlaces 8 /MetricSelected 1 ] ]";
}

std::vector<fs::path> ExampleDesigns() {
  std::vector<fs::path> Designs;
  // A missing examples folder yields an empty list, which the Octave test reports as a failure.
  if (!fs::is_directory(kExamples))
    return Designs;
  for (const auto& Entry : fs::directory_iterator(kExamples)) {
    const std::string Ext = Entry.path().extension().string();
    if (Ext == ".qxc" || Ext == ".qxt")
      Designs.push_back(Entry.path());
  }
  // Sorted so the designs are checked in the same order on every run.
  std::sort(Designs.begin(), Designs.end());
  return Designs;
}

json Analyze(const std::vector<std::string>& AArgs) {
  const TCliResult R = RunCli(AArgs);
  // A failing command is recorded as a test failure but returns an empty object, so json::parse
  // never sees error text and callers carry on.
  EXPECT_EQ(R.ExitCode, 0) << R.Err;
  return R.ExitCode == 0 ? json::parse(R.Out) : json::object();
}

// A display text "<number> <unit>" split in two.
std::pair<double, std::string> SplitDisplay(const std::string& AText) {
  // Splits at the first blank: stod reads the number and the rest is the unit, so '1.5 s' gives
  // 1.5 and 's'.
  const auto Blank = AText.find(' ');
  return {std::stod(AText.substr(0, Blank)), AText.substr(Blank + 1)};
}

TEST(AnalyzeCli, JsonHasTheFixedShapeAndConsistentValues) {
  const fs::path Folder = TestFolder();
  WriteText(Folder / "s_and_m.ini", SettingsText(1, 3));
  const json J = Analyze(
      {"analyze", kPickAndPlace, "--json", "--settings", (Folder / "s_and_m.ini").string()});
  ASSERT_TRUE(J.is_object());

  std::set<std::string> Keys;
  for (const auto& Item : J.items())
    Keys.insert(Item.key());
  // The key set must match exactly; vectors appear only with --vectors, so that key is absent
  // here.
  EXPECT_EQ(Keys,
            (std::set<std::string>{"file", "mode", "motor", "drive", "supply", "cable", "cycle",
                                   "cycleDisplay", "sampleCount", "segments", "warnings"}));
  EXPECT_EQ(J["file"], kPickAndPlace);
  EXPECT_EQ(J["mode"], "linear");
  EXPECT_FALSE(J["motor"].get<std::string>().empty());
  EXPECT_FALSE(J["drive"].get<std::string>().empty());

  const std::vector<std::string> CycleKeys = {
      "T",           "S",           "s_Min", "s_Max",    "v_Max", "a_Max",    "F_Max", "F_Rms",
      "OL_ShortMax", "OL_ThermMax", "P_Sup", "P_SupMax", "P_Brk", "E_BrkMax", "U_Min"};
  ASSERT_EQ(J["cycle"].size(), CycleKeys.size());
  ASSERT_EQ(J["cycleDisplay"].size(), CycleKeys.size());
  for (const std::string& Key : CycleKeys) {
    EXPECT_TRUE(J["cycle"][Key].is_number()) << Key;
    EXPECT_TRUE(J["cycleDisplay"][Key].is_string()) << Key;
  }
  // The settings file chose seconds and metres; 8 significant digits.
  const auto [T, TimeUnit] = SplitDisplay(J["cycleDisplay"]["T"]);
  EXPECT_EQ(TimeUnit, "s");
  // A relative tolerance of 1e-7 allows for the rounding in the display text against the SI
  // number.
  EXPECT_NEAR(T, J["cycle"]["T"].get<double>(), 1e-7 * T);
  const auto [S, LengthUnit] = SplitDisplay(J["cycleDisplay"]["S"]);
  EXPECT_EQ(LengthUnit, "m");
  EXPECT_NEAR(S, J["cycle"]["S"].get<double>(), 1e-7 * S);
  // The stroke S equals the span between the lowest and highest position of the cycle.
  EXPECT_NEAR(J["cycle"]["S"].get<double>(),
              J["cycle"]["s_Max"].get<double>() - J["cycle"]["s_Min"].get<double>(), 1e-12);

  const json& Segments = J["segments"];
  ASSERT_GT(Segments.size(), 0u);
  double Duration = 0;
  std::set<std::string> SegmentLetters;
  for (std::size_t I = 0; I < Segments.size(); ++I) {
    const json& Seg = Segments[I];
    EXPECT_EQ(Seg["index"], I);
    for (const char* Key : {"caption", "law"})
      EXPECT_TRUE(Seg[Key].is_string()) << Key;
    for (const char* Key : {"t0", "T", "s0", "S", "v_Max", "a_Max", "F_Max", "F_Rms", "P"})
      EXPECT_TRUE(Seg[Key].is_number()) << Key;
    // Segments are contiguous: each starts where the earlier ones end, and their durations add up
    // to the cycle time.
    EXPECT_NEAR(Seg["t0"].get<double>(), Duration, 1e-12);
    Duration += Seg["T"].get<double>();
    for (const json& Letter : Seg["warnings"])
      SegmentLetters.insert(Letter.get<std::string>());
  }
  EXPECT_NEAR(Duration, J["cycle"]["T"].get<double>(), 1e-12);

  const json& Warnings = J["warnings"];
  std::set<std::string> Flags;
  for (const json& Letter : Warnings["flags"])
    Flags.insert(Letter.get<std::string>());
  EXPECT_EQ(Flags, SegmentLetters) << "the cycle flags are the union of the segments'";
  for (const json& Message : Warnings["messages"]) {
    EXPECT_TRUE(Message["severity"] == "Error" || Message["severity"] == "Warning" ||
                Message["severity"] == "Note");
    EXPECT_FALSE(Message["caption"].get<std::string>().empty());
    EXPECT_TRUE(Message["hint"].is_string());
  }
  EXPECT_FALSE(Warnings["summary"].get<std::string>().empty());
}

TEST(AnalyzeCli, VectorsHoldEverySampleOfTheCycle) {
  const fs::path Folder = TestFolder();
  WriteText(Folder / "default.ini", SettingsText(0, 0));
  const json J = Analyze({"analyze", kPickAndPlace, "--json", "--vectors", "--settings",
                          (Folder / "default.ini").string()});
  ASSERT_TRUE(J.contains("vectors"));
  const json& Vectors = J["vectors"];
  // One sample more than sampleCount, so the time vector runs from 0 to the cycle time inclusive.
  const std::size_t Samples = J["sampleCount"].get<std::size_t>() + 1;
  for (const auto& Item : Vectors.items()) {
    SCOPED_TRACE(Item.key());
    EXPECT_EQ(Item.value()["data"].size(), Samples);
    EXPECT_TRUE(Item.value()["caption"].is_string());
    EXPECT_TRUE(Item.value()["unit"].is_string());
  }
  ASSERT_TRUE(Vectors.contains("0"));
  EXPECT_EQ(Vectors["0"]["caption"], "Time");
  EXPECT_EQ(Vectors["0"]["unit"], "s");
  EXPECT_EQ(Vectors["0"]["data"].front(), 0.0);
  EXPECT_NEAR(Vectors["0"]["data"].back().get<double>(), J["cycle"]["T"].get<double>(), 1e-12);
  // Vectors are keyed by their id written as a string.
  EXPECT_EQ(Vectors["25"]["caption"], "Motor Force");
  // Display texts in milliseconds now, SI numbers unchanged.
  EXPECT_EQ(SplitDisplay(J["cycleDisplay"]["T"]).second, "ms");
}

TEST(AnalyzeCli, TableShowsCycleSegmentsAndSummary) {
  const fs::path Folder = TestFolder();
  WriteText(Folder / "default.ini", SettingsText(0, 0));
  const TCliResult R =
      RunCli({"analyze", kPickAndPlace, "--settings", (Folder / "default.ini").string()});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  // A second run of the same design with --json supplies the display texts that the table output
  // must contain.
  const json J = Analyze(
      {"analyze", kPickAndPlace, "--json", "--settings", (Folder / "default.ini").string()});
  for (const char* Key : {"T", "F_Rms", "U_Min"})
    EXPECT_NE(R.Out.find(J["cycleDisplay"][Key].get<std::string>()), std::string::npos) << Key;
  for (const json& Seg : J["segments"])
    EXPECT_NE(R.Out.find(Seg["caption"].get<std::string>()), std::string::npos);
  EXPECT_NE(R.Out.find("Summary: " + J["warnings"]["summary"].get<std::string>()),
            std::string::npos);
}

TEST(AnalyzeCli, ADamagedSettingsFileIsReportedAndDefaultsAreUsed) {
  const fs::path Folder = TestFolder();
  // Cut off in the middle of a dictionary. The tool warns, names the file and falls back to the
  // default units.
  WriteText(Folder / "broken.ini", "[D /GlobalParameter [D /Time 1 ");
  const TCliResult R =
      RunCli({"analyze", kPickAndPlace, "--json", "--settings", (Folder / "broken.ini").string()});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  // rfind with position 0 returns 0 only when stderr starts with the prefix, so the reason after
  // the colon is left free.
  EXPECT_EQ(
      R.Err.rfind("warning: Settings file " + (Folder / "broken.ini").string() + " ignored: ", 0),
      0u)
      << R.Err;
  const json J = json::parse(R.Out);
  EXPECT_EQ(SplitDisplay(J["cycleDisplay"]["T"]).second, "ms");
  EXPECT_EQ(SplitDisplay(J["cycleDisplay"]["S"]).second, "mm");
}

TEST(AnalyzeCli, WithoutSettingsTheUsersFileIsReadWhenPresent) {
  const fs::path Folder = TestFolder();
  // XDG_DATA_HOME is pointed at the test folder, so the user's file is looked for under
  // Folder/Strovia/1.11.1/Strovia.ini. The first run happens before that file exists.
  const char* Saved = std::getenv("XDG_DATA_HOME");
  const std::string SavedValue = Saved != nullptr ? Saved : "";
  setenv("XDG_DATA_HOME", Folder.c_str(), 1);
  const json Defaults = Analyze({"analyze", kPickAndPlace, "--json"});
  fs::create_directories(Folder / "Strovia" / "1.11.1");
  WriteText(Folder / "Strovia" / "1.11.1" / "Strovia.ini", SettingsText(1, 3));
  const json User = Analyze({"analyze", kPickAndPlace, "--json"});
  // Restored before the checks so later tests see the variable as it was.
  if (Saved != nullptr)
    setenv("XDG_DATA_HOME", SavedValue.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SplitDisplay(Defaults["cycleDisplay"]["S"]).second, "mm");
  EXPECT_EQ(SplitDisplay(User["cycleDisplay"]["S"]).second, "m");
  // Only display units change; the SI numbers of the cycle are identical.
  EXPECT_EQ(Defaults["cycle"], User["cycle"]);
}

TEST(AnalyzeCli, UserErrorsEndWithStatusOne) {
  const fs::path Folder = TestFolder();
  struct TCase {
    std::vector<std::string> Args;
    std::string Err;
  };
  const std::string Missing = (Folder / "missing.qxc").string();
  const std::string MissingIni = (Folder / "missing.ini").string();
  // A missing design or settings file is reported with its path, and nothing is written to stdout.
  const TCase Cases[] = {
      {{"analyze", Missing}, "File Not Found: " + Missing + "\n"},
      {{"export", Missing}, "File Not Found: " + Missing + "\n"},
      {{"analyze", kPickAndPlace, "--settings", MissingIni},
       "File Not Found: " + MissingIni + "\n"},
  };
  for (const TCase& Case : Cases) {
    const TCliResult R = RunCli(Case.Args);
    EXPECT_EQ(R.ExitCode, 1) << Case.Args[1];
    EXPECT_EQ(R.Err, Case.Err);
    EXPECT_EQ(R.Out, "");
  }
}

// True when AText holds a control character other than a line feed.
bool HasRawControl(const std::string& AText) {
  return std::any_of(AText.begin(), AText.end(), [](char C) {
    // The cast keeps bytes of 0x80 and above from reading as negative and being counted; 0x7F is
    // the one control character above 0x20.
    return C != '\n' && (static_cast<unsigned char>(C) < 0x20 || C == 0x7F);
  });
}

// A file that is not a design is named together with what was expected, and
// nothing a file carries reaches the terminal as a raw control character.
TEST(AnalyzeCli, FilesThatAreNoDesignsAndControlCharactersFromFiles) {
  const fs::path Folder = TestFolder();
  std::ifstream In(kPickAndPlace, std::ios::binary);
  const std::string Design{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  const auto Write = [&Folder](const std::string& AName, const std::string& ABytes) {
    WriteText(Folder / AName, ABytes);
    return (Folder / AName).string();
  };
  const auto Replaced = [&Design](const std::string& AFrom, const std::string& ATo) {
    std::string Text = Design;
    // If AFrom is not found, replace throws std::out_of_range and the test fails with it.
    Text.replace(Text.find(AFrom), AFrom.size(), ATo);
    return Text;
  };
  const std::string Notes = Write("notes.txt", "Meeting notes\n");
  // The explicit length 16 is needed because the literal holds NUL bytes, where the const char*
  // constructor would stop.
  const std::string Picture =
      Write("picture.qxc", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  // Escape sequences are spliced into the mode name here and into a segment caption below.
  const std::string BadMode =
      Write("mode.qxc", Replaced("/Mode 'Linear'", "/Mode 'Lin\x1B[2Jear'"));
  const std::string Caption = Write("caption.qxc", Replaced("'To place'", "'To\apl\x1B[31mace'"));

  const TCliResult Text = RunCli({"analyze", Notes});
  EXPECT_EQ(Text.ExitCode, 1);
  EXPECT_EQ(Text.Err, "File " + Notes +
                          " is not a design: a design file holds a dictionary, this file holds "
                          "a name\n");
  const TCliResult Binary = RunCli({"analyze", Picture});
  EXPECT_EQ(Binary.ExitCode, 1);
  EXPECT_NE(Binary.Err.find("picture.qxc"), std::string::npos) << Binary.Err;
  const TCliResult Mode = RunCli({"analyze", BadMode});
  EXPECT_EQ(Mode.ExitCode, 1);
  // An unknown mode is rejected, with its raw bytes written as backslash escapes.
  EXPECT_EQ(Mode.Err, "Unknown Mode 'Lin\\x1B[2Jear'\n");
  const TCliResult Shown = RunCli({"analyze", Caption});
  EXPECT_EQ(Shown.ExitCode, 0) << Shown.Err;
  // A design with control characters in a caption still runs; BEL and ESC appear as \x07 and \x1B.
  EXPECT_NE(Shown.Out.find("To\\x07pl\\x1B[31mace"), std::string::npos) << Shown.Out;
  for (const TCliResult* R : {&Text, &Binary, &Mode, &Shown}) {
    EXPECT_FALSE(HasRawControl(R->Out)) << R->Out;
    EXPECT_FALSE(HasRawControl(R->Err)) << R->Err;
  }
}

TEST(ExportCli, WritesBesideTheDesignOrWhereTold) {
  const fs::path Folder = TestFolder();
  fs::copy_file(kPickAndPlace, Folder / "axis.qxc");
  WriteText(Folder / "default.ini", SettingsText(0, 0));
  const std::string Settings = (Folder / "default.ini").string();

  // Without -o the script is written next to the design with the extension .m, and nothing is
  // printed.
  TCliResult R = RunCli({"export", (Folder / "axis.qxc").string(), "--settings", Settings});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  EXPECT_EQ(R.Out, "");
  ASSERT_TRUE(fs::is_regular_file(Folder / "axis.m"));

  R = RunCli({"export", (Folder / "axis.qxc").string(), "-o", (Folder / "other.m").string(),
              "--settings", Settings});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  std::ifstream File(Folder / "other.m");
  std::string First;
  std::getline(File, First);
  EXPECT_EQ(First, "QXT.App.Version = '1.11.1';");

  // The missing folder is not created; the export fails with exit status 1.
  R = RunCli({"export", (Folder / "axis.qxc").string(), "-o", (Folder / "no" / "x.m").string(),
              "--settings", Settings});
  EXPECT_EQ(R.ExitCode, 1);
  EXPECT_EQ(R.Err.rfind("Cannot create file", 0), 0u) << R.Err;
}

// Runs Octave on an expression; the exit status and what it printed.
std::pair<int, std::string> RunOctave(const std::string& AExpression) {
  // 2>&1 merges Octave's error output into the captured text, so a failed assert appears in the
  // test message.
  const std::string Command =
      "octave --no-gui --no-window-system --norc -q --eval \"" + AExpression + "\" 2>&1";
  FILE* Pipe = popen(Command.c_str(), "r");
  if (Pipe == nullptr)
    return {-1, ""};
  std::string Output;
  std::array<char, 4096> Buffer{};
  // fgets reads at most 4095 characters at a time; longer lines arrive in pieces and are appended
  // in order.
  while (fgets(Buffer.data(), static_cast<int>(Buffer.size()), Pipe) != nullptr)
    Output += Buffer.data();
  const int Status = pclose(Pipe);
  // A process ended by a signal reports -1, like a failed popen.
  return {WIFEXITED(Status) ? WEXITSTATUS(Status) : -1, Output};
}

bool OctaveInstalled() {
  // The shell's command -v returns 0 only when octave is found on the PATH.
  return std::system("command -v octave >/dev/null 2>&1") == 0;
}

TEST(ExportCli, OctaveReadsEveryExampleScript) {
  if (!OctaveInstalled())
    GTEST_SKIP() << "octave is not installed (scripts/install-deps installs it)";
  const std::vector<fs::path> Designs = ExampleDesigns();
  ASSERT_FALSE(Designs.empty()) << "no example designs in " << kExamples;
  const fs::path Folder = TestFolder();
  WriteText(Folder / "default.ini", SettingsText(0, 0));
  const std::string Settings = (Folder / "default.ini").string();
  for (const fs::path& Design : Designs) {
    SCOPED_TRACE(Design.filename().string());
    const fs::path Script = Folder / (Design.stem().string() + ".m");
    const TCliResult R =
        RunCli({"export", Design.string(), "-o", Script.string(), "--settings", Settings});
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    const json J = Analyze({"analyze", Design.string(), "--json", "--settings", Settings});
    // sampleCount from the JSON run of the same design gives the expected vector length, M + 1.
    const std::string M = std::to_string(J["sampleCount"].get<int>());
    // Every vector has M + 1 samples; the cycle time is shown in ms while the
    // time vector is in seconds.
    const std::string Check = "source('" + Script.string() +
                              "'); f = fieldnames(QXT.Vect); n = 0; "
                              "for i = 1:numel(f), assert(numel(QXT.Vect.(f{i}).Data) == " +
                              M +
                              " + 1, f{i}); n = n + 1; end; "
                              "T = QXT.Vect.t.Data(end); assert(abs(QXT.Glob.T - 1000 * T) <= 1e-9 "
                              "* max(1, QXT.Glob.T)); "
                              "printf('vectors %d T %.17g\\n', n, T);";
    // The Octave code asserts each vector's length and that QXT.Glob.T equals 1000 times the last
    // time sample within a relative 1e-9. It then prints the vector count and that sample with 17
    // significant digits, so the double converts back exactly.
    const auto [Status, Output] = RunOctave(Check);
    EXPECT_EQ(Status, 0) << Output;
    // Linear and rotary scripts hold different fixed numbers of vectors.
    const std::size_t Expected = J["mode"] == "linear" ? 45 : 41;
    EXPECT_NE(Output.find("vectors " + std::to_string(Expected) + " T "), std::string::npos)
        << Output;
    const auto At = Output.find(" T ");
    ASSERT_NE(At, std::string::npos) << Output;
    // The number after ' T ' is the last time sample in seconds, compared with the JSON cycle
    // time.
    EXPECT_NEAR(std::stod(Output.substr(At + 3)), J["cycle"]["T"].get<double>(), 1e-12);
  }
}

} // namespace
} // namespace strovia::testing
