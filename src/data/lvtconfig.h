#pragma once

#include "data/lvtautopositioning.h"
#include "data/lvtcharpoint.h"
#include "data/motorenums.h"
#include "data/warningsink.h"

#include <functional>
#include <string>

namespace strovia {

class TConvertDataFactory;
class TLvtData;
class TLvtDataManager;
class TSLDictionary;
class TStateFingerprint;

// The external Levitor of a design: which catalogue Levitor, how many in
// parallel, where it sits relative to the motor and whether its moving mass
// and friction count. Update derives the dependent positions and offsets
// from the positioning mode; the force, friction and mass then follow.
// The Levitor record is borrowed from the catalogue, which outlives every
// configuration.
class TLvtConfig {
public:
  // Offset of a motor characteristic point (the motor configuration's).
  using TMotCharPointOffsetFunc = std::function<double(TMotCharPoint)>;

  TLvtConfig() { Clear(); }

  void Clear();
  void Assign(const TLvtConfig& ASource);

  bool IsEnabled() const { return Enabled && FCanEnable; }
  // A Levitor is chosen and no gravity issue exists.
  bool GetCanEnable() const { return FCanEnable; }
  // Gravity positioning was asked for on a horizontal axis.
  bool GetApGravityIssue() const { return FApGravityIssue; }

  // Force at user position AStroke; 0 unless enabled.
  double CalcForce(double AStroke) const;
  double CalcFriction() const;
  // Mass of the moving Levitor part; 0 for a moving part other than slider
  // or stator.
  double CalcMovingMass(TMovingPart AMovingPart) const;

  // The Levitor's name or "None".
  std::string GetCaption() const;
  // "None", "Disabled" or "<count> x <name> @ <position>".
  std::string GetDescription(const TConvertDataFactory& AUnits) const;
  // Captions of the dialogs' mass and friction options.
  std::string GetMovingMassOptionCaption(TMovingPart AMovingPart,
                                         const TConvertDataFactory& AUnits) const;
  std::string GetFrictionOptionCaption(const TConvertDataFactory& AUnits) const;

  // Recomputes the dependent positions and offsets for the positioning mode
  // and the flags FCanEnable and FApGravityIssue. AMotZeroPos is the motor
  // configuration's zero position, AMinStroke/AMaxStroke the cycle's stroke
  // range, AMountingAngle the load angle (rad), AMotCharCenter the user
  // position of motor coordinate 0.
  void Update(double AMotZeroPos, double AMinStroke, double AMaxStroke, double AMountingAngle,
              double AMotCharCenter, TMovingPart AMovingPart,
              const TMotCharPointOffsetFunc& AGetMotCharPointOffset);

  // Writes the Levitor keys into the design settings; nothing without a
  // Levitor.
  // Every value the design's formulas read, for a check that a calculation
  // would read the same as last time.
  void AddCalcState(TStateFingerprint& AFingerprint) const;
  void WriteToDict(TSLDictionary& ADict) const;
  // Clears, then reads the Levitor keys. A Levitor name that ALevitors does
  // not know is reported through AWarn (which may be empty) and leaves no
  // Levitor. Missing required keys and values of the wrong kind raise the
  // dictionary's error.
  void ReadFromDict(const TSLDictionary& ADict, const TLvtDataManager& ALevitors,
                    const TWarningSink& AWarn);

  const TLvtData* LvtData = nullptr;
  // "Element Position": where the Levitor sits at its characteristic point.
  double RefPos = 0;
  int Count = 1;
  bool Enabled = false;
  // Mounting options; kept and shown, not calculated with.
  bool ReversedSlider = false;
  bool NegativeDirection = false;
  bool CrossCoupled = false;
  // Which offsets are entered: bit 0 the stator offset, bit 1 the slider offset.
  int OffsetMode = 0;
  double PriOffset = 0;
  double SecOffset = 0;
  double SysOffset = 0;
  double CompPos = 0;
  bool CompPosInput = false;
  bool AddMovingMass = true;
  bool AddFriction = true;
  TLvtAutoPositioning AutoPositioning = lvtApGravity;
  TLvtCharPoint LvtCharPoint = lvcTotSym;
  TMotCharPoint MotCharPoint = mcpStdSym;

private:
  bool FCanEnable = false;
  bool FApGravityIssue = false;
};

} // namespace strovia
