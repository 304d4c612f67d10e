/*
 * Converts runtime texts and catalogue picture bytes for the report's flow documents. Texts are
 * escaped for TPLFlow::AddText. Pictures become ARGB32 images whose magenta pixels are made fully
 * transparent.
 */
#include "drawing/report/flowtext.h"

#include "drawing/textcodec.h"

namespace strovia {

QString FlowText(const std::string& AText) {
  QString Text = ToQString(AText);
  // Each backslash becomes two, so a typed "C:\new" reaches the flow as "C:\\new" and is shown
  // with one backslash.
  Text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return Text;
}

QImage DecodeCatalogPicture(const std::string& ABytes) {
  QImage Image;
  if (ABytes.empty() || !Image.loadFromData(reinterpret_cast<const uchar*>(ABytes.data()),
                                            static_cast<int>(ABytes.size())))
    return {};
  // ARGB32 gives every pixel a 32-bit QRgb, which the scan-line loop below reads and writes in
  // place.
  Image = Image.convertToFormat(QImage::Format_ARGB32);
  // The catalogue's pictures are drawn on magenta, which stands for
  // transparent.
  const QRgb Magenta = qRgb(255, 0, 255);
  for (int Y = 0; Y < Image.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    // The alpha byte is masked off so any magenta pixel matches, and 0 makes it transparent.
    for (int X = 0; X < Image.width(); ++X)
      if ((Line[X] & 0xFFFFFFu) == (Magenta & 0xFFFFFFu))
        Line[X] = 0;
  }
  return Image;
}

} // namespace strovia
