#pragma once

#include "gui/mainwindow/mainwindowuser.h"

#include <QPointer>
#include <QWidget>

namespace strovia {

// The user of the desktop program: questions and notices are message boxes
// with the system's texts, files are chosen in the platform's file dialogs.
// Boxes are centred on the parent window once there is one.
class TDesktopUser final : public IMainWindowUser {
public:
  void SetParent(QWidget* AParent) { FParent = AParent; }

  void ShowWarning(const std::string& AText) override;
  void ShowError(const std::string& AText) override;
  std::string AskSelection(const TSelectionRequest& ARequest) override;
  TAnswer AskYesNoCancel(const std::string& AText) override;
  bool AskYesNo(const std::string& AText, bool AWarning) override;
  void ShowInformation(const std::string& AText) override;
  std::string AskSaveFileName(const std::string& AFileName) override;
  std::string AskOpenFileName(const std::string& ADirectory) override;
  std::string AskExportFileName(const std::string& AFileName) override;
  bool OpenDocument(const std::string& AFileName) override;

private:
  QPointer<QWidget> FParent;
};

} // namespace strovia
