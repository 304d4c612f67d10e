#pragma once

#include "data/motorenums.h"
#include "selection/filteritem.h"
#include "selection/systemcomponents.h"

namespace strovia {

class TCableData;
class TCoolingData;
class TElecData;
class TMotorData;
class TSupplyData;

// One complete drive system of the configuration table: a linear motor run
// with one moving part, one cooling variant of its interface, one drive and
// one supply of that drive. Its key figures are computed once when it is
// made (and again when a custom drive or supply it uses was edited), so that
// filtering and ranking only read them.
class TSystemData : public TFilterItem {
public:
  // Bits of the best flags, written by the best-motor ranking.
  enum : int { bfStandardStroke = 1, bfExtendedStroke = 2, bfSpeed = 4, bfAcceleration = 8 };

  // The drive and supply are looked up by their index in AComponents' lists
  // (an index naming none fails with "Invalid drive index" or "Invalid
  // supply index"). A motor of other than 2 or 3 phases fails with
  // "Unsupported PhNr".
  TSystemData(const TSystemComponents& AComponents, const TMotorData& AMotor,
              TMovingPart AMovingPart, const TCoolingData& ACooling, int ADriveIndex,
              int ASupplyIndex);

  // Adapts the configuration to the user's custom drive and supplies: a
  // custom drive moves it to the drive's current default supply, and a
  // custom drive or supply whose filtering is off disables it (AItemEnabled
  // := false). The figures are recomputed where a custom part is used.
  void Config(bool& AItemEnabled);

  // Replaces the bits of AMask by those of AFlags.
  void SetBestFlags(int AMask, int AFlags) {
    FBestFlags = (FBestFlags & ~AMask) | (AMask & AFlags);
  }

  const TMotorData& GetMotor() const { return *FMotor; }
  TMovingPart GetMovingPart() const { return FMovingPart; }
  const TCoolingData& GetCooling() const { return *FCooling; }
  const TElecData& GetDrive() const { return *FDrive; }
  int GetDriveIndex() const { return FDriveIndex; }
  const TSupplyData& GetSupply() const { return *FSupply; }
  int GetSupplyIndex() const { return FSupplyIndex; }
  int GetBestFlags() const { return FBestFlags; }
  // Phase resistance at the motor's calculation temperature, Ohm.
  double GetMotPhRes() const { return FMotPhRes; }
  double GetLinkVoltage() const { return FLinkVoltage; }
  double GetMaxCurrent() const { return FMaxCurrent; }
  double GetMaxForce() const { return FMaxForce; }
  // Standstill acceleration of the moving part alone, m/s^2.
  double GetMaxAccl0() const { return FMaxAccl0; }
  double GetShortStroke() const { return FShortStroke; }
  double GetExtendedStroke() const { return FExtendedStroke; }
  double GetMaxSpeed() const { return FMaxSpeed; }
  double GetMaxRmsForce() const { return FMaxRmsForce; }
  bool GetSafety2S() const { return FSafety2S; }

private:
  friend class TSystemDataTable;

  // What depends on the motor alone, on the motor and the cooling, and on
  // the motor, drive and supply. The table builder computes each once and
  // shares it among the configurations that have the same parts.
  struct TMotorFigures {
    double MotPhRes = 0;
    double MotFactMax25 = 0;
    double ShortStroke = 0;
    double ExtendedStroke = 0;
    double SliderMass = 0;
    double StatorMass = 0;
    bool Safety2S = false;
  };
  struct TDriveFigures {
    double LinkVoltage = 0;
    double MaxCurrent = 0;
    double MaxForce = 0;
    double MaxSpeed = 0;
  };
  static TMotorFigures CalcMotorFigures(const TMotorData& AMotor);
  static double CalcMaxRmsForce(const TMotorData& AMotor, const TCoolingData& ACooling);
  static TDriveFigures CalcDriveFigures(const TMotorData& AMotor,
                                        const TMotorFigures& AMotorFigures, const TElecData& ADrive,
                                        const TSupplyData& ASupply, const TCableData* ACable);

  TSystemData(const TSystemComponents& AComponents, const TMotorData& AMotor,
              TMovingPart AMovingPart, const TCoolingData& ACooling, int ADriveIndex,
              const TElecData& ADrive, int ASupplyIndex, const TSupplyData& ASupply,
              const TMotorFigures& AMotorFigures, double AMaxRmsForce,
              const TDriveFigures& ADriveFigures);

  void Calculate();
  void Assign(const TMotorFigures& AMotorFigures, double AMaxRmsForce,
              const TDriveFigures& ADriveFigures);

  // Kept for recomputing: the supply list (a custom drive's default supply
  // is looked up there) and the cables (the first one is the reference).
  const TSupDataManager* FSupplies;
  const TCabDataManager* FCables;
  const TMotorData* FMotor;
  TMovingPart FMovingPart;
  const TCoolingData* FCooling;
  const TElecData* FDrive;
  int FDriveIndex;
  const TSupplyData* FSupply;
  int FSupplyIndex;
  int FBestFlags = 0;
  double FMotPhRes = 0;
  double FLinkVoltage = 0;
  double FMaxCurrent = 0;
  double FMaxForce = 0;
  double FMaxAccl0 = 0;
  double FShortStroke = 0;
  double FExtendedStroke = 0;
  double FMaxSpeed = 0;
  double FMaxRmsForce = 0;
  bool FSafety2S = false;
};

} // namespace strovia
