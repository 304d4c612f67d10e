/*
 * Turns a computed design into output: DesignResultsJson builds one JSON object, and
 * PrintDesignResults writes the same content as text. Both read cycle and per-segment figures
 * through the field lists of TMatlabDataExport, so field names, function indices and value types
 * match between the two formats. Raw numbers are SI; display texts are converted through the unit
 * factory using each global function's unit index. Warnings combine the segments' flag sets with
 * the active warning configs.
 */
#include "designresults.h"

#include "designsupport.h"
#include "analysis/warnflagtext.h"
#include "analysis/warningdisplay.h"
#include "analysis/warningtype.h"
#include "data/cabledata.h"
#include "data/convertdatafactory.h"
#include "data/globdata.h"
#include "exchange/matlabdataexport.h"
#include "data/segmentdata.h"
#include "data/supplydata.h"
#include "exchange/generalnumber.h"
#include "motion/segmentfactory.h"

#include <array>
#include <iomanip>
#include <string>
#include <vector>

namespace strovia::cli {

namespace {

using nlohmann::json;
using enum TCharValueType;

using TValueField = TMatlabDataExport::TCharValueField;

// The cycle set of the result script.
const auto& CycleFields = TMatlabDataExport::CycleValueFields;

// Per segment, after the start time and duration.
const auto& SegmentFields = TMatlabDataExport::SegmentValueFields;

std::string Utf8(const std::string& AText) { return Cp1252ToUtf8(AText); }

// Letters follow WarnFlagOrder, not the set's own order; an empty set gives an empty list.
std::vector<std::string> FlagLetters(TWarnFlagSet AFlags) {
  std::vector<std::string> Letters;
  for (const TWarnFlag Flag : WarnFlagOrder)
    if (AFlags.Contains(Flag))
      Letters.push_back(GetWarnFlagLetter(Flag));
  return Letters;
}

std::string ModeName(const TGlobData& AGlobData) {
  return AGlobData.GetMode() == gmodLinear ? "linear" : "rotary";
}

// These four name helpers return "" when the component is absent, so the JSON always holds a
// string and the text output an empty name.
std::string SupplyName(const TGlobData& AGlobData) {
  return AGlobData.GetActSupData() != nullptr ? AGlobData.GetActSupData()->GetName() : "";
}

// The null check is on the active cable data, while the name comes from GetCableName.
std::string CableName(const TGlobData& AGlobData) {
  return AGlobData.GetActCabData() != nullptr ? AGlobData.GetCableName() : "";
}

std::string DriveName(const TGlobData& AGlobData) {
  return AGlobData.GetActEloData() != nullptr ? AGlobData.GetEloName() : "";
}

std::string MotorName(const TGlobData& AGlobData) {
  return AGlobData.GetMotorData() != nullptr ? AGlobData.GetMotName() : "";
}

// The raw value is formatted with the unit of the function at AFunctionIndex, in its default unit.
std::string DisplayText(const TDesignResults& AResults, int AFunctionIndex, double ARawValue) {
  return AResults.Units.ToDefaultStr(AResults.Factory.GetGlobal(AFunctionIndex).GetUnitIndex(),
                                     ARawValue);
}

double SegmentValue(const TSegmentFactory& AFactory, int ASegment, const TValueField& AField) {
  return AFactory.GetSegmentCalculatedValue(ASegment, AField.FunctionIndex, AField.ValueType);
}

// Returns samples 0 through GetSampleCount inclusive; for example, a sample count of 100 gives 101
// values. With no segments it returns an empty vector.
std::vector<double> Samples(const TSegmentFactory& AFactory, int AFunctionIndex) {
  std::vector<double> Data;
  if (AFactory.GetSegmentCount() == 0)
    return Data;
  int Segment = 0;
  for (std::int32_t Sample = 0; Sample <= AFactory.GetSampleCount(); ++Sample)
    Data.push_back(AFactory.GetValue(AFunctionIndex, Sample, Segment, true));
  return Data;
}

constexpr int GlobalFunctionCount = 63;

} // namespace

json DesignResultsJson(const TDesignResults& AResults, bool AVectors) {
  const TSegmentFactory& Factory = AResults.Factory;
  json Cycle = json::object();
  json CycleDisplay = json::object();
  for (const TValueField& Field : CycleFields) {
    const double Raw = Factory.GetCharValue(Field.FunctionIndex, Field.ValueType, true);
    Cycle[Field.Name] = Raw;
    // CycleDisplay has the same keys as Cycle, holding unit texts instead of raw numbers.
    CycleDisplay[Field.Name] = Utf8(DisplayText(AResults, Field.FunctionIndex, Raw));
  }

  json Segments = json::array();
  for (int Index = 0; Index < Factory.GetSegmentCount(); ++Index) {
    const TSegmentData& Data = Factory.GetSegmentData(Index);
    json Segment = {{"index", Index},
                    {"caption", Utf8(Data.GetListCaption())},
                    {"law", Data.GetCurveTypeIdentifier()}};
    for (const TValueField& Field : SegmentFields)
      Segment[Field.Name] = SegmentValue(Factory, Index, Field);
    // Each segment carries its own flag letters; the total flags of the whole cycle go under
    // warnings.flags below.
    Segment["warnings"] = FlagLetters(Factory.GetSegment(Index).GetWarnFlags());
    Segments.push_back(std::move(Segment));
  }

  json Messages = json::array();
  for (const TWarningConfig* Config : AResults.Warnings.GetActiveConfigs())
    Messages.push_back({{"severity", GetWarningTypeName(Config->GetWarningType())},
                        {"caption", Utf8(Config->GetCaption())},
                        {"hint", Utf8(Config->GetHint())}});

  json Result = {{"file", AResults.FileName},
                 {"mode", ModeName(AResults.GlobData)},
                 {"motor", Utf8(MotorName(AResults.GlobData))},
                 {"drive", Utf8(DriveName(AResults.GlobData))},
                 {"supply", Utf8(SupplyName(AResults.GlobData))},
                 {"cable", Utf8(CableName(AResults.GlobData))},
                 {"cycle", Cycle},
                 {"cycleDisplay", CycleDisplay},
                 {"sampleCount", Factory.GetSampleCount()},
                 {"segments", Segments},
                 {"warnings",
                  {{"flags", FlagLetters(Factory.GetTotalWarnFlags())},
                   {"messages", Messages},
                   {"summary", Utf8(AResults.Warnings.GetWarningSummary())}}}};
  if (AVectors) {
    json Vectors = json::object();
    for (int Index = 0; Index < GlobalFunctionCount; ++Index) {
      const TGlobalParameter& Global = Factory.GetGlobal(Index);
      if (!Global.GetEnabled())
        continue;
      // Vectors are keyed by the function index as a string. The unit is the base unit because the
      // data are raw SI values.
      Vectors[std::to_string(Index)] = {{"caption", Utf8(Global.GetCaption())},
                                        {"unit", AResults.Units.GetBaseUnit(Global.GetUnitIndex())},
                                        {"data", Samples(Factory, Index)}};
    }
    Result["vectors"] = std::move(Vectors);
  }
  return Result;
}

void PrintDesignResults(const TDesignResults& AResults, bool AVectors, std::ostream& Out) {
  const TSegmentFactory& Factory = AResults.Factory;
  const TGlobData& Glob = AResults.GlobData;
  Out << "Design: " << AResults.FileName << " (" << ModeName(Glob) << ")\n"
      << "Motor: " << PrintableText(MotorName(Glob))
      << "\nDrive: " << PrintableText(DriveName(Glob))
      << "\nSupply: " << PrintableText(SupplyName(Glob))
      << "\nCable: " << PrintableText(CableName(Glob)) << "\n\n";

  Out << "Cycle:\n";
  for (const TValueField& Field : CycleFields)
    Out << "  " << std::left << std::setw(12) << Field.Name
        << PrintableText(
               DisplayText(AResults, Field.FunctionIndex,
                           Factory.GetCharValue(Field.FunctionIndex, Field.ValueType, true)))
        << '\n';
  // The sample count is added after the cycle fields with the same 12-character padding.
  Out << "  " << std::left << std::setw(12) << "Samples" << Factory.GetSampleCount() << "\n\n";

  Out << "Segments:\n";
  for (int Index = 0; Index < Factory.GetSegmentCount(); ++Index) {
    Out << "  " << PrintableText(Factory.GetSegmentData(Index).GetListCaption()) << '\n';
    Out << "   ";
    for (const TValueField& Field : SegmentFields)
      Out << ' ' << Field.Name << '='
          << PrintableText(
                 DisplayText(AResults, Field.FunctionIndex, SegmentValue(Factory, Index, Field)));
    Out << '\n';
    // The text output uses GetWarnFlagText, while the JSON uses the letter list from FlagLetters.
    // A segment without flags prints no warnings line.
    const std::string Letters = GetWarnFlagText(Factory.GetSegment(Index).GetWarnFlags());
    if (!Letters.empty())
      Out << "    warnings: " << Letters << '\n';
  }

  Out << "\nMessages:\n";
  for (const TWarningConfig* Config : AResults.Warnings.GetActiveConfigs()) {
    Out << "  " << GetWarningTypeName(Config->GetWarningType()) << ": "
        << PrintableText(Config->GetCaption());
    const std::string Hint = Config->GetHint();
    // The hint is appended in parentheses only when it is not empty.
    if (!Hint.empty())
      Out << " (" << PrintableText(Hint) << ')';
    Out << '\n';
  }
  Out << "Summary: " << PrintableText(AResults.Warnings.GetWarningSummary()) << '\n';

  if (AVectors) {
    Out << "\nVectors (SI):\n";
    for (int Index = 0; Index < GlobalFunctionCount; ++Index) {
      const TGlobalParameter& Global = Factory.GetGlobal(Index);
      if (!Global.GetEnabled())
        continue;
      Out << "  " << Index << ' ' << PrintableText(Global.GetCaption()) << " ["
          << AResults.Units.GetBaseUnit(Global.GetUnitIndex()) << "]:";
      // Samples are printed raw with FormatGeneralNumber rather than through display units,
      // matching the "(SI)" heading.
      for (const double Value : Samples(Factory, Index))
        Out << ' ' << FormatGeneralNumber(Value);
      Out << '\n';
    }
  }
}

} // namespace strovia::cli
