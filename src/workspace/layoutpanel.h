#pragma once

#include "data/motorenums.h"

#include <string>
#include <vector>

namespace strovia {

class TDesignWorkspace;

// The panel above the layout drawing without its widgets: the title and
// the two selectors. Choosing an entry goes through
// TDesignWorkspace::SetLayoutIndex and SetMovingPart.
struct TLayoutPanel {
  struct TLayoutEntry {
    int LayoutIndex;  // in the motor's list of layouts
    std::string Text; // "<connection type of the stator> (<name suffix>)"
  };
  struct TMovingPartEntry {
    TMovingPart Part;
    std::string Text; // "Slider (fixed cable)" or "Stator (moving cable)"
  };

  std::string Title;
  // The motor's layouts; Selected is the position of the design's layout
  // (-1 when it is not listed). The selector is enabled with more than one.
  std::vector<TLayoutEntry> Layouts;
  int SelectedLayout = -1;
  bool LayoutEnabled = false;
  // The moving parts the motor supports, likewise.
  std::vector<TMovingPartEntry> MovingParts;
  int SelectedMovingPart = -1;
  bool MovingPartEnabled = false;
};

TLayoutPanel LayoutPanelOf(const TDesignWorkspace& AWorkspace);

} // namespace strovia
