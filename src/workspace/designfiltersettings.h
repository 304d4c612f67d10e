#pragma once

#include "exchange/filtersettings.h"
#include "exchange/keptfiltersettings.h"

namespace strovia {

class TMotorFilterManager;

// The motor filter settings a design file carries: the configuration
// finder's own settings while there is a finder, otherwise the dictionary
// of the last design read, written back unchanged.
class TDesignFilterSettings final : public IFilterSettings {
public:
  // AFinder may be null (no finder); it must outlive this adapter.
  void SetFinder(TMotorFilterManager* AFinder) { FFinder = AFinder; }

  void WriteToDict(TSLDictionary& ARootDict, const std::string& AName) const override;
  void ReadFromDict(const TSLDictionary& ARootDict, const std::string& AName) override;

private:
  TMotorFilterManager* FFinder = nullptr;
  TKeptFilterSettings FKept;
};

} // namespace strovia
