#pragma once

#include "motion/boundmethod.h"
#include "motion/functionreference.h"
#include "motion/segmentfunction.h"

#include <cstddef>
#include <cstdint>

namespace strovia {

// The design values the DC-link balance reads at every update.
struct TLinkRegEnergyMethods {
  // Energy the link capacitance takes up before braking starts, J.
  TGetValueMethod GetLinkRegEnergyLimit;
  // Highest supply link voltage, V.
  TGetValueMethod GetLinkVoltageMax;
  // Total link capacitance, F.
  TGetValueMethod GetTotalLinkCapacity;
};

// Energy balance of the DC link over the cycle, integrated from the
// electrical power (negative while regenerating) with the trapezoidal rule.
// Regenerated energy fills the link capacitance up to its limit; the excess
// goes to braking, a shortfall below empty is drawn from the supply. The
// function keeps a table of seven rows over the samples (stored energy,
// cumulative braking energy, braking pulse energy, braking power, cumulative
// supply energy, supply power, link voltage) and reads as the stored energy.
// Pass 1 integrates the stored energy from an empty link; pass 2, once pass 1
// has run in every segment, starts the first segment with the energy left at
// the end of the cycle, so the cycle is periodic, and fills every row.
class TLinkRegEnergyFunction final : public TSegmentFunction {
public:
  enum TRow : int {
    rowStoredEnergy = 0,
    rowBrakeEnergy = 1,
    rowBrakePulseEnergy = 2,
    rowBrakePower = 3,
    rowSupplyEnergy = 4,
    rowSupplyPower = 5,
    rowLinkVoltage = 6,
  };
  static constexpr int RowCount = 7;

  TLinkRegEnergyFunction(int ATimeSfid, int AElectricalPowerSfid, TLinkRegEnergyMethods AMethods);

  int GetUpdatePassCount() const override { return 2; }
  // The table's rows and the inputs read in pass 1, in the segment's sample
  // storage. Rows not yet computed in it read as 0.
  int GetStorageRows() const override { return RowCount + 2; }
  void AttachStorage(double* ARows, std::size_t AColumns) override;
  // Raises the runtime's type-mismatch error when the previous segment's
  // function of the same index is not a link table.
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override {
    return GetSubValue(rowStoredEnergy, AIndex);
  }
  // Row ASubId at sample AIndex; std::out_of_range outside the table.
  double GetSubValue(int ASubId, std::int32_t AIndex) const;

private:
  struct TLinkConstants {
    double EnergyLimit;
    double VoltageMax;
    double Capacity;
    double Voltage(double AEnergy) const;
  };

  TLinkConstants ReadConstants() const;
  const TLinkRegEnergyFunction& PreviousTable() const;
  double& At(int ARow, std::size_t AColumn) { return FTable[ARow * FColumns + AColumn]; }
  double LastColumn(int ARow) const;
  void IntegrateStoredEnergy(const TLinkConstants& AConstants);
  void IntegrateAllRows(const TLinkConstants& AConstants);

  // Reads time and power at every sample into FTimes and FPowers.
  void ReadInputs();

  TFunctionReference<> FTimeFunction;
  TFunctionReference<> FElectricalPowerFunction;
  TLinkRegEnergyMethods FMethods;
  std::size_t FColumns = 0;
  double* FTable = nullptr;
  // How many rows hold values: none in a new block, the stored energy after
  // pass 1, all after pass 2.
  int FRowsWritten = 0;
  // Inputs read in pass 1 and used again in pass 2 of the same update: the
  // electrical power is the costliest function of the network to evaluate,
  // and nothing it depends on changes between the two passes.
  double* FTimes = nullptr;
  double* FPowers = nullptr;
  bool FInputsValid = false;
};

} // namespace strovia
