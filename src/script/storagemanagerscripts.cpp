// The script side of the storage manager: contexts, imports, script classes
// and script tasks.
#include "script/storagemanager.h"

#include "script/error.h"
#include "script/scripttaskinterface.h"
#include "script/slcontextimplementation.h"
#include "script/slinterpreter.h"
#include "script/slscriptclassfactory.h"
#include "script/slstorageobject.h"
#include "script/storagepaths.h"

namespace strovia {

void TStorageManager::AnnounceScriptClass(const std::string& AName, std::shared_ptr<TScriptClass> AClass,
                                          int AVersion) {
  // The duplicate check comes first, so an existing factory is never replaced.
  if (ScriptClassExists(AName))
    RaiseError("TStorageManager.AnnounceScriptClass: class with name '" + AName + "' already announced");
  // The class is wrapped in a factory that keeps its name and version, and the factory is
  // registered under AName.
  FScriptClassDict->AddObject(AName, MakeRef<TSLScriptClassFactory>(std::move(AClass), AVersion, AName).Get());
}

void TStorageManager::AnnounceScriptTaskFactory(std::shared_ptr<TScriptTaskFactoryInterface> ScrTskFactory) {
  // The previous factory, if any, is released. Passing an empty pointer makes CreateScriptTask
  // fail.
  FScriptTaskFactory = std::move(ScrTskFactory);
}

TScriptTaskInterface* TStorageManager::CreateScriptTask() {
  if (!FScriptTaskFactory) RaiseError("TStorageManager.CreateScriptTask: no ScriptClassFactory announced");
  return FScriptTaskFactory->CreateScriptTask();
}

TSLContext* TStorageManager::CreateContext(bool AutoRelease) {
  auto* Context = NewObject<TSLContextImplementation>(AutoRelease, *FSystemDict, *FScriptClassDict, this);
  // The manager's debug flag is copied once, so a later SetDebug does not reach contexts that
  // already exist.
  Context->SetDebug(FDebug);
  return Context;
}

void TStorageManager::ImportIntoContext(const std::string& Name, TSLContext& Context) {
  // An announced dictionary takes precedence over a stored one of the same name.
  if (FDictionaries->NameExists(Name)) {
    Context.ImportDict(Name, CheckedCast<TSLDictionary>(FDictionaries->GetObjWithName(Name)));
    return;
  }
  // For example, "lib/math" reads "lib/math.stx" and imports it under "math".
  const std::string StorageName = Name + ".stx";
  if (!ObjectExists(StorageName))
    RaiseError("TStorageManager.ImportIntoContext: No storage object with name:" + Name + " found");
  // The context's own debug flag is used here, not the manager's.
  TSLStorageObject* Stored = GetObject(StorageName, TStreamAccess::saRead, Context.GetDebug());
  Context.ImportDict(FilePartOfName(Name), CheckedCast<TSLDictionary>(Stored->GetData()));
}

TSLInterpreter& TStorageManager::GetInterpreter() {
  // Created on the first call, then the same instance is returned every time.
  if (!FInterpreter) FInterpreter = std::make_shared<TSLInterpreter>();
  return *FInterpreter;
}

} // namespace strovia
