#pragma once

#include "data/referenceentry.h"

namespace strovia {

// A Levitor family ("RefLvtFamily") with the switching distance and the
// Fourier coefficients of the S-shaped force switch its Levitors share.
class TLvtFamilyReferenceEntry : public TReferenceEntry {
public:
  TLvtFamilyReferenceEntry(const TSLNamedCollection* Rec, int32_t ARefId, int32_t ASortIndex);

  double GetForceSwitchDist() const { return FForceSwitchDist; }
  double GetForceSwitchC1() const { return FForceSwitchC1; }
  double GetForceSwitchC3() const { return FForceSwitchC3; }
  double GetForceSwitchC5() const { return FForceSwitchC5; }
  double GetForceSwitchC7() const { return FForceSwitchC7; }
  // 1 / (C1 - C3 + C5 - C7): scales the switch to run from 0 to 1.
  double GetForceSwitchNorm() const { return FForceSwitchNorm; }

private:
  double FForceSwitchDist = 0;
  double FForceSwitchC1 = 0;
  double FForceSwitchC3 = 0;
  double FForceSwitchC5 = 0;
  double FForceSwitchC7 = 0;
  double FForceSwitchNorm = 0;
};

} // namespace strovia
