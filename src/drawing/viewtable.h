#pragma once

#include "data/motorenums.h"

#include <QString>
#include <array>
#include <string_view>
#include <vector>

namespace strovia {

class TSegmentView;

enum class TViewKind { Configurations, Diagrams, Layout, Efficiency };

// One view of the main window's tab control: its id (the tab's position in
// the full table), a stable name for scripts and settings, the tab caption
// (with its "&" accelerator), the modes it exists in and what it shows.
struct TViewEntry {
  int Id;
  std::string_view Name;
  std::string_view Caption;
  bool Linear;
  bool Rotary;
  TViewKind Kind;

  bool InMode(TGlobalMode AMode) const { return AMode == gmodRotary ? Rotary : Linear; }
  bool IsDiagram() const { return Kind == TViewKind::Diagrams; }
  // The caption without its accelerator ("Limits S/F").
  QString GetPlainCaption() const;
};

// One plot of a diagram view: global function indices (negative: none) and
// whether the plot shows the horizontal (time) axis.
struct TPlotSetup {
  int Horz = -1;
  int Main = -1;
  int Upper = -1;
  int Lower = -1;
  bool ShowHorzAxis = false;

  friend bool operator==(const TPlotSetup&, const TPlotSetup&) = default;
};
using TPlotSetups = std::array<TPlotSetup, 4>;

// The functions of the generic diagram view ("diagram"): the main function
// over the horizontal one between an upper and a lower limit. The default
// is the stroke over time.
struct TCustomGraph {
  int X = 0;
  int Y = 1;
  int Upper = -1;
  int Lower = -1;
};

// All ten views in tab order: configurations, limits-sf, limits-sv,
// limits-pt, kinematics, regeneration, supply, diagram, layout, efficiency.
const std::vector<TViewEntry>& ViewTable();
// The view of a stable name, or null.
const TViewEntry* FindView(std::string_view AName);
// The views that exist in AMode, in tab order; with ADiagramsOnly only those
// that show diagrams of the cycle.
std::vector<const TViewEntry*> ViewsOfMode(TGlobalMode AMode, bool ADiagramsOnly);
// The four plots of a diagram view in AMode (all empty for other views).
TPlotSetups PlotSetups(const TViewEntry& AView, TGlobalMode AMode,
                       const TCustomGraph& ACustom = {});
// Clears AView and sets its plots up as the view shows them.
void SetupSegmentView(TSegmentView& ASegmentView, const TViewEntry& AView, TGlobalMode AMode,
                      const TCustomGraph& ACustom = {});

} // namespace strovia
