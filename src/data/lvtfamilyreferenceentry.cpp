/*
 * Reads a Levitor family's switching distance and odd sine coefficients. It precomputes the norm
 * that makes the switch reach exactly 1 at half the distance.
 */
#include "data/lvtfamilyreferenceentry.h"

#include "script/slnamedcollection.h"

namespace strovia {

TLvtFamilyReferenceEntry::TLvtFamilyReferenceEntry(const TSLNamedCollection* Rec, int32_t ARefId,
                                                   int32_t ASortIndex)
    : TReferenceEntry(Rec, ARefId, ASortIndex) {
  // Without a record, every value keeps its initial 0.
  if (Rec == nullptr)
    return;
  FForceSwitchDist = Rec->GetFloatWithName("LvtForceSwitchDist");
  FForceSwitchC1 = Rec->GetFloatWithName("LvtForceSwitch_C1");
  FForceSwitchC3 = Rec->GetFloatWithName("LvtForceSwitch_C3");
  FForceSwitchC5 = Rec->GetFloatWithName("LvtForceSwitch_C5");
  FForceSwitchC7 = Rec->GetFloatWithName("LvtForceSwitch_C7");
  FForceSwitchNorm = 1 / (FForceSwitchC1 - FForceSwitchC3 + FForceSwitchC5 - FForceSwitchC7);
}

} // namespace strovia
