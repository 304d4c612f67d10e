#pragma once

#include "data/motorenums.h"

#include <QString>
#include <string_view>
#include <vector>

namespace strovia {

enum class TViewKind { Configurations, Diagrams, Layout, Efficiency };

// One view of the main window's tab control: its id (the tab's position in
// the full table), a stable name for the settings file, the tab caption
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
  QString GetPlainCaption() const;
};

// The functions of the generic diagram view: the main function over the
// horizontal one between an upper and a lower limit.
struct TCustomGraph {
  int X = 0;
  int Y = 1;
  int Upper = -1;
  int Lower = -1;
};

// All ten views in tab order.
const std::vector<TViewEntry>& ViewTable();
const TViewEntry* FindView(std::string_view AName);
std::vector<const TViewEntry*> ViewsOfMode(TGlobalMode AMode, bool ADiagramsOnly);

} // namespace strovia
