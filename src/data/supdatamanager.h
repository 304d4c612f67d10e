#pragma once

#include "data/sectionreader.h"
#include "data/supplydata.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TSLArray;

// The supplies of the base file in load order, and the custom supply of
// each supply type (the last custom one read of a type wins).
class TSupDataManager : public ISectionReader {
public:
  TSupDataManager() = default;
  TSupDataManager(const TSupDataManager&) = delete;
  TSupDataManager& operator=(const TSupDataManager&) = delete;

  // Appends every record of SupArray without a name check.
  void ReadFromArray(const TSLArray& SupArray);

  // Supplies take no prefix and no user group.
  void ReadSection(const TSLArray& AArray, const std::string&, TUserGroupIndex) override { ReadFromArray(AArray); }
  int GetRecordCount() const override { return GetSupplyCount(); }

  int GetSupplyCount() const { return static_cast<int>(FList.size()); }
  // Null when out of range or absent.
  TSupplyData* GetSupplyAtIndex(int Index) const;
  TSupplyData* GetSupply(const std::string& AName) const;
  TSupplyData* GetSupplyWithRefId(int32_t ARefId) const;
  TSupplyData* GetCustomSupply(int ASupplyType) const;

private:
  std::vector<std::unique_ptr<TSupplyData>> FList;
  std::array<TSupplyData*, kSupplyTypeCount> FCustomSupply{};
};

} // namespace strovia
