/*
 * Builds one cooling variant from its record, resolving the cooling type and hint picture through
 * the manager's tables and then the group from the type's group id. The optional note keys fall
 * back to empty text. CalcMax2ndMotorPower combines the thermal values into a power limit.
 */
#include "data/coolingdata.h"

#include "data/coolingmanager.h"
#include "data/readhelpers.h"
#include "script/slnamedcollection.h"

#include <algorithm>

namespace strovia {

TCoolingData::TCoolingData(const TSLNamedCollection& Rec, const TCoolingInterface& AInterface,
                           const TCoolingManager& AManager)
    : FCoolingInterface(AInterface),
      FCoolingType(AManager.GetCoolingTypes().GetRefEntry(ReadInt32(Rec, "CoolingType"))),
      FThermRes(Rec.GetFloatWithName("ThermRes")),
      FThermTimeConst(Rec.GetFloatWithName("ThermTimeConst")),
      FIsDefault(ReadInt32(Rec, "DefaultCooling") != 0),
      FLegacyFlag(ReadInt32(Rec, "LegacyCoolingFlag")),
      FFlangeMass(Rec.GetFloatWithName("AddFlangeMass")),
      FHintText(Rec.GetStrWithName("Hint_Description")), FHintImageId(ReadInt32(Rec, "Hint_ImgId")),
      FHintImage(ResolveImage(AManager.GetImages(), FHintImageId)),
      FMotConstAtTCalc2nd(Rec.GetFloatWithName("MotConstAtTCalc2nd")),
      FMotPowCoupFact(Rec.GetFloatWithName("MotPowCoupFact")),
      FMotPowCoupFact2nd(Rec.GetFloatWithName("MotPowCoupFact2nd")),
      FMotTempMax2nd(Rec.GetFloatWithName("MotTempMax2nd")),
      FThermRes2nd(Rec.GetFloatWithName("ThermRes2nd")),
      FNoteText(ReadStrOr(Rec, "CoolingNote", "")),
      FNoteHint(ReadStrOr(Rec, "CoolingNoteHint", "")) {
  // Resolved in the body because FCoolingGroup is declared before FCoolingType, so in the
  // initializer list FCoolingType would not yet be set.
  FCoolingGroup = AManager.GetCoolingGroups().GetRefEntry(FCoolingType->GetGroupId());
}

std::string TCoolingData::GetCaption() const {
  return FCoolingGroup->GetCaption() + " @ " + FCoolingType->GetCaption();
}

double TCoolingData::CalcMax2ndMotorPower(double AAmbTemp, double AMotMaxTemp) const {
  // The smaller of two headroom limits: ambient 40, motor max 140, ThermRes 0.5 and coupling 2
  // give 100; MotTempMax2nd 120 and ThermRes2nd 0.4 give 200; the result is 100.
  return std::min((AMotMaxTemp - AAmbTemp) / (FThermRes * FMotPowCoupFact),
                  (FMotTempMax2nd - AAmbTemp) / FThermRes2nd);
}

} // namespace strovia
