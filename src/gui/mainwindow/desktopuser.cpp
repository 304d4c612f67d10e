/*
 * Implements the desktop user on Qt dialogs. Notices are modal message boxes titled by Title(),
 * yes/no questions map the pressed button onto the workspace's answers, and file requests run a
 * QFileDialog and convert its first selected path back to a std::string. A cancelled dialog gives
 * an empty string. FParent is a QPointer: until SetParent is called, or after the parent is
 * destroyed, it is null and the boxes are shown without a parent.
 */
#include "gui/mainwindow/desktopuser.h"

#include "data/selectionrequest.h"
#include "drawing/textcodec.h"
#include "gui/common/filenames.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace strovia {

namespace {

QString Title() {
  return QStringLiteral("Strovia");
}

} // namespace

void TDesktopUser::ShowWarning(const std::string& AText) {
  QMessageBox::warning(FParent, Title(), MessageText(AText));
}

void TDesktopUser::ShowError(const std::string& AText) {
  QMessageBox::critical(FParent, Title(), MessageText(AText));
}

void TDesktopUser::ShowInformation(const std::string& AText) {
  QMessageBox::information(FParent, Title(), MessageText(AText));
}

std::string TDesktopUser::AskSelection(const TSelectionRequest& ARequest) {
  QStringList Choices;
  for (const std::string& Choice : ARequest.Choices)
    Choices << ToQString(Choice);
  // The label is rich text, so each part is HTML-escaped to keep characters such as '<' or '&'
  // literal, and the message's newlines become <br>. The name appears in bold between the message
  // and the action.
  const QString Label = MessageText(ARequest.Message)
                            .toHtmlEscaped()
                            .replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                        QStringLiteral("<br><b>") + ToQString(ARequest.Name).toHtmlEscaped() +
                        QStringLiteral("</b><br>") + MessageText(ARequest.Action).toHtmlEscaped();
  bool Ok = false;
  // The list cannot be edited and its first choice is preselected. Ok is false when the dialog is
  // cancelled, and then "" is returned even though a choice was highlighted.
  const QString Chosen =
      QInputDialog::getItem(FParent, ToQString(ARequest.Caption), Label, Choices, 0, false, &Ok);
  return Ok ? FromQString(Chosen) : std::string();
}

IWorkspaceUser::TAnswer TDesktopUser::AskYesNoCancel(const std::string& AText) {
  // Yes is the default button. Escape or closing the box reports Cancel, and any unexpected button
  // also falls to the default branch as Cancel.
  switch (QMessageBox::warning(FParent, Title(), MessageText(AText),
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                               QMessageBox::Yes)) {
  case QMessageBox::Yes:
    return TAnswer::Yes;
  case QMessageBox::No:
    return TAnswer::No;
  default:
    return TAnswer::Cancel;
  }
}

bool TDesktopUser::AskYesNo(const std::string& AText, bool AWarning) {
  const auto Buttons = QMessageBox::Yes | QMessageBox::No;
  const QString Text = MessageText(AText);
  // A warning preselects No so that a stray Enter refuses, while a plain question preselects Yes.
  const auto Answer =
      AWarning ? QMessageBox::warning(FParent, Title(), Text, Buttons, QMessageBox::No)
               : QMessageBox::question(FParent, Title(), Text, Buttons, QMessageBox::Yes);
  return Answer == QMessageBox::Yes;
}

std::string TDesktopUser::AskSaveFileName(const std::string& AFileName) {
  QFileDialog Dialog(FParent, QStringLiteral("Save Project"));
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setNameFilters({QStringLiteral("Design File (*.qxc)"), QStringLiteral("All files (*)")});
  // A name typed without a suffix gets ".qxc"; for example "motor" is saved as "motor.qxc".
  Dialog.setDefaultSuffix(QStringLiteral("qxc"));
  // When the name is empty, the dialog keeps its own starting folder and shows no proposed name.
  if (!AFileName.empty())
    Dialog.selectFile(FileNameToQString(AFileName));
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
    return {};
  return FileNameFromQString(Dialog.selectedFiles().constFirst());
}

std::string TDesktopUser::AskOpenFileName(const std::string& ADirectory) {
  QFileDialog Dialog(FParent, QStringLiteral("Open Project"), FileNameToQString(ADirectory));
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // ExistingFile accepts only a file that already exists. ADirectory is only the folder the dialog
  // starts in.
  Dialog.setFileMode(QFileDialog::ExistingFile);
  Dialog.setNameFilters({QStringLiteral("Design File (*.qxc)"),
                         QStringLiteral("Component File (*.dat)"),
                         QStringLiteral("Test file (*.qxt)"), QStringLiteral("All files (*)")});
  Dialog.setDefaultSuffix(QStringLiteral("qxc"));
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
    return {};
  return FileNameFromQString(Dialog.selectedFiles().constFirst());
}

std::string TDesktopUser::AskExportFileName(const std::string& AFileName) {
  QFileDialog Dialog(FParent, QStringLiteral("Export Results"));
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setNameFilters(
      {QStringLiteral("Octave/MATLAB script (*.m)"), QStringLiteral("All files (*)")});
  // As with projects, a typed name without a suffix gets ".m" appended.
  Dialog.setDefaultSuffix(QStringLiteral("m"));
  if (!AFileName.empty())
    Dialog.selectFile(FileNameToQString(AFileName));
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
    return {};
  return FileNameFromQString(Dialog.selectedFiles().constFirst());
}

bool TDesktopUser::OpenDocument(const std::string& AFileName) {
  const QString Path = FileNameToQString(AFileName);
  // && short-circuits, so a missing path or a directory returns false without asking the desktop
  // to open anything.
  return QFileInfo(Path).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(Path));
}

} // namespace strovia
