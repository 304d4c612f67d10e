#pragma once

#include "exchange/updatesettings.h"
#include "gui/about/linkopener.h"
#include "gui/updatecheck/updatethread.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace strovia {

// What the update check says to the user; message boxes unless a test
// passes its own.
class IUpdatePrompts {
public:
  virtual ~IUpdatePrompts() = default;
  virtual void ShowMessage(const QString& AText) = 0;
  virtual bool AskYesNo(const QString& ACaption, const QString& AText) = 0;
};

// The update check of the main window. Create one for the program's life:
//
//   TUpdateDialog Update(Config, MainWindow);   // Config: catalogue URL, base
//                                               // file version, settings folder
//   Update.SetSettings(...);                    // "Update" of the settings file
//   one-second QTimer  -> Update.Tick();        // automatic check at the third tick
//   About dialog "Check for Update" -> Update.CheckForUpdate(true);
//   at close: write Update.GetSettings() back into the settings file.
//
// The download runs on the update thread; every message box and the shell
// call for the download link happen here, on the user-interface thread.
// A manual check shows every outcome; an automatic one only an available
// update. A request while a check runs is ignored. A successful check sets
// "LastCheckDate" to today.
class TUpdateDialog : public QObject {
  Q_OBJECT
public:
  // AConfig.TargetFile is normally UpdateInfoFilePath(settings folder).
  // AWindow (may be null) parents the message boxes; AToday is the clock of
  // the automatic trigger and of "LastCheckDate".
  TUpdateDialog(TUpdateCheckConfig AConfig, QWidget* AWindow,
                TUpdateTrigger::TDateSource AToday = TodayIsoDate);
  ~TUpdateDialog() override;

  static QString UpdateInfoFilePath(const QString& ASettingsFolder);

  const TUpdateSettings& GetSettings() const { return FSettings; }
  void SetSettings(const TUpdateSettings& AValue) { FSettings = AValue; }

  // Requests a check; false when one is already running.
  bool CheckForUpdate(bool AManual);
  // One second of the main window's timer.
  void Tick();
  bool IsChecking() const;
  // The outcome of the last finished check.
  const TUpdateVerdict& GetLastVerdict() const { return FLastVerdict; }

  void SetPrompts(std::unique_ptr<IUpdatePrompts> APrompts);
  void SetShell(TShellOpen AShell) { FShell = std::move(AShell); }

signals:
  // A check ended and its messages were shown.
  void CheckFinished();

private:
  void OnChecked(TUpdateRequest ARequest, const TUpdateVerdict& AVerdict);

  TUpdateCheckConfig FConfig;
  QPointer<QWidget> FWindow;
  TUpdateTrigger FTrigger;
  TUpdateSettings FSettings;
  TUpdateVerdict FLastVerdict;
  std::unique_ptr<IUpdatePrompts> FPrompts;
  TShellOpen FShell = DesktopShell();
  std::unique_ptr<TUpdateThread> FThread; // created on first use
};

} // namespace strovia
