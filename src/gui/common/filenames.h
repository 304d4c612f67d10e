#pragma once

#include <QString>
#include <string>

namespace strovia {

// File names are the file system's bytes (UTF-8 here), not code page 1252
// like the runtime's texts; these convert them at the widget edge.
QString FileNameToQString(const std::string& AFileName);
std::string FileNameFromQString(const QString& AFileName);

// A system text for a message box: its "\r" line breaks become new lines.
QString MessageText(const std::string& AText);

} // namespace strovia
