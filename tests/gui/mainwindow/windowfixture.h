#pragma once

// The main window on a workspace of the shipped catalogue (without the
// configuration finder, which the Configurations view's own tests cover),
// with a settings folder of its own and a user whose answers the test
// scripts: an unexpected question fails the test instead of blocking it.

#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowuser.h"
#include "workspace/designworkspace.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace strovia::test {

class TScriptedWindowUser final : public IMainWindowUser {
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
    return Next(SaveNames, "save dialog", AFileName);
  }
  std::string AskOpenFileName(const std::string& ADirectory) override {
    return Next(OpenNames, "open dialog", ADirectory);
  }
  std::string AskExportFileName(const std::string& AFileName) override {
    return Next(ExportNames, "export dialog", AFileName);
  }
  bool OpenDocument(const std::string& AFileName) override {
    Documents.push_back(AFileName);
    return std::filesystem::is_regular_file(AFileName);
  }

  std::vector<std::string> Warnings, Errors, Informations, Questions, Documents;
  // What each file dialog was preset with.
  std::vector<std::string> DialogPresets;
  std::deque<TAnswer> YesNoCancel;
  std::deque<bool> YesNo;
  // "" cancels the dialog.
  std::deque<std::string> SaveNames, OpenNames, ExportNames;

private:
  std::string Next(std::deque<std::string>& AQueue, const char* AWhat, const std::string& APreset) {
    DialogPresets.push_back(APreset);
    if (AQueue.empty()) {
      ADD_FAILURE() << "unexpected " << AWhat;
      return {};
    }
    std::string Name = AQueue.front();
    AQueue.pop_front();
    return Name;
  }
};

// Runs AWork on the next modal dialog of type TDialog once it is up (its
// exec would block the test otherwise); a dialog that never comes up fails
// the test, one that AWork left open is closed.
template <class TDialog, class TWork> void WhenModal(TWork AWork, int ATries = 100) {
  QTimer::singleShot(10, [AWork, ATries]() mutable {
    auto* Dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
    if (Dialog == nullptr) {
      if (ATries > 0)
        WhenModal<TDialog>(std::move(AWork), ATries - 1);
      else
        ADD_FAILURE() << "no dialog of the expected type came up";
      return;
    }
    AWork(*Dialog);
    QTimer::singleShot(0, [Open = QPointer<QDialog>(Dialog)] {
      if (Open && Open->isVisible()) {
        ADD_FAILURE() << "the dialog is still open";
        Open->reject();
      }
    });
  });
}

inline TWorkspaceOptions WindowTestOptions(const std::string& ASettingsFolder) {
  TWorkspaceOptions Options;
  Options.CatalogFolder = STROVIA_SOURCE_DIR "/data/catalog";
  Options.SettingsFolder = ASettingsFolder;
  Options.MotorFinder = false;
  return Options;
}

inline std::string ExampleFile(const char* AName) {
  return std::string(STROVIA_SOURCE_DIR "/examples/") + AName;
}

// A workspace and its main window, shown; a second one can be started on
// the same settings folder (Restart) to see what survives.
struct TWindowSession {
  TWindowSession() { Start(); }
  ~TWindowSession() { Stop(); }

  void Start() {
    Workspace = std::make_unique<TDesignWorkspace>(User, WindowTestOptions(Folder()));
    Window = std::make_unique<TMainWindow>(*Workspace, User);
    Window->ApplyStartupPlacement();
    Window->show();
    Window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }
  // Closes the window the way the user does (the settings file and
  // "LastData.qxc" are written) and starts again.
  void Restart() {
    EXPECT_TRUE(Window->close());
    Stop();
    Start();
  }
  void Stop() {
    Window.reset();
    Workspace.reset();
  }
  std::string Folder() const { return Settings.path().toStdString(); }
  std::string File(const std::string& AName) const { return Folder() + "/" + AName; }

  TDesignWorkspace& W() { return *Workspace; }
  TMainWindow& M() { return *Window; }

  QTemporaryDir Settings;
  TScriptedWindowUser User;
  std::unique_ptr<TDesignWorkspace> Workspace;
  std::unique_ptr<TMainWindow> Window;
};

} // namespace strovia::test
