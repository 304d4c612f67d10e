#pragma once

#include "analysis/editors/sketch.h"

#include <string>
#include <vector>

namespace strovia {

class TCustomForceData;

// The graph of a custom force element in its dialog: the scaled points over
// the element's range, the behaviour outside it, the element position and
// the range, laid out for a panel of a given size. Forces are drawn on a
// vertical scale that always includes 0.
class TCustomForceGraph {
public:
  // Lays the graph out for a w x h panel; draws nothing for an element that
  // cannot be enabled. AForceCaption names the force dimension ("Force",
  // "Torque").
  void Setup(double AWidth, double AHeight, const TCustomForceData& AElement,
             const std::string& AForceCaption);

  bool IsDrawn() const { return FDrawn; }
  // The vertical scale: the force at the data area's bottom and top edges.
  double GetBottom() const { return FBottom; }
  double GetTop() const { return FTop; }
  // Pixel row of a force: round(yb + f * ym).
  double GetYb() const { return Fyb; }
  double GetYm() const { return Fym; }
  int Row(double AForce) const;
  // Pixels between two data points, and the column of point i.
  double GetDx() const { return Fdx; }
  int Column(int AIndex) const;

  const TSketch& GetSketch() const { return FSketch; }

  // The pens, brushes and fonts of the graph, in their fixed order.
  static TSketch MakeSurface(double AWidth, double AHeight);

private:
  TSketch FSketch;
  bool FDrawn = false;
  double FBottom = 0;
  double FTop = 0;
  double Fyb = 0;
  double Fym = 0;
  double Fdx = 0;
  double FDataLeft = 0;
};

} // namespace strovia
