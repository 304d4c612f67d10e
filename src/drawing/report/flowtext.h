#pragma once

#include <QImage>
#include <QString>
#include <string>

namespace strovia {

// A runtime text (code page 1252) for TPLFlow::AddText: backslashes are
// doubled so that a user's "C:\new" stays as typed instead of turning into
// a line break.
QString FlowText(const std::string& AText);

// A picture of the catalogue (bitmap, PNG, GIF or JPEG file bytes) with its
// magenta background made transparent; a null image for bytes that are no
// picture.
QImage DecodeCatalogPicture(const std::string& ABytes);

} // namespace strovia
