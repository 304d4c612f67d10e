#pragma once

#include <QColor>
#include <QString>

namespace strovia {

// Every length of a drawing document is an integer in logical units of
// 0.01 mm; a context converts them to the units of the device it paints on.
inline constexpr int PLUnitsPerMillimetre = 100;
inline constexpr int PLUnitsPerInch = 2540;

// A document font. Height is the cell height (ascent plus descent, the
// height of a line of text) in logical units; the family is the name
// documents ask for ("Arial") and is mapped to an installed metric-compatible
// family when the text is measured or drawn.
struct TPLFontDef {
  QString Family = QStringLiteral("Arial");
  int Height = 340;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  QColor Color = Qt::black;

  friend bool operator==(const TPLFontDef&, const TPLFontDef&) = default;
};

// A document pen; width 0 is the thinnest line the device can draw.
struct TPLPenDef {
  int Width = 0;
  QColor Color = Qt::black;
  Qt::PenStyle Style = Qt::SolidLine;
};

struct TPLBrushDef {
  QColor Color = Qt::white;
  Qt::BrushStyle Style = Qt::SolidPattern;
};

enum class TPLAlign { Left, Center, Right };
enum class TPLVAlign { Top, Center, Bottom };

// The family the documents' font names stand for on this system: the
// metric-compatible Liberation families replace Arial, Helvetica, Times New
// Roman and Courier New, so text widths and layouts agree on every machine.
QString ResolveFontFamily(const QString& AFamily);

} // namespace strovia
