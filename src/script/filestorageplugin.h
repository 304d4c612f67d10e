#pragma once

#include "script/storageplugininterface.h"

namespace strovia {

class TStorageManager;

// Disk files: names are found with the storage manager's search rules
// (absolute, current folder, class paths), scheme "file://".
class TFileStoragePlugin : public TStoragePluginInterface {
public:
  explicit TFileStoragePlugin(TStorageManager& Storage) : FStorage(Storage) {}

  bool ObjectExists(const std::string& Name) override;
  // Read access and the storage manager's Debug unless given.
  TSLStorageObject* GetObject(const std::string& Name);
  TSLStorageObject* GetObject(const std::string& Name, TStreamAccess Access);
  // Fails with "TFileStoragePlugin error: no object named %s found".
  TSLStorageObject* GetObject(const std::string& Name, TStreamAccess Access, bool Debug) override;
  // True when the folder part of Name exists.
  bool CanCreate(const std::string& Name) override;
  // Fails with "TFileStoragePlugin.CreateObject: Could not create object with
  // name %s" when neither the file nor its folder exists.
  TSLStorageObject* CreateObject(const std::string& Name) override;
  std::string GetScheme() const override { return "file://"; }

private:
  TStorageManager& FStorage;
};

} // namespace strovia
