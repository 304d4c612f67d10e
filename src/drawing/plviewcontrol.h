#pragma once

#include "drawing/plcontext.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>

class QPainter;
class QPaintDevice;

namespace strovia {

class TPLDocument;

// Everything of the view control that shows a document on screen except
// the window itself: the scale (Setup: APixBase device pixels per ALogBase
// logical units), the client size, the scroll offset, the resize handler,
// the render pass for the window's device and the paint. A widget owns one,
// passes itself as the device, forwards its size changes, scroll bars and
// paint events, and maps mouse positions with DeviceToLogical.
//
//   Control.SetDevice(this);                       // the QWidget
//   Control.SetDocument(&SegmentView.GetDocument());
//   Control.SetOnResize([&](TPLViewControl& ASender) { SegmentView.Resize(ASender); });
//   Control.Setup(1000, PixelsPerCentimetre(logicalDpiX()));
//   resizeEvent: Control.SetClientSize(size());
//   paintEvent:  QPainter P(this); Control.Paint(P);
class TPLViewControl {
public:
  using TResizeHandler = std::function<void(TPLViewControl& ASender)>;

  TPLViewControl() = default;
  TPLViewControl(const TPLViewControl&) = delete;
  TPLViewControl& operator=(const TPLViewControl&) = delete;

  // The device the document is shown on (its font metrics count); not owned.
  void SetDevice(QPaintDevice* ADevice) { FDevice = ADevice; }
  QPaintDevice* GetDevice() const { return FDevice; }
  // The document shown (not owned); page APage of it.
  void SetDocument(TPLDocument* ADocument) { FDocument = ADocument; }
  TPLDocument* GetDocument() const { return FDocument; }
  void SetPage(int APage) { FPage = APage; }

  // The scale; applied at once when the client area is not empty, else at
  // the next size change.
  void Setup(int ALogBase, int APixBase);
  // Size-change handling: redoes a pending setup, then calls the resize
  // handler.
  void SetClientSize(QSize APixels);
  void SetOnResize(TResizeHandler AHandler) { FOnResize = std::move(AHandler); }
  QSize GetClientSize() const { return FClientSize; }
  // Device pixels per logical unit.
  double GetScale() const { return FScale; }
  // The client size in logical units.
  int GetLogicalWidth() const;
  int GetLogicalHeight() const;

  void SetScrollOffset(QPoint AOffset) { FScroll = AOffset; }
  QPoint GetScrollOffset() const { return FScroll; }
  // The document's page in device pixels (what scroll bars cover).
  QSize GetDocumentPixelSize() const;

  // A context for the device at the control's scale and scroll offset.
  std::unique_ptr<TPLContext> CreateContext() const;
  // The document's render pass for the device.
  void Render();
  // Fills the document area white and draws the page.
  void Paint(QPainter& APainter);

  QPointF DeviceToLogical(QPointF APoint) const;
  QPointF LogicalToDevice(QPointF APoint) const;

private:
  QPaintDevice* FDevice = nullptr;
  TPLDocument* FDocument = nullptr;
  int FPage = 0;
  int FLogBase = 1000;
  int FPixBase = 38;
  bool FSetupPending = false;
  double FScale = 0.038;
  QSize FClientSize;
  QPoint FScroll;
  TResizeHandler FOnResize;
};

// Screen pixels per centimetre for a resolution in dots per inch, rounded:
// the PixBase of a view control on that screen with a LogBase of 1000.
int PixelsPerCentimetre(double ADotsPerInch);

// Draws page APage of ADoc into ATarget (device units of the painter's
// device), at AScale device units per logical unit, scrolled by AScroll
// device units: logical (0, 0) lands at ATarget's top-left minus AScroll.
// The page area is filled white and everything is clipped to ATarget. The
// document must have been rendered for the same device and scale.
void DrawDocumentScaled(QPainter& APainter, const TPLDocument& ADoc, const QRectF& ATarget,
                        double AScale, QPointF AScroll, int APage = 0,
                        TPLSampleMode AMode = TPLSampleMode::Auto);

} // namespace strovia
