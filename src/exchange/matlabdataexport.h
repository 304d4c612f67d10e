#pragma once

#include "exchange/dataexport.h"
#include "motion/charvaluetype.h"

#include <array>
#include <string>
#include <vector>

namespace strovia {

class TGlobData;
class TSegmentFactory;

enum class TMatlabLineType { mltSkalar, mltVector, mltCells };

// Writes the design's results as a numeric-computing script: one structure
// "QXT" holding the versions, the chosen components, the cycle and segment
// characteristic values, the warning flags and the sampled vectors of the
// main functions. It reads the segment factory as the last update left it and
// keeps nothing between calls. Cycle values ("Glob") are in the user's
// display units; segment values and vectors are SI.
class TMatlabDataExport final : public TDataExport {
public:
  // Both must outlive the export.
  TMatlabDataExport(const TGlobData& AGlobData, const TSegmentFactory& AFactory);

  // Fails with the file system's error when the file cannot be written; the
  // file is then left as the system left it.
  void Export(const std::string& FileName) override;

  // The lines Export writes, in order, without line breaks.
  std::vector<std::string> CreateLines();

  struct TCharValueField {
    const char* Name;
    int FunctionIndex;
    TCharValueType ValueType;
  };
  // The cycle values of "QXT.Glob.", which the batch program lists too.
  static const std::array<TCharValueField, 15> CycleValueFields;
  // The per-segment values of "QXT.Segm.".
  static const std::array<TCharValueField, 9> SegmentValueFields;

private:

  void WriteApplication();
  void WriteConfiguration();
  void WriteCycleValues();
  void WriteCycleWarnings();
  void WriteSegmentValues();
  void WriteSegmentWarnings();
  void WriteVectors();

  void BeginLine(const std::string& AField, TMatlabLineType ALineType);
  void AddNumber(double AValue);
  void AddInteger(long long AValue);
  void AddText(const std::string& AText);
  void AddElement(const std::string& AElement);
  void EndLine();

  void WriteNumber(const std::string& AField, double AValue);
  void WriteInteger(const std::string& AField, long long AValue);
  void WriteText(const std::string& AField, const std::string& AText);

  const TGlobData& FGlobData;
  const TSegmentFactory& FFactory;
  std::vector<std::string> Data;
  std::string LinePrefix;
  std::string Line;
  TMatlabLineType LineType = TMatlabLineType::mltSkalar;
  int LineElementCount = 0;
};

} // namespace strovia
