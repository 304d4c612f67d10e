#pragma once

#include "drawing/plcontext.h"

#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPaintDevice;

namespace strovia {

class TPLDocument;

// Paints every page of ADoc on a paged device (a QPdfWriter, or a QPrinter
// in full-page mode): renders for the device and puts logical (0, 0) at the
// physical corner of each page. The device's page size is the caller's
// choice (the report uses the printer's page as its page size).
void PrintDocument(TPLDocument& ADoc, QPagedPaintDevice& ADevice,
                   TPLSampleMode AMode = TPLSampleMode::Auto);

// A PDF of ADoc whose pages have the document's page size.
QByteArray DocumentToPdf(TPLDocument& ADoc, int AResolution = 1200);
// One page of ADoc as an image at ADotsPerInch, on white.
QImage DocumentPageToImage(TPLDocument& ADoc, int APage, int ADotsPerInch = 96);

// What a single picture (a diagram view) paints on the device it is given.
using TPaintFunction = std::function<void(QPaintDevice& ADevice)>;
// APaint on an image of APixels at ADotsPerInch (white, opaque), as PNG.
QByteArray PaintToPng(QSize APixels, int ADotsPerInch, const TPaintFunction& APaint);
// APaint as an SVG of APixels at ADotsPerInch.
QByteArray PaintToSvg(QSize APixels, int ADotsPerInch, const QString& ATitle,
                      const TPaintFunction& APaint);
// APaint on one PDF page of APageSize (no margins).
QByteArray PaintToPdf(const QPageSize& APageSize, const QString& ATitle,
                      const TPaintFunction& APaint);

// Writes AData to AFileName through a temporary file in the same folder
// that replaces it only when complete, so a failure leaves neither a
// partial file nor a damaged old one. Raises "Cannot write file: %s".
void WriteFileAtomically(const QString& AFileName, const QByteArray& AData);

} // namespace strovia
