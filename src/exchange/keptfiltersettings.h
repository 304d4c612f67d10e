#pragma once

#include "exchange/filtersettings.h"
#include "script/ref.h"
#include "script/sldictionary.h"

namespace strovia {

// Filter settings for a program without a configuration finder (the batch
// program): the dictionary read from a design is written back unchanged, so
// converting a design keeps its filters; without one an empty dictionary is
// written.
class TKeptFilterSettings final : public IFilterSettings {
public:
  void WriteToDict(TSLDictionary& ARootDict, const std::string& AName) const override;
  void ReadFromDict(const TSLDictionary& ARootDict, const std::string& AName) override;

private:
  TRef<TSLDictionary> FSettings;
};

} // namespace strovia
