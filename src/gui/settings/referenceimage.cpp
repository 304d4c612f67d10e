/*
 * Turns a catalogue entry's stored picture bytes into a QImage, and for pictures that are not PNG
 * makes every magenta pixel transparent.
 */
#include "gui/settings/referenceimage.h"

#include "data/imagereferenceentry.h"

namespace strovia {

QImage ReferenceImage(const TImageReferenceEntry* AEntry) {
  if (AEntry == nullptr || !AEntry->HasImage())
    return {};
  const std::string& Bytes = AEntry->GetImage();
  QImage Image = QImage::fromData(reinterpret_cast<const uchar*>(Bytes.data()),
                                  static_cast<int>(Bytes.size()));
  if (Image.isNull() || AEntry->GetImageFormat() == TImageFormat::Png)
    return Image;
  // ARGB32 gives each pixel an alpha byte that can be written. A pixel is compared on its RGB bits
  // only, whatever its alpha, and a match is set to 0, which is fully transparent.
  Image = Image.convertToFormat(QImage::Format_ARGB32);
  const QRgb Key = qRgb(255, 0, 255);
  for (int Y = 0; Y < Image.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    for (int X = 0; X < Image.width(); ++X)
      if ((Line[X] & 0xffffff) == (Key & 0xffffff))
        Line[X] = 0;
  }
  return Image;
}

} // namespace strovia
