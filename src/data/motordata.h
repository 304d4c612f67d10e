#pragma once

#include "data/motorcontext.h"
#include "data/motorenums.h"
#include "data/paramrecord.h"
#include "data/refmotor.h"
#include "data/usergroups.h"
#include "script/ref.h"
#include "script/slnamedcollection.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace strovia {

class TCoolingData;
class TElecData;
class TCoolingInterface;
class TLayoutData;
class TModuleData;
class TNode;

// Formats a mass (kg) as display text in the current mass unit.
using TMassTextFunc = std::function<std::string(double)>;

// One motor of the catalogue: its parameter record plus the table entries
// its ids resolve to, and every value derived from them (current and force
// limits, thermal limits, losses, stroke ranges). A module motor starts as
// a copy of its base motor's parameters that the module partly overrides.
// Lengths are in metres, positions in motor coordinates.
class TMotorData : public IRefMotor {
public:
  TMotorData(const TMotorData&) = delete;
  TMotorData& operator=(const TMotorData&) = delete;

  const IParamRecord& GetPar() const override { return *FParamRecord; }
  IParamRecord& GetPar() { return *FParamRecord; }
  TSLNamedCollection* GetData() const { return FData.Get(); }
  const TUserGroups& GetUserGroups() const { return FUserGroups; }
  const TReferenceEntry* GetMotorVariant() const { return FMotorVariant; }
  const TReferenceEntry* GetMotorFamily() const { return FMotorFamily; }
  const TReferenceEntry* GetMotorFamilyGroup() const { return FMotorFamilyGroup; }
  const TReferenceEntry* GetMotorCategory() const { return FMotorCategory; }
  const TReferenceEntry* GetModuleFamily() const { return FModuleFamily; }
  const TReferenceEntry* GetModuleFamilyGroup() const { return FModuleFamilyGroup; }
  const TImageReferenceEntry* GetDirImage() const { return FDirImage; }
  const TImageReferenceEntry* GetDirImageMovSt() const { return FDirImageMovSt; }
  TSliderMounting GetDefaultSliderMounting() const { return FDefaultSliderMounting; }
  // Null when the record names an unknown interface.
  const TCoolingInterface* GetCoolingInterface() const { return FCoolingInterface; }
  const TModuleData* GetModuleData() const { return FModuleData; }
  const TMotorData* GetBaseMotor() const { return FBaseMotor; }
  TNode* GetNode() const { return FNode; }
  int GetNodeVariant() const { return FNodeVariant; }
  void SetNode(TNode* ANode, int AVariant) {
    FNode = ANode;
    FNodeVariant = AVariant;
  }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AValue) { FVisible = AValue; }
  bool GetCalcErrorStrokeLimit() const { return FCalcErrorStrokeLimit; }
  void ResetCalcErrors() const { FCalcErrorStrokeLimit = false; }
  // The force factor beyond the extended stroke range, which also raises the
  // stroke-limit flag.
  double OutOfRangeFactNorm() const {
    FCalcErrorStrokeLimit = true;
    return 1e-6;
  }

  const std::string& GetName() const;
  int32_t GetProductStatus() const;

  bool IsLinear() const;
  bool IsRotary() const;
  bool IsModule() const { return FModuleData != nullptr; }
  bool HasPropFlag(TMotPropFlag AFlag) const;
  TFrictionType DefaultFrictionType() const;
  TMovingPart DefaultMovingPart() const;
  bool IsFrictionTypeSupported(int AType) const;
  bool IsMovingPartSupported(int APart) const;
  bool IsSliderMountingSupported(int AMounting) const;
  // Null outside 0..4 or where the motor has no layout.
  const TLayoutData* GetLayout(int AIndex) const;
  double GetPriLen(int ALayoutIndex) const;
  double GetBaseMotorSecLen() const;
  std::string GetNameWithExtension() const;
  std::string GetPriMassStr(int ACount, const TMassTextFunc& AMassText = {}) const;
  std::string GetSecMassStr(int ACount, const TMassTextFunc& AMassText = {}) const;
  std::string CalcStatorName() const;
  std::string CalcSliderName() const;
  // "None" for a plain motor, "Integrated" for a merged type, else the
  // guide of the module the motor was made from.
  std::string CalcGuideName() const;
  // The direction picture for a configuration with ALayout (may be null)
  // and the given moving part; null when there is none.
  const TImageReferenceEntry* CalcDirImage(const TLayoutData* ALayout, TMovingPart AMovingPart) const;
  void AddUserGroup(TUserGroupIndex AGroup) { FUserGroups.Include(AGroup); }
  // Whether ADrive runs this motor (its integrated drive, else the drive's
  // support of the electromagnetic family and sub-index).
  bool IsDriveSupported(const TElecData& ADrive) const;

  // Electrical and thermal values (temperatures in degrees Celsius).
  double CalcCoRes(double AT) const override;
  double CalcMotFactMax(double AAmbTemp) const override;
  double CalcCurrentMax(bool AReducedCurrent) const;
  double CalcForceMax(double AAmbTemp, bool AReducedCurrent) const;
  double CalcForceMaxAt25C() const { return CalcForceMax(25, false); }
  double CalcThermPowerMax(const TCoolingData& ACooling, double AT) const;
  double CalcForceRmsMax(const TCoolingData& ACooling, double AMotTemp, double AAmbTemp, double AMotPow2nd) const;
  double CalcForceRmsMaxDefault() const;
  double CalcForceIron(double AVelocity) const;
  double CalcPowerIron(double AVelocity) const;
  double CalcPowerFriction(double AVelocity) const;
  double CalcSystemFriction(int AFrictionType) const;
  double CalcMaxCableLength() const;
  // The interface's variant with the smallest thermal resistance (first on
  // ties); computed once.
  const TCoolingData* CalcOptimalCooling() const;

  // Stroke geometry. The linear-only ones fail on a rotary motor with
  // "Wrong record type"; an unknown mounting fails with "unknown slider
  // mounting type".
  double CalcPosEdge() const;
  double CalcMotLinActLenMax() const;
  double CalcSymActPos(int AMounting) const;
  double CalcZeroPos(int AMounting) const;
  double CalcMechMin(int AMounting) const;
  double CalcMechMax(int AMounting) const;
  double CalcElmagMin(int AMounting) const;
  double CalcElmagMax(int AMounting) const;
  double CalcLongMin(int AMounting) const;
  double CalcLongMax(int AMounting) const;
  double CalcLongStroke(int AMounting) const { return CalcLongMax(AMounting) - CalcLongMin(AMounting); }
  double CalcDefaultLongStroke() const { return CalcLongStroke(FDefaultSliderMounting); }
  double CalcShortMin(int AMounting) const;
  double CalcShortMax(int AMounting) const;
  double CalcShortStroke(int AMounting) const { return CalcShortMax(AMounting) - CalcShortMin(AMounting); }
  double CalcDefaultShortStroke() const { return CalcShortStroke(FDefaultSliderMounting); }
  double CalcCenterOffset(int AMounting) const;
  // Normalised force constant at a stroke position; outside the extended
  // range (with 1 mm tolerance) 1e-6 and the stroke-limit error flag.
  double CalcMotFactNorm(double AStroke, int AMounting) const;

protected:
  // APar is already filled (for a module motor: from the base motor's
  // record); AModule and ABaseMotor are null for a plain motor.
  TMotorData(const TMotorContext& AContext, std::shared_ptr<IParamRecord> APar, TSLNamedCollection& AData,
             const TModuleData* AModule, const TMotorData* ABaseMotor);

private:
  double D(TParId AId) const { return FParamRecord->GetDouble(AId, 0); }
  int32_t L(TParId AId) const { return FParamRecord->GetLongint(AId, 0); }
  const std::string& S(TParId AId) const { return FParamRecord->GetString(AId, 0); }
  void ApplyModule(const TModuleData& AModule);
  void RequireLinear() const;
  std::string MassStr(int ACount, TParId AId, const TMassTextFunc& AMassText) const;

  std::shared_ptr<IParamRecord> FParamRecord;
  TRef<TSLNamedCollection> FData;
  TUserGroups FUserGroups;
  const TReferenceEntry* FMotorVariant = nullptr;
  const TReferenceEntry* FMotorFamily = nullptr;
  const TReferenceEntry* FMotorFamilyGroup = nullptr;
  const TReferenceEntry* FMotorCategory = nullptr;
  const TImageReferenceEntry* FDirImage = nullptr;
  const TImageReferenceEntry* FDirImageMovSt = nullptr;
  std::array<const TLayoutData*, 5> FLayout{};
  TSliderMounting FDefaultSliderMounting = smRegular;
  mutable bool FCalcErrorStrokeLimit = false;
  mutable bool OptimalCoolingMethodValid = false;
  mutable const TCoolingData* FThermOptimalCooling = nullptr;
  const TCoolingInterface* FCoolingInterface = nullptr;
  const TModuleData* FModuleData = nullptr;
  const TReferenceEntry* FModuleFamily = nullptr;
  const TReferenceEntry* FModuleFamilyGroup = nullptr;
  const TMotorData* FBaseMotor = nullptr;
  TNode* FNode = nullptr;
  int FNodeVariant = -1;
  bool FVisible = true;
};

// The class tells the kind of motor.
class TLinearMotorData : public TMotorData {
public:
  TLinearMotorData(const TMotorContext& AContext, std::shared_ptr<IParamRecord> APar, TSLNamedCollection& AData,
                   const TModuleData* AModule = nullptr, const TMotorData* ABaseMotor = nullptr)
      : TMotorData(AContext, std::move(APar), AData, AModule, ABaseMotor) {}
};

class TRotMotData : public TMotorData {
public:
  TRotMotData(const TMotorContext& AContext, std::shared_ptr<IParamRecord> APar, TSLNamedCollection& AData,
              const TModuleData* AModule = nullptr, const TMotorData* ABaseMotor = nullptr)
      : TMotorData(AContext, std::move(APar), AData, AModule, ABaseMotor) {}
};

} // namespace strovia
