#pragma once

#include "analysis/editors/datapoints.h"
#include "analysis/editors/editorfields.h"
#include "analysis/editors/segmenteditorsetup.h"
#include "data/segmentdata.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TCurve;
class TCurveType2;
class TGlobData;
class TSegmentFactory;

// What the segment editor shows of the design beside the segment: the mode,
// the global load for comparison, the springs and the custom force elements.
struct TSegmentEditorContext {
  TGlobalMode Mode = gmodLinear;
  std::string LoadMassText;
  std::string LoadForceText;
  std::string LoadDryFrictionText;
  std::string LoadViscousFrictionText;
  std::string Spring1Text;
  std::string Spring2Text;
  struct TCustomForce {
    // Enabled and in segment mode: only then does a segment's mark count.
    bool ActsPerSegment = false;
    int SegmentFlagIndex = 1;
    std::string Description;
  };
  std::array<TCustomForce, 2> CustomForce{};
};

TSegmentEditorContext MakeSegmentEditorContext(const TGlobData& AGlobData,
                                               const TConvertDataFactory& AUnits);

// The record the editor opens with. Editing: a copy of the segment's data.
// Inserting at ASegmentIndex: a reset record of 0.01 m (rotary pi/2 rad)
// that starts where the segment now at that index starts (behind the last
// segment: where the last one ends), with the velocity the factory will
// chain into it.
TSegmentData MakeSegmentEditorStart(const TSegmentFactory& AFactory, TGlobalMode AMode,
                                    int ASegmentIndex, bool AAdding);

// Positions of a new Custom segment: 101 samples of an S-shaped move from 0
// to 0.01 m (rotary pi/2 rad).
std::vector<double> DefaultCustomPositions(TGlobalMode AMode);

// The spring picture for a spring type and reference force: 0 none,
// 1 standard, 2/3 single-sided positive, 4/5 single-sided negative (the
// second of each pair when the force is at least 0.001).
int SpringImageIndex(TSpringType AType, double AForce);

// The motion of the previewed segment, sampled (absolute time and position).
struct TSegmentPreview {
  bool Valid = false;
  std::vector<double> Time;
  std::vector<double> Position;
  std::vector<double> Velocity;
};

// A line of the editor's problem list; picking it focuses the edit it names
// (FieldId) or the custom force box (CustomForce 0 or 1).
struct TSegEditProblem {
  std::string Text;
  int FieldId = -1;
  int CustomForce = -1;
};

// The segment editor as a form without widgets: it edits a scratch copy of
// one segment's data, validates its edits, runs the chosen law on the copy
// after every valid change and shows the law's results in the edits the law
// computes. It never touches the design; the caller takes GetResult after
// Accept and inserts or replaces the segment.
class TSegmentEditorModel {
public:
  // One entry per law of the editor's list, in list order; fails with
  // "CurveType not defined" when ARegistry lacks one. AUnits must outlive
  // the model.
  TSegmentEditorModel(const TConvertDataFactory& AUnits, const std::vector<TCurveType2>& ARegistry);
  ~TSegmentEditorModel();
  TSegmentEditorModel(const TSegmentEditorModel&) = delete;
  TSegmentEditorModel& operator=(const TSegmentEditorModel&) = delete;

  // Starts editing AData (see MakeSegmentEditorStart); fails with "Segment
  // editor does not support %s curves" for a law outside the list.
  void Open(const TSegmentData& AData, bool AAdding, const TSegmentEditorContext& AContext);

  std::string GetDialogCaption() const { return FAdding ? "Add Segment" : "Edit Segment"; }
  TGlobalMode GetMode() const { return FContext.Mode; }

  int GetLawCount() const;
  const std::string& GetLawName(int AIndex) const;
  int GetLawIndex() const { return FLawIndex; }
  const TSegEditDlgSetup& GetSetup() const;
  // Another law: its setup, cleared limits, default positions for Custom.
  void ChangeLaw(int AIndex);

  // The user's text of an edit; the form refreshes.
  void EditField(TSegEditField AField, const std::string& AText);
  const TEditorField& GetField(TSegEditField AField) const { return FFields.Field(AField); }
  // The label before an edit (with its "&" accelerator where it has one).
  std::string GetFieldLabel(TSegEditField AField) const;

  void SetSpringType(TSpringType AType);
  TSpringType GetSpringType() const { return FSpringType; }
  void SetCustomForceChecked(int AElement, bool AChecked);
  bool IsCustomForceChecked(int AElement) const;
  std::string GetCustomForceCaption(int AElement) const;
  void SetCaption(const std::string& AText) { FData.SetCaption(AText); }
  const std::string& GetCaption() const { return FData.GetCaption(); }
  void SetComment(const std::string& AText) { FData.SetComment(AText); }
  const std::string& GetComment() const { return FData.GetComment(); }

  // What the last refresh found.
  const std::vector<TSegEditProblem>& GetProblems() const { return FProblems; }
  // No edit fails and the law could be solved.
  bool IsOkEnabled() const { return FOkEnabled; }
  // The pages may be switched only while no edit fails.
  bool CanSwitchPage() const { return !FFields.AnyFailed(); }
  std::string GetStartTimeText() const;
  std::string GetEndTimeText() const;
  std::string GetStartPositionText() const;
  std::string GetEndPositionText() const;
  const TSegmentEditorContext& GetContext() const { return FContext; }
  int GetSpringImageIndex() const;
  const TSegmentPreview& GetPreview() const { return FPreview; }

  // "Data...": the list to edit (the extra forces when AExtraForces, else
  // the positions) with its rules, and taking the edited values back.
  TDataPointsSetup GetDataPointsSetup(bool AExtraForces) const;
  std::vector<double> GetDataPoints(bool AExtraForces) const;
  void SetDataPoints(bool AExtraForces, const std::vector<double>& AValues);

  // OK: refreshes and, when nothing fails, copies the edits into the record
  // and gives true; the record is then GetResult.
  bool Accept();
  // Cancel: the edits' pending input is dropped.
  void Cancel();
  const TSegmentData& GetResult() const { return FData; }

private:
  struct TLaw;

  void ApplySetup();
  void FillControls();
  void Refresh();
  void CopyFieldsToRecord();
  void UpdatePreview(TCurve& ALaw);
  const TLaw& CurrentLaw() const;

  const TConvertDataFactory& FUnits;
  std::vector<TLaw> FLaws;
  TEditorFieldSet FFields;
  TSegmentData FData;
  TSegmentEditorContext FContext;
  bool FAdding = false;
  int FLawIndex = 0;
  TSpringType FSpringType = TSpringType::sptNone;
  std::array<bool, 2> FCustomForceChecked{};
  std::vector<TSegEditProblem> FProblems;
  bool FOkEnabled = false;
  TSegmentPreview FPreview;
};

} // namespace strovia
