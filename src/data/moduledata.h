/*
 * Declares a module record and the tables it is resolved against. A TModuleData is built once from
 * a record and a TModuleContext, then read through getters. After construction only its user
 * groups and its added-as-motor flag change. It keeps pointers into the context's tables, so those
 * tables must outlive every module.
 */
#pragma once

#include "data/productstatus.h"
#include "data/referencemanager.h"
#include "data/usergroups.h"
#include "script/ref.h"
#include "script/slnamedcollection.h"

#include <cstdint>
#include <string>

namespace strovia {

class TLvtData;
class TLvtDataManager;
class TLvtKitGroup;
class TLvtKitManager;

// The tables a module record is resolved against.
struct TModuleContext {
  // Held by reference, so a copied context still refers to the same tables and copying it costs
  // nothing.
  const TReferenceManager<>& ModuleFamilies;
  // Resolves "Mod_FamGroup" into FModuleFamilyGroup.
  const TReferenceManager<>& ModuleFamilyGroups;
  // Searched by name for the built-in Levitor given in "Mod_LvtName".
  const TLvtDataManager& Levitors;
  // Searched by exact group name for "Mod_LvtKitGroupName".
  const TLvtKitManager& LvtKits;
};

// A ready-made assembly ("ModuleLinData"): a linear and/or rotary base motor
// with guide and mechanics, possibly a built-in Levitor and a Levitor kit
// group. The motor lists turn each module into further motors that override
// part of their base motor's data with the values held here.
class TModuleData {
public:
  // Reads every field at once; the lookups in AContext run only here, so later changes to the
  // tables are not seen.
  TModuleData(TSLNamedCollection& Rec, const TModuleContext& AContext);
  TModuleData(const TModuleData&) = delete;
  TModuleData& operator=(const TModuleData&) = delete;

  // The module manager calls this after construction with the user group of the array being read.
  void AddUserGroup(TUserGroupIndex AGroup) { FUserGroups.Include(AGroup); }
  // Force of the built-in Levitors at motor position AStroke; 0 without one.
  double CalcLvtForce(double AStroke) const;

  TSLNamedCollection* GetData() const { return FData.Get(); }
  const TUserGroups& GetUserGroups() const { return FUserGroups; }
  int32_t GetProductStatus() const { return FProductStatus; }
  bool IsAddedAsMotor() const { return FAddedAsMotor; }
  // One-way: no member resets the flag once it is set.
  void SetAddedAsMotor() { FAddedAsMotor = true; }

  const std::string& GetName() const { return FName; }
  const std::string& GetNameExtension() const { return FNameExtension; }
  const std::string& GetMotName() const { return FMotName; }
  // The raw id as read; GetModuleFamily gives the entry it resolved to.
  int32_t GetFamRefId() const { return FFam; }
  int32_t GetFamGroupRefId() const { return FFamGroup; }
  // Resolved once in the constructor from FFam; the entry belongs to the family table.
  const TReferenceEntry* GetModuleFamily() const { return FModuleFamily; }
  const TReferenceEntry* GetModuleFamilyGroup() const { return FModuleFamilyGroup; }
  const std::string& GetGuideName() const { return FGuideName; }
  double GetStroke() const { return FStroke; }
  int32_t GetElMagMainInd() const { return FElMagMainInd; }
  int32_t GetElMagSubInd() const { return FElMagSubInd; }
  double GetPriLen() const { return FPriLen; }
  double GetPriLenMechLim1() const { return FPriLenMechLim1; }
  double GetPriLenMechLim2() const { return FPriLenMechLim2; }
  double GetPriMass() const { return FPriMass; }
  double GetSecMass() const { return FSecMass; }
  double GetPriOrigPos() const { return FPriOrigPos; }
  double GetSecOrigPos() const { return FSecOrigPos; }
  double GetSecLen() const { return FSecLen; }
  double GetFricBear() const { return FFricBear; }
  int32_t GetFricTypeDef() const { return FFricTypeDef; }
  int32_t GetFricTypeSup() const { return FFricTypeSup; }
  double GetAccMechLim() const { return FAccMechLim; }
  double GetSpeedMechLim() const { return FSpeedMechLim; }
  int32_t GetDirMotPriModPri() const { return FDirMotPriModPri; }
  int32_t GetDirMotSecModSec() const { return FDirMotSecModSec; }
  int32_t GetDirMotSecMotPri() const { return FDirMotSecMotPri; }
  const std::string& GetRotMotName() const { return FRotMotName; }
  int32_t GetRotDirImgId() const { return FRotDirImgId; }
  double GetRotMomentOfInertia() const { return FRotMomentOfInertia; }
  double GetRotFriction() const { return FRotFriction; }
  const std::string& GetRotCoolingInterface() const { return FRotCoolingInterface; }
  const std::string& GetCoolingInterface() const { return FCoolingInterface; }
  int32_t GetPropFlags() const { return FPropFlags; }
  int32_t GetIntegratedDriveId() const { return FIntegratedDriveId; }
  int32_t GetDirImgId() const { return FDirImgId; }
  int32_t GetDirImgIdMovSt() const { return FDirImgIdMovSt; }
  // AIndex 0 to 4 ("Mod_LayoutId1" to "Mod_LayoutId5"); 0 outside.
  int32_t GetLayoutId(int AIndex) const;

  // Built-in Levitor: null when none (no name, "None" or unknown name).
  const TLvtData* GetLvtData() const { return FLvtData; }
  // Read only when a Levitor name is given, otherwise 0.
  int32_t GetLvtCount() const { return FLvtCount; }
  // Passed with the stroke to the Levitor's force calculation.
  double GetLvtOffset() const { return FLvtOffset; }
  // Sign of the built-in Levitors' force at position 0: +1, -1 or 0.
  int GetLvtDirection() const { return FLvtDirection; }
  // Null when none or unknown.
  const TLvtKitGroup* GetLvtKitGroup() const { return FLvtKitGroup; }

private:
  // Holds the record the module was built from, returned by GetData.
  TRef<TSLNamedCollection> FData;
  TUserGroups FUserGroups;
  // Starts false; set only through SetAddedAsMotor.
  bool FAddedAsMotor = false;
  std::string FName;
  std::string FNameExtension;
  std::string FMotName;
  int32_t FFam;
  int32_t FFamGroup;
  // Pointer into the family table filled from FFam, so it must stay declared after FFam.
  const TReferenceEntry* FModuleFamily;
  const TReferenceEntry* FModuleFamilyGroup;
  std::string FGuideName;
  double FStroke;
  int32_t FElMagMainInd;
  int32_t FElMagSubInd;
  double FPriLen;
  double FPriLenMechLim1;
  double FPriLenMechLim2;
  double FPriMass;
  double FSecMass;
  double FPriOrigPos;
  double FSecOrigPos;
  double FSecLen;
  int32_t FProductStatus;
  double FFricBear;
  int32_t FFricTypeDef;
  int32_t FFricTypeSup;
  double FAccMechLim;
  double FSpeedMechLim;
  int32_t FDirMotPriModPri;
  int32_t FDirMotSecModSec;
  int32_t FDirMotSecMotPri;
  std::string FRotMotName;
  int32_t FRotDirImgId;
  double FRotMomentOfInertia;
  double FRotFriction;
  std::string FRotCoolingInterface;
  std::string FCoolingInterface;
  int32_t FPropFlags;
  int32_t FIntegratedDriveId;
  int32_t FDirImgId;
  int32_t FDirImgIdMovSt;
  // Filled in the constructor body, at indices 0 to 4.
  int32_t FLayoutIds[5];
  // These five keep their defaults when the record names no Levitor or no kit group.
  const TLvtData* FLvtData = nullptr;
  int32_t FLvtCount = 0;
  double FLvtOffset = 0;
  // Sign of the force at position 0: +1, -1 or 0.
  int FLvtDirection = 0;
  const TLvtKitGroup* FLvtKitGroup = nullptr;
};

} // namespace strovia
