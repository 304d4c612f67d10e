#pragma once

#include "analysis/editors/datapoints.h"
#include "analysis/editors/editorfields.h"
#include "data/customforcedata.h"
#include "data/segmentdataenumerator.h"

#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TGlobData;
class TSegmentFactory;

// The edits of the custom force dialog, in the order their problems are
// listed.
enum TCustomForceField : int { cffScale, cffOffset, cffRange, cffPosition, cffCount };

// A segment of the cycle as the dialog's segment list shows it, and whether
// the element acts in it.
struct TCustomForceSegment {
  std::string Caption;
  bool Marked = false;
};

// The segments of the cycle, marked where AFlagIndex is set in their custom
// force flags (the bit of the element being edited).
std::vector<TCustomForceSegment> MakeCustomForceSegments(const TSegmentFactory& AFactory,
                                                         const TGlobData& AGlobData,
                                                         int AFlagIndex);

// The custom force dialog as a form without widgets. It works on a copy of
// one element and on its own list of segment marks: unlike a copy that keeps
// its marks in the segments, nothing of the design changes until the caller
// applies the result (ApplyTo).
class TCustomForceEditModel {
public:
  explicit TCustomForceEditModel(const TConvertDataFactory& AUnits);

  // The copy takes ASource's settings and is switched on; ASegments are the
  // cycle's segments with ASource's marks.
  void Open(const TCustomForceData& ASource, TGlobalMode AMode,
            std::vector<TCustomForceSegment> ASegments);

  // The user's text of an edit while typing: only checked, so that a bad
  // number shows at once.
  void EditField(TCustomForceField AField, const std::string& AText);
  // Leaving an edit: an empty edit becomes "0"; a valid value is written back
  // as display-unit text; then the copy takes the edits.
  void LeaveField(TCustomForceField AField);
  const TEditorField& GetField(TCustomForceField AField) const { return FFields.Field(AField); }

  void SetExtendRangeLeft(TRangeExtension AValue);
  void SetExtendRangeRight(TRangeExtension AValue);
  void SetSegmentMode(bool AValue);
  bool GetSegmentMode() const { return FWork.GetSegmentMode(); }
  const std::vector<TCustomForceSegment>& GetSegments() const { return FSegments; }
  void SetSegmentMarked(int AIndex, bool AMarked);
  bool IsSegmentListEnabled() const { return FWork.GetSegmentMode(); }

  // "Edit ...": the points with their rules, and taking the edited values
  // back; a two-column text also sets the element position and the range.
  TDataPointsSetup GetDataPointsSetup() const;
  std::vector<double> GetDataPoints() const { return FWork.GetDataPoints(); }
  void SetDataPoints(const TDataPointsCheck& AChecked);

  // "%s Data:" and the text shown instead of the graph.
  std::string GetDataLabel() const;
  std::string GetMessageText() const;
  std::string GetForceCaption() const;
  // The graph is shown while the copy can be enabled.
  bool IsGraphShown() const { return FWork.IsEnabled(); }

  // Error lines of the edits that fail; OK is held back while there is one.
  std::vector<TEditorFieldSet::TProblem> GetProblems() const { return FFields.GetProblems(); }
  bool IsOkEnabled() const { return !FFields.AnyFailed(); }

  const TCustomForceData& GetWorkingCopy() const { return FWork; }
  TGlobalMode GetMode() const { return FMode; }

  // The result into ATarget: every setting, switched on, and ATarget's mark
  // set in exactly the segments marked here (ASegments reaches the segments
  // ATarget's marks live in, by segment index). ATarget is updated for the
  // mode.
  void ApplyTo(TCustomForceData& ATarget, const TSegmentDataEnumerator& ASegments) const;

private:
  void EditValuesSet();
  void EditValuesApply();

  const TConvertDataFactory& FUnits;
  TEditorFieldSet FFields;
  TCustomForceData FWork{"", 0};
  TGlobalMode FMode = gmodLinear;
  std::vector<TCustomForceSegment> FSegments;
  bool FSettingEditValues = false;
};

} // namespace strovia
