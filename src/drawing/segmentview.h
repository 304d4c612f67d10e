#pragma once

#include "drawing/plcontext.h"
#include "drawing/pldocument.h"
#include "drawing/segmentplotbox.h"

#include <QPointF>
#include <array>
#include <memory>

class QPaintDevice;

namespace strovia {

class TPLViewControl;
class TSegmentFactory;

// The diagrams of the cycle: a drawing document whose body holds four plots
// (index 0 at the top) that the main window sets up per tab. The view
// layout gives every visible plot the body's width and shares the body's
// height equally, plus room for the time axis where a plot shows it.
//
//   TSegmentView View(Factory);
//   View.SetOnGetSelected([&](int AIndex) { return AIndex == Selected; });
//   SetupSegmentView(View, *FindView("kinematics"), Mode);   // drawing/viewtable.h
//   View.Resize(ViewControl);          // on every size change of the control
//   View.FitView();                    // after every refresh of the design
//   ViewControl.Render();
//   ... paint: ViewControl.Paint(Painter)
class TSegmentView {
public:
  static constexpr int PlotCount = 4;
  // The extra height of a plot that shows its horizontal axis.
  static constexpr int HorzAxisHeight = 800;

  explicit TSegmentView(const TSegmentFactory& ASegmentFactory);
  TSegmentView(const TSegmentView&) = delete;
  TSegmentView& operator=(const TSegmentView&) = delete;

  TPLDocument& GetDocument() { return Doc; }
  const TPLDocument& GetDocument() const { return Doc; }
  // Raises std::out_of_range outside 0..3.
  TSegmentPlotBox& GetPlot(int AIndex);
  const TSegmentPlotBox& GetPlot(int AIndex) const;

  // The selection query of the main curves (never of the limit curves).
  void SetOnGetSelected(const TSegmentGraph::TGetSelectedEvent& AHandler);
  // Sets up plot AIndex (0..3); see TSegmentPlotBox::Setup.
  void Setup(int AIndex, int AHorzFunction, int AMainFunction, int AUpperLimit, int ALowerLimit,
             bool AShowHorzAxis);
  // Hides all four plots.
  void Clear();
  // Fits both axes of every visible plot to the cycle.
  void FitView();

  // The view layout for a document of AWidth x AHeight logical units,
  // rendered for ACtx; the view control's resize handler calls the other
  // form with itself.
  void Resize(TPLContext& ACtx, int AWidth, int AHeight);
  void Resize(TPLViewControl& ASender);

  // Zoom: every plot shows AStart..AEnd horizontally from the next fit on.
  void SetHorzRange(double AStart, double AEnd);
  void ClearHorzRange();
  // The visible plot whose grid holds a page point (logical units) after a
  // render, or -1.
  int PlotAt(QPointF APagePoint) const;

  // Lays the view out for the whole of ADevice, fits it, renders it and
  // paints it on a white background: an image, an SVG or a PDF page.
  void Paint(QPaintDevice& ADevice, TPLSampleMode AMode = TPLSampleMode::Auto);

private:
  const TSegmentFactory& FSegmentFactory;
  std::array<std::unique_ptr<TSegmentPlotBox>, PlotCount> FSegPlotBox;
  TPLDocument Doc;
};

} // namespace strovia
