/*
 * Evaluates the conditions the design shows as warnings: a drive that cannot run the motor, a
 * missing external power for a coupled cooling, a drive current below the motor's, cooling notes,
 * and an internal Levitor working against gravity. Each check reads the current motor, drive,
 * cooling and load settings directly. When a component it needs is missing, it gives false or an
 * empty string.
 */
#include "data/coolingdata.h"
#include "data/elecdata.h"
#include "data/globdata.h"
#include "data/motordata.h"

#include <cmath>
#include <cstdint>

namespace strovia {

// A positive integrated-drive id accepts only the drive with that exact id. Otherwise the drive's
// family mask for the motor's main index must have the sub-index bit set. Example: sub-index 33
// tests bit 1.
bool TGlobData::IsDriveNotSupported() const {
  const TMotorData* Motor = GetMotorData();
  if (Motor == nullptr || ActEloData == nullptr)
    return false;
  const IParamRecord& Par = Motor->GetPar();
  const int32_t IntegratedDrive = Par.GetLongint(parMot_IntegratedDriveId, 0);
  if (IntegratedDrive > 0)
    return IntegratedDrive != ActEloData->GetRefId();
  const auto Families =
      static_cast<uint32_t>(ActEloData->GetSupportMotFam(Par.GetLongint(parMot_ElMagMainInd, 0)));
  // The sub-index wraps around the 32 bits of the family mask.
  const auto Bit = static_cast<uint32_t>(Par.GetLongint(parMot_ElMagSubInd, 0)) % 32u;
  return ((Families >> Bit) & 1u) == 0;
}

// This is true when the cooling couples in a second power source but no external power has been
// entered.
bool TGlobData::IsExtPowerUndefined() const {
  const TCoolingData* Cooling = GetCoolingData();
  return Cooling != nullptr && Cooling->GetMotPowCoupFact2nd() != 0 && FExtPower == 0;
}

bool TGlobData::WarnDriveCurrentCapability() const {
  if (GetMotorData() == nullptr || ActEloData == nullptr)
    return false;
  return GetMotorData()->GetPar().GetDouble(parPriPhCurMax, 0) > ActEloData->GetEloPhCurMax();
}

bool TGlobData::WarnHasCoolingNote() const {
  const TCoolingData* Cooling = GetCoolingData();
  return Cooling != nullptr && !Cooling->GetNoteText().empty();
}

std::string TGlobData::WarnGetCoolingNote() const {
  const TCoolingData* Cooling = GetCoolingData();
  return Cooling != nullptr ? Cooling->GetNoteText() : std::string();
}

std::string TGlobData::WarnGetCoolingHint() const {
  const TCoolingData* Cooling = GetCoolingData();
  return Cooling != nullptr ? Cooling->GetNoteHint() : std::string();
}

// Only linear mode with a module motor is checked. A load angle whose sine is within 0.01 of 0
// counts as horizontal and never warns. Example: angle π/2 gives side 1, and a direction of −1
// then warns.
bool TGlobData::WarnIntLvtNotCompensatingGravity() const {
  const TMotorData* Motor = GetMotorData();
  if (FMode != gmodLinear || Motor == nullptr || !Motor->IsModule())
    return false;
  const double Sine = std::sin(FLoadAngle);
  const int GravitySide = std::abs(Sine) <= 0.01 ? 0 : (Sine > 0 ? 1 : -1);
  const int Direction = FMotorConfig.CalcIntLvtDirection();
  return Direction != 0 && GravitySide != 0 && Direction == -GravitySide;
}

} // namespace strovia
