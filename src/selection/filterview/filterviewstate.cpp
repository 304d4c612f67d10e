/*
 * Turns the filter engine's models into plain states for the filter view, and maps the view's
 * clicks and tool bar commands back onto the engine. The state functions only read. They build a
 * topic's heading, a property filter's lines (set up once, then refreshed after each pass, with
 * visibility following collapsed groups) and a range filter's counts and limit texts. The command
 * functions write only through the engine's and filters' own setters and Reset, so any
 * re-filtering is left to the engine.
 */
#include "selection/filterview/filterviewstate.h"

#include "selection/filtermodelmanager.h"
#include "selection/minmaxfilter.h"
#include "selection/propertyfilter.h"

#include <string>

namespace strovia {

TTopicState TopicStateOf(const TFilterModel& AFilter) {
  TTopicState State;
  State.Caption = AFilter.GetCaption();
  State.Hint = AFilter.GetHint();
  State.Enabled = AFilter.IsEnabled();
  State.Expanded = AFilter.IsExpanded();
  // The two flags pick one of four icons; for example, an enabled but collapsed filter gets
  // fviActCollapsed.
  if (State.Expanded)
    State.Icon = State.Enabled ? fviActExpanded : fviExpanded;
  else
    State.Icon = State.Enabled ? fviActCollapsed : fviCollapsed;
  // The hint names what a click would do, which is the opposite of the current state.
  State.IconHint = State.Expanded ? "Collapse" : "Expand";
  State.SummaryText = "[x] " + State.Caption + ":";
  return State;
}

std::vector<TPropertyLineSetup> PropertyLineSetupsOf(const TPropertyFilter& AFilter) {
  std::vector<TPropertyLineSetup> Lines;
  Lines.reserve(static_cast<std::size_t>(AFilter.GetPropertyCount()));
  for (int I = 0; I < AFilter.GetPropertyCount(); ++I) {
    const TPropertyEntry& Entry = AFilter.GetPropertyEntry(I);
    TPropertyLineSetup Line;
    // Only a grouped filter indents its lines: group entries sit at level 0 with a triangle and
    // their members at level 1. An ungrouped filter keeps every line at level 0 with no triangle.
    if (AFilter.IsGrouped()) {
      Line.Level = Entry.IsGroupEntry() ? 0 : 1;
      Line.HasExpand = Entry.IsGroupEntry();
    }
    Line.Hint = Entry.GetHint();
    Line.SummaryText = "[x] " + Entry.GetSummary();
    Lines.push_back(std::move(Line));
  }
  return Lines;
}

std::vector<TPropertyLineState> PropertyLineStatesOf(const TPropertyFilter& AFilter) {
  std::vector<TPropertyLineState> Lines;
  Lines.reserve(static_cast<std::size_t>(AFilter.GetPropertyCount()));
  // Entries after a collapsed group stay hidden until the next group.
  bool Visible = true;
  for (int I = 0; I < AFilter.GetPropertyCount(); ++I) {
    const TPropertyEntry& Entry = AFilter.GetPropertyEntry(I);
    TPropertyLineState Line;
    if (Entry.IsGroupEntry()) {
      const auto& Group = static_cast<const TPropertyGroupEntry&>(Entry);
      // Two flags are packed into one value; an expanded group with some selected children gives 1
      // | 2 = 3.
      Line.ExpandState = (Group.IsExpanded() ? 1 : 0) | (Group.AreChildrenSelected() ? 2 : 0);
      // Each group line resets Visible for the member lines after it. For example, collapsed group
      // A hides its members, and an expanded group B that follows makes its own members visible
      // again.
      Visible = Group.IsExpanded();
      // The group's own selection wins: a selected group shows 1 even when children are selected,
      // and an unselected group with selected children shows grey 2.
      Line.SelectState = Group.IsSelected() ? 1 : (Group.AreChildrenSelected() ? 2 : 0);
      Line.Visible = true;
    } else {
      // A member line also needs its own hidden flag to be clear. Entries before any group line
      // use the initial true.
      Line.Visible = Visible && !Entry.IsHidden();
      Line.SelectState = Entry.IsSelected() ? 1 : 0;
    }
    // A caption "Red" with 4 objects gives " Red (4)".
    Line.Text = " " + Entry.GetCaption() + " (" + std::to_string(Entry.GetObjectCount()) + ")";
    Line.Inactive = Entry.GetObjectCount() < 1;
    Line.SummaryVisible = Entry.IsSelected();
    Lines.push_back(std::move(Line));
  }
  return Lines;
}

// Only a triangle click on a group line returns true. A check box click changes the entry's
// selection and returns false, and veClose or a triangle click on a non-group line changes
// nothing.
bool ClickPropertyLine(TPropertyFilter& AFilter, int AEntry, TViewElementId AElement) {
  TPropertyEntry& Entry = AFilter.GetPropertyEntry(AEntry);
  switch (AElement) {
  case veSelect:
    Entry.ToggleSelected();
    return false;
  case veExpand:
    if (!Entry.IsGroupEntry())
      return false;
    {
      auto& Group = static_cast<TPropertyGroupEntry&>(Entry);
      Group.SetExpanded(!Group.IsExpanded());
    }
    return true;
  default:
    return false;
  }
}

TMinMaxState MinMaxStateOf(const TMinMaxFilter& AFilter) {
  // Count brackets a number, so 12 gives "(12)". Text uses the filter's formatter when one is set,
  // else std::to_string, which prints six decimals (2.5 gives "2.500000").
  const auto Count = [](int AValue) { return "(" + std::to_string(AValue) + ")"; };
  const auto Text = [&AFilter](double AValue) {
    return AFilter.GetValToStr() ? AFilter.GetValToStr()(AValue) : std::to_string(AValue);
  };
  TMinMaxState State;
  State.SmallerText = Count(AFilter.GetSmallerCount());
  State.MatchText = Count(AFilter.GetMatchCount());
  State.GreaterText = Count(AFilter.GetGreaterCount());
  State.MinLimit = AFilter.GetMinLimit();
  State.MaxLimit = AFilter.GetMaxLimit();
  State.MinText = Text(State.MinLimit);
  State.MaxText = Text(State.MaxLimit);
  State.MinLimited = AFilter.IsMinLimited();
  State.MaxLimited = AFilter.IsMaxLimited();
  State.MinSummary = "[x] Min " + State.MinText;
  State.MaxSummary = "[x] Max " + State.MaxText;
  return State;
}

std::string ResultCountText(int ACount) {
  return std::to_string(ACount) + " Items";
}

// Counts the enabled filters; an engine with no filters gives 0.
int ActiveFilterCount(const TFilterModelManager& AEngine) {
  int Count = 0;
  for (int I = 0; I < AEngine.GetFilterCount(); ++I)
    Count += AEngine.GetFilter(I).IsEnabled() ? 1 : 0;
  return Count;
}

void ExpandActiveFilters(TFilterModelManager& AEngine) {
  for (int I = 0; I < AEngine.GetFilterCount(); ++I) {
    TFilterModel& Filter = AEngine.GetFilter(I);
    // Sets every filter's expansion, so disabled filters are collapsed, not just enabled ones
    // opened.
    Filter.SetExpanded(Filter.IsEnabled());
  }
}

void ExpandAllFilters(TFilterModelManager& AEngine, bool AExpanded) {
  for (int I = 0; I < AEngine.GetFilterCount(); ++I)
    AEngine.GetFilter(I).SetExpanded(AExpanded);
}

void ResetAllFilters(TFilterModelManager& AEngine) {
  // The two reset commands differ in the argument: true here, false in ResetTopicFilter.
  AEngine.Reset(true);
  ExpandAllFilters(AEngine, false);
}

void ResetTopicFilter(TFilterModel& AFilter) {
  AFilter.Reset(false);
  AFilter.SetExpanded(false);
}

void ToggleStructuredView(TFilterModelManager& AEngine) {
  // Any nonzero group index, not only 1, goes back to 0 (flat).
  AEngine.SetCurrentResultGroup(AEngine.GetCurrentResultGroup() == 0 ? 1 : 0);
}

void ClickResultColumn(TFilterModelManager& AEngine, int AColumn) {
  const bool Grouped = AEngine.GetCurrentResultGroup() != 0;
  // Sorted by column 0 and flat, a click on 0 groups the list, and a second click flattens it
  // again. Grouped, a click on column 2 flattens and sorts by 2. Grouped and sorted by another
  // column, a click on 0 keeps the grouping.
  if (AColumn == AEngine.GetSortColumnIndex() && AColumn == 0)
    AEngine.SetCurrentResultGroup(Grouped ? 0 : 1);
  else if (Grouped && AColumn > 0)
    AEngine.SetCurrentResultGroup(0);
  // The sort column is set last, so the test above compares against the previous sort column.
  AEngine.SetSortColumnIndex(AColumn);
}

} // namespace strovia
