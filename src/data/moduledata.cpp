/*
 * Reads one module record into a TModuleData. The constructor copies the scalar fields and
 * resolves the family and family-group ids through the context's reference tables. It reads the
 * five layout ids and, when they are named, looks up the built-in Levitor and the Levitor kit
 * group. The Levitor direction comes from CalcLvtForce at position 0, which needs FLvtData,
 * FLvtCount and FLvtOffset set first.
 */
#include "data/moduledata.h"

#include "data/lvtdatamanager.h"
#include "data/lvtkitmanager.h"
#include "data/readhelpers.h"

namespace strovia {

namespace {
// "Mod_LvtName" and "Mod_LvtKitGroupName" name nothing when absent, empty or
// "None".
std::string NamedOrEmpty(const TSLNamedCollection& Rec, const std::string& Key) {
  // A missing key reads as "", so absent, empty and "None" all yield the empty string.
  const std::string Value = ReadStrOr(Rec, Key, "");
  return Value == "None" ? std::string() : Value;
}
} // namespace

// Members initialise in declaration order, and FModuleFamily reads FFam, so FFam must stay
// declared before FModuleFamily.
TModuleData::TModuleData(TSLNamedCollection& Rec, const TModuleContext& AContext)
    : FData(&Rec), FName(Rec.GetStrWithName("Mod_Name")),
      FNameExtension(ReadStrOr(Rec, "Mod_NameExtension", "")),
      FMotName(Rec.GetStrWithName("Mod_MotName")), FFam(ReadInt32(Rec, "Mod_Fam")),
      FFamGroup(ReadInt32(Rec, "Mod_FamGroup")),
      FModuleFamily(AContext.ModuleFamilies.GetRefEntry(FFam)),
      FModuleFamilyGroup(AContext.ModuleFamilyGroups.GetRefEntry(FFamGroup)),
      FGuideName(Rec.GetStrWithName("Mod_GuideName")), FStroke(Rec.GetFloatWithName("Mod_Stroke")),
      FElMagMainInd(ReadInt32(Rec, "Mod_ElMagMainInd")),
      FElMagSubInd(ReadInt32(Rec, "Mod_ElMagSubInd")), FPriLen(Rec.GetFloatWithName("ModPriLen")),
      FPriLenMechLim1(Rec.GetFloatWithName("PriLenMechLim1")),
      FPriLenMechLim2(Rec.GetFloatWithName("PriLenMechLim2")),
      FPriMass(Rec.GetFloatWithName("ModPri_Mass")), FSecMass(Rec.GetFloatWithName("ModSec_Mass")),
      FPriOrigPos(Rec.GetFloatWithName("ModPriOrigPos")),
      FSecOrigPos(Rec.GetFloatWithName("ModSecOrigPos")),
      FSecLen(Rec.GetFloatWithName("ModSecLen")), FProductStatus(ReadInt32(Rec, "Mod_ProdStatus")),
      FFricBear(Rec.GetFloatWithName("ModFricBear")),
      FFricTypeDef(ReadInt32(Rec, "ModFricTypeDef")),
      FFricTypeSup(ReadInt32(Rec, "ModFricTypeSup")),
      FAccMechLim(Rec.GetFloatWithName("Mod_AccMechLim")),
      FSpeedMechLim(Rec.GetFloatWithName("Mod_SpeedMechLim")),
      FDirMotPriModPri(ReadInt32(Rec, "DirMotPri_ModPri")),
      FDirMotSecModSec(ReadInt32(Rec, "DirMotSec_ModSec")),
      FDirMotSecMotPri(ReadInt32(Rec, "DirMotSec_MotPri")),
      FRotMotName(Rec.GetStrWithName("ModRot_MotName")),
      FRotDirImgId(ReadInt32(Rec, "ModRot_DirImgId")),
      FRotMomentOfInertia(Rec.GetFloatWithName("ModRot_MomentOfInertia")),
      FRotFriction(Rec.GetFloatWithName("ModRot_Friction")),
      FRotCoolingInterface(Rec.GetStrWithName("ModRot_CoolingInterface")),
      FCoolingInterface(Rec.GetStrWithName("Mod_CoolingInterface")),
      FPropFlags(ReadInt32(Rec, "Mod_PropFlags")),
      FIntegratedDriveId(ReadInt32(Rec, "Mod_IntegratedDriveId")),
      FDirImgId(ReadInt32(Rec, "Mod_DirImgId")),
      FDirImgIdMovSt(ReadInt32(Rec, "Mod_DirImgIdMovSt")) {
  // Keys "Mod_LayoutId1" to "Mod_LayoutId5" land at indices 0 to 4.
  for (int I = 0; I < 5; ++I)
    FLayoutIds[I] = ReadInt32(Rec, "Mod_LayoutId" + std::to_string(I + 1));

  const std::string LvtName = NamedOrEmpty(Rec, "Mod_LvtName");
  if (!LvtName.empty()) {
    // If this lookup gives null, count and offset are still read, but CalcLvtForce returns 0 and
    // the direction stays 0.
    FLvtData = AContext.Levitors.GetLvtData(LvtName);
    FLvtCount = ReadInt32(Rec, "Mod_LvtNrOfDevices");
    FLvtOffset = Rec.GetFloatWithName("Mod_LvtMotPosOffset");
    // Must follow the three assignments above. A force of -120 at position 0 gives direction -1,
    // and exactly 0 gives 0.
    const double Force = CalcLvtForce(0);
    FLvtDirection = Force > 0 ? 1 : (Force < 0 ? -1 : 0);
  }
  const std::string KitGroupName = NamedOrEmpty(Rec, "Mod_LvtKitGroupName");
  if (!KitGroupName.empty())
    FLvtKitGroup = AContext.LvtKits.GetGroup(KitGroupName);
}

int32_t TModuleData::GetLayoutId(int AIndex) const {
  // Guards the fixed five-slot array; index 5 or -1 gives 0.
  return AIndex >= 0 && AIndex < 5 ? FLayoutIds[AIndex] : 0;
}

double TModuleData::CalcLvtForce(double AStroke) const {
  if (FLvtData == nullptr)
    return 0;
  return FLvtData->CalcForce(AStroke, FLvtOffset, lvcTotSym) * FLvtCount;
}

} // namespace strovia
