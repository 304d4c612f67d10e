/*
 * Converts file names between std::string and QString through QFile's name encoding, and
 * normalises line breaks in texts meant for message boxes.
 */
#include "gui/common/filenames.h"

#include "drawing/textcodec.h"

#include <QFile>

namespace strovia {

QString FileNameToQString(const std::string& AFileName) {
  return QFile::decodeName(QByteArray::fromStdString(AFileName));
}

std::string FileNameFromQString(const QString& AFileName) {
  return QFile::encodeName(AFileName).toStdString();
}

QString MessageText(const std::string& AText) {
  QString Text = ToQString(AText);
  // CRLF pairs are replaced first, so "a\r\nb" becomes one line break, not two. Any lone CR left
  // after that becomes a line break too.
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return Text;
}

} // namespace strovia
