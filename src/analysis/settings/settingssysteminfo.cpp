/*
 * Computes the figures the dialog shows for the chosen motor, drive and supply. The reachable peak
 * current is found first and then scales the force and the electrical power. A TRefData set up
 * with the same values gives the speed, and the RMS force needs a cooling record.
 */
#include "analysis/settings/settingssysteminfo.h"

#include "data/cabledata.h"
#include "data/coolingdata.h"
#include "data/elecdata.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/refdata.h"
#include "data/supplydata.h"

#include <algorithm>

namespace strovia {

TSystemInfo CalcSettingsSystemInfo(const TSystemInfoInput& In) {
  TSystemInfo Info;
  // If the motor, drive or supply is missing, the result stays at its defaults with Valid false.
  if (In.Motor == nullptr || In.Drive == nullptr || In.Supply == nullptr)
    return Info;
  const TMotorData& Motor = *In.Motor;
  const IParamRecord& Par = Motor.GetPar();
  const double Count = In.NoOfMotors;

  Info.Valid = true;
  Info.LinkVoltage = In.Supply->CalcLinkVolt(In.SupplyTolerance ? 0.9 : 1.0);
  Info.CoilRes = Motor.CalcCoRes(Par.GetDouble(parMotTempCalc, 0));
  // The factor 2 counts both conductors; for example, 0.01 Ohm/m over 5 m gives 0.1 Ohm.
  Info.CableRes = In.Cable != nullptr ? In.Cable->GetCabLenRes() * 2 * In.CableLength : 0.0;
  Info.MaxCableLength = Motor.CalcMaxCableLength();

  // The current is the smallest of the drive maximum, the voltage-limited current and a motor
  // limit. For example, a 10 A drive, gain 1 and 300 V over 30 Ohm give 10 A, and a motor limit of
  // 8 A then gives 8 A.
  double Current =
      std::min(In.Drive->GetEloPhCurMax(),
               In.Drive->GetEloGainMax() * Info.LinkVoltage / (Info.CableRes + Info.CoilRes));
  Current = std::min(In.Drive->GetEloThermModelCalc() ? Par.GetDouble(parPriPhCurMax, 0)
                                                      : Par.GetDouble(parPriPhCurMaxRed, 0),
                     Current);
  Info.Current = Current;
  Info.ForceMax = Motor.CalcMotFactMax(In.AmbTemp) * Count * Current;

  TRefData Ref;
  Ref.Setup(Motor, In.Cable, In.NoOfMotors, Info.LinkVoltage, In.AmbTemp, In.CableLength,
            In.Drive->GetEloGainMax());
  Info.SpeedMax = Ref.CalcV0();
  const double SpeedLimit = Par.GetDouble(parMot_SpeedMechLim, 0);
  // A mechanical limit of zero or less applies no cap.
  if (SpeedLimit > 0)
    Info.SpeedMax = std::min(Info.SpeedMax, SpeedLimit);

  Info.ElecPower = Par.GetDouble(parMotSinKomPowKorrFact, 0) * Info.LinkVoltage * Current * Count;
  // Without cooling, RmsForceMax stays 0. The ambient temperature is passed as both temperature
  // arguments.
  if (In.Cooling != nullptr)
    Info.RmsForceMax =
        Motor.CalcForceRmsMax(*In.Cooling, In.AmbTemp, In.AmbTemp, In.ExtPower) * Count;
  return Info;
}

} // namespace strovia
