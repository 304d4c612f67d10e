#pragma once

#include "drawing/plelement.h"
#include "drawing/plflow.h"

#include <memory>
#include <vector>

namespace strovia {

class TPLBlock;

// A rectangular box of a document: border spaces around a client area, an
// optional line along each edge, an optional background brush, and a flow
// as its content (clipped to the client area). Placed inside a flow it acts
// like one large character. Table cells, the document's body, header and
// footer are frames too; plot boxes and drawing frames replace the flow by
// content of their own.
class TPLFrame : public TPLFlow, public TPLInline {
public:
  // Outer size in logical units; a width of 0 takes the width offered by the
  // surrounding flow, a height of 0 the height of the content.
  explicit TPLFrame(int AWidth = 0, int AHeight = 0);
  ~TPLFrame() override;

  void SetBounds(int AWidth, int AHeight);
  int GetWidth() const { return FWidth; }
  int GetHeight() const { return FHeight; }
  void SetVisible(bool AVisible) { FVisible = AVisible; }
  bool IsVisible() const override { return FVisible; }

  // Space between the frame's edge and its client area (logical units).
  void SetBorderSpace(int ASpace) { SetBorderSpace(ASpace, ASpace, ASpace, ASpace); }
  void SetBorderSpace(int ALeft, int ATop, int ARight, int ABottom);
  int GetBorderLeft() const { return FSpaceLeft; }
  int GetBorderTop() const { return FSpaceTop; }
  int GetBorderRight() const { return FSpaceRight; }
  int GetBorderBottom() const { return FSpaceBottom; }
  // Lines along the edges: a document pen index per side, -1 for none.
  void SetBorderPen(int APen) { SetBorderPens(APen, APen, APen, APen); }
  void SetBorderPens(int ALeft, int ATop, int ARight, int ABottom);
  // Background: a document brush index, -1 for none.
  void SetBrush(int ABrush) { FBrush = ABrush; }
  void SetClip(bool AClip) { FClip = AClip; }
  // Where the content sits when the frame is taller than its content.
  void SetVerticalAlignment(TPLVAlign AAlign) { FVAlign = AAlign; }
  TPLVAlign GetVerticalAlignment() const { return FVAlign; }

  // Results of the last render pass: outer size, client size, and the
  // client rectangle in page coordinates once the frame has been placed.
  QSize GetLayoutSize() const { return FLayoutSize; }
  int GetClientWidth() const;
  int GetClientHeight() const;
  QRect GetPlacedClientRect() const;

  QSize Layout(const TPLLayoutEnv& AEnv, int AAvailableWidth) override;
  void Place(int APage, const QRect& ARect) override;
  void Draw(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& ARect) const override;

  // Background, then (after the content) the edge lines of a frame drawn
  // into AOuter; used by table cells, whose height is the row's.
  void DrawBackground(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& AOuter) const;
  void DrawBorders(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& AOuter) const;

protected:
  // Lays the content out for a client area of AClientWidth (and
  // AClientHeight when the frame's height is fixed, else 0); returns the
  // content's height.
  virtual int LayoutContent(const TPLLayoutEnv& AEnv, int AClientWidth, int AClientHeight);
  virtual void PlaceContent(int APage, const QRect& AClient);
  // Paints the content into AClient (page coordinates); the clip is set.
  virtual void DrawContent(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& AClient) const;

private:
  int FWidth;
  int FHeight;
  bool FVisible = true;
  int FSpaceLeft = 0;
  int FSpaceTop = 0;
  int FSpaceRight = 0;
  int FSpaceBottom = 0;
  int FPenLeft = -1;
  int FPenTop = -1;
  int FPenRight = -1;
  int FPenBottom = -1;
  int FBrush = -1;
  bool FClip = true;
  TPLVAlign FVAlign = TPLVAlign::Top;
  QSize FLayoutSize;
  int FContentHeight = 0;
  std::vector<std::unique_ptr<TPLBlock>> FContent;
};

} // namespace strovia
