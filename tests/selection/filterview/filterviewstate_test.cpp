#include "data/convertnumber.h"
#include "selection/filterview/filterviewstate.h"
#include "selection/filterview/resultlistsnapshot.h"
#include "selection/minmaxfilter.h"
#include "selection/rowtable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// Families 11, 12 (group 1) and 21 (group 2) grouped by family group, a
// range on the value, three columns, and a result group per colour.
class FilterViewStateTest : public ::testing::Test {
protected:
  FilterViewStateTest()
      : Family(Manager.CreateFilter<TPropertyFilter>(
            "Family", "Family", std::make_unique<TPropertyEntryClassOf<TFamilyEntry>>())),
        Value(Manager.CreateFilter<TMinMaxFilter>(
            "Value", "Value", [](const TFilterItem& I) { return Row(I).Value; },
            [](double V) { return FormatGeneral(V) + " mm"; },
            [](const std::string& T) { return ParseNumber(T).value_or(0.0); }, 0.1)) {
    Family.SetGrouped(FamilyGroup, FamilyGroupSort, FamilyGroupCaption);
    Manager.AddColumn("Name", Names, 100, TColumnAlignment::caLeft);
    Manager.AddColumn("Colour", Colours, 60, TColumnAlignment::caLeft);
    Manager.AddColumn("Value", Values, 60, TColumnAlignment::caRight);
    AddRows(Manager, Rows);
    TResultGroup& ByColour = Manager.CreateResultGroup();
    for (const int Colour : {1, 2}) {
      TResultGroupItem& Item = ByColour.AddItem(ColorName(Colour));
      for (int I = 0; I < Manager.GetObjectCount(); ++I) {
        TFilterObject& Object = Manager.GetObject(I, false);
        if (Row(Object.GetItem()).Color == Colour)
          Item.AddObject(Object);
      }
    }
    Manager.Setup();
  }

  // The entry with this caption ("Group 1", "F11", ...).
  int EntryIndex(const std::string& ACaption) const {
    for (int I = 0; I < Family.GetPropertyCount(); ++I) {
      if (Family.GetPropertyEntry(I).GetCaption() == ACaption)
        return I;
    }
    throw std::runtime_error("no entry " + ACaption);
  }

  std::vector<TRow> Rows{{"A", 1, 11, true, 1.0},
                         {"B", 1, 12, false, 2.0},
                         {"C", 1, 11, true, 2.0},
                         {"D", 2, 21, false, 4.0},
                         {"E", 2, 21, true, 4.0}};
  TNameAdaptor Names;
  TColorAdaptor Colours;
  TValueAdaptor Values;
  TFilterModelManager Manager;
  TPropertyFilter& Family;
  TMinMaxFilter& Value;
};

TEST_F(FilterViewStateTest, GroupedLinesShowGreyChecksAndHideTheEntriesOfCollapsedGroups) {
  // Groups sort by 100 - group: group 2 first.
  const std::vector<TPropertyLineSetup> Setups = PropertyLineSetupsOf(Family);
  ASSERT_EQ(Setups.size(), 5u);
  const int Group1 = EntryIndex("Group 1");
  const int F11 = EntryIndex("F11");
  EXPECT_EQ(Setups[Group1].Level, 0);
  EXPECT_TRUE(Setups[Group1].HasExpand);
  EXPECT_EQ(Setups[F11].Level, 1);
  EXPECT_FALSE(Setups[F11].HasExpand);
  EXPECT_EQ(Setups[F11].SummaryText, "[x] F11");

  // Groups start collapsed: their entries are hidden.
  std::vector<TPropertyLineState> Lines = PropertyLineStatesOf(Family);
  EXPECT_TRUE(Lines[Group1].Visible);
  EXPECT_FALSE(Lines[F11].Visible);
  EXPECT_EQ(Lines[Group1].Text, " Group 1 (3)");
  EXPECT_EQ(Lines[F11].Text, " F11 (2)");

  // One of two children selected: the group is grey-checked and its
  // triangle blue (bit 1); expanding shows the children.
  EXPECT_TRUE(ClickPropertyLine(Family, Group1, veExpand));
  EXPECT_FALSE(ClickPropertyLine(Family, F11, veSelect));
  Lines = PropertyLineStatesOf(Family);
  EXPECT_EQ(Lines[Group1].SelectState, 2);
  EXPECT_EQ(Lines[Group1].ExpandState, 3);
  EXPECT_TRUE(Lines[F11].Visible);
  EXPECT_EQ(Lines[F11].SelectState, 1);
  EXPECT_TRUE(Lines[F11].SummaryVisible);
  EXPECT_FALSE(Lines[Group1].SummaryVisible);
  EXPECT_EQ(Manager.GetFilteredObjectCount(), 2);

  // Both children: the group is fully checked; collapsing hides them again.
  ClickPropertyLine(Family, EntryIndex("F12"), veSelect);
  EXPECT_TRUE(ClickPropertyLine(Family, Group1, veExpand));
  Lines = PropertyLineStatesOf(Family);
  EXPECT_EQ(Lines[Group1].SelectState, 1);
  EXPECT_EQ(Lines[Group1].ExpandState, 2);
  EXPECT_FALSE(Lines[F11].Visible);

  // Counts are of what passes the other filters: the other group keeps its
  // two; a range that leaves group 1 nothing makes its lines inactive.
  const int F21 = EntryIndex("F21");
  EXPECT_EQ(Lines[F21].Text, " F21 (2)");
  EXPECT_FALSE(Lines[F21].Inactive);
  Value.SetMinLimit(3.0);
  Lines = PropertyLineStatesOf(Family);
  EXPECT_EQ(Lines[F11].Text, " F11 (0)");
  EXPECT_TRUE(Lines[F11].Inactive);
  EXPECT_TRUE(Lines[Group1].Inactive);
  EXPECT_FALSE(Lines[F21].Inactive);
}

TEST_F(FilterViewStateTest, RangeStateNamesTheCountsAndOnlyTheLimitedSide) {
  TMinMaxState State = MinMaxStateOf(Value);
  EXPECT_EQ(State.MatchText, "(5)");
  EXPECT_FALSE(State.MinLimited);
  EXPECT_FALSE(State.MaxLimited);
  EXPECT_EQ(State.MinText, "1 mm");

  Value.SetMinLimit(2.0);
  State = MinMaxStateOf(Value);
  EXPECT_EQ(State.SmallerText, "(1)");
  EXPECT_EQ(State.MatchText, "(4)");
  EXPECT_EQ(State.GreaterText, "(0)");
  EXPECT_TRUE(State.MinLimited);
  EXPECT_FALSE(State.MaxLimited);
  EXPECT_EQ(State.MinSummary, "[x] Min 2 mm");

  // The summary's "[x]" restores its own side only.
  Value.SetMaxLimit(3.0);
  Value.SetMinLimit(Value.GetMinValue());
  State = MinMaxStateOf(Value);
  EXPECT_FALSE(State.MinLimited);
  EXPECT_TRUE(State.MaxLimited);
  EXPECT_EQ(State.MaxSummary, "[x] Max 3 mm");
}

TEST_F(FilterViewStateTest, TopicStateFollowsEnabledAndExpanded) {
  struct TCase {
    bool Select;
    bool Expand;
    TFilterViewIcon Icon;
    const char* IconHint;
  };
  const TCase Cases[] = {{false, false, fviCollapsed, "Expand"},
                         {false, true, fviExpanded, "Collapse"},
                         {true, false, fviActCollapsed, "Expand"},
                         {true, true, fviActExpanded, "Collapse"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.Select) + std::to_string(Case.Expand));
    Family.GetPropertyEntry(EntryIndex("F21")).SetSelected(Case.Select);
    Family.SetExpanded(Case.Expand);
    const TTopicState State = TopicStateOf(Family);
    EXPECT_EQ(State.Enabled, Case.Select);
    EXPECT_EQ(State.Icon, Case.Icon);
    EXPECT_EQ(State.IconHint, Case.IconHint);
    EXPECT_EQ(State.SummaryText, "[x] Family:");
  }
}

TEST_F(FilterViewStateTest, ToolCommandsExpandCollapseAndReset) {
  Value.SetMinLimit(2.0);
  EXPECT_EQ(ActiveFilterCount(Manager), 1);
  ExpandActiveFilters(Manager);
  EXPECT_FALSE(Family.IsExpanded());
  EXPECT_TRUE(Value.IsExpanded());
  ExpandAllFilters(Manager, true);
  EXPECT_TRUE(Family.IsExpanded());

  int Passes = 0;
  Manager.SetOnUpdate([&Passes] { ++Passes; });
  Family.GetPropertyEntry(EntryIndex("F11")).SetSelected(true);
  Passes = 0;
  ResetAllFilters(Manager);
  EXPECT_EQ(Passes, 1);
  EXPECT_EQ(ActiveFilterCount(Manager), 0);
  EXPECT_FALSE(Family.IsExpanded());
  EXPECT_FALSE(Value.IsExpanded());
  EXPECT_EQ(Manager.GetFilteredObjectCount(), 5);

  Value.SetMaxLimit(3.0);
  Value.SetExpanded(true);
  ResetTopicFilter(Value);
  EXPECT_FALSE(Value.IsEnabled());
  EXPECT_FALSE(Value.IsExpanded());
}

TEST_F(FilterViewStateTest, HeaderClicksSwitchGroupingAndSortColumn) {
  // Start grouped, sorted by column 0.
  Manager.SetCurrentResultGroup(1);
  struct TStep {
    int Column;
    int Group;
    int SortColumn;
  };
  const TStep Steps[] = {
      {0, 0, 0}, // column 0 again: flat
      {0, 1, 0}, // and grouped again
      {2, 0, 2}, // another column while grouped: flat, sorted by it
      {2, 0, 2}, // the same column again: stays flat
      {0, 0, 0}, // column 0 is not the sort column yet: only sorts
      {0, 1, 0}, // now it toggles
  };
  for (const TStep& Step : Steps) {
    ClickResultColumn(Manager, Step.Column);
    EXPECT_EQ(Manager.GetCurrentResultGroup(), Step.Group) << "column " << Step.Column;
    EXPECT_EQ(Manager.GetSortColumnIndex(), Step.SortColumn);
  }
  ToggleStructuredView(Manager);
  EXPECT_EQ(Manager.GetCurrentResultGroup(), 0);
  ToggleStructuredView(Manager);
  EXPECT_EQ(Manager.GetCurrentResultGroup(), 1);
}

TEST_F(FilterViewStateTest, SnapshotShowsGroupRowsWithCountsAndDisagreement) {
  Manager.SetCurrentResultGroup(1);
  TResultListSnapshot Snapshot;
  Snapshot.Publish(Manager);
  ASSERT_EQ(Snapshot.GetRowCount(), 2);
  // Red: A, B, C with values 1, 2, 2; green: D and E, both 4.
  EXPECT_EQ(Snapshot.CellText(0, 0), "[3] Red");
  EXPECT_EQ(Snapshot.CellText(0, 1), "Red");
  EXPECT_EQ(Snapshot.CellText(0, 2), ". . .");
  EXPECT_EQ(Snapshot.CellText(1, 0), "[2] Green");
  EXPECT_NE(Snapshot.CellText(1, 2), ". . .");

  // Without A the red ones agree in the value too.
  Value.SetMinLimit(1.5);
  TResultListSnapshot Later;
  Later.Publish(Manager);
  EXPECT_EQ(Later.CellText(0, 0), "[2] Red");
  EXPECT_EQ(Later.CellText(0, 2), Values.ObjToStr(Rows[1]));
  // The earlier snapshot still shows its own pass.
  EXPECT_EQ(Snapshot.CellText(0, 0), "[3] Red");
  EXPECT_EQ(Snapshot.CellText(0, 2), ". . .");

  // Expanded, a group lists its passing objects below itself.
  Manager.GetResultGroup(1).GetItem(0).SetExpanded(true);
  Later.Publish(Manager);
  ASSERT_EQ(Later.GetRowCount(), 4);
  EXPECT_FALSE(Later.GetRow(1).IsGroup());
  EXPECT_EQ(Later.CellText(1, 0), "B");
  EXPECT_EQ(Later.FindObject(Later.GetRow(2).Object), 2);
  EXPECT_EQ(Later.FindObject(&Manager.GetObject(0, false)), -1);
}

TEST_F(FilterViewStateTest, CopyAllHasTheCaptionsThenOneLinePerRow) {
  Value.SetMinLimit(3.0);
  TResultListSnapshot Snapshot;
  Snapshot.Publish(Manager);
  const std::string Value4 = Values.ObjToStr(Rows[3]);
  EXPECT_EQ(Snapshot.CopyAllText(), "Name\tColour\tValue\n"
                                    "D\tGreen\t" +
                                        Value4 +
                                        "\n"
                                        "E\tGreen\t" +
                                        Value4 + "\n");
  EXPECT_EQ(ResultCountText(Manager.GetFilteredObjectCount()), "2 Items");
}

} // namespace
} // namespace strovia::test
