#pragma once

#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/globdata.h"
#include "data/parammanager.h"
#include "exchange/designfile.h"
#include "exchange/keptfiltersettings.h"
#include "motion/segmentfactory.h"
#include "script/storagemanager.h"

#include <memory>
#include <string>

namespace strovia {

class IDesignFileNotices;

// The long-lived objects of a program without a window, created once in the
// order the desktop program creates them: storage manager (with the file
// plug-in), parameter manager, catalogue from a program folder, unit system,
// design object, segment factory and the design file, with the linear
// template as the first design. Batch commands and tests build on it.
class TDesignWorkspace {
public:
  // Loads the start-up catalogue of AFolder; fails when it holds no
  // catalogue with an application name. ANotices must outlive the
  // workspace; the catalogue's own notices go to ACatalogNotices (may be
  // empty).
  TDesignWorkspace(const std::string& AFolder, IDesignFileNotices& ANotices,
                   const std::function<void(const TCatalogNotice&)>& ACatalogNotices = {});
  ~TDesignWorkspace();
  TDesignWorkspace(const TDesignWorkspace&) = delete;
  TDesignWorkspace& operator=(const TDesignWorkspace&) = delete;

  TStorageManager& GetStorage() { return FStorage; }
  TComponentCatalog& GetCatalog() { return FCatalog; }
  TConvertDataFactory& GetUnits() { return FUnits; }
  TGlobData& GetGlobData() { return *FGlobData; }
  TSegmentFactory& GetFactory() { return FFactory; }
  TDesignFile& GetDesignFile() { return *FDesignFile; }

private:
  TStorageManager FStorage;
  const TParamManager FParams;
  TComponentCatalog FCatalog{FParams, FStorage};
  TConvertDataFactory FUnits;
  std::unique_ptr<TGlobData> FGlobData;
  TSegmentFactory FFactory{FUnits};
  TKeptFilterSettings FFilterSettings;
  std::unique_ptr<TDesignFile> FDesignFile;
};

} // namespace strovia
