#pragma once

#include "analysis/editors/sketch.h"
#include "data/lvtcharpoint.h"
#include "data/motorenums.h"

namespace strovia {

// A component picture of the schematic at full size: its pixel size, the
// front reference point and the row of the axis centre. Without a picture a
// plain bar stands in for it.
struct TSchematicPicture {
  bool Present = false;
  double Width = 0;
  double Height = 0;
  double RefX = 0;
  double AxisY = 0;
};

// Picture ids of the schematic's image items.
enum TLevitorSchematicImage : int { lsiMotStator, lsiMotSlider, lsiLvtStator, lsiLvtSlider };

struct TLevitorSchematicInput {
  TMotCharPoint MotCharPoint = mcpStdSym;
  TLvtCharPoint LvtCharPoint = lvcTotSym;
  TMovingPart MovingPart = mpSlider;
  TSchematicPicture MotStator, MotSlider, LvtStator, LvtSlider;
};

// The explanatory schematic of the Levitor dialog on a 440 x 620 surface
// (not to scale): the motor's force characteristic with its five points, the
// Levitor's with its seven, the chosen points joined by the element offset,
// the component pictures with the stator and slider offsets, the fixed and
// moving parts and the element and component positions on the position axis.
TSketch MakeLevitorSchematic(const TLevitorSchematicInput& AInput);

// Where the schematic puts a characteristic point (for tests and for
// pointing at it).
TSketchPoint MotCharPointAt(TMotCharPoint APoint);
TSketchPoint LvtCharPointAt(TLvtCharPoint APoint);

} // namespace strovia
