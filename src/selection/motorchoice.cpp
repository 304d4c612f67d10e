/*
 * Takes one chosen configuration over into the design held by TGlobData. The first overload sets
 * the motor by name with its default slider mounting and friction type, the moving part, cooling
 * type, drive and supply names, and clears the Lvt kit configuration. The second overload unpacks
 * a TSystemData and calls the first.
 */
#include "selection/motorchoice.h"

#include "data/coolingdata.h"
#include "data/elecdata.h"
#include "data/globdata.h"
#include "data/motordata.h"
#include "data/referenceentry.h"
#include "data/supplydata.h"
#include "selection/systemdata.h"

namespace strovia {

void ApplyMotorChoice(TGlobData& AGlobData, const TMotorData& AMotor, TMovingPart AMovingPart,
                      int32_t ACoolingType, const TElecData& ADrive, const TSupplyData& ASupply) {
  AGlobData.SetMotor(AMotor.GetName());
  AGlobData.SetSliderMounting(AMotor.GetDefaultSliderMounting());
  TMotorConfig& Config = AGlobData.GetMotorConfig();
  Config.MovingPart = AMovingPart;
  AGlobData.SetCoolingType(ACoolingType);
  AGlobData.SetElectronic(ADrive.GetEloName());
  AGlobData.SetSupplyType(ASupply.GetName());
  Config.FrictionType = AMotor.DefaultFrictionType();
  Config.GetLvtKitConfig().Clear();
}

void ApplyMotorChoice(TGlobData& AGlobData, const TSystemData& AConfiguration) {
  const TReferenceEntry* Type = AConfiguration.GetCooling().GetCoolingType();
  // A cooling without a type entry passes cooling type 0.
  ApplyMotorChoice(AGlobData, AConfiguration.GetMotor(), AConfiguration.GetMovingPart(),
                   Type != nullptr ? Type->GetRefId() : 0, AConfiguration.GetDrive(),
                   AConfiguration.GetSupply());
}

} // namespace strovia
