#pragma once

#include "data/convertcurrency.h"
#include "script/ref.h"
#include "script/sldictionary.h"

#include <array>

namespace strovia {

class TSegmentFactory;

// Standard bores of the pneumatic cylinders compared with the electric axis
// (mm), in the order of the comparison table.
inline constexpr std::array<double, 11> PneumaticBores{10, 12, 16, 20, 25, 32, 40, 50, 63, 80, 100};

// The yearly energy use, CO2 emission and energy cost of a linear design's
// electric axis against pneumatic cylinders doing the same motion. The
// factors are fixed except the cost factors, which the user keeps per
// currency in the settings file ("EnergyCosts"). The cycle values come
// from the segment factory after each full refresh.
class TEfficiency {
public:
  TEfficiency();

  // Cycle values after a refresh: the cycle time, the total moving
  // distance (total variation of "Stroke") and the mean of the positive
  // part of "Link Supply Power".
  void Update(const TSegmentFactory& AFactory);
  void SetCycleValues(double AMeanMotorPower, double AAbsMovingDist, double ATotCycleTime);

  // Motor power taken from the supply, through the drive (its efficiency
  // and constant power) and the supply (its efficiency), W.
  double CalcMeanLinearMotorElectricPower() const;
  // APower (W) over a year of operation, kWh.
  double CalcElectricityConsumption(double APower) const;
  // Normal cubic metres of air a year for a cylinder of bore ADiameter (mm)
  // moving the cycle's distance at 6 bar, without losses; 0 for a cycle
  // without duration.
  double CalcAirConsumption(double ADiameter) const;

  // "EnergyCosts" of the settings root: its "Electrical" and
  // "CompressedAir" dictionaries with one float per currency ("EUR",
  // "USD"). Reading takes what exists and keeps the rest; a value of the
  // wrong kind fails with the runtime's error and changes nothing. Writing
  // keeps every other entry of an existing "EnergyCosts", and of the one
  // last read, so keys this version does not know survive a round trip.
  void ReadCostFactors(const TSLDictionary& ARoot);
  void WriteCostFactors(TSLDictionary& ARoot) const;
  void SetCostFactor(TCostFactor ACostFactor, TCurrency ACurrency, double AValue);
  double GetCostFactor(TCostFactor ACostFactor, TCurrency ACurrency) const;

  double GetComprAirNorm() const { return FComprAirNorm; }
  double GetLossFactAirLeak() const { return FLossFactAirLeak; }
  double GetEnergyFactComprAir() const { return FEnergyFactComprAir; }
  double GetDriveBasePower() const { return FDriveBasePower; }
  double GetEffFactDrive() const { return FEffFactDrive; }
  double GetEffFactSupply() const { return FEffFactSupply; }
  double GetCarbonFactEnergy() const { return FCarbonFactEnergy; }
  double GetOpTimePerYear() const { return FOpTimePerYear; }
  double GetMeanMotorPower() const { return FMeanMotorPower; }
  double GetAbsMovingDist() const { return FAbsMovingDist; }
  double GetTotCycleTime() const { return FTotCycleTime; }

  static constexpr TEnergyCosts DefaultCostFactEnergy{0.12, 0.16};
  static constexpr TEnergyCosts DefaultCostFactComprAir{0.025, 0.034};
  // Working pressure of the cylinders, bar.
  static constexpr double WorkingPressure = 6.0;

private:
  double FComprAirNorm = 1.0;
  double FLossFactAirLeak = 0.1;
  double FEnergyFactComprAir = 0.13;
  TEnergyCosts FCostFactComprAir = DefaultCostFactComprAir;
  double FDriveBasePower = 15.0;
  double FEffFactDrive = 0.91;
  double FEffFactSupply = 0.833;
  TEnergyCosts FCostFactEnergy = DefaultCostFactEnergy;
  double FCarbonFactEnergy = 0.5;
  double FOpTimePerYear = 8000;
  double FMeanMotorPower = 0;
  double FAbsMovingDist = 0;
  double FTotCycleTime = 0;
  // A copy of the "EnergyCosts" last read, with whatever else it held.
  TRef<TSLDictionary> FReadCosts;
};

} // namespace strovia
