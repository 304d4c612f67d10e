/*
 * Creates the configuration table's column adaptors, one per TSysDatId. Named values are served by
 * pairs of callbacks defined here: one gives value and sort key, the other also gives the text,
 * and both receive the adaptor's select value. Numeric columns take either a getter lambda on
 * TSystemData or a motor parameter id, each with a resolution and a unit dimension. The
 * constructor fills the manager in id order, and CreateAdaptor, being static, can also make a
 * single column on its own.
 */
#include "selection/systemdatamanager.h"

#include "data/convertunitid.h"
#include "data/coolingdata.h"
#include "data/motordata.h"
#include "data/motorenums.h"
#include "script/error.h"
#include "selection/systemdata.h"
#include "selection/systemdataadaptor.h"

namespace strovia {
namespace {

// The moving part's enum value serves both as the value and as the sort key, so the column orders
// by enum value.
void MovingPartKey(const TSystemData& ASystem, int, int& ANum, int& ASid) {
  ANum = ASystem.GetMovingPart();
  ASid = ANum;
}

void MovingPartToEnum(const TSystemData& ASystem, int ASelect, int& ANum, int& ASid,
                      std::string& AStr) {
  MovingPartKey(ASystem, ASelect, ANum, ASid);
  AStr = GetMovingPartCaption(ANum);
}

// The value is the cooling type's id. The key ranks first by group and then by type within the
// group: group index 2 and type index 5 give 2005. This order holds while type sort indices stay
// below 1000.
void CoolingKey(const TSystemData& ASystem, int, int& ANum, int& ASid) {
  const TCoolingData& Cooling = ASystem.GetCooling();
  ANum = Cooling.GetCoolingType()->GetRefId();
  ASid =
      Cooling.GetCoolingGroup()->GetSortIndex() * 1000 + Cooling.GetCoolingType()->GetSortIndex();
}

// The text is the cooling variant's own caption, while the value and key come from its type and
// group.
void CoolingToEnum(const TSystemData& ASystem, int ASelect, int& ANum, int& ASid,
                   std::string& AStr) {
  CoolingKey(ASystem, ASelect, ANum, ASid);
  AStr = ASystem.GetCooling().GetCaption();
}

// AFlag arrives as the adaptor's select value, that is, the TMotPropFlag given to Flag. A set flag
// gives 1 as both value and key, an unset one 0.
void MotorFlagKey(const TSystemData& ASystem, int AFlag, int& ANum, int& ASid) {
  ANum = ASystem.GetMotor().HasPropFlag(static_cast<TMotPropFlag>(AFlag)) ? 1 : 0;
  ASid = ANum;
}

void MotorFlagToEnum(const TSystemData& ASystem, int AFlag, int& ANum, int& ASid,
                     std::string& AStr) {
  MotorFlagKey(ASystem, AFlag, ANum, ASid);
  AStr = ANum != 0 ? "Yes" : "No";
}

// Passes true for AOfMotorOnly because a property flag depends only on the motor, which lets
// comparisons short-circuit for configurations of one motor.
std::unique_ptr<TDataAdaptor> Flag(const char* ACaption, TMotPropFlag AFlag) {
  return std::make_unique<TSystemEnumDataAdaptor>(ACaption, &MotorFlagToEnum, AFlag, &MotorFlagKey,
                                                  true);
}

} // namespace

// Adds the adaptors in id order 0..SysDatIdCount-1, so each sits at the index of its id, as
// GetSystemDataAdaptor requires.
TSystemDataManager::TSystemDataManager(const TConvertDataFactory& AUnits) {
  for (int Id = 0; Id < SysDatIdCount; ++Id)
    AddAdaptor(CreateAdaptor(Id, AUnits));
}

std::unique_ptr<TDataAdaptor> TSystemDataManager::CreateAdaptor(int AId,
                                                                const TConvertDataFactory& AUnits) {
  using TFigure = TSystemDoubleDataAdaptor;
  using TParameter = TSystemMotorDoubleParameterDataAdaptor;
  // Lengths and masses get a resolution of 0.001 and forces and acceleration 0.1, in the values'
  // stored units.
  switch (AId) {
  case sysDat_Motor:
    return std::make_unique<TSystemMotorDataAdaptor>();
  case sysDat_MovingPart:
    return std::make_unique<TSystemEnumDataAdaptor>("Moving Part", &MovingPartToEnum, 0,
                                                    &MovingPartKey);
  case sysDat_Cooling:
    return std::make_unique<TSystemEnumDataAdaptor>("Cooling", &CoolingToEnum, 0, &CoolingKey);
  case sysDat_Drive:
    return std::make_unique<TSystemDriveDataAdaptor>();
  case sysDat_Supply:
    return std::make_unique<TSystemSupplyDataAdaptor>();
  case sysDat_MotPropGuidedMotor:
    return Flag("Guided", mpfGuidedMotor);
  case sysDat_MotPropShortMotor:
    return Flag("Short Motor", mpfShortMotor);
  case sysDat_MotPropStainlessSteel:
    return Flag("Stainless Steel", mpfStainlessSteel);
  case sysDat_MotPropAtexMotor:
    return Flag("ATEX", mpfAtexMotor);
  case sysDat_MotPropHighClearance:
    return Flag("High Clearance", mpfHighClearance);
  case sysDat_MotPropHighPerformance:
    return Flag("High Performance", mpfHighPerformance);
  case sysDat_MotPropExtendedStroke:
    return Flag("Extended Stroke", mpfExtendedStroke);
  case sysDat_MotPropIntegratedDrive:
    return Flag("Integrated Drive", mpfIntegratedDrive);
  // The Max. Stroke column shows the extended stroke, while Short Stroke shows the short one.
  case sysDat_MaxStroke:
    return std::make_unique<TFigure>(
        "Max. Stroke", [](const TSystemData& S) { return S.GetExtendedStroke(); }, 0.001, uidLength,
        AUnits);
  case sysDat_ShortStroke:
    return std::make_unique<TFigure>(
        "Short Stroke", [](const TSystemData& S) { return S.GetShortStroke(); }, 0.001, uidLength,
        AUnits);
  case sysDat_MaxForce:
    return std::make_unique<TFigure>(
        "Max. Force", [](const TSystemData& S) { return S.GetMaxForce(); }, 0.1, uidForce, AUnits);
  // The Cont. Force column shows the RMS force, which depends on the motor and the cooling
  // variant.
  case sysDat_ContForce:
    return std::make_unique<TFigure>(
        "Cont. Force", [](const TSystemData& S) { return S.GetMaxRmsForce(); }, 0.1, uidForce,
        AUnits);
  case sysDat_MaxAccl0:
    return std::make_unique<TFigure>(
        "Max. Accl0", [](const TSystemData& S) { return S.GetMaxAccl0(); }, 0.1, uidAcceleration,
        AUnits);
  // Stator and slider masses and lengths are read directly from the motor's parameters instead of
  // from computed figures.
  case sysDat_StatorMass:
    return std::make_unique<TParameter>("Stator Mass", parPriMass, 0.001, uidMass, AUnits);
  case sysDat_StatorLength:
    return std::make_unique<TParameter>("Stator Length", parPriLen, 0.001, uidLength, AUnits);
  case sysDat_SliderMass:
    return std::make_unique<TParameter>("Slider Mass", parSecMass, 0.001, uidMass, AUnits);
  case sysDat_SliderLength:
    return std::make_unique<TParameter>("Slider Length", parSecLen, 0.001, uidLength, AUnits);
  default:
    break;
  }
  // Any id that has no case, including one at or beyond SysDatIdCount, ends here.
  RaiseError("TSystemDataManager.Create: undefined data ID");
}

} // namespace strovia
