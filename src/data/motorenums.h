#pragma once

#include <string>

namespace strovia {

// Design mode: the cycle drives a linear or a rotary motor.
enum TGlobalMode : int { gmodLinear, gmodRotary };

// How the motor is mounted and run; the values are the bit numbers of the
// motors' "supported" sets.
enum TSliderMounting : int { smRegular, smReversed };
enum TMovingPart : int { mpSlider, mpStator };
enum TFrictionType : int { ftWiper0, ftWiper1, ftWiper2 };

// Characteristic positions of a motor's stroke ranges.
enum TMotCharPoint : int { mcpExtMin, mcpStdMin, mcpStdSym, mcpStdMax, mcpExtMax };

// Motor property flags; flag f is bit f - 1 of "Mot_PropFlags".
enum TMotPropFlag : int {
  mpfUnknown,
  mpfGuidedMotor,
  mpfHighClearance,
  mpfExtendedStroke,
  mpfShortMotor,
  mpfStainlessSteel,
  mpfHighPerformance,
  mpfSemifinished,
  mpfIntegratedDrive,
  mpfIntegratedLevitor,
  mpfMergedType,
  mpfSubcomponent,
  mpfDefMovingStator,
  mpfAtexMotor,
  mpfIntendedMovingPri,
  mpfIntendedMovingSec,
  mpfHollowSlider,
  mpfHeavyDuty,
  mpfLvtSecDirRev,
  mpfLvtPriDirRev,
  mpfLvtCrossCoupled,
  mpfIntFluidCooling,
  mpfSuppressSecLength,
  mpfSafety2S
};

// Captions and file identifiers of the mounting enumerations. A value
// outside its table reads as the empty string.
const std::string& GetMovingPartCaption(int AValue);
const std::string& GetMovingPartIdent(int AValue);
const std::string& GetMovingPartLongText(int AValue);
const std::string& GetSliderMountingCaption(int AValue);
const std::string& GetSliderMountingIdent(int AValue);
const std::string& GetFrictionTypeCaption(int AValue);
const std::string& GetFrictionTypeIdent(int AValue);

// Exact, case-sensitive identifier lookups; they fail with "Invalid moving
// part identifier: %s" and "Invalid friction type identifier: %s".
TMovingPart MovingPartFromIdent(const std::string& AIdent);
TFrictionType FrictionTypeFromIdent(const std::string& AIdent);

} // namespace strovia
