/*
 * Builds the whole result script in memory as a list of lines and only then writes it to a file.
 * CreateLines calls the section writers in a fixed order. Each writer sets LinePrefix and emits
 * lines through BeginLine, the Add calls and EndLine. These share the Line, LineType and Data
 * members, so one line must be ended before the next begins. Values are read from the global data
 * and the segment factory given at construction, and no lines survive a call.
 */
#include "exchange/matlabdataexport.h"

#include "analysis/warnflagtext.h"
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/datafilemanager.h"
#include "data/globdata.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "exchange/appversion.h"
#include "exchange/generalnumber.h"
#include "exchange/scripttext.h"
#include "motion/functionindex.h"
#include "motion/segmentfactory.h"
#include "script/error.h"
#include "script/ref.h"
#include "script/slcharfile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace strovia {

namespace {

using enum TCharValueType;

// One exported vector: its field name under "QXT.Vect.", the function index passed to the segment
// factory, and whether it is written only in linear mode.
struct TVectorEntry {
  const char* Name;
  int FunctionIndex;
  bool LinearOnly;
};

// Column by column as the table of exported vectors reads.
constexpr TVectorEntry VectorEntries[] = {
    {"t", 0, false},           {"s", 1, false},          {"v", 2, false},
    {"a", 3, false},           {"s_Max_Neg", 28, true},  {"s_Max_Pos", 26, true},
    {"m_Mot", 5, false},       {"m_Ext", 6, false},      {"m_Seg", 7, false},
    {"m_Tot", 8, false},       {"F_Ext", 9, false},      {"F_Seg", 10, false},
    {"Fg", 11, false},         {"Fm", 12, false},        {"Fr", 13, false},
    {"Fr_Seg", 14, false},     {"Fsp_Seg", 15, false},   {"Fsp1", 16, false},
    {"Fsp2", 17, false},       {"Fi", 18, false},        {"F_Lvt", 19, true},
    {"F_Lvt_Int", 20, true},   {"F_Tot", 24, false},     {"F_Mot", 25, false},
    {"I_Mot", 30, false},      {"P_Tot", 42, false},     {"P_Mech", 31, false},
    {"P_Elec", 32, false},     {"E_Reg", 34, false},     {"E_Brk", 35, false},
    {"E_BrkPulse", 36, false}, {"P_Brk", 37, false},     {"U_Link", 38, false},
    {"E_Sup", 39, false},      {"P_Sup", 40, false},     {"U_LinkLow", 41, false},
    {"F_LimMin", 44, false},   {"F_LimMax", 45, false},  {"F_MotStd", 46, false},
    {"T_Virt", 47, false},     {"T_VirtLim", 48, false}, {"T_VirtStd", 49, false},
    {"T_Mot", 50, false},      {"T_MotStd", 52, false},  {"a_0", 57, false},
};

} // namespace

TMatlabDataExport::TMatlabDataExport(const TGlobData& AGlobData, const TSegmentFactory& AFactory)
    : FGlobData(AGlobData), FFactory(AFactory) {}

// The text is fully built before the file is opened, so a value that throws leaves the file
// untouched.
void TMatlabDataExport::Export(const std::string& FileName) {
  std::string Text;
  for (const std::string& Line : CreateLines())
    Text.append(Line).push_back('\n');
  // Written beside the target and put in its place when complete, so a
  // failed export keeps the previous result file as it was.
  const auto File = MakeRef<TSLCharFile>();
  File->AssignFile(FileName);
  try {
    File->Rewrite();
  } catch (const EStroviaError&) {
    RaiseError("Cannot create file \"" + FileName + "\". " + std::strerror(errno));
  }
  try {
    File->WriteBuffer(Text.data(), Text.size());
    File->Close();
  } catch (const EStroviaError&) {
    // errno is saved first because DiscardRewrite may change it before the message is formed.
    const int Error = errno;
    File->DiscardRewrite();
    RaiseError("Cannot write file \"" + FileName + "\". " + std::strerror(Error));
  }
}

std::vector<std::string> TMatlabDataExport::CreateLines() {
  // Data starts empty so that lines left from an interrupted earlier call are not repeated.
  Data.clear();
  // The list lives only while one export runs, also when a value fails.
  struct TDataRelease {
    std::vector<std::string>& List;
    ~TDataRelease() { List.clear(); }
  } Release{Data};
  WriteApplication();
  WriteConfiguration();
  WriteCycleValues();
  WriteCycleWarnings();
  WriteSegmentValues();
  WriteSegmentWarnings();
  WriteVectors();
  // Hands the lines to the caller and leaves Data empty; the guard then clears an already empty
  // list. The order of the calls above is the order of the lines in the file.
  return std::exchange(Data, {});
}

void TMatlabDataExport::WriteApplication() {
  // Every Write call puts the current LinePrefix before its field, so the prefix is set before
  // each group, giving for instance "QXT.Dat.Version = 7;".
  LinePrefix = "QXT.App.";
  WriteText("Version", AppVersion);
  WriteText("Date", AppDate);
  const TDataFileManager& Files = FGlobData.GetCatalog().GetFiles();
  LinePrefix = "QXT.Dat.";
  WriteInteger("Version", Files.GetBaseFileVersion());
  WriteText("Date", Files.GetBaseFileDate());
}

void TMatlabDataExport::WriteConfiguration() {
  const TMotorData* Motor = FGlobData.GetMotorData();
  // When no motor is chosen, every name is empty and every mass and force is 0.
  const auto Param = [Motor](TParId AParId) -> std::string {
    return Motor != nullptr ? Motor->GetPar().GetString(AParId, 0) : std::string();
  };
  const bool Linear = FGlobData.GetMode() == gmodLinear;

  LinePrefix = "QXT.Conf.Motor.";
  WriteText("Name", Param(parMot_Name));
  WriteNumber("F_Max", Motor != nullptr ? FGlobData.GetMotorForceMax() : 0.0);
  LinePrefix = "QXT.Conf.Motor.Pri.";
  WriteText("Name", Param(parPri_Name));
  WriteNumber("m", Motor != nullptr ? FGlobData.GetStatorMass() : 0.0);
  LinePrefix = "QXT.Conf.Motor.Sec.";
  // Outside linear mode the secondary name is "N/A" even when a motor is chosen, while its mass is
  // still read.
  WriteText("Name", Linear ? Param(parSec_Name) : std::string("N/A"));
  WriteNumber("m", Motor != nullptr ? FGlobData.GetSliderMass() : 0.0);
  LinePrefix = "QXT.Conf.Drive.";
  // The drive name is empty when GetActEloData gives null.
  WriteText("Name", FGlobData.GetActEloData() != nullptr ? FGlobData.GetEloName() : std::string());
}

const std::array<TMatlabDataExport::TCharValueField, 15> TMatlabDataExport::CycleValueFields{{
      {"T", idxTime, cvtDelta},
      {"S", idxStroke, cvtDiff},
      {"s_Min", idxStroke, cvtMin},
      {"s_Max", idxStroke, cvtMax},
      {"v_Max", idxVelocity, cvtAbsMax},
      {"a_Max", idxAcceleration, cvtAbsMax},
      {"F_Max", idxMotorForce, cvtAbsMax},
      {"F_Rms", idxMotorForce, cvtRms},
      {"OL_ShortMax", 49, cvtMax},
      {"OL_ThermMax", 52, cvtMax},
      {"P_Sup", 40, cvtMean},
      {"P_SupMax", 40, cvtMax},
      {"P_Brk", 37, cvtMean},
      {"E_BrkMax", 36, cvtMax},
      {"U_Min", 41, cvtMin},
}};

// Writes one scalar line per entry of CycleValueFields, in the array's order.
void TMatlabDataExport::WriteCycleValues() {
  LinePrefix = "QXT.Glob.";
  for (const TCharValueField& Field : CycleValueFields)
    WriteNumber(Field.Name, FFactory.GetCharValue(Field.FunctionIndex, Field.ValueType, false));
}

void TMatlabDataExport::WriteCycleWarnings() {
  const TWarnFlagSet Total = FFactory.GetTotalWarnFlags();
  // One line per flag in WarnFlagOrder, named by its letter. It holds 1 when the cycle's total
  // flag set contains the flag and 0 otherwise.
  LinePrefix = "QXT.Glob.Warn.";
  for (const TWarnFlag Flag : WarnFlagOrder)
    WriteInteger(GetWarnFlagLetter(Flag), Total.Contains(Flag) ? 1 : 0);
}

const std::array<TMatlabDataExport::TCharValueField, 9> TMatlabDataExport::SegmentValueFields{{
      {"t0", idxTime, cvtFirst},
      {"T", idxTime, cvtDelta},
      {"s0", idxStroke, cvtFirst},
      {"S", idxStroke, cvtDelta},
      {"v_Max", idxVelocity, cvtAbsMax},
      {"a_Max", idxAcceleration, cvtAbsMax},
      {"F_Max", idxMotorForce, cvtAbsMax},
      {"F_Rms", idxMotorForce, cvtRms},
      {"P", idxPowerDissipation, cvtMean},
}};

void TMatlabDataExport::WriteSegmentValues() {
  LinePrefix = "QXT.Segm.";
  const int Count = FFactory.GetSegmentCount();
  for (const TCharValueField& Field : SegmentValueFields) {
    // One vector line per field, with one element per segment. With no segments the line reads
    // "QXT.Segm.T = [ ];".
    BeginLine(Field.Name, TMatlabLineType::mltVector);
    for (int Segment = 0; Segment < Count; ++Segment)
      AddNumber(FFactory.GetSegmentCalculatedValue(Segment, Field.FunctionIndex, Field.ValueType));
    EndLine();
  }
}

void TMatlabDataExport::WriteSegmentWarnings() {
  LinePrefix = "QXT.Segm.Warn.";
  const int Count = FFactory.GetSegmentCount();
  for (const TWarnFlag Flag : WarnFlagOrder) {
    // Each flag becomes a vector of 0s and 1s, one element per segment, in segment order.
    BeginLine(GetWarnFlagLetter(Flag), TMatlabLineType::mltVector);
    for (int Segment = 0; Segment < Count; ++Segment)
      AddInteger(FFactory.GetSegment(Segment).GetWarnFlags().Contains(Flag) ? 1 : 0);
    EndLine();
  }
}

void TMatlabDataExport::WriteVectors() {
  const bool Linear = FGlobData.GetMode() == gmodLinear;
  const TConvertDataFactory& Units = FGlobData.GetUnits();
  // With no segments the count is -1, so the sample loop never runs and each Data vector is empty.
  // Otherwise samples 0 through the count give count + 1 elements.
  const std::int32_t SampleCount = FFactory.GetSegmentCount() > 0 ? FFactory.GetSampleCount() : -1;
  LinePrefix = "QXT.Vect.";
  // Entries marked LinearOnly are left out entirely outside linear mode, including their Name and
  // Unit lines.
  for (const TVectorEntry& Entry : VectorEntries) {
    if (Entry.LinearOnly && !Linear)
      continue;
    const TGlobalParameter& Global = FFactory.GetGlobal(Entry.FunctionIndex);
    const std::string Name = Entry.Name;
    // Each vector gets three lines: its caption, its base unit text and its samples.
    WriteText(Name + ".Name", Global.GetCaption());
    WriteText(Name + ".Unit", Units.GetBaseUnit(Global.GetUnitIndex()));
    BeginLine(Name + ".Data", TMatlabLineType::mltVector);
    // Segment is reset to 0 for each vector and passed with every sample.
    int Segment = 0;
    for (std::int32_t Sample = 0; Sample <= SampleCount; ++Sample)
      AddNumber(FFactory.GetValue(Entry.FunctionIndex, Sample, Segment, true));
    EndLine();
  }
}

void TMatlabDataExport::BeginLine(const std::string& AField, TMatlabLineType ALineType) {
  LineType = ALineType;
  LineElementCount = 0;
  // The line starts as prefix, field and " =". A vector line adds " [" and a cell line adds " {";
  // a scalar line gets no opener.
  Line = LinePrefix + AField + " =";
  if (LineType == TMatlabLineType::mltVector)
    Line += " [";
  else if (LineType == TMatlabLineType::mltCells)
    Line += " {";
}

void TMatlabDataExport::AddNumber(double AValue) {
  AddElement(" " + FormatGeneralNumber(AValue));
}

void TMatlabDataExport::AddInteger(long long AValue) {
  AddElement(" " + std::to_string(AValue));
}

void TMatlabDataExport::AddText(const std::string& AText) {
  AddElement(" " + QuoteScriptText(AText));
}

void TMatlabDataExport::AddElement(const std::string& AElement) {
  // Each element carries its own leading space, which keeps "[" apart from the first value.
  Line += AElement;
  ++LineElementCount;
}

// Closes the line to match BeginLine's opener: a scalar ends with ";" and a vector with " ];". So
// "QXT.Segm.T =" with two values becomes "QXT.Segm.T = [ 0.5 1 ];".
void TMatlabDataExport::EndLine() {
  switch (LineType) {
  case TMatlabLineType::mltSkalar:
    Line += ";";
    break;
  case TMatlabLineType::mltVector:
    Line += " ];";
    break;
  case TMatlabLineType::mltCells:
    Line += " };";
    break;
  }
  // The finished line moves into Data, and the clear below puts the moved-from Line into a known
  // empty state for the next BeginLine.
  Data.push_back(std::move(Line));
  Line.clear();
}

void TMatlabDataExport::WriteNumber(const std::string& AField, double AValue) {
  // Each of the three Write helpers emits one complete scalar line, such as "QXT.Glob.T = 1.5;".
  BeginLine(AField, TMatlabLineType::mltSkalar);
  AddNumber(AValue);
  EndLine();
}

void TMatlabDataExport::WriteInteger(const std::string& AField, long long AValue) {
  BeginLine(AField, TMatlabLineType::mltSkalar);
  AddInteger(AValue);
  EndLine();
}

void TMatlabDataExport::WriteText(const std::string& AField, const std::string& AText) {
  BeginLine(AField, TMatlabLineType::mltSkalar);
  AddText(AText);
  EndLine();
}

} // namespace strovia
