#pragma once

#include <string>
#include <vector>

namespace strovia {

class TFilterModel;
class TFilterModelManager;
class TMinMaxFilter;
class TPropertyFilter;

// What the filter view shows of the filter engine, computed without
// widgets: the widgets of the configurations view copy these states on
// every filter pass and pass the user's clicks back through the functions
// below.

enum TFilterViewIcon { fviCollapsed, fviExpanded, fviActCollapsed, fviActExpanded };

// The heading bar of one filter's topic and its label in the summary.
struct TTopicState {
  std::string Caption;
  std::string Hint;
  // Caption in the active colour, reset label and summary label shown.
  bool Enabled = false;
  bool Expanded = false;
  TFilterViewIcon Icon = fviCollapsed;
  // Hint of the expand picture: what a click does.
  std::string IconHint;
  std::string SummaryText;
};
TTopicState TopicStateOf(const TFilterModel& AFilter);

// The element slots of a check line; only select and expand are used.
enum TViewElementId { veSelect, veExpand, veClose };

// One line of a property filter as set up once: its indent level, whether
// it has an expand triangle (group lines), hint and summary text.
struct TPropertyLineSetup {
  int Level = 0;
  bool HasExpand = false;
  std::string Hint;
  std::string SummaryText;
};
std::vector<TPropertyLineSetup> PropertyLineSetupsOf(const TPropertyFilter& AFilter);

// One line of a property filter after a filter pass.
struct TPropertyLineState {
  bool Visible = true;
  // 0 empty, 1 checked, 2 grey (some children of a group checked).
  int SelectState = 0;
  // Bit 0 expanded, bit 1 children selected (group lines only).
  int ExpandState = 0;
  std::string Text;
  // No object would pass with this entry: drawn in the inactive colour.
  bool Inactive = false;
  bool SummaryVisible = false;
};
std::vector<TPropertyLineState> PropertyLineStatesOf(const TPropertyFilter& AFilter);

// A click on an element of property line AEntry: the check box toggles the
// entry's selection (one filter pass), the triangle a group's expansion.
// True when only the lines' own state changed and the caller must show
// them again (no filter pass ran).
bool ClickPropertyLine(TPropertyFilter& AFilter, int AEntry, TViewElementId AElement);

// A range filter after a filter pass.
struct TMinMaxState {
  std::string SmallerText;
  std::string MatchText;
  std::string GreaterText;
  double MinLimit = 0.0;
  double MaxLimit = 0.0;
  std::string MinText;
  std::string MaxText;
  // The handle and summary of a side are active while it is limited.
  bool MinLimited = false;
  bool MaxLimited = false;
  std::string MinSummary;
  std::string MaxSummary;
};
TMinMaxState MinMaxStateOf(const TMinMaxFilter& AFilter);

// "%d Items".
std::string ResultCountText(int ACount);
int ActiveFilterCount(const TFilterModelManager& AEngine);

// The tool bar's commands.
void ExpandActiveFilters(TFilterModelManager& AEngine);
void ExpandAllFilters(TFilterModelManager& AEngine, bool AExpanded);
// Every filter to its defaults in one filter pass, then all collapsed.
void ResetAllFilters(TFilterModelManager& AEngine);
// The "[x]" of a topic: the filter cleared (not to its defaults), then
// collapsed.
void ResetTopicFilter(TFilterModel& AFilter);
// "Structured view": flat <-> grouped by the first result group.
void ToggleStructuredView(TFilterModelManager& AEngine);
// A click on the header of column AColumn: the sort column again on column
// 0 toggles the grouping; another column while grouped makes the list flat;
// then the list is sorted by the column.
void ClickResultColumn(TFilterModelManager& AEngine, int AColumn);

} // namespace strovia
