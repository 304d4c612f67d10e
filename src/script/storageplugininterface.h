#pragma once

#include "script/slcharfile.h"

#include <string>

namespace strovia {

class TSLStorageObject;

// One storage medium of the storage manager, chosen by its scheme prefix
// ("file://") or tried in turn for names without one.
class TStoragePluginInterface {
public:
  virtual ~TStoragePluginInterface() = default;

  virtual bool ObjectExists(const std::string& Name) = 0;
  // The storage object of Name, already read; auto-released.
  virtual TSLStorageObject* GetObject(const std::string& Name, TStreamAccess Access,
                                      bool Debug) = 0;
  virtual bool CanCreate(const std::string& Name) = 0;
  // A storage object of Name opened for writing, nothing read; auto-released.
  virtual TSLStorageObject* CreateObject(const std::string& Name) = 0;
  virtual std::string GetScheme() const = 0;
};

} // namespace strovia
