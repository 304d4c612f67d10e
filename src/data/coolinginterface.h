#pragma once

#include "data/coolingdata.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TCoolingManager;

// The cooling variants one motor can be run with, in load order; one of them
// is the default.
class TCoolingInterface {
public:
  TCoolingInterface(const TCoolingManager& ACoolingManager, std::string AName)
      : FCoolingManager(ACoolingManager), FName(std::move(AName)) {}
  TCoolingInterface(const TCoolingInterface&) = delete;
  TCoolingInterface& operator=(const TCoolingInterface&) = delete;

  // Adds a variant unless one of the same cooling type exists (first wins).
  // The first variant is the default until a later one marked default comes.
  void AddCoolingData(const TSLNamedCollection& ARec);

  const std::string& GetName() const { return FName; }
  const TCoolingManager& GetCoolingManager() const { return FCoolingManager; }
  int GetCount() const { return static_cast<int>(FEntries.size()); }
  // Null outside.
  const TCoolingData* GetCoolingAtIndex(int AIndex) const;
  // The variant whose cooling type has RefId AType; null when absent.
  const TCoolingData* GetCoolingWithType(int32_t AType) const;
  // AIdent is one of "Flange", "Fan", "Compair", "Fluid" (legacy design
  // files): the variant with that legacy flag; null otherwise.
  const TCoolingData* GetLegacyCooling(const std::string& AIdent) const;
  const TCoolingData* GetDefaultCooling() const { return FDefaultCooling; }

private:
  const TCoolingManager& FCoolingManager;
  std::string FName;
  std::vector<std::unique_ptr<TCoolingData>> FEntries;
  const TCoolingData* FDefaultCooling = nullptr;
  mutable const TCoolingData* FLastFound = nullptr;
};

} // namespace strovia
