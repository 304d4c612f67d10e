#pragma once

#include "script/ref.h"
#include "script/slcharfile.h"
#include "script/storageidmanager.h"
#include "script/storageplugininterface.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TScriptClass;
class TScriptTaskFactoryInterface;
class TScriptTaskInterface;
class TSLContext;
class TSLDictionary;
class TSLInterpreter;
class TSLLookaheadStream;
class TSLObject;
class TSLStorageObject;
class TSLStreamDecoder;
class TSLStreamEncoder;
class TSLStringStream;

// The single entry point that turns names into object trees and back. It
// owns the one encoder and decoder of the text notation, the storage
// plug-ins, the class paths searched for relative names and the storage IDs
// that tie decoded tokens and syntax errors to their file. The owner of the
// program's long-lived objects creates exactly one and passes it on.
//
// It also keeps the registries the script interpreter will work with: the
// system dictionary, the announced dictionaries and the script classes.
class TStorageManager {
public:
  TStorageManager();
  ~TStorageManager();
  TStorageManager(const TStorageManager&) = delete;
  TStorageManager& operator=(const TStorageManager&) = delete;

  TSLStreamEncoder& GetStreamEncoder() { return *FEncoder; }
  TSLStreamDecoder& GetStreamDecoder() { return *FDecoder; }
  TStorageIDManager& GetStorageIDManager() { return FStorageIDManager; }
  bool GetDebug() const { return FDebug; }
  void SetDebug(bool Debug) { FDebug = Debug; }

  // The storage object of Name, already read; auto-released. Fails with
  // "TStorageManager.GetObject: object with name '%s' not found".
  TSLStorageObject* GetObject(const std::string& Name);
  TSLStorageObject* GetObject(const std::string& Name, TStreamAccess Access);
  TSLStorageObject* GetObject(const std::string& Name, TStreamAccess Access, bool Debug);
  // A storage object opened for writing; auto-released. Fails with
  // "TStorageManager.CreateObject: could not create object '%s'".
  TSLStorageObject* CreateObject(const std::string& Name);
  bool ObjectExists(const std::string& Name);
  bool FindFile(const std::string& Name, std::string& CompleteName) const;

  // Plug-ins are tried in announcement order.
  void AnnounceStoragePlugin(std::unique_ptr<TStoragePluginInterface> StoragePlugin,
                             bool IncludeInDefaultSearch);
  // Folders searched for relative names, after the current folder.
  void AnnounceClasspath(const std::string& Path);
  const std::vector<std::string>& GetAnnouncedClasspathes() const { return FClasspathArray; }

  // Named dictionaries that scripts may import.
  void AnnounceDictionary(const std::string& Name, TSLDictionary* Dict);
  TSLDictionary& GetAnnouncedDictionaries() { return *FDictionaries; }
  // Built-in procedures and the constants "true" and "false"; an existing
  // name fails with the dictionary's already-exists message.
  void AnnounceSystemProcedure(const std::string& AName, TSLObject* AProc);
  TSLDictionary& GetSystemDict() { return *FSystemDict; }
  // Script classes by name, seen by scripts as the namespace "Create". The
  // interpreter adds AnnounceScriptClass, CreateContext and
  // ImportIntoContext on top of these registries.
  TSLDictionary& GetScriptClassDict() { return *FScriptClassDict; }
  bool ScriptClassExists(const std::string& AName) const;

  // Script classes become factories of the namespace "Create". Fails with
  // "TStorageManager.AnnounceScriptClass: class with name '%s' already
  // announced".
  void AnnounceScriptClass(const std::string& AName, std::shared_ptr<TScriptClass> AClass, int AVersion);
  // Replaces an earlier factory.
  void AnnounceScriptTaskFactory(std::shared_ptr<TScriptTaskFactoryInterface> ScrTskFactory);
  // A new task owned by the caller; fails without a factory.
  TScriptTaskInterface* CreateScriptTask();
  // A new context over "System", "Create" and a new "Global" (count 0, or
  // auto-released).
  TSLContext* CreateContext(bool AutoRelease);
  // Imports an announced dictionary, else the dictionary stored as Name +
  // ".stx", under the file part of Name.
  void ImportIntoContext(const std::string& Name, TSLContext& Context);
  TSLInterpreter& GetInterpreter();

  // The text notation in memory.
  TRef<TSLObject> DecodeStringToObject(const std::string& Str);
  std::string EncodeObjectToString(TSLObject* Obj);

private:
  TStoragePluginInterface* PluginForScheme(const std::string& Name, std::string& Rest) const;

  TRef<TSLStreamEncoder> FEncoder;
  TRef<TSLStreamDecoder> FDecoder;
  TRef<TSLDictionary> FSystemDict;
  TRef<TSLDictionary> FDictionaries;
  std::vector<std::string> FClasspathArray;
  TRef<TSLDictionary> FScriptClassDict;
  std::vector<std::unique_ptr<TStoragePluginInterface>> FStoragePluginList;
  std::vector<TStoragePluginInterface*> FDefaultStoragePluginList;
  TStorageIDManager FStorageIDManager;
  bool FDebug = false;
  TRef<TSLStringStream> FStringStream;
  TRef<TSLLookaheadStream> FLookaheadStream;
  // Shared pointers: their types stay incomplete here.
  std::shared_ptr<TScriptTaskFactoryInterface> FScriptTaskFactory;
  std::shared_ptr<TSLInterpreter> FInterpreter;
};

} // namespace strovia
