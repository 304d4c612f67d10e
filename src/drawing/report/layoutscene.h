#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TGlobData;

// A part of the layout drawing: its back and front end along the axis
// (metres, in the drawing's frame where the stator's front end lies at 0
// when the stator stands still) and its picture with the pixel columns of
// the two ends and the pixel row of the axis.
struct TLayoutPart {
  bool IsStator = true;
  double Back = 0;
  double Front = 0;
  QImage Image; // null: drawn as a plain box
  int PixBack = 0;
  int PixFront = 0;
  int PixAxis = 0;
};

// A dimension line between two positions along the axis with its label.
struct TLayoutDimension {
  std::string Caption;
  double From = 0;
  double To = 0;
  bool Above = false; // above the pictures, else below them
};

// Everything the layout drawing shows of the chosen linear motor, in
// metres along the axis and as display texts; no geometry of the page yet.
// The fixed part stands still; the moving part is shown at the cycle's
// lowest and highest position.
struct TLayoutScene {
  bool Valid = false;
  // Why there is no drawing (rotary mode, no motor, no layout data).
  std::string Message;
  std::string Title;
  TLayoutPart Fixed;
  // The moving part at displacement 0; it is drawn shifted by MovingLow
  // (the cycle's lowest position) and MovingHigh (the highest).
  TLayoutPart Moving;
  double MovingLow = 0;
  double MovingHigh = 0;
  // Top to bottom: the dimensions above the pictures, then those below.
  std::vector<TLayoutDimension> Dimensions;
  // Where the moving part's measuring end sits when the axis is at the
  // design's reference position, and its label.
  double Reference = 0;
  std::string ReferenceCaption;
  std::string Note;
  // The extent of everything along the axis.
  double Min = 0;
  double Max = 0;
};

// The scene of the design's current layout configuration (refreshed by the
// workspace); lengths and positions in the display unit of length.
TLayoutScene BuildLayoutScene(const TGlobData& AGlob, const TConvertDataFactory& AUnits);

} // namespace strovia
