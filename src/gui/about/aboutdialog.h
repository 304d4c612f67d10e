#pragma once

#include "exchange/programinfo.h"
#include "gui/about/linkopener.h"

#include <QDialog>
#include <memory>

namespace Ui {
class AboutDialog;
}

namespace strovia {

class TUpdateDialog;

// The program-information dialog ("Show Program Info"). The main window
// creates it once, so its texts are filled once per run, and shows it with
// exec():
//
//   TAboutDialog About(ReadProgramInfo(Catalog.GetFiles()), ProgramFolder, Update, this);
//   About.exec();
//
// The "Automatically check for updates" box is set from the update
// settings when the dialog opens and written back whenever it closes.
// "Check for Update" asks AUpdate for a manual check; the licence and the
// release information are files of AProgramFolder; the home page (also a
// click on the logo) opens only as an http or https link.
class TAboutDialog : public QDialog {
  Q_OBJECT
public:
  // AUpdate must outlive the dialog.
  TAboutDialog(const TProgramInfo& AInfo, QString AProgramFolder, TUpdateDialog& AUpdate,
               QWidget* AParent = nullptr);
  ~TAboutDialog() override;

  void SetShell(TShellOpen AShell) { FShell = std::move(AShell); }
  void done(int AResult) override;

  // The buttons' actions.
  void OpenLicence();
  void ShowReleaseInfo();
  void OpenHomePage();

protected:
  void showEvent(QShowEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void ShowError(const QString& AText);

  std::unique_ptr<Ui::AboutDialog> FUi;
  QString FProgramFolder;
  QString FHomeUrl;
  TUpdateDialog& FUpdate;
  TShellOpen FShell = DesktopShell();
};

} // namespace strovia
