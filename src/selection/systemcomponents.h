#pragma once

#include "data/cabdatamanager.h"
#include "data/componentcatalog.h"
#include "data/elodatamanager.h"
#include "data/motdatamanager.h"
#include "data/supdatamanager.h"

namespace strovia {

// The catalogue lists a configuration table is built from. They are
// borrowed and must outlive every configuration made from them.
struct TSystemComponents {
  const TMotDataManager* Motors = nullptr;
  const TEloDataManager* Drives = nullptr;
  const TSupDataManager* Supplies = nullptr;
  const TCabDataManager* Cables = nullptr;

  static TSystemComponents Of(const TComponentCatalog& ACatalog) {
    return {&ACatalog.GetMotData(), &ACatalog.GetEloData(), &ACatalog.GetSupData(),
            &ACatalog.GetCabData()};
  }
};

} // namespace strovia
