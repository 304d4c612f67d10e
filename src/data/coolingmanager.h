#pragma once

#include "data/coolinggroupreferenceentry.h"
#include "data/coolinginterface.h"
#include "data/imagereferenceentry.h"
#include "data/referencemanager.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace strovia {

// Cooling groups, cooling types and the cooling interfaces of all loaded
// files. Interfaces are created on first use and keep load order.
class TCoolingManager {
public:
  // Images resolves the hint pictures; it must outlive the manager.
  explicit TCoolingManager(const TImageManager& Images) : FImages(Images) {}
  TCoolingManager(const TCoolingManager&) = delete;
  TCoolingManager& operator=(const TCoolingManager&) = delete;

  // Reads "RefCoolingGroup", "RefCoolingType" and "CoolingData" of a data
  // file, each if present.
  void Load(const TSLNamedCollection& ADict);

  // Exact name; null when absent.
  const TCoolingInterface* GetInterfaceWithName(const std::string& AName) const;
  int GetInterfaceCount() const { return static_cast<int>(FInterfaces.size()); }
  const TCoolingInterface* GetInterfaceAtIndex(int AIndex) const;
  // "%s @ %s": caption of the type's group, caption of the type.
  std::string GetCoolingCaption(int32_t AType) const;

  const TReferenceManager<TCoolingGroupReferenceEntry>& GetCoolingGroups() const {
    return FCoolingGroups;
  }
  const TReferenceManager<>& GetCoolingTypes() const { return FCoolingTypes; }
  const TImageManager& GetImages() const { return FImages; }
  // "Flange", "Fan", "Compair", "Fluid": legacy flags 1 to 4.
  static const std::array<std::string, 4>& GetLegacyNames();

private:
  const TImageManager& FImages;
  TReferenceManager<TCoolingGroupReferenceEntry> FCoolingGroups;
  TReferenceManager<> FCoolingTypes;
  std::vector<std::unique_ptr<TCoolingInterface>> FInterfaces;
  std::unordered_map<std::string, TCoolingInterface*> FInterfaceByName;
};

} // namespace strovia
