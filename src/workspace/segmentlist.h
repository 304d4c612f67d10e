#pragma once

#include "analysis/warningtype.h"
#include "data/motorenums.h"
#include "motion/warnflag.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TDesignWorkspace;
class TSegmentData;

// The texts that describe one segment in the segment list, the segment
// editor and the printed report.

// "<n>: <*> <caption> (<law name>)", n counting from 1 and "*" for a segment
// with local settings (the design's custom forces count).
std::string GetCurveCaption(const TDesignWorkspace& AWorkspace, int ASegmentIndex);
// "s=<stroke>, t=<duration>": the stroke in the display unit of length
// (rotary: angle), the duration in that of time.
std::string GetCurveText(const TSegmentData& AData, TGlobalMode AMode,
                         const TConvertDataFactory& AUnits);
// "a=<P1>, d=<P2>, v=<P3>" for "PointToPoint", the same and ", j=<P4>" for
// "LimitedJerk", empty for every other law (linear or angular units).
std::string GetCurveText2(const TSegmentData& AData, TGlobalMode AMode,
                          const TConvertDataFactory& AUnits);

// The severity class of a set of warning letters: that of the most severe
// flag (the severities of their messages; "D", which has no message, counts
// as an error); none for an empty set.
std::optional<TWarningType> WarnFlagSeverity(TWarnFlagSet AFlags);

// One row of the segment list, as its columns show it.
struct TSegmentListRow {
  // The last row: "(Add new Segment)" in the first column, the others empty.
  bool IsAddRow = false;
  std::string Segment;
  std::string StartTime;
  std::string Duration;
  std::string StartPosition;
  std::string Stroke;
  // The segment's warning letters joined by ", ".
  std::string Warnings;
  // The picture beside the letters; none without letters.
  std::optional<TWarningType> WarningSeverity;
  // The comment up to its first line break.
  std::string Comment;
};

struct TSegmentListColumn {
  const char* Caption;
  int Width;
  bool RightAligned;
};

// "Segment", "Start Time", "Duration", "Start Position", "Stroke",
// "Warnings", "Comment" with their widths and alignment.
extern const std::array<TSegmentListColumn, 7> SegmentListColumns;

inline constexpr const char* AddSegmentRowText = "(Add new Segment)";

// Every row: one per segment, then the new-segment row while there are
// segments. Rows and selection match TDesignWorkspace::GetSelectedSegment.
std::vector<TSegmentListRow> SegmentListRows(const TDesignWorkspace& AWorkspace);

} // namespace strovia
