#pragma once

#include "analysis/settings/settingsfields.h"
#include "data/customcomponents.h"
#include "data/customforcedata.h"
#include "data/lvtconfig.h"
#include "data/lvtkitconfig.h"
#include "data/motorenums.h"
#include "data/springtype.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TComponentCatalog;
class TGlobData;

// What an accepted global settings dialog writes into the design. The
// numeric values are SI; a field the user did not touch carries the design's
// own value, so accepting an unchanged dialog changes nothing.
struct TGlobalSettingsResult {
  std::array<double, kSettingsFieldCount> Values{};
  std::bitset<kSettingsFieldCount> Modified;

  std::string MotorName;
  std::string DriveName;
  std::string SupplyName;
  std::string CableName;
  int NoOfMotors = 1;
  TSpringType Spring1Type = TSpringType::sptNone;
  TSpringType Spring2Type = TSpringType::sptNone;
  TSliderMounting SliderMounting = smRegular;
  TMovingPart MovingPart = mpSlider;
  TFrictionType FrictionType = ftWiper0;
  std::int32_t CoolingType = 0;
  bool SupTolerance = false;
  bool AddSupCapacitance = false;
  bool AddMovingMass = true;
  bool AddFlangeMass = false;
  bool AddFriction = true;
  bool BrakingResistorInstalled = false;
  bool WindingBrakingEnabled = false;

  TLvtConfig Levitor;
  TLvtKitConfig LevitorKit;
  // The dialog's copies of the custom forces (segment flag bits 3 and 4) and,
  // per segment, the flags those copies marked while the dialog was open.
  std::unique_ptr<TCustomForceData> CustomForce1;
  std::unique_ptr<TCustomForceData> CustomForce2;
  std::vector<std::int32_t> SegmentMarks;

  std::string InfoTitle;
  std::string InfoAuthor;
  std::string InfoCompany;
  std::string InfoComments;

  TCustomComponentValues CustomComponents;
};

// Writes an accepted dialog into the design and the catalogue's custom
// records, in the order the design's setters need (motor before drive,
// drive before supply and cable). Run it inside the workspace's edit
// bracket; the design's Update is the bracket's business.
void ApplyGlobalSettings(TGlobData& ADesign, TComponentCatalog& ACatalog,
                         const TGlobalSettingsResult& AResult);

} // namespace strovia
