#pragma once

#include "analysis/settingsproblems.h"
#include "data/elecdata.h"
#include "data/motorenums.h"

namespace strovia {

class TCoolingData;
class TLvtConfig;
class TMotorConfig;
class TMotorData;
class TSupplyData;

// What the global settings dialog shows at a moment: the records chosen in
// it (borrowed; any may be null while nothing is chosen), its working copies
// and the values of its controls.
struct TSettingsChoices {
  TGlobalMode Mode = gmodLinear;
  const TMotorData* Motor = nullptr;
  const TElecData* Drive = nullptr;
  const TSupplyData* Supply = nullptr;
  const TCoolingData* Cooling = nullptr;
  const TMotorConfig* MotorConfig = nullptr; // the working motor configuration
  const TLvtConfig* LvtConfig = nullptr;     // the Levitor copy, updated for the dialog's values

  int SliderMounting = smRegular;
  int FrictionType = ftWiper0;
  int MovingPart = mpSlider;
  TBrakingMethod BrakingMethod = bmNone;
  bool SupplyTolerance = false;
  double CustomLinkVoltMin = 0.0;  // V
  double CustomLinkVoltMax = 0.0;  // V
  double CustomDriveCurrent = 0.0; // A, used when the chosen drive is the custom drive
  double AmbTemp = 0.0;            // C
  double ExtPower = 0.0;           // W
  double LoadAngle = 0.0;          // rad
};

// The figures the configuration checks need, read from the chosen records
// and the dialog's values. A missing record leaves its figures at values that
// raise nothing.
TSettingsCheckValues MakeSettingsCheckValues(const TSettingsChoices& AChoices);

} // namespace strovia
