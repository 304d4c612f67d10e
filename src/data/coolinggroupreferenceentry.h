#pragma once

#include "data/referenceentry.h"

#include <string>

namespace strovia {

// A cooling group ("RefCoolingGroup"): flange, fan, fluid... with the name of
// the ambient its thermal values refer to.
class TCoolingGroupReferenceEntry : public TReferenceEntry {
public:
  TCoolingGroupReferenceEntry(const TSLNamedCollection* Rec, int32_t ARefId, int32_t ASortIndex);
  const std::string& GetAmbName() const { return FAmbName; }

private:
  std::string FAmbName = "Ambient";
};

} // namespace strovia
