#pragma once

#include "data/motorenums.h"
#include "data/warningsink.h"

#include <string>

namespace strovia {

class TLvtKitData;
class TLvtKitGroup;
class TSLDictionary;
class TStateFingerprint;

// The Levitor kit fitted to a module motor: the chosen kit (borrowed from the
// catalogue), whether its mass and friction count, and the system offsets of
// its two kinds of Levitor, which Update derives from the motor's zero
// position. Positions and forces are in motor coordinates.
class TLvtKitConfig {
public:
  void Clear();
  void Assign(const TLvtKitConfig& AFrom);

  // A kit is set and at least one of its counts is above 0.
  bool IsActive() const;
  // The kit's caption or "None".
  std::string GetDescription() const;

  double CalcForce(double AStroke) const;
  // Whether CalcForce can be other than 0.
  bool ExertsForce() const;
  double CalcFriction(bool IgnoreAddFriction = false) const;
  // 0 for a moving part other than slider or stator.
  double CalcMovingMass(TMovingPart AMovingPart, bool IgnoreAddMovingMass = false) const;
  void Update(double AMotZeroPos);

  // Writes the kit keys only when the kit is active.
  // Every value the design's formulas read, for a check that a calculation
  // would read the same as last time.
  void AddCalcState(TStateFingerprint& AFingerprint) const;
  void WriteToDict(TSLDictionary& ADict) const;
  // Clears, then reads the kit keys. A kit identifier that ALvtKitGroup does
  // not know is reported through AWarn (which may be empty) and leaves no
  // kit.
  void ReadFromDict(const TSLDictionary& ADict, const TLvtKitGroup& ALvtKitGroup,
                    const TWarningSink& AWarn);

  bool GetLvt1Active() const { return FLvt1Active; }
  double GetLvt1SysOffset() const { return FLvt1SysOffset; }
  bool GetLvt2Active() const { return FLvt2Active; }
  double GetLvt2SysOffset() const { return FLvt2SysOffset; }

  const TLvtKitData* LvtKitData = nullptr;
  bool AddMovingMass = true;
  bool AddFriction = true;

private:
  bool FLvt1Active = false;
  double FLvt1SysOffset = 0;
  bool FLvt2Active = false;
  double FLvt2SysOffset = 0;
};

} // namespace strovia
