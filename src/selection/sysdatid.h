#pragma once

namespace strovia {

// The columns of the configuration table; the value is the position of the
// column's adaptor in the system data manager.
enum TSysDatId : int {
  sysDat_Motor,
  sysDat_MovingPart,
  sysDat_Cooling,
  sysDat_Drive,
  sysDat_Supply,
  sysDat_MotPropGuidedMotor,
  sysDat_MotPropShortMotor,
  sysDat_MotPropStainlessSteel,
  sysDat_MotPropAtexMotor,
  sysDat_MotPropHighClearance,
  sysDat_MotPropHighPerformance,
  sysDat_MotPropExtendedStroke,
  sysDat_MotPropIntegratedDrive,
  sysDat_MaxStroke,
  sysDat_ShortStroke,
  sysDat_MaxForce,
  sysDat_ContForce,
  sysDat_MaxAccl0,
  sysDat_StatorMass,
  sysDat_StatorLength,
  sysDat_SliderMass,
  sysDat_SliderLength
};

inline constexpr int SysDatIdCount = sysDat_SliderLength + 1;

} // namespace strovia
