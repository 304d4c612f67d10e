#pragma once

#include <QImage>

namespace strovia {

class TImageReferenceEntry;

// The catalogue picture of a reference entry, ready to draw: a null image
// without one. Pictures other than PNG use magenta as their transparent
// colour.
QImage ReferenceImage(const TImageReferenceEntry* AEntry);

} // namespace strovia
