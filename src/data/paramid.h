#pragma once

#include <string>

namespace strovia {

// Identifier of every motor parameter of every record kind. The order is
// fixed: records of all kinds address their values by these numbers.
enum TParId : int {
  parMot_AccMechLim, parMot_CoolingInterface, parMot_DefaultDriveId, parMot_DirImgId,
  parMot_DirImgIdMovSt, parMot_ElMagMainInd, parMot_ElMagSubInd, parMot_Fam, parMot_FamSortInd,
  parMot_LayImgSlidSuffix, parMot_LayoutId1, parMot_LayoutId2, parMot_LayoutId3, parMot_LayoutId4,
  parMot_LayoutId5, parMot_Name, parMot_NameExtension, parMot_ProdStatus, parMot_SpeedMechLim,
  parMot_UserGroup, parMot_Variant, parMot_PropFlags, parMotAcc0PeakMinLimit, parMotFactNorm25,
  parMotFricBear, parMotFricHeat, parMotFricTypeDef, parMotFricTypeSup, parMotLossKoeffEddy,
  parMotLossKoeffHyst, parMotSinKomPowKorrFact, parMotTempCalc, parMotTempCoMax, parMotTempComSup,
  parMotTempMax, parMotTempMin, parMotTempVirtMax, parPri_Art_Kavrel, parPri_Name,
  parPri_ProdStatus, parPri_UserGroup, parPri_WindingType, parPriActLen, parPriCoInd,
  parPriCoRes25, parPriCoResTempCoeff, parPriDiam, parPriLen, parPriLinEndpieceLen,
  parPriLinLenMechLim1, parPriLinLenMechLim2, parPriLinSecDirDef, parPriLinSecDirSupport,
  parPriLinSensAsymLen, parPriLinSensLenGap, parPriLinSensLenMag, parPriMass, parPriOrigPos,
  parPriPhCurMax, parPriPhCurMaxRed, parPriPhNr, parPriPolePitch, parPriVoltCalc, parPriVoltMax,
  parPriWireDiam, parSec_Art_Kavrel, parSec_Name, parSec_ProdStatus, parSec_UserGroup, parSecDiam,
  parSecFricWip, parSecLen, parSecLinActLen, parSecLinEndpieceLen, parSecLinPolePitch,
  parSecMagTempCoeff, parSecMass, parSecMotFactScale, parSecOrigPos, parSecRotInertia,
  parThermResVirt, parThermTimeConstVirt, parMot_IntegratedDriveId, parLast
};

// The data-file key of a parameter: its identifier without "par".
const std::string& GetParIdName(TParId AParId);

} // namespace strovia
