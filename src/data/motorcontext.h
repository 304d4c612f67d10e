#pragma once

#include "data/imagereferenceentry.h"
#include "data/referencemanager.h"
#include "data/warningsink.h"

namespace strovia {

class TCoolingManager;
class TLayoutDataManager;

// The catalogue tables a motor record is resolved against. They belong to
// the catalogue and must outlive every motor. Warn receives the load
// notices (it may be empty).
struct TMotorContext {
  const TReferenceManager<>& MotorVariants;
  const TReferenceManager<>& MotorFamilies;
  const TReferenceManager<>& MotorFamilyGroups;
  const TReferenceManager<>& MotorCategories;
  const TReferenceManager<>& ModuleFamilies;
  const TReferenceManager<>& ModuleFamilyGroups;
  const TImageManager& Images;
  const TLayoutDataManager& Layouts;
  const TCoolingManager& Cooling;
  TWarningSink Warn;
};

} // namespace strovia
