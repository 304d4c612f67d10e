#pragma once

#include "data/lvtkitdata.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TLvtDataManager;

// The Levitor kits of one kit group, identified by their "Item".
class TLvtKitGroup {
public:
  explicit TLvtKitGroup(std::string AName) : FName(std::move(AName)) {}
  TLvtKitGroup(const TLvtKitGroup&) = delete;
  TLvtKitGroup& operator=(const TLvtKitGroup&) = delete;

  const std::string& GetName() const { return FName; }
  int GetCount() const { return static_cast<int>(FKits.size()); }
  // Adds the kit unless its "Item" is "None" or already in the group. Its
  // Levitors are looked up among ALevitors; an unknown one is reported
  // through AWarn and counts 0.
  void AddData(TSLNamedCollection& Rec, const TLvtDataManager& ALevitors,
               const std::function<void(const std::string&)>& AWarn);
  // Null when absent.
  const TLvtKitData* GetData(const std::string& AIdent) const;
  const TLvtKitData* GetDataAtIndex(int AIndex) const;

private:
  std::string FName;
  std::vector<std::unique_ptr<TLvtKitData>> FKits;
};

} // namespace strovia
