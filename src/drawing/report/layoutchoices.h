#pragma once

#include "data/motorenums.h"

#include <string>
#include <vector>

namespace strovia {

class TGlobData;

// What the layout panel of the "&Layout" view shows: the design's layout
// title and the choices of its two selectors with the current entry. A
// selector is enabled only with more than one entry.
struct TLayoutChoices {
  std::string Title;
  // "Layout:": one entry per layout of the motor (at most five); Indices
  // holds the motor's layout index of each entry.
  std::vector<std::string> Layouts;
  std::vector<int> LayoutIndices;
  int LayoutEntry = -1;
  bool LayoutEnabled = false;
  // "Moving Part:": the parts the motor supports.
  std::vector<std::string> MovingParts;
  std::vector<TMovingPart> MovingPartValues;
  int MovingPartEntry = -1;
  bool MovingPartEnabled = false;
};

// The choices for the design's motor; empty lists without a linear motor.
// A layout entry reads "<connection type> (<title suffix>)", the suffix
// without its own blanks and parentheses; without a suffix only the
// connection type.
TLayoutChoices GetLayoutChoices(const TGlobData& AGlob);

} // namespace strovia
