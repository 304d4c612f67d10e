/*
 * Every hand-off to the desktop shell goes through here. OpenWebLink passes only links that
 * IsWebLink accepts on the raw UTF-8 text and that QUrl parses in strict mode. OpenProgramFile
 * passes only existing regular files whose resolved path lies inside the resolved program folder.
 * The shell's return value is used only for program files.
 */
#include "gui/about/linkopener.h"

#include "exchange/updateinfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace strovia {

TShellOpen DesktopShell() {
  return [](const QUrl& AUrl) { return QDesktopServices::openUrl(AUrl); };
}

QString OpenWebLink(const QString& ALink, const TShellOpen& AShell) {
  // The headless check sees the raw text, before QUrl could tidy away a
  // blank or a control character.
  const QByteArray Raw = ALink.toUtf8();
  const QUrl Url(ALink, QUrl::StrictMode);
  if (!IsWebLink(std::string_view(Raw.constData(), static_cast<std::size_t>(Raw.size()))) ||
      !Url.isValid()) {
    constexpr int ShownLength = 200;
    const QString Shown =
        ALink.size() > ShownLength ? ALink.left(ShownLength) + QStringLiteral("...") : ALink;
    return QStringLiteral("The link \"%1\" was not opened: only http and https links are opened.")
        .arg(Shown);
  }
  AShell(Url);
  return {};
}

QString OpenProgramFile(const QString& AProgramFolder, const QString& AName,
                        const TShellOpen& AShell) {
  const QString Path = QDir(AProgramFolder).absoluteFilePath(AName);
  const QString Failure = QStringLiteral("Can't open file ") + QDir::toNativeSeparators(Path);
  const QString Folder = QFileInfo(AProgramFolder).canonicalFilePath();
  const QFileInfo File(Path);
  const QString Resolved = File.canonicalFilePath();
  // Canonical paths resolve ".." and symbolic links, and they are empty for a missing path. The
  // added '/' makes a sibling such as "/opt/prog2" fail the prefix test for the folder
  // "/opt/prog".
  if (Folder.isEmpty() || Resolved.isEmpty() || !File.isFile() ||
      !Resolved.startsWith(Folder + u'/'))
    return Failure;
  return AShell(QUrl::fromLocalFile(Resolved)) ? QString() : Failure;
}

} // namespace strovia
