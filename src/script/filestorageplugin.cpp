/*
 * Opens disk files as storage objects. GetObject resolves a name through the storage manager's
 * FindFile, and its shorter overloads fill in read access and the manager's debug flag.
 * CreateObject uses the name as given, without a search. Every object returned is handed to the
 * auto-release mechanism before its local reference ends.
 */
#include "script/filestorageplugin.h"

#include "script/error.h"
#include "script/slfilestorageobject.h"
#include "script/storagemanager.h"
#include "script/storagepaths.h"

namespace strovia {

bool TFileStoragePlugin::ObjectExists(const std::string& Name) {
  std::string CompleteName;
  // CompleteName is thrown away: only whether the search succeeds matters.
  return FStorage.FindFile(Name, CompleteName);
}

TSLStorageObject* TFileStoragePlugin::GetObject(const std::string& Name) {
  return GetObject(Name, TStreamAccess::saRead, FStorage.GetDebug());
}

TSLStorageObject* TFileStoragePlugin::GetObject(const std::string& Name, TStreamAccess Access) {
  return GetObject(Name, Access, FStorage.GetDebug());
}

TSLStorageObject* TFileStoragePlugin::GetObject(const std::string& Name, TStreamAccess Access,
                                                bool Debug) {
  std::string CompleteName;
  if (!FStorage.FindFile(Name, CompleteName))
    RaiseError("TFileStoragePlugin error: no object named " + Name + " found");
  auto Obj = MakeRef<TSLFileStorageObject>(FStorage);
  Obj->OpenForReading(CompleteName, Access, Debug);
  // The object is retained before Obj leaves scope, so the raw pointer returned is not freed
  // together with the local reference.
  Obj->RetainAndAutoRelease();
  return Obj.Get();
}

bool TFileStoragePlugin::CanCreate(const std::string& Name) {
  return !Name.empty() && FolderExists(FolderOfName(Name));
}

TSLStorageObject* TFileStoragePlugin::CreateObject(const std::string& Name) {
  // An existing file passes even when CanCreate would fail. Only a name that does not exist yet
  // needs an existing folder.
  if (!FileExists(Name) && !CanCreate(Name))
    RaiseError("TFileStoragePlugin.CreateObject: Could not create object with name " + Name);
  auto Obj = MakeRef<TSLFileStorageObject>(FStorage);
  Obj->OpenForWriting(Name);
  Obj->RetainAndAutoRelease();
  return Obj.Get();
}

} // namespace strovia
