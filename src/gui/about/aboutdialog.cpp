/*
 * Fills the program-information dialog once from the program info and wires up its links and
 * buttons. The home page opens from the link label or from a left click on the logo, and both go
 * through OpenHomePage. The licence and release notes are files of the program folder. The
 * auto-update check box mirrors the update settings: showEvent loads it when the program shows the
 * dialog, and done writes it back on every close, accepted or not. Shell failures are reported in
 * a critical message box.
 */
#include "gui/about/aboutdialog.h"

#include "drawing/textcodec.h"
#include "gui/about/releaseinfo.h"
#include "gui/about/updatedialog.h"
#include "ui_aboutdialog.h"

#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>

namespace strovia {

TAboutDialog::TAboutDialog(const TProgramInfo& AInfo, QString AProgramFolder,
                           TUpdateDialog& AUpdate, QWidget* AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::AboutDialog>()),
      FProgramFolder(std::move(AProgramFolder)), FHomeUrl(ToQString(AInfo.HomeUrl)),
      FUpdate(AUpdate) {
  FUi->setupUi(this);
  const QString ApplName = ToQString(AInfo.ApplName);
  setWindowTitle(QStringLiteral("About ") + ApplName);

  QPixmap Logo;
  // Decoding is tried only when logo bytes exist. Empty data, or bytes Qt cannot decode, hide the
  // label so the header starts with the text lines.
  if (!AInfo.Logo.empty() && Logo.loadFromData(reinterpret_cast<const uchar*>(AInfo.Logo.data()),
                                               static_cast<uint>(AInfo.Logo.size())))
    FUi->LogoLabel->setPixmap(Logo);
  else
    FUi->LogoLabel->hide();
  // The filter lets the logo act as a link. eventFilter reacts only to left-button releases on
  // this label.
  FUi->LogoLabel->installEventFilter(this);
  // Extra height goes to the contact memo, not between the header lines.
  FUi->HeaderLayout->setAlignment(FUi->LogoLabel, Qt::AlignTop);
  FUi->MainLayout->setStretchFactor(FUi->ContactMemo, 1);
  // The fixed vertical policy, together with the trailing stretch added next, keeps the header
  // lines at their text height and packed at the top.
  for (QLabel* Line : {FUi->ApplNameLabel, FUi->VersionLabel, FUi->DataFileVersionLabel,
                       FUi->CopyrightLabel, FUi->HomePageLabel})
    Line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  FUi->TextLayout->addStretch(1);

  QFont TitleFont = FUi->ApplNameLabel->font();
  TitleFont.setBold(true);
  // The title is 1.5 times the default point size; for example, 9 pt becomes 13.5 pt.
  TitleFont.setPointSizeF(TitleFont.pointSizeF() * 1.5);
  FUi->ApplNameLabel->setFont(TitleFont);
  FUi->ApplNameLabel->setText(ApplName);
  FUi->VersionLabel->setText(ToQString(AInfo.VersionLine));
  FUi->DataFileVersionLabel->setText(ToQString(AInfo.DataFileVersionLine));
  FUi->CopyrightLabel->setText(QStringLiteral("Copyright \u00A9 2024 The Strovia developers"));
  FUi->LicenceLabel->setText(
      QStringLiteral("Strovia is free software: you can redistribute it and/or modify it under "
                     "the terms of the GNU General Public License, version 3 or any later "
                     "version (GPL-3.0-or-later). It comes with ABSOLUTELY NO WARRANTY."));
  FUi->HomePageLabel->setText(
      QStringLiteral("<a href=\"%1\">%1</a>").arg(FHomeUrl.toHtmlEscaped()));
  FUi->HomePageLabel->setToolTip(FHomeUrl);
  // The href that linkActivated passes is ignored. FHomeUrl is opened instead, so the label and
  // the logo share the same check in OpenWebLink.
  connect(FUi->HomePageLabel, &QLabel::linkActivated, this, [this] { OpenHomePage(); });
  FUi->ContactMemo->setPlainText(ToQString(AInfo.Contact));

  connect(FUi->LicenceButton, &QPushButton::clicked, this, &TAboutDialog::OpenLicence);
  connect(FUi->ReleaseInfoButton, &QPushButton::clicked, this, &TAboutDialog::ShowReleaseInfo);
  connect(FUi->CheckUpdateButton, &QPushButton::clicked, this,
          [this] { FUpdate.CheckForUpdate(true); });
}

TAboutDialog::~TAboutDialog() = default;

void TAboutDialog::showEvent(QShowEvent* AEvent) {
  // Only non-spontaneous show events, those caused by show() or exec() rather than by the window
  // system, reload the box. A window restored by the window system therefore keeps what the user
  // ticked.
  if (!AEvent->spontaneous())
    FUi->AutoCheckBox->setChecked(!FUpdate.GetSettings().NoAutoUpdateCheck);
  QDialog::showEvent(AEvent);
}

void TAboutDialog::done(int AResult) {
  TUpdateSettings Settings = FUpdate.GetSettings();
  // Accept, reject and closing from the title bar all end in done, so the box is saved however the
  // dialog closes.
  Settings.NoAutoUpdateCheck = !FUi->AutoCheckBox->isChecked();
  FUpdate.SetSettings(Settings);
  QDialog::done(AResult);
}

bool TAboutDialog::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FUi->LogoLabel && AEvent->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
    OpenHomePage();
    // Returning true consumes the release, so the label does nothing further with it.
    return true;
  }
  return QDialog::eventFilter(AWatched, AEvent);
}

void TAboutDialog::OpenLicence() {
  const QString Error =
      OpenProgramFile(FProgramFolder, QString::fromLatin1(LicenceFileName), FShell);
  if (!Error.isEmpty())
    ShowError(Error);
}

void TAboutDialog::ShowReleaseInfo() {
  // The release dialog is a local child that ShowInfo runs modally; it is destroyed when this
  // method returns.
  TReleaseInfo Info(this);
  Info.ShowInfo(QDir(FProgramFolder).filePath(QString::fromLatin1(ReleaseInfoFileName)));
}

void TAboutDialog::OpenHomePage() {
  const QString Refused = OpenWebLink(FHomeUrl, FShell);
  if (!Refused.isEmpty())
    ShowError(Refused);
}

void TAboutDialog::ShowError(const QString& AText) {
  QMessageBox::critical(this, QString(), AText);
}

} // namespace strovia
