// Renders the program-information, release-information and bill-of-
// materials dialogs with the shipped catalogue and an example design into
// PNG files, for the documentation.
//
//   strovia-dialogshots CATALOG_DIR DESIGN.qxc OUT_DIR

#include "exchange/bomlink.h"
#include "exchange/programinfo.h"
#include "gui/about/aboutdialog.h"
#include "gui/about/bomdialog.h"
#include "gui/about/releaseinfo.h"
#include "gui/about/updatedialog.h"
#include "workspace/designworkspace.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <iostream>

namespace {

// Notices go to stderr; questions are answered No or cancelled.
class TQuietUser final : public strovia::IWorkspaceUser {
public:
  void ShowWarning(const std::string& AText) override { std::cerr << AText << '\n'; }
  void ShowError(const std::string& AText) override { std::cerr << AText << '\n'; }
  std::string AskSelection(const strovia::TSelectionRequest&) override { return {}; }
  // Every question is answered No or false and every save dialog returns an empty name, so the
  // tool runs without interaction.
  TAnswer AskYesNoCancel(const std::string&) override { return TAnswer::No; }
  bool AskYesNo(const std::string&, bool) override { return false; }
  void ShowInformation(const std::string& AText) override { std::cerr << AText << '\n'; }
  std::string AskSaveFileName(const std::string&) override { return {}; }
};

// Showing the widget and processing pending events lets it lay out and paint before grab() renders
// it into a pixmap; save() picks the PNG format from the file suffix.
void Save(QWidget& AWidget, const QString& APath) {
  AWidget.show();
  QApplication::processEvents();
  AWidget.grab().save(APath);
  AWidget.hide();
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: strovia-dialogshots CATALOG_DIR DESIGN.qxc OUT_DIR\n");
    return 1;
  }
  // The QApplication must exist before any widget below is built.
  QApplication Application(argc, argv);
  const QString Folder = QString::fromLocal8Bit(argv[1]);
  const QDir Out(QString::fromLocal8Bit(argv[3]));

  TQuietUser User;
  strovia::TWorkspaceOptions Options;
  Options.CatalogFolder = argv[1];
  // The pictures are built from the catalogue and the design alone: no settings are read, no
  // settings folder is created and the motor finder stays off.
  Options.ReadSettings = false;
  Options.CreateSettingsFolder = false;
  Options.MotorFinder = false;
  strovia::TDesignWorkspace Workspace(User, Options);
  Workspace.LoadDesignFile(argv[2]);

  strovia::TUpdateDialog Update({}, nullptr);
  strovia::TAboutDialog About(strovia::ReadProgramInfo(Workspace.GetCatalog().GetFiles()), Folder,
                              Update);
  Save(About, Out.filePath(QStringLiteral("about-dialog.png")));

  strovia::TReleaseInfo Release;
  // The release notes are read from the catalogue folder, the first argument, which also serves
  // the about dialog.
  Release.LoadInfo(QDir(Folder).filePath(QStringLiteral("ReleaseInfo.txt")));
  Save(Release, Out.filePath(QStringLiteral("release-info.png")));

  strovia::TBomDialog Bom;
  // The bill of materials comes from the workspace's global data, segment factory, catalogue files
  // and units after the design was loaded.
  Bom.SetBom(strovia::BuildBomLink(Workspace.GetGlobData(), Workspace.GetFactory(),
                                   Workspace.GetCatalog().GetFiles(), Workspace.GetUnits()));
  Save(Bom, Out.filePath(QStringLiteral("bom-dialog.png")));
  return 0;
}
