/*
 * Computes the performance figures of one motor, drive and supply configuration at 25 degrees
 * ambient. The first constructor resolves the drive and supply by index and calculates the figures
 * itself. The second takes figures already produced by the static Calc functions and only assigns
 * them. Config re-evaluates configurations that use a custom drive or custom supply, and can mark
 * the item disabled.
 */
#include "selection/systemdata.h"

#include "data/cabledata.h"
#include "data/coolingdata.h"
#include "data/elecdata.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/refdata.h"
#include "data/supplydata.h"
#include "script/error.h"

#include <algorithm>

namespace strovia {
namespace {

// The figures are those of the configuration at its nominal conditions.
constexpr double kAmbientTemperature = 25;

const TElecData& DriveAt(const TSystemComponents& AComponents, int AIndex) {
  const TElecData* Drive = AComponents.Drives->GetElectronicAtIndex(AIndex);
  // An index unknown to the drive manager is rejected here, during member initialisation, before
  // any figure is computed.
  if (Drive == nullptr)
    RaiseError("Invalid drive index");
  return *Drive;
}

const TSupplyData& SupplyAt(const TSystemComponents& AComponents, int AIndex) {
  const TSupplyData* Supply = AComponents.Supplies->GetSupplyAtIndex(AIndex);
  if (Supply == nullptr)
    RaiseError("Invalid supply index");
  return *Supply;
}

} // namespace

TSystemData::TSystemData(const TSystemComponents& AComponents, const TMotorData& AMotor,
                         TMovingPart AMovingPart, const TCoolingData& ACooling, int ADriveIndex,
                         int ASupplyIndex)
    : FSupplies(AComponents.Supplies), FCables(AComponents.Cables), FMotor(&AMotor),
      FMovingPart(AMovingPart), FCooling(&ACooling), FDrive(&DriveAt(AComponents, ADriveIndex)),
      FDriveIndex(ADriveIndex), FSupply(&SupplyAt(AComponents, ASupplyIndex)),
      FSupplyIndex(ASupplyIndex) {
  // Calculate reads the motor, cooling, drive, supply and cable manager, so it must run after
  // every member has been set.
  Calculate();
}

TSystemData::TSystemData(const TSystemComponents& AComponents, const TMotorData& AMotor,
                         TMovingPart AMovingPart, const TCoolingData& ACooling, int ADriveIndex,
                         const TElecData& ADrive, int ASupplyIndex, const TSupplyData& ASupply,
                         const TMotorFigures& AMotorFigures, double AMaxRmsForce,
                         const TDriveFigures& ADriveFigures)
    : FSupplies(AComponents.Supplies), FCables(AComponents.Cables), FMotor(&AMotor),
      FMovingPart(AMovingPart), FCooling(&ACooling), FDrive(&ADrive), FDriveIndex(ADriveIndex),
      FSupply(&ASupply), FSupplyIndex(ASupplyIndex) {
  // No catalogue lookup or calculation takes place here: the given drive and supply objects are
  // stored as they are and the given figures are assigned.
  Assign(AMotorFigures, AMaxRmsForce, ADriveFigures);
}

TSystemData::TMotorFigures TSystemData::CalcMotorFigures(const TMotorData& AMotor) {
  const IParamRecord& Par = AMotor.GetPar();
  const int PhaseCount = Par.GetLongint(parPriPhNr, 0);
  // Only two- and three-phase motors are accepted; a missing parameter reads as 0 and is rejected
  // too.
  if (PhaseCount != 2 && PhaseCount != 3)
    RaiseError("Unsupported PhNr");
  TMotorFigures Result;
  // The phase resistance is taken at the motor's own calculation temperature, while the force
  // factor uses the fixed ambient temperature.
  Result.MotPhRes = AMotor.CalcCoRes(Par.GetDouble(parMotTempCalc, 0));
  Result.MotFactMax25 = AMotor.CalcMotFactMax(kAmbientTemperature);
  Result.ShortStroke = AMotor.CalcDefaultShortStroke();
  Result.ExtendedStroke = AMotor.CalcDefaultLongStroke();
  Result.SliderMass = Par.GetDouble(parSecMass, 0);
  Result.StatorMass = Par.GetDouble(parPriMass, 0);
  Result.Safety2S = AMotor.HasPropFlag(mpfSafety2S);
  return Result;
}

double TSystemData::CalcMaxRmsForce(const TMotorData& AMotor, const TCoolingData& ACooling) {
  return AMotor.CalcForceRmsMax(ACooling, kAmbientTemperature, kAmbientTemperature, 0);
}

TSystemData::TDriveFigures TSystemData::CalcDriveFigures(const TMotorData& AMotor,
                                                         const TMotorFigures& AMotorFigures,
                                                         const TElecData& ADrive,
                                                         const TSupplyData& ASupply,
                                                         const TCableData* ACable) {
  TDriveFigures Result;
  Result.LinkVoltage = ASupply.CalcLinkVolt(1);
  // The current is the smallest of three limits: the voltage-limited current (drive gain times
  // link voltage over phase resistance), the drive's phase current limit and the motor's. For
  // example, gain 1, link voltage 560 and resistance 10 give 56; with drive limit 20 and motor
  // limit 30, the result is 20.
  Result.MaxCurrent =
      std::min({ADrive.GetEloGainMax() * Result.LinkVoltage / AMotorFigures.MotPhRes,
                ADrive.GetEloPhCurMax(), AMotor.GetPar().GetDouble(parPriPhCurMax, 0)});
  // The force scales linearly with this limited current.
  Result.MaxForce = AMotorFigures.MotFactMax25 * Result.MaxCurrent;
  // One motor on a cable of no length, the drive's full link voltage on the
  // motor (gain 1): the speed the motor itself can reach on this supply.
  TRefData RefData;
  RefData.Setup(AMotor, ACable, 1, Result.LinkVoltage, kAmbientTemperature, 0, 1);
  Result.MaxSpeed = RefData.CalcV0();
  return Result;
}

void TSystemData::Calculate() {
  const TMotorFigures MotorFigures = CalcMotorFigures(*FMotor);
  // Without a cable manager the reference speed is computed with no cable.
  const TCableData* Cable = FCables != nullptr ? FCables->GetDefaultCable() : nullptr;
  Assign(MotorFigures, CalcMaxRmsForce(*FMotor, *FCooling),
         CalcDriveFigures(*FMotor, MotorFigures, *FDrive, *FSupply, Cable));
}

void TSystemData::Assign(const TMotorFigures& AMotorFigures, double AMaxRmsForce,
                         const TDriveFigures& ADriveFigures) {
  FMotPhRes = AMotorFigures.MotPhRes;
  FLinkVoltage = ADriveFigures.LinkVoltage;
  FMaxCurrent = ADriveFigures.MaxCurrent;
  FMaxForce = ADriveFigures.MaxForce;
  // The acceleration uses the mass of whichever part moves. For example, a maximum force of 200 on
  // a slider of mass 2 gives 100.
  FMaxAccl0 =
      FMaxForce / (FMovingPart == mpStator ? AMotorFigures.StatorMass : AMotorFigures.SliderMass);
  FShortStroke = AMotorFigures.ShortStroke;
  FExtendedStroke = AMotorFigures.ExtendedStroke;
  FMaxSpeed = ADriveFigures.MaxSpeed;
  FMaxRmsForce = AMaxRmsForce;
  // The safety property holds only when both the motor and the drive carry it.
  FSafety2S = AMotorFigures.Safety2S && FDrive->IsPropFlagSet(dpfSafety2S);
}

void TSystemData::Config(bool& AItemEnabled) {
  bool Recalculate = false;
  // A custom drive always takes its own default supply and always triggers a recalculation,
  // whether or not that supply differs from the current one.
  if (FDrive->GetIsCustomDrive()) {
    if (!FDrive->GetFilteringEnabled()) {
      AItemEnabled = false;
      return;
    }
    const int32_t DefaultSupply = FDrive->GetEloSupTypeDef();
    const TSupplyData* Supply = FSupplies->GetSupplyWithRefId(DefaultSupply);
    if (Supply == nullptr) {
      // The default supply was set to an id the catalogue does not have:
      // there is no drive system to show.
      AItemEnabled = false;
      return;
    }
    if (Supply != FSupply) {
      FSupply = Supply;
      // The index follows the supply it refers to. If the supply is not found by position, the old
      // index is kept.
      for (int I = 0; I < FSupplies->GetSupplyCount(); ++I)
        if (FSupplies->GetSupplyAtIndex(I) == Supply) {
          FSupplyIndex = I;
          break;
        }
    }
    Recalculate = true;
  }
  // This checks the supply as it is now, which may be the default supply of a custom drive just
  // set above.
  if (FSupply->GetIsCustomSupply()) {
    if (!FSupply->GetFilteringEnabled()) {
      AItemEnabled = false;
      return;
    }
    Recalculate = true;
  }
  // AItemEnabled is only ever cleared here, never set to true; the caller's value stands when no
  // check fails.
  if (Recalculate)
    Calculate();
}

} // namespace strovia
