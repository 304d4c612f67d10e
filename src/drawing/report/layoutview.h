#pragma once

#include "drawing/pldocument.h"
#include "drawing/report/layoutdrawing.h"

namespace strovia {

class TDesignWorkspace;
class TPLContext;
class TPLDrawingFrame;
class TPLFlow;
class TPLViewControl;

// Adds the layout drawing to AFlow as a drawing frame of AWidth x AHeight
// (logical units; a width of 0 takes the flow's width). ADrawing is laid
// out into the frame whenever the frame is drawn; it must outlive the flow.
TPLDrawingFrame& AddLayoutDrawing(TPLFlow& AFlow, TLayoutDrawing& ADrawing, int AWidth,
                                  int AHeight);

// The layout drawing of the "&Layout" view: a document without header and
// footer whose body holds the drawing at the size of the view.
//
//   TLayoutView View(Workspace);
//   Control.SetDocument(&View.GetDocument());
//   Control.SetOnResize([&](TPLViewControl& ASender) { View.Resize(ASender); });
//   View.Update();     // after every refresh of the design
class TLayoutView {
public:
  // AWorkspace must outlive the view.
  explicit TLayoutView(const TDesignWorkspace& AWorkspace);
  TLayoutView(const TLayoutView&) = delete;
  TLayoutView& operator=(const TLayoutView&) = delete;

  // Takes the design's layout configuration as it is now.
  void Update();
  // The view's logical size becomes the page size; renders for the view.
  void Resize(TPLViewControl& ASender);
  void Resize(TPLContext& ACtx, int AWidth, int AHeight);

  TPLDocument& GetDocument() { return FDocument; }
  const TLayoutDrawing& GetDrawing() const { return FDrawing; }

private:
  const TDesignWorkspace& FWorkspace;
  TLayoutDrawing FDrawing;
  TPLDocument FDocument;
  TPLDrawingFrame* FFrame = nullptr;
};

} // namespace strovia
