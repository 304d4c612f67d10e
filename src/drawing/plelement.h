#pragma once

#include <QRect>
#include <QSize>

namespace strovia {

class TPLContext;
class TPLDocument;

// What a render pass knows while it lays a document out: the document (for
// its fonts, pens, brushes and automatic tab width) and the target context
// (for text metrics).
struct TPLLayoutEnv {
  const TPLDocument& Doc;
  TPLContext& Ctx;
};

// An object that a flow places like a large character inside a line: a
// frame (text box, plot, drawing) or a picture. It is measured in the render
// pass, told where it landed, and painted in the draw pass.
class TPLInline {
public:
  virtual ~TPLInline() = default;

  // Invisible objects take no room and are not drawn.
  virtual bool IsVisible() const { return true; }
  // Lays the object out for a line of AAvailableWidth logical units and
  // returns its outer size.
  virtual QSize Layout(const TPLLayoutEnv& AEnv, int AAvailableWidth) = 0;
  // Where the last render pass put the object: its page and its rectangle in
  // page coordinates (logical units).
  virtual void Place(int APage, const QRect& ARect) {
    FPlacedPage = APage;
    FPlacedRect = ARect;
  }
  // Paints the object into ARect (page coordinates, logical units).
  virtual void Draw(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& ARect) const = 0;

  int GetPlacedPage() const { return FPlacedPage; }
  const QRect& GetPlacedRect() const { return FPlacedRect; }

private:
  int FPlacedPage = -1;
  QRect FPlacedRect;
};

} // namespace strovia
