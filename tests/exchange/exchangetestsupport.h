#pragma once

// A design workspace on the shipped catalogue for the design-file tests,
// with notices that are recorded instead of shown and helpers that edit a
// design's root dictionary the way an older or damaged file differs.

#include "exchange/designfilenotices.h"
#include "exchange/designworkspace.h"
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
  std::string AskSelection(const TSelectionRequest& ARequest) override {
    Questions.push_back(ARequest);
    return Answer;
  }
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

struct TWorkspaceFixture {
  TWorkspaceFixture() : Workspace(STROVIA_SOURCE_DIR "/data/catalog", Notices) {}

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

  TRecordedNotices Notices;
  TDesignWorkspace Workspace;
};

inline TSLDictionary& Settings(TSLDictionary& ARoot) {
  return *CheckedCast<TSLDictionary>(ARoot.GetObjWithName("GlobalSettings"));
}

inline TSLDictionary& FirstSegment(TSLDictionary& ARoot) {
  auto* Segments = CheckedCast<TSLCollection>(ARoot.GetObjWithName("SegmentDataArray"));
  return *CheckedCast<TSLDictionary>(Segments->GetObjAtIndex(0));
}

inline void RemoveIfThere(TSLDictionary& ADict, const std::string& AName) {
  if (ADict.NameExists(AName))
    ADict.RemoveObject(AName);
}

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
