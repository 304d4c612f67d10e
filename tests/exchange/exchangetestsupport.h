/*
 * Wires a storage manager, the shipped component catalogue, unit conversion, global data, a
 * segment factory and a design file into one session, and pairs it with a notice sink that records
 * instead of displaying. Tests construct TWorkspaceFixture, then load or edit a design through
 * File(). They call Recalculate when they need computed values and round-trip designs through
 * DesignText and Decode. The free helpers reach into a decoded root dictionary to read or
 * overwrite single entries before the design is read back.
 */
#pragma once

// A design workspace on the shipped catalogue for the design-file tests,
// with notices that are recorded instead of shown and helpers that edit a
// design's root dictionary the way an older or damaged file differs.

#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/globdata.h"
#include "data/parammanager.h"
#include "exchange/designfile.h"
#include "exchange/designfilenotices.h"
#include "exchange/keptfiltersettings.h"
#include "motion/functionindex.h"
#include "motion/segmentfactory.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/sldictionary.h"
#include "script/slobject.h"
#include "script/storagemanager.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace strovia::test {

class TRecordedNotices final : public IDesignFileNotices {
public:
  void ShowWarning(const std::string& AText) override { Warnings.push_back(AText); }
  void ShowError(const std::string& AText) override { Errors.push_back(AText); }
  // Each request is stored before the fixed Answer is returned, so a test can inspect what was
  // asked even when the answer cancels.
  std::string AskSelection(const TSelectionRequest& ARequest) override {
    Questions.push_back(ARequest);
    return Answer;
  }
  // Answer is kept, so a reply a test chose survives clearing the records.
  void Clear() {
    Warnings.clear();
    Errors.clear();
    Questions.clear();
  }

  std::vector<std::string> Warnings;
  std::vector<std::string> Errors;
  std::vector<TSelectionRequest> Questions;
  // What every question is answered with ("" cancels).
  std::string Answer;
};

// The objects a design file works on, over the shipped catalogue, with the
// linear template loaded (as the program starts). The design is recomputed
// only when a test asks for it.
class TDesignFileSession {
public:
  // The storage plugin is announced before the catalogue loads its startup files. Glob is built
  // only after the catalogue is filled, and the factory gets Glob's address before the design file
  // is created over all of them. A missing catalogue throws std::runtime_error.
  explicit TDesignFileSession(IDesignFileNotices& ANotices) {
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    if (!Catalog.LoadStartupFiles(STROVIA_SOURCE_DIR "/data/catalog/", gmodLinear))
      throw std::runtime_error("shipped catalogue not found");
    Glob = std::make_unique<TGlobData>(Catalog, Units);
    Factory.SetGlobData(Glob.get());
    File =
        std::make_unique<TDesignFile>(Catalog, *Glob, Factory, Storage, FilterSettings, ANotices);
    File->LoadTemplate(gmodLinear, false);
  }
  ~TDesignFileSession() { PurgeAutoReleasePool(); }
  // Copying is deleted because Factory was handed the address of *Glob, so a copy would share that
  // object or be left pointing at a destroyed one.
  TDesignFileSession(const TDesignFileSession&) = delete;
  TDesignFileSession& operator=(const TDesignFileSession&) = delete;

  TStorageManager& GetStorage() { return Storage; }
  TComponentCatalog& GetCatalog() { return Catalog; }
  TConvertDataFactory& GetUnits() { return Units; }
  TGlobData& GetGlobData() { return *Glob; }
  TSegmentFactory& GetFactory() { return Factory; }
  TDesignFile& GetDesignFile() { return *File; }

  // The computing steps of the program's refresh, in its order.
  void Recalculate() {
    // The factory is updated once before and once after the motor configuration update, and its
    // stroke minimum and maximum are read only after the second pass.
    Glob->Update();
    Factory.Update();
    Glob->GetMotorConfig().Update();
    Factory.Update();
    Glob->Update2(Factory.GetCharValue(idxStroke, TCharValueType::cvtMin, true),
                  Factory.GetCharValue(idxStroke, TCharValueType::cvtMax, true));
  }

private:
  // Members are initialised in declaration order, so Params and Storage must stay above Catalog,
  // and Units above Factory, because their initialisers take them.
  TStorageManager Storage;
  const TParamManager Params;
  TComponentCatalog Catalog{Params, Storage};
  TConvertDataFactory Units;
  std::unique_ptr<TGlobData> Glob;
  TSegmentFactory Factory{Units};
  TKeptFilterSettings FilterSettings;
  std::unique_ptr<TDesignFile> File;
};

struct TWorkspaceFixture {
  TWorkspaceFixture() : Workspace(Notices) {}

  TDesignFile& File() { return Workspace.GetDesignFile(); }
  TGlobData& Glob() { return Workspace.GetGlobData(); }

  // The current design in the text notation, as a file would hold it.
  std::string DesignText() {
    const TRef<TSLDictionary> Root = File().WriteToDict();
    return Workspace.GetStorage().EncodeObjectToString(Root.Get());
  }

  TRef<TSLDictionary> Decode(const std::string& AText) {
    return TRef<TSLDictionary>(
        CheckedCast<TSLDictionary>(Workspace.GetStorage().DecodeStringToObject(AText).Get()));
  }

  // Notices is declared before Workspace so it is constructed first and destroyed last, since the
  // session passes it by reference to the design file.
  TRecordedNotices Notices;
  TDesignFileSession Workspace;
};

inline TSLDictionary& Settings(TSLDictionary& ARoot) {
  return *CheckedCast<TSLDictionary>(ARoot.GetObjWithName("GlobalSettings"));
}

// The root must hold a SegmentDataArray with at least one element.
inline TSLDictionary& FirstSegment(TSLDictionary& ARoot) {
  auto* Segments = CheckedCast<TSLCollection>(ARoot.GetObjWithName("SegmentDataArray"));
  return *CheckedCast<TSLDictionary>(Segments->GetObjAtIndex(0));
}

inline void RemoveIfThere(TSLDictionary& ADict, const std::string& AName) {
  if (ADict.NameExists(AName))
    ADict.RemoveObject(AName);
}

// Removing first lets the value land under the name whether or not the name existed, and even
// change type, e.g. a float entry replaced by a string one.
inline void ReplaceStr(TSLDictionary& ADict, const std::string& AName, const std::string& AValue) {
  RemoveIfThere(ADict, AName);
  ADict.SetStrWithName(AName, AValue);
}

inline void ReplaceFloat(TSLDictionary& ADict, const std::string& AName, double AValue) {
  RemoveIfThere(ADict, AName);
  ADict.SetFloatWithName(AName, AValue);
}

inline void ReplaceInt(TSLDictionary& ADict, const std::string& AName, int64_t AValue) {
  RemoveIfThere(ADict, AName);
  ADict.SetIntWithName(AName, AValue);
}

inline void ReplaceBool(TSLDictionary& ADict, const std::string& AName, bool AValue) {
  RemoveIfThere(ADict, AName);
  ADict.SetBoolWithName(AName, AValue);
}

// Binary mode keeps the bytes untranslated, and a file that cannot be opened yields an empty
// string.
inline std::string ReadBytes(const std::filesystem::path& APath) {
  std::ifstream In(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& APath, const std::string& ABytes) {
  std::ofstream Out(APath, std::ios::binary);
  Out << ABytes;
}

using strovia::testing::TTempFolder;

} // namespace strovia::test
