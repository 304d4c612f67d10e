/*
 * Builds the two record definitions, "MotLin" for linear and "MotRot" for rotary motors, and lets
 * callers find them by name. Both get the same shared set of parameters from AddCommonParams. The
 * linear one then adds more from AddLinearParams, while the rotary one adds only the secondary's
 * rotational inertia. Every parameter has dimension 1. The order of the Add calls fixes the
 * definition order that record loading follows, and also each parameter's place in the record's
 * array for its type.
 */
#include "data/parammanager.h"

#include "script/error.h"

namespace strovia {

namespace {

// Adds 33 double parameters, so in both definitions double elements 0 to 32 come from here, with
// parMotFricBear last at 32. The calls need not follow the enum's order.
void AddCommonParams(TParamRecDef& Def) {
  Def.AddDoubleParam(parMot_AccMechLim, 1);
  Def.AddStringParam(parMot_CoolingInterface, 1);
  Def.AddLongintParam(parMot_DefaultDriveId, 1);
  Def.AddLongintParam(parMot_DirImgId, 1);
  Def.AddLongintParam(parMot_ElMagMainInd, 1);
  Def.AddLongintParam(parMot_ElMagSubInd, 1);
  Def.AddLongintParam(parMot_Fam, 1);
  Def.AddLongintParam(parMot_FamSortInd, 1);
  Def.AddStringParam(parMot_Name, 1);
  Def.AddStringParam(parMot_NameExtension, 1);
  Def.AddLongintParam(parMot_ProdStatus, 1);
  Def.AddDoubleParam(parMot_SpeedMechLim, 1);
  Def.AddLongintParam(parMot_UserGroup, 1);
  Def.AddLongintParam(parMot_Variant, 1);
  Def.AddDoubleParam(parMotAcc0PeakMinLimit, 1);
  Def.AddDoubleParam(parMotFactNorm25, 1);
  Def.AddDoubleParam(parMotLossKoeffEddy, 1);
  Def.AddDoubleParam(parMotLossKoeffHyst, 1);
  Def.AddDoubleParam(parMotSinKomPowKorrFact, 1);
  Def.AddDoubleParam(parMotTempCalc, 1);
  Def.AddDoubleParam(parMotTempCoMax, 1);
  Def.AddLongintParam(parMotTempComSup, 1);
  Def.AddDoubleParam(parMotTempMax, 1);
  Def.AddDoubleParam(parMotTempMin, 1);
  Def.AddDoubleParam(parMotTempVirtMax, 1);
  Def.AddStringParam(parPri_Art_Kavrel, 1);
  Def.AddStringParam(parPri_Name, 1);
  Def.AddLongintParam(parPri_ProdStatus, 1);
  Def.AddLongintParam(parPri_UserGroup, 1);
  Def.AddStringParam(parPri_WindingType, 1);
  Def.AddDoubleParam(parPriActLen, 1);
  Def.AddDoubleParam(parPriCoInd, 1);
  Def.AddDoubleParam(parPriCoRes25, 1);
  Def.AddDoubleParam(parPriCoResTempCoeff, 1);
  Def.AddDoubleParam(parPriDiam, 1);
  Def.AddDoubleParam(parPriLen, 1);
  Def.AddDoubleParam(parPriMass, 1);
  Def.AddDoubleParam(parPriPhCurMax, 1);
  Def.AddDoubleParam(parPriPhCurMaxRed, 1);
  Def.AddLongintParam(parPriPhNr, 1);
  Def.AddDoubleParam(parPriPolePitch, 1);
  Def.AddDoubleParam(parPriVoltCalc, 1);
  Def.AddDoubleParam(parPriVoltMax, 1);
  Def.AddDoubleParam(parPriWireDiam, 1);
  Def.AddDoubleParam(parSecDiam, 1);
  Def.AddDoubleParam(parSecLen, 1);
  Def.AddDoubleParam(parSecMagTempCoeff, 1);
  Def.AddDoubleParam(parSecMass, 1);
  Def.AddDoubleParam(parSecMotFactScale, 1);
  Def.AddDoubleParam(parThermResVirt, 1);
  Def.AddDoubleParam(parThermTimeConstVirt, 1);
  Def.AddLongintParam(parMot_IntegratedDriveId, 1);
  Def.AddLongintParam(parMot_PropFlags, 1);
  Def.AddDoubleParam(parMotFricBear, 1);
}

// None of these ids may also appear in AddCommonParams, because adding the same id twice to one
// definition fails.
void AddLinearParams(TParamRecDef& Def) {
  Def.AddLongintParam(parMot_DirImgIdMovSt, 1);
  Def.AddStringParam(parMot_LayImgSlidSuffix, 1);
  Def.AddLongintParam(parMot_LayoutId1, 1);
  Def.AddLongintParam(parMot_LayoutId2, 1);
  Def.AddLongintParam(parMot_LayoutId3, 1);
  Def.AddLongintParam(parMot_LayoutId4, 1);
  Def.AddLongintParam(parMot_LayoutId5, 1);
  Def.AddDoubleParam(parMotFricHeat, 1);
  Def.AddLongintParam(parMotFricTypeDef, 1);
  Def.AddLongintParam(parMotFricTypeSup, 1);
  Def.AddDoubleParam(parPriOrigPos, 1);
  Def.AddDoubleParam(parPriLinEndpieceLen, 1);
  Def.AddDoubleParam(parPriLinLenMechLim1, 1);
  Def.AddDoubleParam(parPriLinLenMechLim2, 1);
  Def.AddStringParam(parPriLinSecDirDef, 1);
  Def.AddLongintParam(parPriLinSecDirSupport, 1);
  Def.AddDoubleParam(parPriLinSensAsymLen, 1);
  Def.AddDoubleParam(parPriLinSensLenGap, 1);
  Def.AddDoubleParam(parPriLinSensLenMag, 1);
  Def.AddStringParam(parSec_Art_Kavrel, 1);
  Def.AddStringParam(parSec_Name, 1);
  Def.AddLongintParam(parSec_ProdStatus, 1);
  Def.AddLongintParam(parSec_UserGroup, 1);
  Def.AddDoubleParam(parSecOrigPos, 1);
  Def.AddDoubleParam(parSecFricWip, 1);
  Def.AddDoubleParam(parSecLinActLen, 1);
  Def.AddDoubleParam(parSecLinEndpieceLen, 1);
  Def.AddDoubleParam(parSecLinPolePitch, 1);
}

} // namespace

TParamManager::TParamManager() {
  // Each definition is filled before it is moved into the manager, because the local pointer is
  // empty after the move.
  auto Linear = std::make_unique<TParamRecDef>("MotLin", recMotLin);
  AddCommonParams(*Linear);
  AddLinearParams(*Linear);
  AddRecDef(std::move(Linear));

  auto Rotary = std::make_unique<TParamRecDef>("MotRot", recMotRot);
  AddCommonParams(*Rotary);
  // This comes after the 33 common doubles, so in "MotRot" this parameter takes double element 33.
  // "MotLin" never gets it, and asking a linear record for it fails as not defined.
  Rotary->AddDoubleParam(parSecRotInertia, 1);
  AddRecDef(std::move(Rotary));
}

TParamRecDef& TParamManager::AddRecDef(std::unique_ptr<TParamRecDef> ARecDef) {
  // Names are compared exactly. A second definition named "MotLin" is rejected before the vector
  // changes, so the existing one stays in place.
  for (const auto& Def : RecDefs)
    if (Def->GetName() == ARecDef->GetName())
      RaiseError("Record definition with name '" + ARecDef->GetName() + "' already exists");
  RecDefs.push_back(std::move(ARecDef));
  // The reference stays valid as the vector grows, since it points at the heap object owned by the
  // unique_ptr, not at the vector slot.
  return *RecDefs.back();
}

const TParamRecDef& TParamManager::GetRecDef(const std::string& AName) const {
  // Returns the first match; AddRecDef keeps names unique, so there is at most one.
  for (const auto& Def : RecDefs)
    if (Def->GetName() == AName)
      return *Def;
  // Reached only when no definition has that name.
  RaiseError("Record definition with name '" + AName + "' doesn't exists");
}

} // namespace strovia
