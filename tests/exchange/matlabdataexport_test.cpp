/*
 * Tests TMatlabDataExport on the catalogue's linear and rotary templates. A fixture loads a
 * template into a TDesignSession the way the main window does, and CreateLines yields the text
 * lines of the export. Helpers split each line at " =" and parse its bracketed vector. The tests
 * check block order, which values use display units and which stay SI, the names and lengths of
 * the vectors, the warning flags and writing to a file.
 */
#include "analysis/warnflagtext.h"
#include "data/convertunitid.h"
#include "exchange/generalnumber.h"
#include "exchange/matlabdataexport.h"
#include "support/designsession.h"
#include "support/expect_error.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace strovia {
namespace {

using enum TCharValueType;

// One exported line split into its field path and its value part.
struct TExportLine {
  std::string Field;
  std::string Value; // between " =" and the terminator, e.g. " [ 1 2 ]"
};

// For "QXT.Glob.T = 360;" the Field is "QXT.Glob.T" and the Value is " 360;".
TExportLine SplitLine(const std::string& ALine) {
  const auto Equals = ALine.find(" =");
  return {ALine.substr(0, Equals), ALine.substr(Equals + 2)};
}

// The numbers of a vector value " [ 1 2 3 ];".
std::vector<double> VectorNumbers(const std::string& ALine) {
  const auto Open = ALine.find(" [");
  const auto Close = ALine.rfind(" ];");
  EXPECT_NE(Open, std::string::npos) << ALine;
  EXPECT_NE(Close, std::string::npos) << ALine;
  // Only the text between " [" and the last " ];" is split on whitespace. For "X = [ 1E-9 2 ];"
  // the words "1E-9" and "2" parse to 1e-9 and 2, while a word that from_chars cannot read records
  // a failure and is kept as 0.
  std::istringstream Stream(ALine.substr(Open + 2, Close - Open - 2));
  std::vector<double> Numbers;
  std::string Word;
  while (Stream >> Word) {
    double Value = 0;
    const auto Result = std::from_chars(Word.data(), Word.data() + Word.size(), Value);
    EXPECT_EQ(Result.ec, std::errc()) << Word;
    Numbers.push_back(Value);
  }
  return Numbers;
}

// The catalogue's template of a mode, refreshed as the main window does.
class MatlabExportTest : public ::testing::Test {
protected:
  // The template's GlobalSettings choose motor, electronics and supply before Glob.Update, and
  // only then does the factory read the template's segments and the session refresh.
  void LoadTemplate(TGlobalMode AMode) {
    const TDataFileManager& Files = Session.Catalog.GetFiles();
    const TSLDictionary& Template =
        AMode == gmodLinear ? *Files.GetNewLinData() : *Files.GetNewRotData();
    const auto& Settings = *CheckedCast<TSLDictionary>(Template.GetObjWithName("GlobalSettings"));
    TGlobData& Glob = *Session.Glob;
    Glob.SetMode(AMode);
    Session.ChooseMotor(Settings.GetStrWithName("MotorType"));
    Glob.SetElectronic(Settings.GetStrWithName("ElectronicType"));
    Glob.SetSupplyType(Settings.GetStrWithName("SupplyType"));
    Glob.Update();
    Session.Factory.ReadFromDict(Template);
    Session.Refresh();
  }

  std::vector<std::string> Export() {
    TMatlabDataExport Exporter(*Session.Glob, Session.Factory);
    return Exporter.CreateLines();
  }

  // Only an exact field match counts, so "QXT.Glob.T" does not find a longer field that merely
  // starts with it. On a miss the failure is recorded and a reference to a static empty string
  // comes back, which stays valid and makes the caller's comparison fail instead of crashing.
  static const std::string& Find(const std::vector<std::string>& ALines,
                                 const std::string& AField) {
    for (const std::string& Line : ALines)
      if (SplitLine(Line).Field == AField)
        return Line;
    static const std::string None;
    ADD_FAILURE() << "no line " << AField;
    return None;
  }

  test::TDesignSession Session;
};

TEST_F(MatlabExportTest, LinearTemplateWritesEveryBlockInOrder) {
  LoadTemplate(gmodLinear);
  const std::vector<std::string> Lines = Export();
  ASSERT_GE(Lines.size(), 4u);
  EXPECT_EQ(Lines[0], "QXT.App.Version = '1.11.1';");
  EXPECT_EQ(Lines[1], "QXT.App.Date = '12.12.2024';");
  const TDataFileManager& Files = Session.Catalog.GetFiles();
  EXPECT_EQ(Lines[2], "QXT.Dat.Version = " + std::to_string(Files.GetBaseFileVersion()) + ";");
  EXPECT_EQ(Lines[3], "QXT.Dat.Date = '" + Files.GetBaseFileDate() + "';");

  // The blocks follow each other without interleaving.
  const std::vector<std::string> BlockOrder = {"QXT.App.",       "QXT.Dat.",       "QXT.Conf.",
                                               "QXT.Glob.",      "QXT.Glob.Warn.", "QXT.Segm.",
                                               "QXT.Segm.Warn.", "QXT.Vect."};
  std::size_t Block = 0;
  for (const std::string& Line : Lines) {
    // The longest block prefix the line starts with.
    std::size_t Match = BlockOrder.size();
    for (std::size_t I = 0; I < BlockOrder.size(); ++I)
      if (Line.rfind(BlockOrder[I], 0) == 0 &&
          (Match == BlockOrder.size() || BlockOrder[I].size() > BlockOrder[Match].size()))
        Match = I;
    ASSERT_LT(Match, BlockOrder.size()) << Line;
    // A line whose block index is below the previous line's would mean a block resumed after a
    // later one had started.
    ASSERT_GE(Match, Block) << "out of order: " << Line;
    Block = Match;
  }
  // Ending on the last index requires the vector block to be present and to come last.
  EXPECT_EQ(Block, BlockOrder.size() - 1);

  const TMotorData& Motor = *Session.Glob->GetMotorData();
  EXPECT_EQ(Find(Lines, "QXT.Conf.Motor.Name"), "QXT.Conf.Motor.Name = '" + Motor.GetName() + "';");
  EXPECT_EQ(Find(Lines, "QXT.Conf.Motor.Sec.Name"),
            "QXT.Conf.Motor.Sec.Name = '" + Motor.GetPar().GetString(parSec_Name, 0) + "';");
  EXPECT_EQ(Find(Lines, "QXT.Conf.Drive.Name"),
            "QXT.Conf.Drive.Name = '" + Session.Glob->GetEloName() + "';");
  EXPECT_EQ(Find(Lines, "QXT.Conf.Motor.F_Max"),
            "QXT.Conf.Motor.F_Max = " + FormatGeneralNumber(Session.Glob->GetMotorForceMax()) +
                ";");
}

TEST_F(MatlabExportTest, CycleValuesAreInDisplayUnitsWhileSegmentsAndVectorsStaySI) {
  LoadTemplate(gmodLinear);
  TSegmentFactory& F = Session.Factory;
  // Display units at creation: milliseconds and millimetres.
  ASSERT_EQ(Session.Units.GetUnitString(uidTime), "ms");
  ASSERT_EQ(Session.Units.GetUnitString(uidLength), "mm");
  const std::vector<std::string> Lines = Export();

  // With time shown in ms, a 0.36 s cycle must print as 360.
  EXPECT_EQ(Find(Lines, "QXT.Glob.T"),
            "QXT.Glob.T = " + FormatGeneralNumber(F.GetCycleTime() * 1000) + ";");
  EXPECT_EQ(Find(Lines, "QXT.Glob.s_Max"),
            "QXT.Glob.s_Max = " + FormatGeneralNumber(F.GetCharValue(1, cvtMax, true) * 1000) +
                ";");
  EXPECT_EQ(Find(Lines, "QXT.Glob.F_Rms"),
            "QXT.Glob.F_Rms = " + FormatGeneralNumber(F.GetCharValue(25, cvtRms, false)) + ";");

  const std::vector<double> SegmentTimes = VectorNumbers(Find(Lines, "QXT.Segm.T"));
  ASSERT_EQ(static_cast<int>(SegmentTimes.size()), F.GetSegmentCount());
  double Total = 0;
  for (int I = 0; I < F.GetSegmentCount(); ++I) {
    EXPECT_DOUBLE_EQ(SegmentTimes[I], F.GetSegmentCalculatedValue(I, 0, cvtDelta));
    Total += SegmentTimes[I];
  }
  // Summing the per-segment values back to the cycle time shows that they were not scaled to
  // milliseconds.
  EXPECT_NEAR(Total, F.GetCycleTime(), 1e-12) << "segment durations are seconds";

  const std::vector<double> Times = VectorNumbers(Find(Lines, "QXT.Vect.t.Data"));
  // The time vector holds one more value than the sample count because both the start at 0 and the
  // cycle end are written.
  ASSERT_EQ(static_cast<int>(Times.size()), F.GetSampleCount() + 1);
  EXPECT_EQ(Times.front(), 0);
  EXPECT_NEAR(Times.back(), F.GetCycleTime(), 1e-12);

  // Switching the length unit moves the cycle stroke, not the vectors.
  Session.Units.SetDefault(uidLength, Session.Units.GetUnitIndex(uidLength, "m"));
  const std::vector<std::string> InMetres = Export();
  // With metres as the display unit, the stroke is printed unscaled and equals the SI difference.
  EXPECT_EQ(Find(InMetres, "QXT.Glob.S"),
            "QXT.Glob.S = " + FormatGeneralNumber(F.GetCharValue(1, cvtDiff, true)) + ";");
  EXPECT_EQ(Find(InMetres, "QXT.Vect.s.Data"), Find(Lines, "QXT.Vect.s.Data"));
  EXPECT_EQ(Find(InMetres, "QXT.Segm.S"), Find(Lines, "QXT.Segm.S"));
}

TEST_F(MatlabExportTest, EveryVectorHasNameUnitAndOneValuePerSample) {
  LoadTemplate(gmodLinear);
  const TSegmentFactory& F = Session.Factory;
  const std::vector<std::string> Lines = Export();
  const std::vector<std::string> Expected = {
      "t",         "s",        "v",          "a",        "s_Max_Neg", "s_Max_Pos", "m_Mot",
      "m_Ext",     "m_Seg",    "m_Tot",      "F_Ext",    "F_Seg",     "Fg",        "Fm",
      "Fr",        "Fr_Seg",   "Fsp_Seg",    "Fsp1",     "Fsp2",      "Fi",        "F_Lvt",
      "F_Lvt_Int", "F_Tot",    "F_Mot",      "I_Mot",    "P_Tot",     "P_Mech",    "P_Elec",
      "E_Reg",     "E_Brk",    "E_BrkPulse", "P_Brk",    "U_Link",    "E_Sup",     "P_Sup",
      "U_LinkLow", "F_LimMin", "F_LimMax",   "F_MotStd", "T_Virt",    "T_VirtLim", "T_VirtStd",
      "T_Mot",     "T_MotStd", "a_0"};
  std::vector<std::string> Names;
  for (const std::string& Line : Lines) {
    const std::string Field = SplitLine(Line).Field;
    // "QXT.Vect." is 9 characters and ".Name" is 5, so for "QXT.Vect.F_Mot.Name" (19 characters)
    // substr(9, 5) yields "F_Mot".
    if (Field.rfind("QXT.Vect.", 0) == 0 && Field.size() > 5 &&
        Field.compare(Field.size() - 5, 5, ".Name") == 0)
      Names.push_back(Field.substr(9, Field.size() - 14));
  }
  // Comparing against the list checks both the set of vectors and their order.
  EXPECT_EQ(Names, Expected);
  for (const std::string& Name : Expected) {
    const std::string Prefix = "QXT.Vect." + Name;
    EXPECT_EQ(VectorNumbers(Find(Lines, Prefix + ".Data")).size(),
              static_cast<std::size_t>(F.GetSampleCount() + 1))
        << Name;
  }
  // The percentage dimension's registry position holds the base text "m".
  for (const char* Name : {"F_MotStd", "T_VirtStd", "T_MotStd"})
    EXPECT_EQ(Find(Lines, std::string("QXT.Vect.") + Name + ".Unit"),
              std::string("QXT.Vect.") + Name + ".Unit = 'm';");
  EXPECT_EQ(Find(Lines, "QXT.Vect.F_Mot.Name"), "QXT.Vect.F_Mot.Name = 'Motor Force';");
  EXPECT_EQ(Find(Lines, "QXT.Vect.F_Mot.Unit"), "QXT.Vect.F_Mot.Unit = 'N';");
  // Raw SI samples of the function itself.
  const std::vector<double> Force = VectorNumbers(Find(Lines, "QXT.Vect.F_Mot.Data"));
  int Segment = 0;
  for (const std::int32_t Sample : {0, F.GetSampleCount() / 3, F.GetSampleCount()})
    EXPECT_NEAR(Force[Sample], F.GetValue(25, Sample, Segment, true),
                1e-12 * (1 + std::abs(Force[Sample])));
}

TEST_F(MatlabExportTest, RotaryDesignHasNoSliderAndNoLinearOnlyVectors) {
  LoadTemplate(gmodRotary);
  ASSERT_EQ(Session.Glob->GetMode(), gmodRotary);
  const std::vector<std::string> Lines = Export();
  EXPECT_EQ(Find(Lines, "QXT.Conf.Motor.Sec.Name"), "QXT.Conf.Motor.Sec.Name = 'N/A';");
  for (const std::string& Line : Lines)
    for (const char* Omitted :
         {"QXT.Vect.s_Max_Neg.", "QXT.Vect.s_Max_Pos.", "QXT.Vect.F_Lvt.", "QXT.Vect.F_Lvt_Int."})
      EXPECT_NE(Line.rfind(Omitted, 0), 0u) << Line;
  EXPECT_EQ(Find(Lines, "QXT.Vect.F_Mot.Unit"), "QXT.Vect.F_Mot.Unit = 'Nm';");
  // Angles are degrees on screen and radians in the vectors.
  const TSegmentFactory& F = Session.Factory;
  EXPECT_EQ(Find(Lines, "QXT.Glob.S"),
            "QXT.Glob.S = " + FormatGeneralNumber(F.GetCharValue(1, cvtDiff, false)) + ";");
  // The last argument selects SI radians (true) or displayed degrees (false), and 57.2957... is
  // the number of degrees per radian.
  EXPECT_NEAR(F.GetCharValue(1, cvtDiff, false),
              F.GetCharValue(1, cvtDiff, true) * 57.29577951308232, 1e-9);
}

TEST_F(MatlabExportTest, OneSegmentCycleWritesOneElementSegmentVectors) {
  LoadTemplate(gmodLinear);
  TSegmentFactory& F = Session.Factory;
  F.BeginUpdate();
  // Segments are deleted from the end inside BeginUpdate/EndUpdate, and Refresh then recomputes
  // the one-segment cycle before the export.
  while (F.GetSegmentCount() > 1)
    F.DeleteSegment(F.GetSegmentCount() - 1);
  F.EndUpdate();
  Session.Refresh();
  ASSERT_EQ(F.GetSegmentCount(), 1);
  const std::vector<std::string> Lines = Export();
  EXPECT_EQ(Find(Lines, "QXT.Segm.T"),
            "QXT.Segm.T = [ " + FormatGeneralNumber(F.GetCycleTime()) + " ];");
  EXPECT_EQ(Find(Lines, "QXT.Segm.t0"), "QXT.Segm.t0 = [ 0 ];");
  // Each expected bit is taken from the segment itself, so the check holds whichever flags the
  // single segment carries.
  for (const TWarnFlag Flag : {TWarnFlag::wfStroke, TWarnFlag::wfAccelMech}) {
    const std::string Field = "QXT.Segm.Warn." + GetWarnFlagLetter(Flag);
    const std::string Bit = F.GetSegment(0).GetWarnFlags().Contains(Flag) ? "1" : "0";
    EXPECT_EQ(Find(Lines, Field), Field + " = [ " + Bit + " ];");
  }
}

TEST_F(MatlabExportTest, WarningFlagsAreTheUnionOfTheSegments) {
  LoadTemplate(gmodLinear);
  TSegmentFactory& F = Session.Factory;
  // Far too much load for the template's motor: force and temperature fail.
  Session.Glob->SetLoadMass(5000);
  Session.Refresh();
  const TWarnFlagSet Total = F.GetTotalWarnFlags();
  // Requiring wfForce ensures at least one flag is set, so the comparisons below are not trivially
  // all zeros.
  ASSERT_TRUE(Total.Contains(TWarnFlag::wfForce));
  const std::vector<std::string> Lines = Export();
  const std::vector<std::string> Letters = {"S", "F", "Ar", "O", "T", "D", "R", "J", "V", "E", "A"};
  std::vector<std::string> Written;
  for (const std::string& Line : Lines) {
    const std::string Field = SplitLine(Line).Field;
    if (Field.rfind("QXT.Glob.Warn.", 0) == 0)
      Written.push_back(Field.substr(14));
  }
  EXPECT_EQ(Written, Letters);
  // Letters[i] belongs to the flag whose enum value is i, so the order of the letter list must
  // follow the enum.
  for (int Flag = 0; Flag < static_cast<int>(Letters.size()); ++Flag) {
    const auto Warn = static_cast<TWarnFlag>(Flag);
    const std::string Glob = "QXT.Glob.Warn." + Letters[Flag];
    // Each Glob.Warn line is compared with GetTotalWarnFlags, and each entry of the segment vector
    // with that segment's own flags.
    EXPECT_EQ(Find(Lines, Glob), Glob + (Total.Contains(Warn) ? " = 1;" : " = 0;"));
    const std::vector<double> PerSegment =
        VectorNumbers(Find(Lines, "QXT.Segm.Warn." + Letters[Flag]));
    ASSERT_EQ(static_cast<int>(PerSegment.size()), F.GetSegmentCount());
    for (int Segment = 0; Segment < F.GetSegmentCount(); ++Segment)
      EXPECT_EQ(PerSegment[Segment], F.GetSegment(Segment).GetWarnFlags().Contains(Warn) ? 1 : 0);
  }
}

TEST_F(MatlabExportTest, ExportWritesTheLinesToTheFileAndReportsAnUnwritableOne) {
  LoadTemplate(gmodLinear);
  const auto Folder = std::filesystem::path(::testing::TempDir()) / "matlab_export_test";
  std::filesystem::create_directories(Folder);
  const std::string FileName = (Folder / "result.m").string();
  TMatlabDataExport Exporter(*Session.Glob, Session.Factory);
  Exporter.Export(FileName);
  std::ifstream File(FileName, std::ios::binary);
  std::vector<std::string> Read;
  // Reading back with getline strips each '\n', so equality with CreateLines means one line per
  // entry with no '\r' or other extra characters.
  for (std::string Line; std::getline(File, Line);)
    Read.push_back(Line);
  EXPECT_EQ(Read, Exporter.CreateLines());

  const std::string Missing = (Folder / "no-such-folder" / "result.m").string();
  // Exporting into a folder that does not exist must raise an error whose message names the path
  // in quotes, followed by the system's reason.
  EXPECT_ERROR_MSG(Exporter.Export(Missing),
                   "Cannot create file \"" + Missing + "\". No such file or directory");
}

} // namespace
} // namespace strovia
