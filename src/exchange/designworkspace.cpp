/*
 * Builds the windowless program's objects in a fixed order: the file storage plug-in, the
 * catalogue from the folder, then the design data, segment factory and design file, ending with
 * the linear template loaded without the component check.
 */
#include "exchange/designworkspace.h"

#include "script/error.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"

namespace strovia {

TDesignWorkspace::TDesignWorkspace(
    const std::string& AFolder, IDesignFileNotices& ANotices,
    const std::function<void(const TCatalogNotice&)>& ACatalogNotices) {
  FStorage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(FStorage), true);
  if (ACatalogNotices)
    FCatalog.GetFiles().SetNoticeHandler(ACatalogNotices);
  std::string Folder = AFolder;
  if (!Folder.empty() && Folder.back() != '/')
    Folder += '/';
  // Fails before the design objects exist when the folder holds no usable start-up catalogue.
  if (!FCatalog.LoadStartupFiles(Folder, gmodLinear))
    RaiseError("No component catalogue with an application name in " + Folder);
  FGlobData = std::make_unique<TGlobData>(FCatalog, FUnits);
  FFactory.SetGlobData(FGlobData.get());
  FDesignFile = std::make_unique<TDesignFile>(FCatalog, *FGlobData, FFactory, FStorage,
                                              FFilterSettings, ANotices);
  FDesignFile->LoadTemplate(gmodLinear, false);
}

TDesignWorkspace::~TDesignWorkspace() {
  // Pooled storage objects refer to the storage manager.
  PurgeAutoReleasePool();
}

} // namespace strovia
