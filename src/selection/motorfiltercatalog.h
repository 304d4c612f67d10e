#pragma once

#include "data/coolinggroupreferenceentry.h"
#include "data/referencemanager.h"
#include "selection/systemcomponents.h"

#include <string>
#include <vector>

namespace strovia {

// What the configuration finder reads of the catalogue besides the
// component lists: the group tables that caption grouped filter entries and
// the loaded user groups. Everything is borrowed from the catalogue.
struct TMotorFilterCatalog {
  TSystemComponents Components;
  const TReferenceManager<>* ModuleFamilyGroups = nullptr;
  const TReferenceManager<>* MotorFamilyGroups = nullptr;
  const TReferenceManager<TCoolingGroupReferenceEntry>* CoolingGroups = nullptr;
  // Captions of the user groups 0 .. count - 1.
  std::vector<std::string> UserGroupCaptions;

  static TMotorFilterCatalog Of(const TComponentCatalog& ACatalog) {
    const TDataFileManager& Files = ACatalog.GetFiles();
    TMotorFilterCatalog Result{TSystemComponents::Of(ACatalog),
                               &Files.GetModuleFamilyGroups(),
                               &Files.GetMotorFamilyGroups(),
                               &Files.GetCoolingManager().GetCoolingGroups(),
                               {}};
    for (int I = 0; I < Files.GetUserGroupCount(); ++I)
      Result.UserGroupCaptions.push_back(Files.GetUserGroupCaption(I));
    return Result;
  }
};

} // namespace strovia
