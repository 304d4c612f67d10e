#pragma once

#include <QString>

#include <string>

namespace strovia {

// The runtime's texts are code page 1252; Qt speaks UTF-16. Every text that
// crosses into a widget, a painter or a file name goes through these two.
QString ToQString(const std::string& AText);

// Characters code page 1252 cannot hold become '?', so a text typed by the
// user never turns into bytes the catalogue or a design file cannot read.
std::string FromQString(const QString& AText);

} // namespace strovia
