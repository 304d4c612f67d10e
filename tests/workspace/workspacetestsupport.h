#pragma once

// A workspace on the shipped catalogue with a settings folder of its own, a
// user whose answers the test scripts, and a recorder of notifications and
// refresh steps.

#include "motion/charvaluetype.h"
#include "motion/segmentfactory.h"
#include "script/sldictionary.h"
#include "workspace/designworkspace.h"
#include "workspace/workspaceuser.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace strovia::test {

// Records what the workspace says and answers its questions from queues;
// an unexpected question fails the test.
class TScriptedUser final : public IWorkspaceUser {
public:
  void ShowWarning(const std::string& AText) override { Warnings.push_back(AText); }
  void ShowError(const std::string& AText) override { Errors.push_back(AText); }
  void ShowInformation(const std::string& AText) override { Informations.push_back(AText); }
  std::string AskSelection(const TSelectionRequest&) override { return {}; }
  TAnswer AskYesNoCancel(const std::string& AText) override {
    Questions.push_back(AText);
    if (YesNoCancel.empty()) {
      ADD_FAILURE() << "unexpected question: " << AText;
      return TAnswer::Cancel;
    }
    const TAnswer Answer = YesNoCancel.front();
    YesNoCancel.pop_front();
    return Answer;
  }
  bool AskYesNo(const std::string& AText, bool) override {
    Questions.push_back(AText);
    if (YesNo.empty()) {
      ADD_FAILURE() << "unexpected question: " << AText;
      return false;
    }
    const bool Answer = YesNo.front();
    YesNo.pop_front();
    return Answer;
  }
  std::string AskSaveFileName(const std::string& AFileName) override {
    SaveDialogPresets.push_back(AFileName);
    if (SaveNames.empty()) {
      ADD_FAILURE() << "unexpected save dialog";
      return {};
    }
    const std::string Name = SaveNames.front();
    SaveNames.pop_front();
    return Name;
  }

  std::vector<std::string> Warnings;
  std::vector<std::string> Errors;
  std::vector<std::string> Informations;
  std::vector<std::string> Questions;
  std::vector<std::string> SaveDialogPresets;
  // Answers, used front first.
  std::deque<TAnswer> YesNoCancel;
  std::deque<bool> YesNo;
  // "" cancels the dialog.
  std::deque<std::string> SaveNames;
};

// Counts notifications and keeps their flags.
class TRecordingObserver final : public IWorkspaceObserver {
public:
  void WorkspaceChanged(TWorkspaceChanges AChanges) override { Changes.push_back(AChanges); }
  std::vector<TWorkspaceChanges> Changes;
};

// A folder of its own per test, removed afterwards.
class TTestFolder {
public:
  TTestFolder() {
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    FPath = std::filesystem::temp_directory_path() /
            ("strovia_ws_" + std::string(Info->test_suite_name()) + "_" + Info->name() + "_" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TTestFolder() {
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
  }
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;
  const std::filesystem::path& Path() const { return FPath; }
  std::string File(const std::string& AName) const { return (FPath / AName).string(); }

private:
  std::filesystem::path FPath;
};

inline std::string ReadFileText(const std::filesystem::path& APath) {
  std::ifstream Stream(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
}

inline void WriteFileText(const std::filesystem::path& APath, const std::string& AText) {
  std::ofstream(APath, std::ios::binary) << AText;
}

inline TWorkspaceOptions TestOptions(const std::filesystem::path& ASettingsFolder,
                                     bool AMotorFinder = false) {
  TWorkspaceOptions Options;
  Options.CatalogFolder = STROVIA_SOURCE_DIR "/data/catalog";
  Options.SettingsFolder = ASettingsFolder;
  Options.MotorFinder = AMotorFinder;
  return Options;
}

// The figures "strovia-cli analyze" reports, in SI: every enabled function's
// characteristic values over the cycle and per segment, the sample count
// and the warning flags.
inline std::vector<double> AnalyzeFigures(const TSegmentFactory& AFactory) {
  using enum TCharValueType;
  std::vector<double> Figures{static_cast<double>(AFactory.GetSampleCount()),
                              static_cast<double>(AFactory.GetSegmentCount()),
                              static_cast<double>(AFactory.GetTotalWarnFlags().GetBits())};
  for (int F = 0; F < 63; ++F) {
    if (!AFactory.GetGlobal(F).GetEnabled())
      continue;
    for (const TCharValueType Type : {cvtMin, cvtMax, cvtMean, cvtRms})
      Figures.push_back(AFactory.GetCharValue(F, Type, true));
    for (int S = 0; S < AFactory.GetSegmentCount(); ++S)
      Figures.push_back(AFactory.GetSegmentCalculatedValue(S, F, cvtAbsMax));
  }
  return Figures;
}

// A workspace with the scripted user and a recording observer; the
// settings folder is the test's own.
struct TWorkspaceTest {
  explicit TWorkspaceTest(bool AMotorFinder = false)
      : Workspace(User, TestOptions(Folder.Path(), AMotorFinder)) {
    Workspace.AddObserver(Observer);
  }

  // The design as its file holds it.
  std::string DesignText() {
    const TRef<TSLDictionary> Root = Workspace.GetDesignFile().WriteToDict();
    return Workspace.GetStorage().EncodeObjectToString(Root.Get());
  }

  TTestFolder Folder;
  TScriptedUser User;
  TDesignWorkspace Workspace;
  TRecordingObserver Observer;
};

} // namespace strovia::test
