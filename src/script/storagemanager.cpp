/*
 * Implements the storage manager. The constructor sets up the decoder's scanners and composites, a
 * resolver that turns storage IDs into names, the system procedures, the constants true and false,
 * and the executable's folder as the first class path. GetObject, CreateObject and ObjectExists
 * first look for a plug-in whose scheme starts the name; otherwise they try the default plug-ins
 * in announcement order. The in-memory text conversions share one string stream, which each call
 * resets and closes.
 */
#include "script/storagemanager.h"

#include "script/error.h"
#include "script/opsystemdict.h"
#include "script/slboolean.h"
#include "script/sldictionary.h"
#include "script/sllookaheadstream.h"
#include "script/slstorageobject.h"
#include "script/slstreamdecoder.h"
#include "script/slstreamencoder.h"
#include "script/slstringstream.h"
#include "script/storagepaths.h"

namespace strovia {

namespace {
const std::string ClassName = "TStorageManager";
}

TStorageManager::TStorageManager()
    : FEncoder(MakeRef<TSLStreamEncoder>()), FDecoder(MakeRef<TSLStreamDecoder>()),
      FSystemDict(MakeRef<TSLDictionary>()), FDictionaries(MakeRef<TSLDictionary>()),
      FScriptClassDict(MakeRef<TSLDictionary>()), FStringStream(MakeRef<TSLStringStream>()) {
  FDecoder->AddStandardScanners();
  FDecoder->RegisterStandardComposites();
  // Syntax errors name the file a stream belongs to through its storage ID.
  FDecoder->SetStorageNameResolver([this](uint16_t StorageID) -> std::string {
    // ID 0 means the stream has no storage, so the error message gets no file name.
    if (StorageID == 0)
      return {};
    try {
      // An unknown ID that GetIDInfo rejects gives an empty name, so reporting a syntax error
      // never raises a second error of its own.
      return FStorageIDManager.GetIDInfo(StorageID).Name;
    } catch (const EStroviaError&) {
      return {};
    }
  });
  AnnounceSystemProcedures(*this);
  FSystemDict->SetBoolWithName("true", true);
  FSystemDict->SetBoolWithName("false", false);
  // This folder is announced before any other class path, so FindFile tries it right after the
  // current folder.
  AnnounceClasspath(ExecutableFolder());
  // The lookahead stream wraps the shared string stream that DecodeStringToObject refills on every
  // call.
  FLookaheadStream = MakeRef<TSLLookaheadStream>(FStringStream.Get());
}

TStorageManager::~TStorageManager() = default;

TStoragePluginInterface* TStorageManager::PluginForScheme(const std::string& Name,
                                                          std::string& Rest) const {
  for (const auto& Plugin : FStoragePluginList) {
    const std::string Scheme = Plugin->GetScheme();
    if (!Scheme.empty() && Name.compare(0, Scheme.size(), Scheme) == 0) {
      Rest = Name.substr(Scheme.size());
      return Plugin.get();
    }
  }
  return nullptr;
}

TSLStorageObject* TStorageManager::GetObject(const std::string& Name) {
  return GetObject(Name, TStreamAccess::saRead, FDebug);
}

TSLStorageObject* TStorageManager::GetObject(const std::string& Name, TStreamAccess Access) {
  return GetObject(Name, Access, FDebug);
}

TSLStorageObject* TStorageManager::GetObject(const std::string& Name, TStreamAccess Access,
                                             bool Debug) {
  std::string Rest;
  // Once a scheme matches, that plug-in's answer stands and the default plug-ins are not tried.
  if (auto* Plugin = PluginForScheme(Name, Rest))
    return Plugin->GetObject(Rest, Access, Debug);
  // Default plug-ins get the full name, and the first one that reports the object serves it.
  for (auto* Plugin : FDefaultStoragePluginList) {
    if (Plugin->ObjectExists(Name))
      return Plugin->GetObject(Name, Access, Debug);
  }
  RaiseError(ClassName + ".GetObject: object with name '" + Name + "' not found");
}

TSLStorageObject* TStorageManager::CreateObject(const std::string& Name) {
  std::string Rest;
  if (auto* Plugin = PluginForScheme(Name, Rest))
    return Plugin->CreateObject(Rest);
  // Creation goes to the first default plug-in that accepts the name, even if a later one also
  // could.
  for (auto* Plugin : FDefaultStoragePluginList) {
    if (Plugin->CanCreate(Name))
      return Plugin->CreateObject(Name);
  }
  RaiseError(ClassName + ".CreateObject: could not create object '" + Name + "'");
}

bool TStorageManager::ObjectExists(const std::string& Name) {
  std::string Rest;
  // The plug-ins are chosen exactly as in GetObject, so a true result means GetObject will ask the
  // same plug-in.
  if (auto* Plugin = PluginForScheme(Name, Rest))
    return Plugin->ObjectExists(Rest);
  for (auto* Plugin : FDefaultStoragePluginList) {
    if (Plugin->ObjectExists(Name))
      return true;
  }
  return false;
}

bool TStorageManager::FindFile(const std::string& Name, std::string& CompleteName) const {
  // Only the file system is searched here: the current folder, then the class paths. Plug-ins are
  // not consulted.
  return FindFileOnPaths(Name, FClasspathArray, CompleteName);
}

void TStorageManager::AnnounceStoragePlugin(std::unique_ptr<TStoragePluginInterface> StoragePlugin,
                                            bool IncludeInDefaultSearch) {
  // The default list borrows the pointer. It is taken before the move while StoragePlugin still
  // holds it, and it stays valid because FStoragePluginList owns the plug-in for the manager's
  // life.
  if (IncludeInDefaultSearch)
    FDefaultStoragePluginList.push_back(StoragePlugin.get());
  FStoragePluginList.push_back(std::move(StoragePlugin));
}

void TStorageManager::AnnounceClasspath(const std::string& Path) {
  // Names are appended directly to a class path, so it must end in "/".
  if (!Path.empty() && Path.back() != '/')
    FClasspathArray.push_back(Path + "/");
  else
    FClasspathArray.push_back(Path);
}

void TStorageManager::AnnounceDictionary(const std::string& Name, TSLDictionary* Dict) {
  FDictionaries->AddObject(Name, Dict);
}

void TStorageManager::AnnounceSystemProcedure(const std::string& AName, TSLObject* AProc) {
  FSystemDict->AddObject(AName, AProc);
}

bool TStorageManager::ScriptClassExists(const std::string& AName) const {
  return FScriptClassDict->NameExists(AName);
}

TRef<TSLObject> TStorageManager::DecodeStringToObject(const std::string& Str) {
  // The lookahead stream is pointed at the string stream again after the buffer is replaced, so it
  // reads the new text.
  FStringStream->SetBuffer(Str);
  FLookaheadStream->SetCharStream(FStringStream.Get());
  TRef<TSLObject> Result;
  try {
    Result = FDecoder->ReadSingleObject(*FLookaheadStream, FDebug);
  } catch (...) {
    FStringStream->Close();
    throw;
  }
  FStringStream->Close();
  return Result;
}

std::string TStorageManager::EncodeObjectToString(TSLObject* Obj) {
  // Rewrite empties the buffer for writing. The text is copied out before Close.
  FStringStream->Rewrite();
  try {
    FEncoder->WriteObject(*FStringStream, Obj);
  } catch (...) {
    FStringStream->Close();
    throw;
  }
  std::string Text = FStringStream->GetBuffer();
  FStringStream->Close();
  return Text;
}

} // namespace strovia
