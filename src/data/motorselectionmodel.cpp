#include "data/motorselectionmodel.h"

#include "data/motordata.h"
#include "data/mottreemanager.h"

namespace strovia {

namespace {

std::string KindName(const TMotorData* AMotor) {
  if (AMotor == nullptr) return "Unknown";
  if (AMotor->IsLinear()) return "Linear";
  return AMotor->IsRotary() ? "Rotary" : "Unknown";
}

// Category captions are formats whose %s names the kind of motor.
std::string FillKind(const std::string& AFormat, const std::string& AKind) {
  std::string Result = AFormat;
  const auto Pos = Result.find("%s");
  if (Pos != std::string::npos) Result.replace(Pos, 2, AKind);
  return Result;
}

} // namespace

TMotorSelectionModel::TMotorSelectionModel(const TMotTreeManager& ATree, const TEloDataManager& ADrives,
                                           const TMotorDesignValues& ACurrent)
    : FTree(ATree), FDrives(ADrives), FCurrent(ACurrent) {}

void TMotorSelectionModel::SetMotor(const TMotorData* AMotor) {
  FMotor = AMotor;
  FPath.fill(nullptr);
  // The path from the root to the motor's leaf, leaf last.
  if (AMotor != nullptr && AMotor->GetNode() != nullptr) {
    const TNode* Node = AMotor->GetNode();
    for (int Level = kLevelCount - 1; Level >= 0 && Node != nullptr; --Level) {
      FPath[static_cast<size_t>(Level)] = Node;
      Node = Node->GetOwner();
    }
  }
  FResetArmed = true;  // the initial setting builds the list, unchecked
  FUserChanged = false;
  Fill(0, FTree.GetRootNode(), FPath[0]);
}

void TMotorSelectionModel::Fill(int ALevel, const TNode& AParent, const TNode* APreselect) {
  TLevel& Level = FLevels[static_cast<size_t>(ALevel)];
  Level = TLevel();
  for (int I = 0; I < AParent.GetCount(); ++I) {
    const TNode* Child = AParent.GetNode(I);
    if (Child->GetVisibilityCount() <= 0) continue;
    if (Child == APreselect) Level.Selected = static_cast<int>(Level.Nodes.size());
    Level.Nodes.push_back(Child);
    Level.Captions.push_back(ALevel == 0 ? FillKind(Child->GetCaption(), KindName(FMotor)) : Child->GetCaption());
  }
  if (Level.Selected < 0 && !Level.Nodes.empty()) Level.Selected = 0;
  Level.Enabled = Level.Nodes.size() > 1;
  Changed(ALevel, false);
}

void TMotorSelectionModel::Select(int ALevel, int AIndex) {
  TLevel& Level = FLevels.at(static_cast<size_t>(ALevel));
  if (AIndex < 0 || AIndex >= static_cast<int>(Level.Nodes.size())) return;
  Level.Selected = AIndex;
  FPath.fill(nullptr);  // a user change drops the preselection below
  Changed(ALevel, true);
}

void TMotorSelectionModel::Changed(int ALevel, bool AUserChange) {
  // Any user change arms the reset list, the type level included: a list
  // kept from the previous motor would reset to that motor's defaults.
  if (AUserChange) {
    FUserChanged = true;
    FResetArmed = true;
  }
  const TLevel& Level = FLevels[static_cast<size_t>(ALevel)];
  const TNode* Selected = Level.Selected >= 0 ? Level.Nodes[static_cast<size_t>(Level.Selected)] : nullptr;
  if (ALevel < kLevelCount - 1) {
    if (Selected != nullptr) {
      Fill(ALevel + 1, *Selected, FPath[static_cast<size_t>(ALevel + 1)]);
    } else {
      for (int Below = ALevel + 1; Below < kLevelCount; ++Below) FLevels[static_cast<size_t>(Below)] = TLevel();
    }
    return;
  }
  if (Selected == nullptr) return;
  FMotor = Selected->GetItem();
  if (FResetArmed && FMotor != nullptr) {
    FResetList.Build(*FMotor, FCurrent, FDrives, FUserChanged);
    FResetArmed = false;
  }
}

} // namespace strovia
