/*
 * Maps each parameter identifier to its name as a string, indexing a name table directly by the
 * identifier's numeric value. A constant table of C strings holds one name per id, up to and
 * including parLast. On its first call the lookup copies that table into std::string objects, so
 * it can hand out references that stay valid for the rest of the program. An id outside the table
 * is reported through RaiseError and never used as an index.
 */
#include "data/paramid.h"

#include "script/error.h"

#include <array>

namespace strovia {

namespace {

// Position N holds the name of the TParId whose value is N, so entries must stay in exactly the
// enum's order: parMot_Name has value 15 and maps to "Mot_Name". The final "Last" entry gives
// parLast a name, which is why the table has parLast + 1 slots rather than parLast.
constexpr std::array<const char*, parLast + 1> kParNames = {"Mot_AccMechLim",
                                                            "Mot_CoolingInterface",
                                                            "Mot_DefaultDriveId",
                                                            "Mot_DirImgId",
                                                            "Mot_DirImgIdMovSt",
                                                            "Mot_ElMagMainInd",
                                                            "Mot_ElMagSubInd",
                                                            "Mot_Fam",
                                                            "Mot_FamSortInd",
                                                            "Mot_LayImgSlidSuffix",
                                                            "Mot_LayoutId1",
                                                            "Mot_LayoutId2",
                                                            "Mot_LayoutId3",
                                                            "Mot_LayoutId4",
                                                            "Mot_LayoutId5",
                                                            "Mot_Name",
                                                            "Mot_NameExtension",
                                                            "Mot_ProdStatus",
                                                            "Mot_SpeedMechLim",
                                                            "Mot_UserGroup",
                                                            "Mot_Variant",
                                                            "Mot_PropFlags",
                                                            "MotAcc0PeakMinLimit",
                                                            "MotFactNorm25",
                                                            "MotFricBear",
                                                            "MotFricHeat",
                                                            "MotFricTypeDef",
                                                            "MotFricTypeSup",
                                                            "MotLossKoeffEddy",
                                                            "MotLossKoeffHyst",
                                                            "MotSinKomPowKorrFact",
                                                            "MotTempCalc",
                                                            "MotTempCoMax",
                                                            "MotTempComSup",
                                                            "MotTempMax",
                                                            "MotTempMin",
                                                            "MotTempVirtMax",
                                                            "Pri_Art_Kavrel",
                                                            "Pri_Name",
                                                            "Pri_ProdStatus",
                                                            "Pri_UserGroup",
                                                            "Pri_WindingType",
                                                            "PriActLen",
                                                            "PriCoInd",
                                                            "PriCoRes25",
                                                            "PriCoResTempCoeff",
                                                            "PriDiam",
                                                            "PriLen",
                                                            "PriLinEndpieceLen",
                                                            "PriLinLenMechLim1",
                                                            "PriLinLenMechLim2",
                                                            "PriLinSecDirDef",
                                                            "PriLinSecDirSupport",
                                                            "PriLinSensAsymLen",
                                                            "PriLinSensLenGap",
                                                            "PriLinSensLenMag",
                                                            "PriMass",
                                                            "PriOrigPos",
                                                            "PriPhCurMax",
                                                            "PriPhCurMaxRed",
                                                            "PriPhNr",
                                                            "PriPolePitch",
                                                            "PriVoltCalc",
                                                            "PriVoltMax",
                                                            "PriWireDiam",
                                                            "Sec_Art_Kavrel",
                                                            "Sec_Name",
                                                            "Sec_ProdStatus",
                                                            "Sec_UserGroup",
                                                            "SecDiam",
                                                            "SecFricWip",
                                                            "SecLen",
                                                            "SecLinActLen",
                                                            "SecLinEndpieceLen",
                                                            "SecLinPolePitch",
                                                            "SecMagTempCoeff",
                                                            "SecMass",
                                                            "SecMotFactScale",
                                                            "SecOrigPos",
                                                            "SecRotInertia",
                                                            "ThermResVirt",
                                                            "ThermTimeConstVirt",
                                                            "Mot_IntegratedDriveId",
                                                            "Last"};

} // namespace

// Returns a reference into a function-local static array, so the reference outlives the call and
// callers need not copy the string.
const std::string& GetParIdName(TParId AParId) {
  // Built by an immediately invoked lambda only on the first call; the local static is initialised
  // once and later calls reuse the same array.
  static const auto Names = [] {
    // Sized like kParNames, so the two can be copied index for index.
    std::array<std::string, parLast + 1> Result;
    // The bound is the table's size, equal to Names' size, so every slot from 0 to parLast is
    // filled.
    for (std::size_t I = 0; I < kParNames.size(); ++I)
      Result[I] = kParNames[I];
    return Result;
  }();
  // Accepts parLast and returns "Last" for it, although record definitions reject parLast when a
  // parameter is added. A negative id, or one above parLast, is reported with its number, for
  // example "Invalid parameter id -1".
  if (AParId < 0 || AParId > parLast)
    RaiseError("Invalid parameter id " + std::to_string(static_cast<int>(AParId)));
  // The range check above keeps this cast and index inside the array.
  return Names[static_cast<std::size_t>(AParId)];
}

} // namespace strovia
