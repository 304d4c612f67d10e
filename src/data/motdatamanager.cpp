/*
 * Loads linear and rotary motors into two lists and derives extra motors from modules.
 * ReadFromArray builds each record through the matching parameter table and folds a repeated name
 * into the first motor's user groups. It stops at the first motor whose cooling interface is null.
 * AddModule makes up to two motors per module by loading a base motor's record and passing the
 * module and base to the new motor.
 */
#include "data/motdatamanager.h"

#include "data/moduledata.h"
#include "data/parammanager.h"
#include "data/paramutils.h"
#include "script/slarray.h"

namespace strovia {

namespace {

TMotorData* FindByName(const std::vector<std::unique_ptr<TMotorData>>& AList, const std::string& AName) {
  for (const auto& Motor : AList)
    if (Motor->GetName() == AName) return Motor.get();
  return nullptr;
}

TMotorData* AtIndex(const std::vector<std::unique_ptr<TMotorData>>& AList, int Index) {
  if (Index < 0 || Index >= static_cast<int>(AList.size())) return nullptr;
  return AList[static_cast<size_t>(Index)].get();
}

// Chooses TRotMotData or TLinearMotorData; both take the same arguments.
std::unique_ptr<TMotorData> MakeMotor(bool Rotary, const TMotorContext& AContext, std::shared_ptr<IParamRecord> APar,
                                      TSLNamedCollection& AData, const TModuleData* AModule,
                                      const TMotorData* ABaseMotor) {
  if (Rotary) return std::make_unique<TRotMotData>(AContext, std::move(APar), AData, AModule, ABaseMotor);
  return std::make_unique<TLinearMotorData>(AContext, std::move(APar), AData, AModule, ABaseMotor);
}

} // namespace

// The two parameter tables come from the "MotLin" and "MotRot" record definitions.
TMotDataManager::TMotDataManager(const TParamManager& AParamManager, TMotorContext AContext)
    : FContext(std::move(AContext)),
      FLinTable(AParamManager.GetRecDef("MotLin")),
      FRotTable(AParamManager.GetRecDef("MotRot")) {}

void TMotDataManager::Warn(const std::string& AText) const {
  if (FContext.Warn) FContext.Warn(AText);
}

void TMotDataManager::ReadFromArray(const TSLArray& MotArray, const std::string& /*ANamePrefix*/,
                                    TUserGroupIndex AUserGroup, bool Rotary) {
  // Rotary picks both the list and the parameter table, so a record is never loaded through the
  // other kind's table.
  TMotorList& List = Rotary ? FRotMotors : FLinearMotors;
  TParamTable& Table = Rotary ? FRotTable : FLinTable;
  for (int I = 0; I < MotArray.GetCount(); ++I) {
    TSLNamedCollection& Rec = *CheckedCast<TSLNamedCollection>(MotArray.GetObjAtIndex(I));
    std::shared_ptr<IParamRecord> Par = Table.CreateRecord();
    ParamUtils::LoadRecord(*Par, Rec);
    auto Motor = MakeMotor(Rotary, FContext, std::move(Par), Rec, nullptr, nullptr);
    // A name already loaded keeps its first motor and the new one is dropped. The first motor
    // gains AUserGroup unless it already holds group 0.
    if (TMotorData* Loaded = FindByName(List, Motor->GetName())) {
      if (!Loaded->GetUserGroups().Contains(0)) Loaded->AddUserGroup(AUserGroup);
      continue;
    }
    if (Motor->GetCoolingInterface() == nullptr) {
      Warn("Error loading " + Motor->GetName() + " - CoolingInterface " +
           Motor->GetPar().GetString(parMot_CoolingInterface, 0) + " not found");
      // Returns instead of continuing, so the records after this one in the array are not read.
      return;
    }
    Motor->AddUserGroup(AUserGroup);
    List.push_back(std::move(Motor));
  }
}

void TMotDataManager::AddModuleMotor(const TModuleData& AModule, const std::string& ABaseName, bool Rotary) {
  // An empty name means no motor of this kind is derived.
  if (ABaseName.empty()) return;
  TMotorList& List = Rotary ? FRotMotors : FLinearMotors;
  // The base must already be in the list, so modules have to be added after the motor arrays are
  // read.
  const TMotorData* Base = FindByName(List, ABaseName);
  if (Base == nullptr) {
    Warn("Error loading " + AModule.GetName() + " - base motor " + ABaseName + " not found");
    return;
  }
  std::shared_ptr<IParamRecord> Par = (Rotary ? FRotTable : FLinTable).CreateRecord();
  // The base's record seeds the new parameters and serves as the new motor's data; AModule and
  // Base go to the constructor.
  ParamUtils::LoadRecord(*Par, *Base->GetData());
  auto Motor = MakeMotor(Rotary, FContext, std::move(Par), *Base->GetData(), &AModule, Base);
  // A motor without cooling would break every thermal figure later on.
  if (Motor->GetCoolingInterface() == nullptr) {
    Warn("Error loading " + Motor->GetName() + " - CoolingInterface " +
         Motor->GetPar().GetString(parMot_CoolingInterface, 0) + " not found");
    return;
  }
  // Unlike ReadFromArray, there is no duplicate-name check and no user group is added.
  List.push_back(std::move(Motor));
}

void TMotDataManager::AddModule(const TModuleData& AModule) {
  AddModuleMotor(AModule, AModule.GetMotName(), false);
  // Linear first, then rotary. A failure of one leaves the other unaffected.
  AddModuleMotor(AModule, AModule.GetRotMotName(), true);
}

TMotorData* TMotDataManager::GetLinearMotorAtIndex(int Index) const { return AtIndex(FLinearMotors, Index); }
TMotorData* TMotDataManager::GetRotMotAtIndex(int Index) const { return AtIndex(FRotMotors, Index); }
TMotorData* TMotDataManager::GetLinearMotor(const std::string& AName) const { return FindByName(FLinearMotors, AName); }
TMotorData* TMotDataManager::GetRotMot(const std::string& AName) const { return FindByName(FRotMotors, AName); }

} // namespace strovia
