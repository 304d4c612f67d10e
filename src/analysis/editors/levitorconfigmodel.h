#pragma once

#include "analysis/editors/editorfields.h"
#include "data/lvtconfig.h"

#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TGlobData;
class TLvtData;
class TSegmentFactory;
class TLvtTreeManager;
class TLvtTreeNode;

// The position edits of the Levitor dialog, in the order their problems are
// listed.
enum TLevitorField : int { lfRefPos, lfPriOffset, lfSecOffset, lfSysOffset, lfCompPos, lfCount };

// The check boxes of the Levitor dialog.
enum TLevitorBox : int {
  lbAddMovingMass,
  lbAddFriction,
  lbShowAdvanced,
  lbCompPosInput,
  lbStatorInput,
  lbSliderInput,
  lbReversedSlider,
  lbNegativeDirection,
  lbCrossCoupled,
  lbCount
};

// What the Levitor's update needs of the design it is configured for.
struct TLevitorDialogContext {
  double MotZeroPos = 0;
  double MinStroke = 0;
  double MaxStroke = 0;
  double MountingAngle = 0; // rad
  double MotCharCenter = 0;
  TMovingPart MovingPart = mpSlider;
  TLvtConfig::TMotCharPointOffsetFunc GetMotCharPointOffset;
};

// The context of the design's own Levitor: its motor configuration's zero
// position, coordinate origin and characteristic points (bound to the
// design, which must outlive the context), the cycle's stroke range, the
// load angle and the moving part -- what the segment factory's update
// passes.
TLevitorDialogContext MakeLevitorDialogContext(const TGlobData& AGlobData,
                                               const TSegmentFactory& AFactory);

// One entry of the family or type list.
struct TLevitorListEntry {
  std::string Caption;
  const TLvtTreeNode* Node = nullptr;
};

// The Levitor configuration dialog as a form without widgets. It edits a
// copy of a Levitor configuration: every change is applied to the copy at
// once, the copy's update computes the values the chosen positioning mode
// does not take as input, and those are shown in the disabled edits. The
// caller takes the copy back on OK (GetConfig).
class TLevitorConfigModel {
public:
  // ATree gives the family and type lists; ADefault is the Levitor chosen
  // when the configuration has none (the catalogue's first). Both must
  // outlive the model.
  TLevitorConfigModel(const TConvertDataFactory& AUnits, const TLvtTreeManager& ATree,
                      const TLvtData* ADefault);

  void SetConfig(const TLvtConfig& AConfig, const TLevitorDialogContext& AContext);
  void GetConfig(TLvtConfig& AConfig) const { AConfig.Assign(FConfig); }
  const TLvtConfig& GetWorkingCopy() const { return FConfig; }

  const std::vector<TLevitorListEntry>& GetFamilies() const { return FFamilies; }
  int GetFamilyIndex() const { return FFamilyIndex; }
  const std::vector<TLevitorListEntry>& GetTypes() const { return FTypes; }
  int GetTypeIndex() const { return FTypeIndex; }
  bool IsTypeListEnabled() const { return FTypes.size() > 1; }
  void ChooseFamily(int AIndex);
  void ChooseType(int AIndex);

  void SetCount(int ACount);
  int GetCount() const { return FCount; }
  void SetPositioningMode(TLvtAutoPositioning AMode);
  TLvtAutoPositioning GetPositioningMode() const { return FMode; }
  void SetLvtCharPoint(TLvtCharPoint APoint);
  TLvtCharPoint GetLvtCharPoint() const { return FLvtCharPoint; }
  bool IsLvtCharPointEnabled() const { return FLvtCharPointEnabled; }
  void SetMotCharPoint(TMotCharPoint APoint);
  TMotCharPoint GetMotCharPoint() const { return FMotCharPoint; }

  void SetChecked(TLevitorBox ABox, bool AChecked);
  bool IsChecked(TLevitorBox ABox) const { return FBoxes[ABox].Checked; }
  bool IsBoxEnabled(TLevitorBox ABox) const { return FBoxes[ABox].Enabled; }
  std::string GetBoxCaption(TLevitorBox ABox) const;

  // Typing only checks the text; leaving the edit applies it (an empty edit
  // becomes "0", a valid value is rewritten as display-unit text).
  void EditField(TLevitorField AField, const std::string& AText);
  void LeaveField(TLevitorField AField);
  const TEditorField& GetField(TLevitorField AField) const { return FFields.Field(AField); }
  std::vector<TEditorFieldSet::TProblem> GetProblems() const { return FFields.GetProblems(); }
  bool IsOkEnabled() const { return !FFields.AnyFailed(); }

  // The characteristic-point lists, the position edits, the mounting boxes
  // and the schematic are shown in the advanced view only.
  bool IsAdvancedView() const { return FAdvanced; }
  TMovingPart GetMovingPart() const { return FContext.MovingPart; }

private:
  struct TBox {
    bool Checked = false;
    bool Enabled = true;
  };

  void FillTypes(const TLvtTreeNode* AFamily, const TLvtData* ASelect);
  void Apply();

  const TConvertDataFactory& FUnits;
  const TLvtTreeManager& FTree;
  const TLvtData* FDefault;
  TLvtConfig FConfig;
  TLevitorDialogContext FContext;
  TEditorFieldSet FFields;
  std::vector<TLevitorListEntry> FFamilies;
  std::vector<TLevitorListEntry> FTypes;
  int FFamilyIndex = -1;
  int FTypeIndex = -1;
  int FCount = 1;
  TLvtAutoPositioning FMode = lvtApGravity;
  TLvtCharPoint FLvtCharPoint = lvcTotSym;
  bool FLvtCharPointEnabled = false;
  TMotCharPoint FMotCharPoint = mcpStdSym;
  TBox FBoxes[lbCount];
  bool FAdvanced = false;
  bool FSettingEditValues = false;
};

} // namespace strovia
