/*
 * Each read or write of the design's motor filter settings goes to the finder while SetFinder has
 * given one, and otherwise to FKept; the choice is made again on every call.
 */
#include "workspace/designfiltersettings.h"

#include "selection/motorfiltermanager.h"

namespace strovia {

void TDesignFilterSettings::WriteToDict(TSLDictionary& ARootDict, const std::string& AName) const {
  if (FFinder != nullptr)
    FFinder->WriteToDict(ARootDict, AName);
  else
    FKept.WriteToDict(ARootDict, AName);
}

void TDesignFilterSettings::ReadFromDict(const TSLDictionary& ARootDict, const std::string& AName) {
  if (FFinder != nullptr)
    FFinder->ReadFromDict(ARootDict, AName);
  else
    FKept.ReadFromDict(ARootDict, AName);
}

} // namespace strovia
