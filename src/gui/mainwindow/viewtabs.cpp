/*
 * Holds the fixed table of the main window's ten views, with lookups by name and by mode. The
 * table is a function-local static built once, so pointers and references into it stay valid for
 * the program's run.
 */
#include "gui/mainwindow/viewtabs.h"

namespace strovia {

QString TViewEntry::GetPlainCaption() const {
  QString Text = QString::fromLatin1(Caption.data(), static_cast<qsizetype>(Caption.size()));
  // Removes every '&', so "S&upply" becomes "Supply".
  return Text.remove(u'&');
}

const std::vector<TViewEntry>& ViewTable() {
  // Limits S/V is the only entry with Linear false, so it exists only in rotary mode. The
  // configurations, layout and efficiency views have Rotary false, so they exist only in linear
  // mode.
  static const std::vector<TViewEntry> Views = {
      {0, "configurations", "&Configurations", true, false, TViewKind::Configurations},
      {1, "limits-sf", "Limits &S/F", true, true, TViewKind::Diagrams},
      {2, "limits-sv", "Limits &S/V", false, true, TViewKind::Diagrams},
      {3, "limits-pt", "Limits &P/T", true, true, TViewKind::Diagrams},
      {4, "kinematics", "&Kinematics", true, true, TViewKind::Diagrams},
      {5, "regeneration", "&Regeneration", true, true, TViewKind::Diagrams},
      {6, "supply", "S&upply", true, true, TViewKind::Diagrams},
      {7, "diagram", "&Diagram", true, true, TViewKind::Diagrams},
      {8, "layout", "&Layout", true, false, TViewKind::Layout},
      {9, "efficiency", "&Efficiency", true, false, TViewKind::Efficiency},
  };
  return Views;
}

// Returns null for an unknown name.
const TViewEntry* FindView(std::string_view AName) {
  for (const TViewEntry& View : ViewTable())
    if (View.Name == AName)
      return &View;
  return nullptr;
}

// Results keep table order. In rotary mode with diagrams only, this gives the seven views with ids
// 1 to 7; in linear mode it gives six, because id 2 is left out.
std::vector<const TViewEntry*> ViewsOfMode(TGlobalMode AMode, bool ADiagramsOnly) {
  std::vector<const TViewEntry*> Views;
  for (const TViewEntry& View : ViewTable())
    if (View.InMode(AMode) && (!ADiagramsOnly || View.IsDiagram()))
      Views.push_back(&View);
  return Views;
}

} // namespace strovia
