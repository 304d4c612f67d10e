/*
 * Turns a laid-out document, or a single paint callback, into printed pages, PDF, PNG or SVG
 * bytes, and stores bytes in files. Each output path binds a TPLContext to the target device and
 * calls Render before a QPainter is opened and attached; only then are pages drawn. The in-memory
 * outputs collect into a QByteArray through a QBuffer opened for writing.
 */
#include "drawing/ploutput.h"

#include "drawing/pldocument.h"
#include "drawing/textcodec.h"
#include "script/error.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

namespace strovia {

// The sample mode is set before Render, which prepares the document for this device. Example: a
// printable area starting 50 pixels in from each edge gives the origin (-50, -50), so logical (0,
// 0) lands on the paper's corner.
void PrintDocument(TPLDocument& ADoc, QPagedPaintDevice& ADevice, TPLSampleMode AMode) {
  TPLContext Ctx(ADevice);
  Ctx.SetSampleMode(AMode);
  // The painter starts at the printable area; logical (0, 0) is the paper's corner.
  const int Resolution = ADevice.logicalDpiX();
  const QRect Paint = ADevice.pageLayout().paintRectPixels(Resolution);
  Ctx.SetOrigin(-QPointF(Paint.topLeft()));
  ADoc.Render(Ctx);
  // One painter spans all pages. newPage is called only between pages because the device already
  // starts on the first one.
  QPainter Painter(&ADevice);
  Ctx.SetPainter(&Painter);
  for (int Page = 0; Page < ADoc.GetPageCount(); ++Page) {
    if (Page > 0)
      ADevice.newPage();
    ADoc.DrawPage(Ctx, Page);
  }
}

// The writer lives in an inner scope, and its destructor finishes the PDF into the buffer, so Data
// is complete only after the block closes. Zero margins put the paint rect at the corner, making
// PrintDocument's origin shift zero.
QByteArray DocumentToPdf(TPLDocument& ADoc, int AResolution) {
  QByteArray Data;
  QBuffer Buffer(&Data);
  Buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter Writer(&Buffer);
    Writer.setResolution(AResolution);
    Writer.setTitle(ADoc.GetTitle());
    Writer.setCreator(QStringLiteral("Strovia"));
    Writer.setPageSize(QPageSize(QSizeF(ADoc.GetPageWidth() / double(PLUnitsPerMillimetre),
                                        ADoc.GetPageHeight() / double(PLUnitsPerMillimetre)),
                                 QPageSize::Millimeter));
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    PrintDocument(ADoc, Writer);
  }
  return Data;
}

// Pixel size is the page size in logical units times dpi / PLUnitsPerInch, rounded up so the page
// edge is not cut off. Example: a scale of 0.25 turns 2101 units into ceil(525.25) = 526 pixels.
QImage DocumentPageToImage(TPLDocument& ADoc, int APage, int ADotsPerInch) {
  const double Scale = ADotsPerInch / double(PLUnitsPerInch);
  QImage Image(static_cast<int>(std::ceil(ADoc.GetPageWidth() * Scale)),
               static_cast<int>(std::ceil(ADoc.GetPageHeight() * Scale)),
               QImage::Format_ARGB32_Premultiplied);
  // Example: 96 dpi / 0.0254 = 3779.5…, stored as 3780 dots per metre.
  const int DotsPerMetre = static_cast<int>(std::lround(ADotsPerInch / 0.0254));
  Image.setDotsPerMeterX(DotsPerMetre);
  Image.setDotsPerMeterY(DotsPerMetre);
  Image.fill(Qt::white);
  TPLContext Ctx(Image);
  ADoc.Render(Ctx);
  QPainter Painter(&Image);
  Painter.setRenderHint(QPainter::Antialiasing);
  Ctx.SetPainter(&Painter);
  ADoc.DrawPage(Ctx, APage);
  return Image;
}

QByteArray PaintToPng(QSize APixels, int ADotsPerInch, const TPaintFunction& APaint) {
  QImage Image(APixels, QImage::Format_ARGB32_Premultiplied);
  const int DotsPerMetre = static_cast<int>(std::lround(ADotsPerInch / 0.0254));
  Image.setDotsPerMeterX(DotsPerMetre);
  Image.setDotsPerMeterY(DotsPerMetre);
  Image.fill(Qt::white);
  APaint(Image);
  QByteArray Data;
  QBuffer Buffer(&Data);
  Buffer.open(QIODevice::WriteOnly);
  // The image is converted to RGB32 first, so the PNG carries no alpha channel. An encoding
  // failure raises an error instead of returning empty data.
  if (!Image.convertToFormat(QImage::Format_RGB32).save(&Buffer, "PNG"))
    RaiseError("Cannot encode the image as PNG");
  return Data;
}

QByteArray PaintToSvg(QSize APixels, int ADotsPerInch, const QString& ATitle,
                      const TPaintFunction& APaint) {
  QByteArray Data;
  QBuffer Buffer(&Data);
  Buffer.open(QIODevice::WriteOnly);
  QSvgGenerator Generator;
  Generator.setOutputDevice(&Buffer);
  Generator.setResolution(ADotsPerInch);
  Generator.setSize(APixels);
  // The view box equals the pixel size, so the callback's device coordinates map one to one onto
  // SVG user units.
  Generator.setViewBox(QRect(QPoint(0, 0), APixels));
  Generator.setTitle(ATitle);
  APaint(Generator);
  return Data;
}

QByteArray PaintToPdf(const QPageSize& APageSize, const QString& ATitle,
                      const TPaintFunction& APaint) {
  QByteArray Data;
  QBuffer Buffer(&Data);
  Buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter Writer(&Buffer);
    // The resolution is fixed at 1200 here, unlike DocumentToPdf, where the caller chooses it.
    Writer.setResolution(1200);
    Writer.setTitle(ATitle);
    Writer.setCreator(QStringLiteral("Strovia"));
    Writer.setPageSize(APageSize);
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    APaint(Writer);
  }
  return Data;
}

void WriteFileAtomically(const QString& AFileName, const QByteArray& AData) {
  QSaveFile File(AFileName);
  // A failed open, a short write or a failed commit each raise. Without a commit, the temporary
  // file is discarded and the old file stays as it was.
  if (!File.open(QIODevice::WriteOnly) || File.write(AData) != AData.size() || !File.commit())
    RaiseError("Cannot write file: " + FromQString(AFileName));
}

} // namespace strovia
