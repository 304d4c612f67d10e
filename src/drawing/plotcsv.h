#pragma once

#include "drawing/viewtable.h"

#include <string>
#include <vector>

namespace strovia {

class TSegmentFactory;

// The functions a view plots, each once, in plot order: per visible plot
// the horizontal function, the main function and the two limits.
std::vector<int> PlottedFunctions(const TPlotSetups& APlots);

// The samples the diagrams draw (0..M-1) of every plotted function as CSV:
// columns "i", "segment" (1-based) and one per function headed by its title
// with the display unit, values in display units with "." and all the
// digits needed to read them back exactly; a function undefined in a
// segment leaves its cells empty.
std::string PlotCsv(const TSegmentFactory& AFactory, const TPlotSetups& APlots);

} // namespace strovia
