/*
 * Keeps the dictionary read from a design and writes that same object back under the given name.
 */
#include "exchange/keptfiltersettings.h"

#include "script/slobject.h"

namespace strovia {

void TKeptFilterSettings::WriteToDict(TSLDictionary& ARootDict, const std::string& AName) const {
  // When nothing was read, a fresh empty dictionary is written.
  ARootDict.SetObjWithName(AName, FSettings ? FSettings.Get() : MakeRef<TSLDictionary>().Get());
}

void TKeptFilterSettings::ReadFromDict(const TSLDictionary& ARootDict, const std::string& AName) {
  // A missing name clears what an earlier read kept.
  if (ARootDict.NameExists(AName))
    FSettings = TRef<TSLDictionary>(CheckedCast<TSLDictionary>(ARootDict.GetObjWithName(AName)));
  else
    FSettings = TRef<TSLDictionary>();
}

} // namespace strovia
