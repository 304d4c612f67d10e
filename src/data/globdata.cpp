/*
 * Keeps the current motor, drive, supply and cable picked from the catalogue, falling back to a
 * default when a name is not found. It also holds an indexed value table and values cached from
 * the motor. Update brings derived data in line after a change: motor configuration, reference
 * data, formula values, motor constants, then elements, in that order.
 */
#include "data/globdata.h"

#include "data/cabledata.h"
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/coolinginterface.h"
#include "data/elecdata.h"
#include "data/motordata.h"
#include "data/supplydata.h"

#include <cmath>
#include <limits>

namespace strovia {

void TGlobData::SetMotor(const std::string& AName) {
  const TMotDataManager& Motors = FCatalog.GetMotData();
  // Rotary mode looks the name up among rotary motors, any other mode among linear ones.
  TMotorData* Found = FMode == gmodRotary ? Motors.GetRotMot(AName) : Motors.GetLinearMotor(AName);
  if (Found == nullptr) {
    // The default motor keeps the layout index.
    FMotorConfig.MotorData =
        FMode == gmodRotary ? Motors.GetDefaultRotMot() : Motors.GetDefaultLinearMotor();
    CacheMotorConstants();
    return;
  }
  // Only linear motors reset the layout index: to 0 when no motor was set, the family changes, or
  // the new motor has no layout at the current index. Rotary motors keep it.
  if (Found->IsLinear()) {
    const TMotorData* Current = FMotorConfig.MotorData;
    const bool OtherFamily =
        Current == nullptr || Current->GetMotorFamily() != Found->GetMotorFamily();
    if (OtherFamily || Found->GetLayout(FMotorConfig.LayoutIndex) == nullptr)
      FMotorConfig.LayoutIndex = 0;
  }
  FMotorConfig.MotorData = Found;
  CacheMotorConstants();
}

void TGlobData::SetElectronic(const std::string& AName) {
  const TEloDataManager& Drives = FCatalog.GetEloData();
  ActEloData = Drives.GetElectronic(AName);
  // An unknown name gives the first loaded drive.
  if (ActEloData == nullptr)
    ActEloData = Drives.GetDefaultElectronic();
  if (ActEloData != nullptr && ActEloData->IsPropFlagSet(dpfIntegrated)) {
    // A drive built into the motor needs no motor cable.
    SetCable("");
    FCableLength = 0;
  }
}

void TGlobData::SetSupplyType(const std::string& AName) {
  const TSupDataManager& Supplies = FCatalog.GetSupData();
  ActSupData = Supplies.GetSupply(AName);
  // Falls back to the supply whose RefId is the drive's "EloSupTypeDef"; without a drive the
  // result stays null.
  if (ActSupData == nullptr && ActEloData != nullptr)
    ActSupData = Supplies.GetSupplyWithRefId(ActEloData->GetEloSupTypeDef());
}

void TGlobData::SetCable(const std::string& AName) {
  const TCabDataManager& Cables = FCatalog.GetCabData();
  ActCabData = Cables.GetCable(AName);
  if (ActCabData == nullptr)
    ActCabData = Cables.GetDefaultCable();
}

// Ids outside 0 to kGlobalDataIdCount - 1 read as NaN, and SetValue drops writes to them.
double TGlobData::GetValue(int AId) const {
  if (AId < 0 || AId >= kGlobalDataIdCount)
    return std::numeric_limits<double>::quiet_NaN();
  return FValues[static_cast<std::size_t>(AId)];
}

void TGlobData::SetValue(int AId, double AValue) {
  if (AId < 0 || AId >= kGlobalDataIdCount)
    return;
  FValues[static_cast<std::size_t>(AId)] = AValue;
}

int TGlobData::GetDecimalPlaces() const {
  return FUnits.GetDecimalPlaces();
}

void TGlobData::SetDecimalPlaces(int AValue) {
  FUnits.SetDecimalPlaces(AValue);
}

void TGlobData::CheckSliderMounting() {
  const TMotorData* Motor = FMotorConfig.MotorData;
  // An unsupported mounting is replaced by the motor's default before Update, so the recalculation
  // uses one the motor supports.
  if (Motor != nullptr && !Motor->IsSliderMountingSupported(FMotorConfig.SliderMounting))
    FMotorConfig.SliderMounting = Motor->GetDefaultSliderMounting();
  Update();
}

const TCoolingData* TGlobData::GetCoolingData() const {
  const TMotorData* Motor = FMotorConfig.MotorData;
  if (Motor == nullptr || Motor->GetCoolingInterface() == nullptr)
    return nullptr;
  return Motor->GetCoolingInterface()->GetCoolingWithType(FMotorConfig.CoolingType);
}

const TLayoutData* TGlobData::GetLayoutData() const {
  const TMotorData* Motor = FMotorConfig.MotorData;
  return Motor != nullptr ? Motor->GetLayout(FMotorConfig.LayoutIndex) : nullptr;
}

// These drive getters dereference ActEloData, so a drive must be set first.
double TGlobData::GetDriveCurrentMax() const {
  return ActEloData->GetEloPhCurMax();
}

double TGlobData::GetDriveGainMax() const {
  return ActEloData->GetEloGainMax();
}

bool TGlobData::GetCustomDriveMode() const {
  return ActEloData->GetEloParEditMode() != 0;
}

double TGlobData::GetSliderMass() const {
  return GetMotorData()->GetPar().GetDouble(parSecMass, 0);
}

double TGlobData::GetStatorMass() const {
  return GetMotorData()->GetPar().GetDouble(parPriMass, 0);
}

double TGlobData::GetRotorInertia() const {
  return GetMotorData()->GetPar().GetDouble(parSecRotInertia, 0);
}

void TGlobData::CacheMotorConstants() {
  TMotorConstants L;
  if (const TMotorData* Motor = GetMotorData()) {
    const IParamRecord& Par = Motor->GetPar();
    // Rotary motors fill only the inertia and linear ones only the masses. The other fields keep
    // the TMotorConstants defaults, as all of them do with no motor.
    if (Motor->IsRotary()) {
      L.RotorInertia = Par.GetDouble(parSecRotInertia, 0);
    } else {
      L.StatorMass = Par.GetDouble(parPriMass, 0);
      L.SliderMass = Par.GetDouble(parSecMass, 0);
    }
    // A limit of 120 is cached as 120.00001.
    L.TempMotMax = Par.GetDouble(parMotTempMax, 0) + 0.00001;
    L.Acc0PeakMin = Par.GetDouble(parMotAcc0PeakMinLimit, 0);
    L.AccelMech = Par.GetDouble(parMot_AccMechLim, 0);
    L.SpeedMech = Par.GetDouble(parMot_SpeedMechLim, 0);
  }
  FMotorConstants = L;
  // Every recache also resets the system friction to its default.
  FSystemFriction = {};
}

double TGlobData::LinkVoltage(double AFactor) const {
  return ActSupData != nullptr ? ActSupData->CalcLinkVolt(AFactor) : 0.0;
}

double TGlobData::GetLinkVoltageNom() const {
  return LinkVoltage(1.0);
}

double TGlobData::GetLinkVoltageMin() const {
  // With supply tolerance on, min and max pass 0.9 and 1.1 where nominal passes 1.0; with it off
  // all three match. No supply gives 0.
  return LinkVoltage(FSupTolerance ? 0.9 : 1.0);
}

double TGlobData::GetLinkVoltageMax() const {
  return LinkVoltage(FSupTolerance ? 1.1 : 1.0);
}

void TGlobData::Update() {
  FMotorConfig.Update();
  const TMotorData* Motor = FMotorConfig.MotorData;
  // Reference data is set up only when both a motor and a drive are set, and it uses the minimum
  // link voltage.
  if (Motor != nullptr && ActEloData != nullptr)
    FRefData.Setup(*Motor, ActCabData, FMotorConfig.NoOfMotors, GetLinkVoltageMin(), FAmbTemp,
                   FCableLength, GetDriveGainMax());
  CacheFormulaValues();
  CacheMotorConstants();
  UpdateElements();
}

void TGlobData::Update2(double AStrokeMin, double AStrokeMax) {
  FLayoutConfig.Update(FMotorConfig.GetLayoutMotorInput(), AStrokeMin, AStrokeMax);
}

} // namespace strovia
