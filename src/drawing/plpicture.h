#pragma once

#include "drawing/plelement.h"

#include <QImage>

namespace strovia {

// A picture placed in a flow: the image scaled into a box of the given size
// (keeping its aspect ratio unless told otherwise, aligned inside the box),
// optionally rotated about the box's centre.
class TPLPicture : public TPLInline {
public:
  // A width or height of 0 follows from the other through the aspect ratio.
  TPLPicture(QImage AImage, int AWidth, int AHeight);

  // Counter-clockwise, in degrees.
  void SetRotation(double ADegrees) { FRotation = ADegrees; }
  double GetRotation() const { return FRotation; }
  // Where a kept-aspect image sits inside its box (default: centred).
  void SetAlignment(Qt::Alignment AAlignment) { FAlignment = AAlignment; }
  void SetKeepAspect(bool AKeep) { FKeepAspect = AKeep; }
  const QImage& GetImage() const { return FImage; }
  // The box size (after resolving a 0 side).
  QSize GetSize() const;

  QSize Layout(const TPLLayoutEnv& AEnv, int AAvailableWidth) override;
  void Draw(const TPLDocument& ADoc, TPLContext& ACtx, const QRect& ARect) const override;

  // Draws AImage into ARect (logical units) the way a picture does.
  static void DrawImage(TPLContext& ACtx, const QImage& AImage, const QRect& ARect,
                        double ARotation, bool AKeepAspect, Qt::Alignment AAlignment);

private:
  QImage FImage;
  int FWidth;
  int FHeight;
  double FRotation = 0;
  Qt::Alignment FAlignment = Qt::AlignCenter;
  bool FKeepAspect = true;
};

} // namespace strovia
