#pragma once

#include "data/paramrecord.h"

#include <memory>
#include <vector>

namespace strovia {

// Creates the records of one definition and keeps every one of them alive;
// users share them through IParamRecord.
class TParamTable {
public:
  explicit TParamTable(const TParamRecDef& ARecDef) : FRecDef(ARecDef) {}
  TParamTable(const TParamTable&) = delete;
  TParamTable& operator=(const TParamTable&) = delete;

  const TParamRecDef& GetRecDef() const { return FRecDef; }
  std::shared_ptr<IParamRecord> CreateRecord();
  int GetCount() const { return static_cast<int>(RecList.size()); }

private:
  const TParamRecDef& FRecDef;
  std::vector<std::shared_ptr<IParamRecord>> RecList;
};

} // namespace strovia
