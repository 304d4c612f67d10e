/*
 * Shows the layout drawing in the "&Layout" view as a one-frame document without header, footer or
 * borders. AddLayoutDrawing puts the same drawing into any flow. Update only replaces the scene;
 * the frame's draw callback lays it out for its client rectangle on each render.
 */
#include "drawing/report/layoutview.h"

#include "drawing/pldrawingframe.h"
#include "drawing/plviewcontrol.h"
#include "workspace/designworkspace.h"

namespace strovia {

TPLDrawingFrame& AddLayoutDrawing(TPLFlow& AFlow, TLayoutDrawing& ADrawing, int AWidth,
                                  int AHeight) {
  TPLDrawingFrame& Frame = AFlow.AddDrawingFrame(AWidth, AHeight);
  // The callback holds a reference to ADrawing, which must outlive the frame; laying out on each
  // draw fits the drawing to the frame's current size.
  Frame.SetOnDraw([&ADrawing](const TPLDocument&, TPLContext& ACtx, const QRect& AClient) {
    ADrawing.Layout(ACtx, AClient);
    ADrawing.Draw(ACtx);
  });
  return Frame;
}

TLayoutView::TLayoutView(const TDesignWorkspace& AWorkspace) : FWorkspace(AWorkspace) {
  FDocument.AddFont({QStringLiteral("Arial"), 300});
  FDocument.SetPageSize(28575, 23813);
  FDocument.SetBorders(0, 0, 0, 0);
  FDocument.SetHeaderVisible(false);
  FDocument.SetFooterVisible(false);
  FFrame = &AddLayoutDrawing(FDocument.GetBody(), FDrawing, 28575, 23813);
  FDrawing.SetShowTitle(false);
}

void TLayoutView::Update() {
  FDrawing.SetScene(BuildLayoutScene(FWorkspace.GetGlobData(), FWorkspace.GetUnits()));
}

void TLayoutView::Resize(TPLContext& ACtx, int AWidth, int AHeight) {
  FDocument.SetPageSize(AWidth, AHeight);
  // Page and frame both take the view's size, so the drawing fills the view.
  FFrame->SetBounds(AWidth, AHeight);
  FDocument.Render(ACtx);
}

void TLayoutView::Resize(TPLViewControl& ASender) {
  // Without a device no context can be made, so nothing is resized or rendered.
  if (ASender.GetDevice() == nullptr)
    return;
  std::unique_ptr<TPLContext> Ctx = ASender.CreateContext();
  Resize(*Ctx, ASender.GetLogicalWidth(), ASender.GetLogicalHeight());
}

} // namespace strovia
