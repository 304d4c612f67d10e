/*
 * Shows one diagram view of the workspace's design and lets the user zoom, pan and read values off
 * it. TSegmentView holds the plots, and TPLViewControl maps between widget pixels and the view's
 * logical page. Configure copies the view entry, mode, custom graph, selected segment and zoom
 * ranges into a view; Relayout applies that to the screen view and invalidates the pixmap cache
 * that paintEvent draws. Zoom is kept as optional ranges, one for the horizontal axis and one per
 * plot, so FitAll only has to clear them. The crosshair and readout are drawn over the cache on
 * each paint, and exports build a separate view so the screen layout stays as it is.
 */
#include "gui/diagrams/diagramwidget.h"

#include "data/globdata.h"
#include "drawing/plotcsv.h"
#include "drawing/ploutput.h"
#include "drawing/textcodec.h"
#include "motion/functionindex.h"
#include "motion/segmentfactory.h"
#include "script/error.h"
#include "workspace/designworkspace.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace strovia {

namespace {

constexpr int kExportDotsPerInch = 96;
constexpr int kExportWidth = 1600;
// A press that moves less than this is a click, not a drag.
constexpr double kClickSlop = 4;
// A rubber band flatter than this zooms the time axis only.
constexpr double kMinBandHeight = 6;

// Throws invalid_argument for an index outside the view table or for an entry that shows no
// diagram.
const TViewEntry& DiagramEntry(int AViewId) {
  const std::vector<TViewEntry>& Table = ViewTable();
  if (AViewId < 0 || AViewId >= static_cast<int>(Table.size()) ||
      !Table[static_cast<std::size_t>(AViewId)].IsDiagram())
    throw std::invalid_argument("TDiagramWidget: view " + std::to_string(AViewId) +
                                " does not show diagrams");
  return Table[static_cast<std::size_t>(AViewId)];
}

// An axis stores a start and a span, so the range ends at their sum.
TAxisRange HorzRangeOf(const TSegmentPlotBox& APlot) {
  const TPLPlotAxis& Axis = APlot.GetPlotBox().GetDefaultHorzAxis();
  return {Axis.GetStartValue(), Axis.GetStartValue() + Axis.GetSpaceValue()};
}

TAxisRange VertRangeOf(const TSegmentPlotBox& APlot) {
  const TPLPlotAxis& Axis = APlot.GetPlotBox().GetDefaultVertAxis();
  return {Axis.GetStartValue(), Axis.GetStartValue() + Axis.GetSpaceValue()};
}

} // namespace

// FEntry is bound in the initializer list, so a bad view id throws before the widget registers as
// an observer.
TDiagramWidget::TDiagramWidget(TDesignWorkspace& AWorkspace, int AViewId, QWidget* AParent)
    : QWidget(AParent), FWorkspace(AWorkspace), FEntry(DiagramEntry(AViewId)),
      FView(AWorkspace.GetFactory()) {
  setMouseTracking(true);
  setFocusPolicy(Qt::WheelFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
  FSelected = FWorkspace.GetSelectedSegment();
  FControl.SetDevice(this);
  FControl.SetDocument(&FView.GetDocument());
  FControl.SetOnResize([this](TPLViewControl& ASender) { FView.Resize(ASender); });
  FControl.Setup(1000, PixelsPerCentimetre(logicalDpiX()));
  // The destructor removes the observer again; Relayout runs last, once the control and the
  // selected segment are set.
  FWorkspace.AddObserver(*this);
  Relayout();
}

TDiagramWidget::~TDiagramWidget() {
  FWorkspace.RemoveObserver(*this);
}

// A new custom graph may plot other functions, so the old zoom ranges are dropped.
void TDiagramWidget::SetCustomGraph(const TCustomGraph& AGraph) {
  FCustom = AGraph;
  ClearZoom();
  Relayout();
}

void TDiagramWidget::SetSelectedSegment(int ASegment) {
  if (ASegment == FSelected)
    return;
  FSelected = ASegment;
  Relayout();
}

// With no visible plot the stored time zoom, or a default range, stands in for an axis.
TAxisRange TDiagramWidget::GetHorzRange() const {
  const int Plot = FirstVisiblePlot();
  if (Plot < 0)
    return FHorzZoom.value_or(TAxisRange{});
  return HorzRangeOf(FView.GetPlot(Plot));
}

TAxisRange TDiagramWidget::GetVertRange(int APlot) const {
  return VertRangeOf(FView.GetPlot(APlot));
}

void TDiagramWidget::SetHorzRange(TAxisRange ARange) {
  FHorzZoom = ARange;
  Relayout();
}

// The range replaces that plot's fitted vertical axis until the next ClearZoom.
void TDiagramWidget::SetVertRange(int APlot, TAxisRange ARange) {
  FView.GetPlot(APlot); // raises for a plot that does not exist
  FVertZoom[static_cast<std::size_t>(APlot)] = ARange;
  Relayout();
}

void TDiagramWidget::FitAll() {
  ClearZoom();
  Relayout();
}

bool TDiagramWidget::IsZoomed() const {
  return FHorzZoom.has_value() || std::any_of(FVertZoom.begin(), FVertZoom.end(),
                                              [](const auto& R) { return R.has_value(); });
}

void TDiagramWidget::ClearZoom() {
  FHorzZoom.reset();
  FVertZoom.fill(std::nullopt);
}

// Converts data values to widget pixels: each axis gives a logical offset inside the plot's placed
// client rectangle, and the control maps the page point to the device.
QPointF TDiagramWidget::PositionOf(int APlot, double AHorzValue, double AVertValue) const {
  const TSegmentPlotBox& Plot = FView.GetPlot(APlot);
  const QPoint Client = Plot.GetPlotBox().GetPlacedClientRect().topLeft();
  const QPointF Page(Client.x() + Plot.GetPlotBox().GetDefaultHorzAxis().PcToLcX(AHorzValue),
                     Client.y() + Plot.GetPlotBox().GetDefaultVertAxis().PcToLcY(AVertValue));
  return FControl.LogicalToDevice(Page);
}

int TDiagramWidget::PlotAtPosition(QPointF APosition) const {
  return FView.PlotAt(PagePoint(APosition));
}

// Gives -1 when no plot is visible, which the wheel and mouse handlers use to ignore input.
int TDiagramWidget::FirstVisiblePlot() const {
  for (int i = 0; i < TSegmentView::PlotCount; ++i)
    if (FView.GetPlot(i).GetPlotBox().IsVisible())
      return i;
  return -1;
}

QPointF TDiagramWidget::PagePoint(QPointF APosition) const {
  return FControl.DeviceToLogical(APosition);
}

double TDiagramWidget::HorzValueAt(QPointF APosition) const {
  // The plot under the cursor, should the plots' grids not line up.
  int Plot = PlotAtPosition(APosition);
  if (Plot < 0)
    Plot = FirstVisiblePlot();
  if (Plot < 0)
    return 0;
  return FView.GetPlot(Plot).GetPlotBox().ValuesAt(PagePoint(APosition)).x();
}

// Serves both the screen view and the export views, so they show the same content; an entry not
// available in the current mode gives an empty view. FSelected is copied into the lambda, so the
// view keeps the value it had when configured.
void TDiagramWidget::Configure(TSegmentView& AView) const {
  const TGlobalMode Mode = FWorkspace.GetGlobData().GetMode();
  if (FEntry.InMode(Mode))
    SetupSegmentView(AView, FEntry, Mode, FCustom);
  else
    AView.Clear();
  const int Selected = FSelected;
  AView.SetOnGetSelected([Selected](int ASegment) { return ASegment == Selected; });
  if (FHorzZoom)
    AView.SetHorzRange(FHorzZoom->Start, FHorzZoom->End);
  else
    AView.ClearHorzRange();
  AView.ClearVertRanges();
  for (int i = 0; i < TSegmentView::PlotCount; ++i)
    if (const auto& Zoom = FVertZoom[static_cast<std::size_t>(i)])
      AView.SetVertRange(i, Zoom->Start, Zoom->End);
}

// FitView runs after Configure so the fitted axes take the zoom ranges; the crosshair is
// recomputed because its positions depend on the new axes.
void TDiagramWidget::Relayout() {
  try {
    Configure(FView);
    FView.FitView();
    // The size change lays the document out for the fitted axes.
    FControl.SetClientSize(size());
  } catch (const std::exception&) {
    // A design the diagrams cannot show leaves them empty; the workspace
    // has reported the problem already.
    FView.Clear();
  }
  FCacheValid = false;
  UpdateCrosshair(FCursor);
}

// Gives -1 outside every plot. Over a time axis the sample nearest in time is chosen; otherwise
// NearestPoint also receives the current axis spans.
std::int32_t TDiagramWidget::SampleAt(QPointF APosition) const {
  const int PlotIndex = PlotAtPosition(APosition);
  if (PlotIndex < 0)
    return -1;
  const TSegmentPlotBox& Plot = FView.GetPlot(PlotIndex);
  const TSegmentFactory& Factory = FWorkspace.GetFactory();
  const QPointF Values = Plot.GetPlotBox().ValuesAt(PagePoint(APosition));
  if (Plot.GetHorzFunction() == idxTime)
    return NearestSample(Factory, idxTime, Values.x());
  // Over another function the curve may run back and forth: the nearest
  // point on the screen is the one meant.
  return NearestPoint(Factory, Plot.GetHorzFunction(), Plot.GetMainFunction(), Values,
                      QSizeF(HorzRangeOf(Plot).Span(), VertRangeOf(Plot).Span()));
}

// No readout is computed while a band is drawn, and a failed lookup gives an empty readout. The
// widget repaints on every call, but ReadoutChanged is emitted only when the text differs.
void TDiagramWidget::UpdateCrosshair(std::optional<QPointF> APosition) {
  FCursor = APosition;
  TDiagramReadout Readout;
  if (APosition && FDrag != TDrag::Band) {
    try {
      const std::int32_t Sample = SampleAt(*APosition);
      if (Sample >= 0) {
        const TGlobalMode Mode = FWorkspace.GetGlobData().GetMode();
        Readout = ReadSample(FWorkspace.GetFactory(), FWorkspace.GetUnits(),
                             PlottedFunctions(PlotSetups(FEntry, Mode, FCustom)), Sample);
      }
    } catch (const std::exception&) {
      Readout = {};
    }
  }
  FReadout = std::move(Readout);
  const QString Text = ReadoutText(FReadout);
  update();
  if (Text != FReadoutText) {
    FReadoutText = Text;
    emit ReadoutChanged(FReadoutText);
  }
}

// Both undo and redo being empty right after a file change marks a loaded design. A mode or unit
// change also resets the zoom, and only design, mode, unit and selection changes cause a relayout.
void TDiagramWidget::WorkspaceChanged(TWorkspaceChanges AChanges) {
  // A load starts a new history: that is a new design, whose time scale
  // has nothing to do with the old one.
  const bool NewDesign = (AChanges & wcDesign) != 0 && (AChanges & wcFile) != 0 &&
                         !FWorkspace.CanUndo() && !FWorkspace.CanRedo();
  if ((AChanges & (wcMode | wcUnits)) != 0 || NewDesign)
    ClearZoom();
  if ((AChanges & wcSelection) != 0)
    FSelected = FWorkspace.GetSelectedSegment();
  if ((AChanges & (wcDesign | wcMode | wcUnits | wcSelection)) != 0)
    Relayout();
}

void TDiagramWidget::paintEvent(QPaintEvent*) {
  const qreal Ratio = devicePixelRatioF();
  // The cache is rebuilt when invalid or when its size in device pixels differs: a 400×300 widget
  // at ratio 1.5 needs a 600×450 pixmap.
  if (!FCacheValid || FCache.size() != size() * Ratio) {
    FCache = QPixmap(size() * Ratio);
    FCache.setDevicePixelRatio(Ratio);
    FCache.fill(Qt::white);
    QPainter CachePainter(&FCache);
    try {
      FControl.Paint(CachePainter);
    } catch (const std::exception&) {
      // An unpaintable design shows a white view rather than ending the program.
    }
    FCacheValid = true;
  }
  QPainter Painter(this);
  Painter.drawPixmap(0, 0, FCache);
  // The overlay is painted over the cached diagram each time, so moving the cursor repaints no
  // diagram.
  DrawOverlay(Painter);
}

void TDiagramWidget::DrawOverlay(QPainter& APainter) const {
  // During a band drag only the band is shown, in widget coordinates between press and current
  // position.
  if (FDrag == TDrag::Band) {
    APainter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    APainter.setBrush(QColor(0, 90, 200, 40));
    APainter.drawRect(QRectF(FPressPos, FDragPos).normalized());
    return;
  }
  if (!FCursor || FReadout.Sample < 0)
    return;
  const TSegmentFactory& Factory = FWorkspace.GetFactory();
  APainter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < TSegmentView::PlotCount; ++i) {
    const TSegmentPlotBox& Plot = FView.GetPlot(i);
    if (!Plot.GetPlotBox().IsVisible())
      continue;
    const QRectF Grid(
        FControl.LogicalToDevice(Plot.GetPlotBox().GetPlacedGridRect().topLeft()),
        FControl.LogicalToDevice(Plot.GetPlotBox().GetPlacedGridRect().bottomRight()));
    int Segment = FReadout.Segment;
    const double X = Factory.GetValue(Plot.GetHorzFunction(), FReadout.Sample, Segment, false);
    const double Y = Factory.GetValue(Plot.GetMainFunction(), FReadout.Sample, Segment, false);
    const QPointF Point = PositionOf(i, X, Y);
    APainter.save();
    APainter.setClipRect(Grid);
    APainter.setPen(QPen(QColor(0, 110, 0), 1));
    // Only plots over time get the vertical line; the point marker is drawn where the segment
    // defines the plotted function.
    if (Plot.GetHorzFunction() == idxTime)
      APainter.drawLine(QPointF(Point.x(), Grid.top()), QPointF(Point.x(), Grid.bottom()));
    if (Factory.GetSegment(Segment).GetFunction(Plot.GetMainFunction()).IsDefined()) {
      APainter.setBrush(Qt::white);
      APainter.drawEllipse(Point, 3.5, 3.5);
    }
    APainter.restore();
  }
  // The floating label: one function a line, beside the cursor and inside
  // the widget.
  QStringList Lines;
  for (const TReadoutValue& Value : FReadout.Values)
    Lines << ToQString(Value.Caption) + QStringLiteral(": ") + ToQString(Value.Text);
  Lines << QStringLiteral("Segment ") + QString::number(FReadout.Segment + 1);
  const QFontMetricsF Metrics(font());
  double Width = 0;
  for (const QString& Line : Lines)
    Width = std::max(Width, Metrics.horizontalAdvance(Line));
  const double Margin = 4;
  QRectF Box(0, 0, Width + 2 * Margin, Lines.size() * Metrics.lineSpacing() + 2 * Margin);
  // The label sits 14 px right of and below the cursor, moves to the other side of the cursor
  // where it would pass the right or bottom edge, and is finally kept from crossing the left and
  // top edges.
  Box.moveTopLeft(*FCursor + QPointF(14, 14));
  if (Box.right() > width())
    Box.moveRight(FCursor->x() - 14);
  if (Box.bottom() > height())
    Box.moveBottom(FCursor->y() - 14);
  Box.moveLeft(std::max(0.0, Box.left()));
  Box.moveTop(std::max(0.0, Box.top()));
  APainter.setPen(QColor(90, 90, 90));
  APainter.setBrush(QColor(255, 255, 225, 235));
  APainter.drawRect(Box);
  APainter.setPen(Qt::black);
  for (int i = 0; i < Lines.size(); ++i)
    APainter.drawText(QPointF(Box.left() + Margin,
                              Box.top() + Margin + i * Metrics.lineSpacing() + Metrics.ascent()),
                      Lines[i]);
}

void TDiagramWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

// The plain wheel zooms the horizontal axis about the value under the cursor; with Ctrl it zooms
// the vertical axis of the plot under the cursor about the value there. Without a delta, a visible
// plot, or with Ctrl a plot under the cursor, the event is ignored and passes on.
void TDiagramWidget::wheelEvent(QWheelEvent* AEvent) {
  const int Delta = AEvent->angleDelta().y();
  if (Delta == 0 || FirstVisiblePlot() < 0) {
    AEvent->ignore();
    return;
  }
  const QPointF Position = AEvent->position();
  const double Factor = WheelZoomFactor(Delta);
  if ((AEvent->modifiers() & Qt::ControlModifier) != 0) {
    const int Plot = PlotAtPosition(Position);
    if (Plot < 0) {
      AEvent->ignore();
      return;
    }
    const double Anchor = FView.GetPlot(Plot).GetPlotBox().ValuesAt(PagePoint(Position)).y();
    FVertZoom[static_cast<std::size_t>(Plot)] = ZoomAxisRange(GetVertRange(Plot), Anchor, Factor);
  } else {
    FHorzZoom = ZoomAxisRange(GetHorzRange(), HorzValueAt(Position), Factor);
  }
  AEvent->accept();
  Relayout();
}

void TDiagramWidget::mousePressEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton || FirstVisiblePlot() < 0) {
    QWidget::mousePressEvent(AEvent);
    return;
  }
  // The range at press time is kept, so a pan is computed from the start of the drag instead of
  // summed move by move.
  FPressPos = FDragPos = AEvent->position();
  FPressRange = GetHorzRange();
  FMoved = false;
  // Shift starts a rubber band, any other press a pan.
  FDrag = (AEvent->modifiers() & Qt::ShiftModifier) != 0 ? TDrag::Band : TDrag::Pan;
  AEvent->accept();
}

void TDiagramWidget::mouseMoveEvent(QMouseEvent* AEvent) {
  const QPointF Position = AEvent->position();
  if (FDrag != TDrag::None) {
    FDragPos = Position;
    // Once set, FMoved stays true, so coming back to the press point does not turn the drag into a
    // click; a move of 2 px right and 2 px down has a Manhattan length of 4 and already counts.
    FMoved = FMoved || (Position - FPressPos).manhattanLength() >= kClickSlop;
  }
  if (FDrag == TDrag::Pan && FMoved) {
    const TSegmentPlotBox& Plot = FView.GetPlot(FirstVisiblePlot());
    const double GridWidth = Plot.GetPlotBox().GetPlacedGridRect().width() * FControl.GetScale();
    if (GridWidth > 0) {
      // The pixel shift is scaled by the span per grid width: a 500 px grid over a span of 10
      // dragged 50 px left gives a delta of 50 / 500 × 10 = 1.
      const double Delta = (FPressPos.x() - Position.x()) / GridWidth * FPressRange.Span();
      FHorzZoom = PanAxisRange(FPressRange, Delta);
      Relayout();
    }
  }
  UpdateCrosshair(Position);
}

void TDiagramWidget::mouseReleaseEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton || FDrag == TDrag::None) {
    QWidget::mouseReleaseEvent(AEvent);
    return;
  }
  const TDrag Drag = FDrag;
  FDrag = TDrag::None;
  const QPointF Position = AEvent->position();
  // The band sets the horizontal zoom from its width and, when it starts over a plot and is at
  // least kMinBandHeight tall, that plot's vertical zoom too; where RubberBandRange gives no value
  // the old range stays.
  if (Drag == TDrag::Band) {
    if (const auto Band =
            RubberBandRange(HorzValueAt(FPressPos), HorzValueAt(Position), GetHorzRange()))
      FHorzZoom = *Band;
    const int Plot = PlotAtPosition(FPressPos);
    if (Plot >= 0 && std::abs(Position.y() - FPressPos.y()) >= kMinBandHeight) {
      const TPLPlotBox& Box = FView.GetPlot(Plot).GetPlotBox();
      if (const auto Band =
              RubberBandRange(Box.ValuesAt(PagePoint(FPressPos)).y(),
                              Box.ValuesAt(PagePoint(Position)).y(), GetVertRange(Plot)))
        FVertZoom[static_cast<std::size_t>(Plot)] = *Band;
    }
    Relayout();
  } else if (!FMoved) {
    try {
      const std::int32_t Sample = SampleAt(Position);
      if (Sample >= 0) {
        const int Segment = FWorkspace.GetFactory().SegmentWithValueIndex(Sample);
        SetSelectedSegment(Segment);
        emit SegmentClicked(Segment);
      }
    } catch (const std::exception&) {
      // Nothing to select where the cycle has no sample.
    }
  }
  UpdateCrosshair(Position);
  AEvent->accept();
}

void TDiagramWidget::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton) {
    QWidget::mouseDoubleClickEvent(AEvent);
    return;
  }
  // A double click follows a press, so the drag begun there is dropped before fitting.
  FDrag = TDrag::None;
  FitAll();
  AEvent->accept();
}

void TDiagramWidget::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Home && AEvent->modifiers() == Qt::NoModifier) {
    FitAll();
    AEvent->accept();
    return;
  }
  // Escape ends a drag; a pan already made stays, since FHorzZoom was set while moving.
  if (AEvent->key() == Qt::Key_Escape && FDrag != TDrag::None) {
    FDrag = TDrag::None;
    UpdateCrosshair(FCursor);
    AEvent->accept();
    return;
  }
  QWidget::keyPressEvent(AEvent);
}

// The crosshair stays while dragging, so leaving the widget during a drag keeps the readout.
void TDiagramWidget::leaveEvent(QEvent*) {
  if (FDrag == TDrag::None)
    UpdateCrosshair(std::nullopt);
}

// A requested size with positive width and height wins; otherwise the width is 1600 and the height
// follows the widget's aspect within 400 to 4000: an 800×500 widget gives 1600×1000, a 1000×100
// one gives 160 clamped to 400, and an unsized widget gives 1600×1000.
QSize TDiagramWidget::ExportSize(QSize APixels) const {
  if (APixels.isValid() && !APixels.isEmpty())
    return APixels;
  if (width() <= 0 || height() <= 0)
    return {kExportWidth, 1000};
  const int Height = static_cast<int>(std::lround(double(kExportWidth) * height() / width()));
  return {kExportWidth, std::clamp(Height, 400, 4000)};
}

QImage TDiagramWidget::RenderImage(QSize APixels) const {
  QImage Image(ExportSize(APixels), QImage::Format_RGB32);
  // 96 dots per inch over 0.0254 m per inch rounds to 3780 dots per metre.
  const int DotsPerMetre = static_cast<int>(std::lround(kExportDotsPerInch / 0.0254));
  Image.setDotsPerMeterX(DotsPerMetre);
  Image.setDotsPerMeterY(DotsPerMetre);
  Image.fill(Qt::white);
  // A view of its own, so the export never disturbs the screen's layout.
  TSegmentView View(FWorkspace.GetFactory());
  Configure(View);
  View.Paint(Image);
  return Image;
}

void TDiagramWidget::CopyToClipboard() const {
  QApplication::clipboard()->setImage(RenderImage());
}

// The lower-cased suffix chooses the format: csv writes the plotted data and needs the view to
// exist in the current mode, the others paint a fresh view into an image, a vector drawing or a
// page. An unknown suffix raises before anything is written.
void TDiagramWidget::ExportTo(const QString& AFileName) const {
  const QString Extension = QFileInfo(AFileName).suffix().toLower();
  const TGlobalMode Mode = FWorkspace.GetGlobData().GetMode();
  QByteArray Data;
  if (Extension == QStringLiteral("csv")) {
    if (!FEntry.InMode(Mode))
      RaiseError("The view " + std::string(FEntry.Name) + " does not exist in this mode");
    Data = QByteArray::fromStdString(
        PlotCsv(FWorkspace.GetFactory(), PlotSetups(FEntry, Mode, FCustom)));
  } else {
    const QSize Pixels = ExportSize({});
    TSegmentView View(FWorkspace.GetFactory());
    Configure(View);
    const TPaintFunction Paint = [&](QPaintDevice& ADevice) { View.Paint(ADevice); };
    const std::string& DesignFile = FWorkspace.GetFileName();
    // The title is the design file's name and a dash before the view caption, or the caption alone
    // while the design has no file name.
    const QString Title =
        (DesignFile.empty() ? QString()
                            : ToQString(std::filesystem::path(DesignFile).filename().string()) +
                                  QStringLiteral(" - ")) +
        FEntry.GetPlainCaption();
    if (Extension == QStringLiteral("png"))
      Data = PaintToPng(Pixels, kExportDotsPerInch, Paint);
    else if (Extension == QStringLiteral("svg"))
      Data = PaintToSvg(Pixels, kExportDotsPerInch, Title, Paint);
    else if (Extension == QStringLiteral("pdf"))
      Data = PaintToPdf(QPageSize(QSizeF(Pixels) * (25.4 / kExportDotsPerInch),
                                  QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                        Title, Paint);
    else
      RaiseError("Unknown file type: " + FromQString(AFileName) +
                 " (use .png, .svg, .pdf or .csv)");
  }
  // The file is written only after the data exists, so a failed mode or suffix check leaves any
  // file of that name as it was.
  WriteFileAtomically(AFileName, Data);
}

} // namespace strovia
