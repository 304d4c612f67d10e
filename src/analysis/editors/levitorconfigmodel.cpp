/*
 * Implements the widget-free Levitor dialog on a working copy of a configuration. SetConfig copies
 * the configuration, builds the family and type lists from the Levitor tree, and loads the boxes
 * and edits. Each setter then ends in Apply, which derives enabled states from the positioning
 * mode and boxes and copies the input edits into the copy. It runs the copy's Update with the
 * design context and writes the computed positions back into the edits. FSettingEditValues makes
 * Apply a no-op while SetConfig loads values and while Apply itself is running.
 * MakeLevitorDialogContext gathers that context from the global data and the segment factory.
 */
#include "analysis/editors/levitorconfigmodel.h"

#include "data/convertdatafactory.h"
#include "data/convertnumber.h"
#include "data/globdata.h"
#include "data/lvtdata.h"
#include "data/lvttreemanager.h"
#include "data/lvttreenode.h"
#include "data/motorconfig.h"
#include "motion/functionindex.h"
#include "motion/segmentfactory.h"

#include <algorithm>
#include <limits>

namespace strovia {
namespace {

// Used as the min and max of every position validator, so only the parse can fail, never the
// range.
constexpr double Lowest = std::numeric_limits<double>::lowest();
constexpr double Largest = std::numeric_limits<double>::max();

} // namespace

TLevitorDialogContext MakeLevitorDialogContext(const TGlobData& AGlobData,
                                               const TSegmentFactory& AFactory) {
  const TMotorConfig& Config = AGlobData.GetMotorConfig();
  TLevitorDialogContext C;
  C.MotZeroPos = Config.GetZP();
  C.MinStroke = AFactory.GetCharValue(idxStroke, TCharValueType::cvtMin, true);
  C.MaxStroke = AFactory.GetCharValue(idxStroke, TCharValueType::cvtMax, true);
  C.MountingAngle = AGlobData.GetLoadAngle();
  C.MotCharCenter = Config.MotToUcsPosition(0);
  C.MovingPart = Config.MovingPart;
  // Captures Config by reference: the lambda is valid only while AGlobData's motor configuration
  // lives.
  C.GetMotCharPointOffset = [&Config](TMotCharPoint APoint) {
    return Config.CalcCharPointOffset(APoint);
  };
  return C;
}

TLevitorConfigModel::TLevitorConfigModel(const TConvertDataFactory& AUnits,
                                         const TLvtTreeManager& ATree, const TLvtData* ADefault)
    : FUnits(AUnits), FTree(ATree), FDefault(ADefault), FFields(AUnits, lfCount) {
  // Ordered like TLevitorField. Validators are added in this order, so the problem list follows
  // the field numbers.
  const char* Captions[lfCount] = {"Reference Position", "Stator Offset", "Slider Offset",
                                   "Element Offset", "Component Position"};
  for (int F = 0; F < lfCount; ++F)
    FFields.SetValidator(F, Captions[F], uidLength, Lowest, true, Largest, true);
  // The mounting options are shown, never edited here.
  for (TLevitorBox B : {lbReversedSlider, lbNegativeDirection, lbCrossCoupled})
    FBoxes[B].Enabled = false;
}

void TLevitorConfigModel::SetConfig(const TLvtConfig& AConfig,
                                    const TLevitorDialogContext& AContext) {
  FContext = AContext;
  FConfig.Assign(AConfig);
  // Apply returns at once while this is set. It is cleared just before the single Apply at the
  // end.
  FSettingEditValues = true;
  if (FConfig.LvtData == nullptr)
    FConfig.LvtData = FDefault;

  // The lists from the chosen Levitor's node upwards.
  FFamilies.clear();
  const TLvtTreeNode& Root = FTree.GetRootNode();
  for (int I = 0; I < Root.GetCount(); ++I)
    FFamilies.push_back({Root.GetNode(I)->GetCaption(), Root.GetNode(I)});
  // The leaf's owner is its family. A configuration without Levitor data leaves Family null,
  // FFamilyIndex at -1 and the type list empty.
  const TLvtTreeNode* Leaf = FConfig.LvtData != nullptr ? FConfig.LvtData->GetNode() : nullptr;
  const TLvtTreeNode* Family = Leaf != nullptr ? Leaf->GetOwner() : nullptr;
  FFamilyIndex = -1;
  for (std::size_t I = 0; I < FFamilies.size(); ++I)
    if (FFamilies[I].Node == Family)
      FFamilyIndex = static_cast<int>(I);
  FillTypes(Family, FConfig.LvtData);

  // The count is held to 1..4, e.g. 0 becomes 1 and 7 becomes 4.
  FCount = std::clamp(FConfig.Count, 1, 4);
  FBoxes[lbReversedSlider].Checked = FConfig.ReversedSlider;
  FBoxes[lbNegativeDirection].Checked = FConfig.NegativeDirection;
  FBoxes[lbCrossCoupled].Checked = FConfig.CrossCoupled;
  // OffsetMode bit 0 is the stator input and bit 1 the slider input, so 3 means both.
  FBoxes[lbStatorInput].Checked = (FConfig.OffsetMode & 1) != 0;
  FBoxes[lbSliderInput].Checked = (FConfig.OffsetMode & 2) != 0;
  FBoxes[lbCompPosInput].Checked = FConfig.CompPosInput;
  FFields.SetValue(lfRefPos, FConfig.RefPos);
  FFields.SetValue(lfPriOffset, FConfig.PriOffset);
  FFields.SetValue(lfSecOffset, FConfig.SecOffset);
  FFields.SetValue(lfSysOffset, FConfig.SysOffset);
  FFields.SetValue(lfCompPos, FConfig.CompPos);
  FBoxes[lbAddMovingMass].Checked = FConfig.AddMovingMass;
  FBoxes[lbAddFriction].Checked = FConfig.AddFriction;
  FMode = FConfig.AutoPositioning;
  FLvtCharPoint = FConfig.LvtCharPoint;
  FMotCharPoint = FConfig.MotCharPoint;
  FSettingEditValues = false;
  Apply();
}

// FTypeIndex stays -1 when ASelect is null or no node's item matches it.
void TLevitorConfigModel::FillTypes(const TLvtTreeNode* AFamily, const TLvtData* ASelect) {
  FTypes.clear();
  FTypeIndex = -1;
  if (AFamily == nullptr)
    return;
  for (int I = 0; I < AFamily->GetCount(); ++I) {
    const TLvtTreeNode* Node = AFamily->GetNode(I);
    FTypes.push_back({Node->GetCaption(), Node});
    // The null test keeps a null ASelect from matching nodes that carry no item.
    if (Node->GetItem() != nullptr && Node->GetItem() == ASelect)
      FTypeIndex = static_cast<int>(I);
  }
}

// Out-of-range indices are ignored. Choosing a family selects its first type; if that entry has no
// Levitor data, ChooseType leaves FTypeIndex at -1 and the previous LvtData in place.
void TLevitorConfigModel::ChooseFamily(int AIndex) {
  if (AIndex < 0 || AIndex >= static_cast<int>(FFamilies.size()))
    return;
  FFamilyIndex = AIndex;
  FillTypes(FFamilies[static_cast<std::size_t>(AIndex)].Node, nullptr);
  if (!FTypes.empty())
    ChooseType(0);
}

void TLevitorConfigModel::ChooseType(int AIndex) {
  if (AIndex < 0 || AIndex >= static_cast<int>(FTypes.size()))
    return;
  const TLvtData* Levitor = FTypes[static_cast<std::size_t>(AIndex)].Node->GetItem();
  // An entry without Levitor data cannot be chosen, so index and configuration stay as they were.
  if (Levitor == nullptr)
    return;
  FTypeIndex = AIndex;
  FConfig.LvtData = Levitor;
  Apply();
}

void TLevitorConfigModel::SetCount(int ACount) {
  FCount = std::clamp(ACount, 1, 4);
  Apply();
}

void TLevitorConfigModel::SetPositioningMode(TLvtAutoPositioning AMode) {
  FMode = AMode;
  Apply();
}

void TLevitorConfigModel::SetLvtCharPoint(TLvtCharPoint APoint) {
  FLvtCharPoint = APoint;
  Apply();
}

void TLevitorConfigModel::SetMotCharPoint(TMotCharPoint APoint) {
  FMotCharPoint = APoint;
  Apply();
}

// Disabled boxes ignore clicks. These are the three mounting boxes and any box Apply has disabled.
void TLevitorConfigModel::SetChecked(TLevitorBox ABox, bool AChecked) {
  if (!FBoxes[ABox].Enabled)
    return;
  FBoxes[ABox].Checked = AChecked;
  Apply();
}

std::string TLevitorConfigModel::GetBoxCaption(TLevitorBox ABox) const {
  switch (ABox) {
  case lbAddMovingMass:
    return FConfig.GetMovingMassOptionCaption(FContext.MovingPart, FUnits);
  case lbAddFriction:
    return FConfig.GetFrictionOptionCaption(FUnits);
  case lbShowAdvanced:
    return "Show advanced configuration";
  case lbCompPosInput:
  case lbStatorInput:
  case lbSliderInput:
    return "Input";
  case lbReversedSlider:
    return "Reversed Slider";
  case lbNegativeDirection:
    return "Negative Direction";
  case lbCrossCoupled:
    return "Cross Coupled";
  case lbCount:
    break;
  }
  return std::string();
}

void TLevitorConfigModel::EditField(TLevitorField AField, const std::string& AText) {
  FFields.SetText(AField, AText);
  FFields.Validate(AField);
}

// Only a successful parse is rewritten through SetValue, which records the exact value for later
// validations. Apply runs either way and keeps a failed text visible.
void TLevitorConfigModel::LeaveField(TLevitorField AField) {
  if (TrimText(FFields.Field(AField).Text).empty())
    FFields.SetText(AField, "0");
  if (!IsValidateFailure(FFields.Validate(AField)))
    FFields.SetValue(AField, FFields.GetValue(AField));
  Apply();
}

void TLevitorConfigModel::Apply() {
  if (FSettingEditValues)
    return;
  FSettingEditValues = true;
  const bool Absolute = FMode == lvtApAbsolute;
  const bool Manual = FMode == lvtApManual;
  FConfig.Enabled = true;
  FConfig.AutoPositioning = FMode;

  // The component-position input exists only in absolute mode. In other modes the box is forced
  // unchecked and disabled.
  FConfig.CompPosInput = FBoxes[lbCompPosInput].Checked && Absolute;
  FBoxes[lbCompPosInput].Checked = FConfig.CompPosInput;
  FBoxes[lbCompPosInput].Enabled = Absolute;

  FConfig.ReversedSlider = FBoxes[lbReversedSlider].Checked;
  FConfig.NegativeDirection = FBoxes[lbNegativeDirection].Checked;
  FConfig.CrossCoupled = FBoxes[lbCrossCoupled].Checked;
  FConfig.Count = FCount;
  FConfig.MotCharPoint = FMotCharPoint;

  TBox& Stator = FBoxes[lbStatorInput];
  TBox& Slider = FBoxes[lbSliderInput];
  // With a moving slider the stator box is cleared and disabled, and only the slider offset may be
  // an input; with a moving stator it is the reverse.
  if (FConfig.CompPosInput) {
    // The component position fixes the moving part's counterpart.
    const bool MovingSlider = FContext.MovingPart == mpSlider;
    TBox& Fixed = MovingSlider ? Stator : Slider;
    TBox& Free = MovingSlider ? Slider : Stator;
    Fixed.Checked = false;
    Fixed.Enabled = false;
    Free.Enabled = true;
  } else if (Manual) {
    Stator.Enabled = true;
    Slider.Enabled = true;
  } else {
    // Only one offset can be an input here.
    if (Stator.Checked && Slider.Checked)
      Slider.Checked = false;
    Stator.Enabled = !Slider.Checked;
    Slider.Enabled = !Stator.Checked;
  }
  // Example: stator only gives 1, slider only 2, and both (manual mode) 3.
  FConfig.OffsetMode = (Stator.Checked ? 1 : 0) + (Slider.Checked ? 2 : 0);

  // Outside manual and absolute mode the user's choice is not passed in; Update picks the point,
  // and it is read back into FLvtCharPoint afterwards.
  FLvtCharPointEnabled = Manual || Absolute;
  if (FLvtCharPointEnabled)
    FConfig.LvtCharPoint = FLvtCharPoint;
  // One row per edit: whether it is an input in the current state, and the configuration member it
  // feeds or shows. The reference position is an input only in absolute mode, and not when a
  // component position with an offset input determines it.
  const struct {
    TLevitorField Field;
    bool Enabled;
    double* Target;
  } Inputs[] = {
      {lfRefPos, Absolute && !(FConfig.CompPosInput && FConfig.OffsetMode != 0), &FConfig.RefPos},
      {lfCompPos, FConfig.CompPosInput, &FConfig.CompPos},
      {lfPriOffset, (FConfig.OffsetMode & 1) != 0, &FConfig.PriOffset},
      {lfSecOffset, (FConfig.OffsetMode & 2) != 0, &FConfig.SecOffset},
      {lfSysOffset, Manual && FConfig.OffsetMode != 3, &FConfig.SysOffset},
  };
  // Input edits feed the working copy before Update; the others are overwritten with Update's
  // results below.
  for (const auto& Input : Inputs) {
    FFields.Field(Input.Field).Enabled = Input.Enabled;
    if (Input.Enabled)
      *Input.Target = FFields.GetValue(Input.Field);
  }

  // Update computes the positions the current mode does not take as input.
  FConfig.Update(FContext.MotZeroPos, FContext.MinStroke, FContext.MaxStroke,
                 FContext.MountingAngle, FContext.MotCharCenter, FContext.MovingPart,
                 FContext.GetMotCharPointOffset);

  // What the update computed shows in the edits that are not inputs; an
  // input the user got wrong keeps its text so the error stays visible.
  FLvtCharPoint = FConfig.LvtCharPoint;
  // A failed input keeps its text so the error stays visible; every other edit shows the value now
  // in the copy.
  for (const auto& Input : Inputs)
    if (!Input.Enabled || !FFields.IsFailed(Input.Field))
      FFields.SetValue(Input.Field, *Input.Target);

  FConfig.AddMovingMass = FBoxes[lbAddMovingMass].Checked;
  FConfig.AddFriction = FBoxes[lbAddFriction].Checked;
  // The advanced view is forced on whenever an offset input, manual mode or absolute mode is
  // active, whatever the box says.
  FAdvanced = FBoxes[lbShowAdvanced].Checked || FConfig.OffsetMode != 0 || Manual || Absolute;
  FSettingEditValues = false;
}

} // namespace strovia
