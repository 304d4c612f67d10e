#pragma once

#include "data/coolinggroupreferenceentry.h"
#include "data/imagereferenceentry.h"
#include "data/referenceentry.h"

#include <cstdint>
#include <string>

namespace strovia {

class TCoolingInterface;
class TCoolingManager;

// One cooling variant of a motor's cooling interface ("CoolingData"): its
// cooling type and group, the thermal resistance and time constant the
// thermal formulas use, and the values of a second motor sharing it.
class TCoolingData {
public:
  // Reads Rec; the type, group and hint picture are resolved through the
  // manager's tables (a hint picture id naming no picture fails).
  TCoolingData(const TSLNamedCollection& Rec, const TCoolingInterface& AInterface,
               const TCoolingManager& AManager);
  TCoolingData(const TCoolingData&) = delete;
  TCoolingData& operator=(const TCoolingData&) = delete;

  const TCoolingInterface& GetCoolingInterface() const { return FCoolingInterface; }
  const TCoolingGroupReferenceEntry* GetCoolingGroup() const { return FCoolingGroup; }
  const TReferenceEntry* GetCoolingType() const { return FCoolingType; }
  // "%s @ %s": group caption, type caption.
  std::string GetCaption() const;
  double GetThermRes() const { return FThermRes; }
  double GetThermTimeConst() const { return FThermTimeConst; }
  bool IsDefault() const { return FIsDefault; }
  int32_t GetLegacyFlag() const { return FLegacyFlag; }
  double GetFlangeMass() const { return FFlangeMass; }
  const std::string& GetHintText() const { return FHintText; }
  int32_t GetHintImageId() const { return FHintImageId; }
  const TImageReferenceEntry* GetHintImage() const { return FHintImage; }
  double GetMotConstAtTCalc2nd() const { return FMotConstAtTCalc2nd; }
  double GetMotPowCoupFact() const { return FMotPowCoupFact; }
  double GetMotPowCoupFact2nd() const { return FMotPowCoupFact2nd; }
  double GetMotTempMax2nd() const { return FMotTempMax2nd; }
  double GetThermRes2nd() const { return FThermRes2nd; }
  const std::string& GetNoteText() const { return FNoteText; }
  const std::string& GetNoteHint() const { return FNoteHint; }

  // Power loss of a second motor sharing this cooling that keeps both
  // motors within their temperature limits.
  double CalcMax2ndMotorPower(double AAmbTemp, double AMotMaxTemp) const;

private:
  const TCoolingInterface& FCoolingInterface;
  const TCoolingGroupReferenceEntry* FCoolingGroup;
  const TReferenceEntry* FCoolingType;
  double FThermRes;
  double FThermTimeConst;
  bool FIsDefault;
  int32_t FLegacyFlag;
  double FFlangeMass;
  std::string FHintText;
  int32_t FHintImageId;
  const TImageReferenceEntry* FHintImage;
  double FMotConstAtTCalc2nd;
  double FMotPowCoupFact;
  double FMotPowCoupFact2nd;
  double FMotTempMax2nd;
  double FThermRes2nd;
  std::string FNoteText;
  std::string FNoteHint;
};

} // namespace strovia
