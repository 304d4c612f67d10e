/*
 * Lays out and paints the cycle's diagrams: a drawing document whose body holds the four plot
 * boxes inline, each set up separately and then sized together. Resize renders the document at the
 * new page size, reads the body's client rect, gives every visible plot the full width and an
 * equal share of the height, and renders again. FitView then fits the axes of the visible plots,
 * and a further render is needed before anything is drawn. Paint runs that whole chain for one
 * paint device and draws page 0 on white.
 */
#include "drawing/segmentview.h"

#include "drawing/plviewcontrol.h"

#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace strovia {

TSegmentView::TSegmentView(const TSegmentFactory& ASegmentFactory)
    : FSegmentFactory(ASegmentFactory) {
  Doc.AddFont({QStringLiteral("Arial"), 340});
  Doc.AddFont({QStringLiteral("Arial"), 340, true});
  Doc.AddFont({QStringLiteral("Arial"), 340, false, false, true});
  Doc.AddFont({QStringLiteral("Arial"), 340, true});
  for (const int Width : {0, 2, 2, 50})
    Doc.AddPen({Width});
  Doc.SetPageSize(30000, 20000);
  Doc.SetBorders(0, 0, 0, 0);
  Doc.SetHeaderVisible(false);
  Doc.SetFooterVisible(false);
  Doc.SetHeaderSpace(0);
  Doc.SetFooterSpace(0);
  Doc.GetBody().SetBorderSpace(150);
  // The plots are added inline in array order, so plot 0 comes first in the body. The view holds
  // the objects through unique_ptr, so the document's references stay valid for the view's
  // lifetime.
  for (auto& Plot : FSegPlotBox) {
    Plot = std::make_unique<TSegmentPlotBox>(ASegmentFactory);
    Doc.GetBody().AddInline(Plot->GetPlotBox());
  }
}

TSegmentPlotBox& TSegmentView::GetPlot(int AIndex) {
  if (AIndex < 0 || AIndex >= PlotCount)
    throw std::out_of_range("plot index outside 0..3");
  return *FSegPlotBox[static_cast<std::size_t>(AIndex)];
}

// Delegates to the non-const form so both share one range check; that call changes nothing.
const TSegmentPlotBox& TSegmentView::GetPlot(int AIndex) const {
  return const_cast<TSegmentView*>(this)->GetPlot(AIndex);
}

void TSegmentView::SetOnGetSelected(const TSegmentGraph::TGetSelectedEvent& AHandler) {
  for (auto& Plot : FSegPlotBox)
    Plot->GetFunctionGraph().SetOnGetSelected(AHandler);
}

void TSegmentView::Setup(int AIndex, int AHorzFunction, int AMainFunction, int AUpperLimit,
                         int ALowerLimit, bool AShowHorzAxis) {
  GetPlot(AIndex).Setup(AHorzFunction, AMainFunction, AUpperLimit, ALowerLimit, AShowHorzAxis);
}

// A main function of -1 makes each plot invisible, and the horizontal axis is switched off too.
void TSegmentView::Clear() {
  for (int i = 0; i < PlotCount; ++i)
    Setup(i, -1, -1, -1, -1, false);
}

// Hidden plots are skipped, so their axes keep whatever range they had.
void TSegmentView::FitView() {
  for (auto& Plot : FSegPlotBox)
    if (Plot->GetPlotBox().IsVisible()) {
      Plot->HorzFitView();
      Plot->VertFitView();
    }
}

// The first render lays the page out at the new size before the body's client rect is read; the
// second places the plots at their new bounds. Example: body height 10000, three visible plots,
// one with axis: (10000 - 800) / 3 = 3066, so the plot with its axis gets 3866 and the other two
// 3066 each, which adds up to 9998.
void TSegmentView::Resize(TPLContext& ACtx, int AWidth, int AHeight) {
  Doc.SetPageSize(AWidth, AHeight);
  Doc.Render(ACtx);
  int Visible = 0;
  int WithAxis = 0;
  for (const auto& Plot : FSegPlotBox)
    if (Plot->GetPlotBox().IsVisible()) {
      ++Visible;
      WithAxis += Plot->GetShowHorzAxis() ? 1 : 0;
    }
  const QRect Client = Doc.GetBodyClientRect();
  // Integer division truncating toward zero, as the layout has always done.
  const int Common = Visible == 0 ? 0 : (Client.height() - HorzAxisHeight * WithAxis) / Visible;
  for (auto& Plot : FSegPlotBox)
    if (Plot->GetPlotBox().IsVisible())
      Plot->SetBounds(Client.width(), Common + (Plot->GetShowHorzAxis() ? HorzAxisHeight : 0));
  Doc.Render(ACtx);
}

void TSegmentView::Resize(TPLViewControl& ASender) {
  // Without a paint device there is nothing to render for, and the layout is left as it was.
  if (ASender.GetDevice() == nullptr)
    return;
  std::unique_ptr<TPLContext> Ctx = ASender.CreateContext();
  Resize(*Ctx, ASender.GetLogicalWidth(), ASender.GetLogicalHeight());
}

// Every plot gets the range, hidden ones included, so a plot that becomes visible later uses it on
// its next fit.
void TSegmentView::SetHorzRange(double AStart, double AEnd) {
  for (auto& Plot : FSegPlotBox)
    Plot->SetHorzRange(AStart, AEnd);
}

void TSegmentView::ClearHorzRange() {
  for (auto& Plot : FSegPlotBox)
    Plot->ClearHorzRange();
}

int TSegmentView::PlotAt(QPointF APagePoint) const {
  for (int i = 0; i < PlotCount; ++i) {
    const TPLPlotBox& Box = FSegPlotBox[static_cast<std::size_t>(i)]->GetPlotBox();
    // Only page 0 is searched, because that is the only page Paint draws.
    if (Box.IsVisible() && Box.GetPlacedPage() == 0 &&
        QRectF(Box.GetPlacedGridRect()).contains(APagePoint))
      return i;
  }
  return -1;
}

void TSegmentView::Paint(QPaintDevice& ADevice, TPLSampleMode AMode) {
  TPLContext Ctx(ADevice);
  Ctx.SetSampleMode(AMode);
  // Converts the device size to logical units, e.g. 3000 device pixels at a scale of 0.1 give a
  // 30000-unit page.
  const int Width = static_cast<int>(std::lround(ADevice.width() / Ctx.GetScaleX()));
  const int Height = static_cast<int>(std::lround(ADevice.height() / Ctx.GetScaleY()));
  Resize(Ctx, Width, Height);
  FitView();
  // FitView changed the axes after Resize's renders, so the document is rendered once more before
  // drawing.
  Doc.Render(Ctx);
  QPainter Painter(&ADevice);
  Painter.fillRect(QRect(0, 0, ADevice.width(), ADevice.height()), Qt::white);
  Ctx.SetPainter(&Painter);
  Doc.DrawPage(Ctx, 0);
}

} // namespace strovia
