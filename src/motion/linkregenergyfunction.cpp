/*
 * Keeps a DC-link table for each segment in storage the segment provides. Pass 1 reads time and
 * power into two extra rows and integrates only the stored energy, continuing from the previous
 * segment's last column. Pass 2 reuses those inputs when they are still valid and fills all seven
 * rows. In pass 2 the first segment starts from the last segment's end value, which closes the
 * cycle. Each segment after the first reads its predecessor, so the order in which segments are
 * updated matters.
 */
#include "motion/linkregenergyfunction.h"

#include "motion/segment.h"
#include "script/slobject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace strovia {

TLinkRegEnergyFunction::TLinkRegEnergyFunction(int ATimeSfid, int AElectricalPowerSfid,
                                               TLinkRegEnergyMethods AMethods)
    : FTimeFunction(ATimeSfid), FElectricalPowerFunction(AElectricalPowerSfid),
      FMethods(std::move(AMethods)) {}

double TLinkRegEnergyFunction::TLinkConstants::Voltage(double AEnergy) const {
  // Without capacitance nothing is stored and the link sits at the supply.
  if (!(Capacity > 0))
    return VoltageMax;
  // Solves E = C/2·(U² - Umax²) for U; e.g. Umax 600, C 0.01 and E 200 give sqrt(360000 + 40000) ≈
  // 632.5.
  return std::sqrt(VoltageMax * VoltageMax + 2 * AEnergy / Capacity);
}

TLinkRegEnergyFunction::TLinkConstants TLinkRegEnergyFunction::ReadConstants() const {
  // A drive whose highest link voltage lies below the supply's has no room
  // to store anything: everything regenerated is braked.
  return {std::max(FMethods.GetLinkRegEnergyLimit(), 0.0), FMethods.GetLinkVoltageMax(),
          FMethods.GetTotalLinkCapacity()};
}

// The block holds RowCount table rows, then one row of times and one of powers, each AColumns long
// (GetStorageRows); a new block clears the written rows and the cached inputs.
void TLinkRegEnergyFunction::AttachStorage(double* ARows, std::size_t AColumns) {
  FTable = ARows;
  FTimes = ARows + RowCount * AColumns;
  FPowers = FTimes + AColumns;
  FColumns = AColumns;
  FRowsWritten = 0;
  FInputsValid = false;
}

void TLinkRegEnergyFunction::Update(int APass) {
  TSegment& Owner = GetOwner();
  FTimeFunction.Resolve(Owner);
  FElectricalPowerFunction.Resolve(Owner);
  const TLinkConstants Constants = ReadConstants();
  if (APass == 1) {
    Owner.PrepareStorage();
    ReadInputs();
    IntegrateStoredEnergy(Constants);
    // max keeps all rows counted when a block already filled by a pass 2 goes through a later pass
    // 1.
    FRowsWritten = std::max(FRowsWritten, 1);
  } else if (APass == 2) {
    // Inputs are read again only when no valid pass-1 copy exists.
    if (!FInputsValid)
      ReadInputs();
    IntegrateAllRows(Constants);
    FRowsWritten = RowCount;
    // Cleared so that the next update's pass 2 cannot reuse inputs without a fresh pass 1.
    FInputsValid = false;
  }
}

void TLinkRegEnergyFunction::ReadInputs() {
  // Set invalid first, so if an input function throws, the partly filled cache is not treated as
  // valid.
  FInputsValid = false;
  for (std::size_t J = 0; J < FColumns; ++J) {
    FTimes[J] = FTimeFunction.Value(static_cast<std::int32_t>(J));
    FPowers[J] = FElectricalPowerFunction.Value(static_cast<std::int32_t>(J));
  }
  FInputsValid = true;
}

double TLinkRegEnergyFunction::GetSubValue(int ASubId, std::int32_t AIndex) const {
  if (ASubId < 0 || ASubId >= RowCount || AIndex < 0 ||
      static_cast<std::size_t>(AIndex) >= FColumns)
    throw std::out_of_range("link table read outside its rows or samples");
  // Rows that lie inside the table but are not yet computed read as 0, e.g. the braking rows after
  // pass 1 alone.
  if (ASubId >= FRowsWritten)
    return 0.0;
  return FTable[ASubId * FColumns + static_cast<std::size_t>(AIndex)];
}

const TLinkRegEnergyFunction& TLinkRegEnergyFunction::PreviousTable() const {
  const auto* Previous = dynamic_cast<const TLinkRegEnergyFunction*>(&GetPrevious());
  if (Previous == nullptr)
    RaiseTypeMismatch();
  return *Previous;
}

double TLinkRegEnergyFunction::LastColumn(int ARow) const {
  // Gives 0 for an empty table or an unwritten row, so a predecessor that has not yet run starts
  // the link empty.
  return FColumns == 0 || ARow >= FRowsWritten ? 0.0 : FTable[ARow * FColumns + FColumns - 1];
}

void TLinkRegEnergyFunction::IntegrateStoredEnergy(const TLinkConstants& AConstants) {
  if (FColumns == 0)
    return;
  // In pass 1 the first segment starts with an empty link; the others continue from their
  // predecessor's end.
  const bool First = GetOwner().GetSegmentIndex() == 0;
  At(rowStoredEnergy, 0) = First ? 0.0 : PreviousTable().LastColumn(rowStoredEnergy);
  for (std::size_t J = 0; J + 1 < FColumns; ++J) {
    // Trapezoidal step, with negative power raising the energy; e.g. powers -2000 and -1000 over
    // 0.1 add 150.
    const double E =
        At(rowStoredEnergy, J) - (FPowers[J] + FPowers[J + 1]) / 2 * (FTimes[J + 1] - FTimes[J]);
    // Pass 1 keeps only what the capacitance holds; overflow and shortfall are booked in pass 2.
    At(rowStoredEnergy, J + 1) = std::clamp(E, 0.0, AConstants.EnergyLimit);
  }
}

void TLinkRegEnergyFunction::IntegrateAllRows(const TLinkConstants& AConstants) {
  if (FColumns == 0)
    return;
  const TLinkRegEnergyFunction& Previous = PreviousTable();
  if (GetOwner().GetSegmentIndex() == 0) {
    // The previous segment of the first is the last one, which still holds
    // the end of the cycle after pass 1; read it before column 0 is written,
    // as a single segment is its own predecessor.
    const double Start = Previous.LastColumn(rowStoredEnergy);
    // The cumulative rows and the power rows restart at 0 at the start of the cycle.
    for (int Row = rowBrakeEnergy; Row <= rowSupplyPower; ++Row)
      At(Row, 0) = 0;
    At(rowStoredEnergy, 0) = Start;
    At(rowLinkVoltage, 0) = AConstants.Voltage(Start);
  } else {
    // Later segments copy every row, so the cumulative energies continue across segments.
    for (int Row = 0; Row < RowCount; ++Row)
      At(Row, 0) = Previous.LastColumn(Row);
  }

  for (std::size_t J = 0; J + 1 < FColumns; ++J) {
    const std::size_t K = J + 1;
    const double DeltaTime = FTimes[K] - FTimes[J];
    const double E = At(rowStoredEnergy, J) - (FPowers[J] + FPowers[K]) / 2 * DeltaTime;
    At(rowBrakeEnergy, K) = At(rowBrakeEnergy, J);
    At(rowSupplyEnergy, K) = At(rowSupplyEnergy, J);
    // For example, with limit 500 and E = 620, the stored energy is 500 and 120 is added to
    // braking and to the current pulse.
    if (E > AConstants.EnergyLimit) {
      const double Excess = E - AConstants.EnergyLimit;
      At(rowStoredEnergy, K) = AConstants.EnergyLimit;
      At(rowBrakeEnergy, K) += Excess;
      At(rowBrakePulseEnergy, K) = At(rowBrakePulseEnergy, J) + Excess;
    } else if (E >= 0) {
      At(rowStoredEnergy, K) = E;
      // A step without excess ends the braking pulse, so the pulse row restarts at 0.
      At(rowBrakePulseEnergy, K) = 0;
    } else {
      At(rowStoredEnergy, K) = 0;
      At(rowBrakePulseEnergy, K) = 0;
      // E is negative here, so for E = -30 the supply energy grows by 30.
      At(rowSupplyEnergy, K) -= E;
    }
    At(rowLinkVoltage, K) = AConstants.Voltage(At(rowStoredEnergy, K));
    // An interval of no duration moves no energy and has no power.
    const bool HasDuration = DeltaTime > 0;
    // Powers are the mean over the interval, taken from the cumulative energy differences.
    At(rowBrakePower, K) =
        HasDuration ? (At(rowBrakeEnergy, K) - At(rowBrakeEnergy, J)) / DeltaTime : 0.0;
    At(rowSupplyPower, K) =
        HasDuration ? (At(rowSupplyEnergy, K) - At(rowSupplyEnergy, J)) / DeltaTime : 0.0;
  }
}

} // namespace strovia
