#pragma once

#include "data/motorresetlist.h"

#include <array>
#include <string>
#include <vector>

namespace strovia {

class TEloDataManager;
class TMotTreeManager;
class TMotorData;
class TNode;

// What the motor selection dialog shows, without the dialog: six lists for
// the tree levels category, group, family, variant, winding and type, each
// holding the children with visible motors of the node selected one level
// up, and the reset check list of the chosen motor. A change at one level
// refills the levels below it; the type level makes its motor current.
class TMotorSelectionModel {
public:
  static constexpr int kLevelCount = 6;
  struct TLevel {
    std::vector<const TNode*> Nodes;
    std::vector<std::string> Captions;
    int Selected = -1;
    bool Enabled = false;
  };

  // The tree and drives must outlive the model; ACurrent are the design's
  // settings the reset list compares with.
  TMotorSelectionModel(const TMotTreeManager& ATree, const TEloDataManager& ADrives, const TMotorDesignValues& ACurrent);

  // Fills every level along the path to AMotor's leaf, preselecting it; the
  // reset list starts unchecked. A motor outside the tree fills the first
  // entries instead.
  void SetMotor(const TMotorData* AMotor);
  // The user picks entry AIndex at level ALevel (0 = category ... 5 = type).
  void Select(int ALevel, int AIndex);

  const TLevel& GetLevel(int ALevel) const { return FLevels.at(static_cast<size_t>(ALevel)); }
  const TMotorData* GetMotor() const { return FMotor; }
  TMotorResetList& GetResetList() { return FResetList; }
  const TMotorResetList& GetResetList() const { return FResetList; }
  // The design's settings after OK: the checked resets applied.
  TMotorDesignValues GetResult() const { return FResetList.Apply(FCurrent); }

private:
  void Fill(int ALevel, const TNode& AParent, const TNode* APreselect);
  void Changed(int ALevel, bool AUserChange);

  const TMotTreeManager& FTree;
  const TEloDataManager& FDrives;
  TMotorDesignValues FCurrent;
  std::array<TLevel, kLevelCount> FLevels;
  std::array<const TNode*, kLevelCount> FPath{};
  const TMotorData* FMotor = nullptr;
  bool FResetArmed = false;
  bool FUserChanged = false;
  TMotorResetList FResetList;
};

} // namespace strovia
