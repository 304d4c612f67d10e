/*
 * Produces the segment list's texts from the workspace: each segment's caption, times and strokes
 * in display units, its warning letters with a severity for the picture, and the first comment
 * line, followed by an add row. The caption and curve-text helpers also serve the editor and
 * report, and strokes switch from length to angle units in rotary mode.
 */
#include "workspace/segmentlist.h"

#include "analysis/warnflagtext.h"
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/customforcedata.h"
#include "data/globdata.h"
#include "data/segmentdata.h"
#include "motion/segmentfactory.h"
#include "workspace/designworkspace.h"

namespace strovia {

const std::array<TSegmentListColumn, 7> SegmentListColumns = {{
    {"Segment", 220, false},
    {"Start Time", 80, true},
    {"Duration", 80, true},
    {"Start Position", 80, true},
    {"Stroke", 80, true},
    {"Warnings", 140, false},
    {"Comment", 220, false},
}};

namespace {

// Rotary mode measures strokes as angles; every other mode measures them as lengths.
int StrokeUnit(TGlobalMode AMode) {
  return AMode == gmodRotary ? uidAngle : uidLength;
}

} // namespace

std::string GetCurveCaption(const TDesignWorkspace& AWorkspace, int ASegmentIndex) {
  const TGlobData& G = AWorkspace.GetGlobData();
  return AWorkspace.GetFactory()
      .GetSegmentData(ASegmentIndex)
      .GetListCaption(&G.GetCustomForce1(), &G.GetCustomForce2());
}

std::string GetCurveText(const TSegmentData& AData, TGlobalMode AMode,
                         const TConvertDataFactory& AUnits) {
  return "s=" + AUnits.ToDefaultStr(StrokeUnit(AMode), AData.GetDeltaStroke()) +
         ", t=" + AUnits.ToDefaultStr(uidTime, AData.GetDeltaTime());
}

std::string GetCurveText2(const TSegmentData& AData, TGlobalMode AMode,
                          const TConvertDataFactory& AUnits) {
  const std::string& Law = AData.GetCurveTypeIdentifier();
  const bool LimitedJerk = Law == "LimitedJerk";
  // Only these two laws get a second text; for any other law the result is empty.
  if (Law != "PointToPoint" && !LimitedJerk)
    return {};
  const bool Rotary = AMode == gmodRotary;
  const int Acceleration = Rotary ? uidAngularAcceleration : uidAcceleration;
  std::string Text =
      "a=" + AUnits.ToDefaultStr(Acceleration, AData.GetPar1()) +
      ", d=" + AUnits.ToDefaultStr(Acceleration, AData.GetPar2()) +
      ", v=" + AUnits.ToDefaultStr(Rotary ? uidAngularVelocity : uidVelocity, AData.GetPar3());
  // Jerk is the fourth parameter and is shown only for LimitedJerk, so PointToPoint stops after v.
  if (LimitedJerk)
    Text += ", j=" + AUnits.ToDefaultStr(Rotary ? uidAngularJerk : uidJerk, AData.GetPar4());
  return Text;
}

std::optional<TWarningType> WarnFlagSeverity(TWarnFlagSet AFlags) {
  std::optional<TWarningType> Severity;
  // Keeps the lowest TWarningType value seen, so the result does not depend on the order of the
  // flags; with no flag set the optional stays empty.
  const auto Raise = [&Severity](TWarningType AType) {
    if (!Severity || AType < *Severity)
      Severity = AType;
  };
  for (const TWarnFlag Flag : WarnFlagOrder) {
    if (!AFlags.Contains(Flag))
      continue;
    switch (Flag) {
    case TWarnFlag::wfStroke:
    case TWarnFlag::wfConstraints:
    case TWarnFlag::wfEndPos:
    case TWarnFlag::wfDrive:
      Raise(wtError);
      break;
    case TWarnFlag::wfAccelMech:
      Raise(wtHint);
      break;
    // Every flag not named above counts as a warning.
    default:
      Raise(wtWarning);
      break;
    }
  }
  return Severity;
}

std::vector<TSegmentListRow> SegmentListRows(const TDesignWorkspace& AWorkspace) {
  const TSegmentFactory& Factory = AWorkspace.GetFactory();
  const TConvertDataFactory& Units = AWorkspace.GetUnits();
  // The mode is the same for every row, so the unit is looked up once.
  const int StrokeUnitId = StrokeUnit(AWorkspace.GetGlobData().GetMode());
  std::vector<TSegmentListRow> Rows;
  for (int I = 0; I < Factory.GetSegmentCount(); ++I) {
    const TSegment& Segment = Factory.GetSegment(I);
    const TSegmentData& Data = Segment.GetSegmentData();
    TSegmentListRow& Row = Rows.emplace_back();
    Row.Segment = GetCurveCaption(AWorkspace, I);
    Row.StartTime = Units.ToDefaultStr(uidTime, Data.GetStartTime());
    Row.Duration = Units.ToDefaultStr(uidTime, Data.GetDeltaTime());
    Row.StartPosition = Units.ToDefaultStr(StrokeUnitId, Data.GetStartStroke());
    Row.Stroke = Units.ToDefaultStr(StrokeUnitId, Data.GetDeltaStroke());
    Row.Warnings = GetWarnFlagText(Segment.GetWarnFlags());
    Row.WarningSeverity = WarnFlagSeverity(Segment.GetWarnFlags());
    const std::string& Comment = Data.GetComment();
    // With no line break find_first_of gives npos and the whole comment is kept; "a\r\nb" gives
    // "a".
    Row.Comment = Comment.substr(0, Comment.find_first_of("\r\n"));
  }
  // The add row follows only when there are segments, so an empty cycle yields no rows at all.
  if (!Rows.empty()) {
    TSegmentListRow& Add = Rows.emplace_back();
    Add.IsAddRow = true;
    Add.Segment = AddSegmentRowText;
  }
  return Rows;
}

} // namespace strovia
