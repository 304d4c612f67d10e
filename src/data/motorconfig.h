#pragma once

#include "data/layoutconfig.h"
#include "data/lvtkitconfig.h"
#include "data/motorenums.h"

#include <functional>

namespace strovia {

class TLayoutData;
class TStateFingerprint;
class TMotorData;

// The most motors one axis may have; a design file asking for more is
// refused when it is read.
inline constexpr int kMaxMotorCount = 1000;

// The motor as mounted in the design: which part moves, how the slider is
// mounted, the layout and the reference position, and from these the scale
// and offset between the motor's coordinates ("Mot") and the user's stroke
// coordinate ("Ucs"). Call Update after changing the motor, the mounting,
// the moving part, the layout index or the reference position.
class TMotorConfig {
public:
  void Update();

  const TLayoutData* GetLayoutData() const { return FLayoutData; }
  double GetMotorScale() const { return FMotorScale; }
  double GetScale() const { return FScale; }
  double GetOffset() const { return FOffset; }
  double GetZP() const { return FZP; }

  double MotToUcsPosition(double AX) const { return AX * FScale + FOffset; }
  double UcsToMotPosition(double AU) const { return (AU - FOffset) / FScale; }
  double MotToUcsRelative(double AX) const { return AX * FScale; }
  double UcsToMotRelative(double AU) const { return AU / FScale; }
  double MotToUcsForce(double AF) const { return AF / FScale; }
  double UcsToMotForce(double AF) const { return AF * FScale; }

  // A characteristic point of the stroke ranges in motor coordinates;
  // minimum and maximum change places when the user axis runs against the
  // motor's.
  double CalcCharPointOffset(TMotCharPoint APoint) const;
  // In user coordinates.
  double CalcSymActPos() const;
  double CalcMotFactNorm(double AU) const;
  // The built-in Levitor of a module: its direction seen from the user
  // axis (0 for a plain motor) and its force at user position AU.
  int CalcIntLvtDirection() const;
  double CalcIntLvtForce(double AU) const;
  bool HasIntLvtForce() const;
  // AKitForce gives the Levitor kit's force at a motor position.
  double CalcLvtKitForce(double AU, const std::function<double(double)>& AKitForce) const;
  // The Levitor kit of this configuration at user position AU.
  double CalcLvtKitForce(double AU) const;
  // Places the Levitor kit at the motor's symmetric active position; without
  // a linear motor the kit keeps its last state.
  void UpdateLvtKitConfig();
  // What the layout drawing needs of this configuration (linear motors).
  TLayoutMotorInput GetLayoutMotorInput() const;
  // Every value the design's formulas read, for a check that a calculation
  // would read the same as last time.
  void AddCalcState(TStateFingerprint& AFingerprint) const;

  TLvtKitConfig& GetLvtKitConfig() { return FLvtKitConfig; }
  const TLvtKitConfig& GetLvtKitConfig() const { return FLvtKitConfig; }

  TLvtKitConfig FLvtKitConfig;
  TMotorData* MotorData = nullptr;
  int NoOfMotors = 1;
  TSliderMounting SliderMounting = smRegular;
  TMovingPart MovingPart = mpSlider;
  int LayoutIndex = 0;
  double RefPos = 0;
  bool AddMovingMass = true;
  bool AddFlangeMass = false;
  bool AddFriction = true;
  TFrictionType FrictionType = ftWiper0;
  int32_t CoolingType = 0;

private:
  double ModulePriDirection() const;
  double ModuleSecDirection() const;

  const TLayoutData* FLayoutData = nullptr;
  double FMotorScale = 1;
  double FScale = 1;
  double FOffset = 0;
  double FZP = 0;
};

} // namespace strovia
