/*
 * Applies one mode entry of the global function table to a descriptor.
 */
#include "motion/globalparameter.h"

namespace strovia {

void TGlobalParameter::Config(int AUnitIndex, const std::string& ACaption, bool AEnabled) {
  FUnitIndex = AUnitIndex;
  FEnabled = AEnabled;
  if (!ACaption.empty())
    FCaption = ACaption;
}

} // namespace strovia
