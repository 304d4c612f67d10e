/*
 * Tests for the filter model manager. Rows are added with AddRows and Setup builds the objects;
 * each filter change, or each outermost modification, then runs one pass. A pass finds the enabled
 * objects that pass every enabled filter, each object's blocking count and its single blocking
 * filter, and for each entry the count of objects that pass all the other filters, shown as
 * "Caption (n)". Further tests cover Config rereading rows, column sorting, grouped results and
 * index checks.
 */
#include "data/convertnumber.h"
#include "rowtable.h"
#include "selection/minmaxfilter.h"
#include "selection/yesnopropertyfilter.h"
#include "support/expect_error.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// A range filter over the row's value; text that does not parse becomes 0.0. Each call adds a new
// filter.
TMinMaxFilter& AddValueFilter(TFilterModelManager& AManager, double AResolution = 0.1) {
  return AManager.CreateFilter<TMinMaxFilter>(
      "Value", "Value", [](const TFilterItem& I) { return Row(I).Value; },
      [](double V) { return FormatGeneral(V); },
      [](const std::string& T) { return ParseNumber(T).value_or(0.0); }, AResolution);
}

// Colour (value entries), value (range) and flag (yes/no) over five rows.
class FilterPassTest : public ::testing::Test {
protected:
  // Rows and Manager are declared before the filter references, so they are built first and
  // CreateFilter has a manager to call.
  FilterPassTest()
      : Colour(Manager.CreateFilter<TPropertyFilter>(
            "Colour", "Colour", std::make_unique<TPropertyEntryClassOf<TColorEntry>>())),
        Value(AddValueFilter(Manager)),
        Flag(Manager.CreateFilter<TYesNoPropertyFilter>(
            "Flag", "Flag", [](const TFilterItem& I, int) { return Row(I).Flag; }, 0)) {
    AddRows(Manager, Rows);
    Manager.SetOnUpdate([this] { ++UpdateCount; });
    Manager.Setup();
  }

  // The lookup throws on a missing caption, so a misspelt entry fails the test instead of touching
  // some other entry.
  TPropertyEntry& ColourEntry(const std::string& ACaption) {
    for (int Index = 0; Index < Colour.GetPropertyCount(); ++Index) {
      if (Colour.GetPropertyEntry(Index).GetCaption() == ACaption)
        return Colour.GetPropertyEntry(Index);
    }
    throw std::runtime_error("no entry " + ACaption);
  }
  const TFilterObject& ObjectNamed(const std::string& AName) {
    for (int Index = 0; Index < Manager.GetObjectCount(); ++Index) {
      if (Manager.GetObject(Index, false).GetCaption() == AName)
        return Manager.GetObject(Index, false);
    }
    throw std::runtime_error("no object " + AName);
  }

  std::vector<TRow> Rows{{"A", 1, 11, true, 1.0},
                         {"B", 2, 12, false, 2.0},
                         {"C", 3, 21, true, 3.0},
                         {"D", 1, 21, false, 4.0},
                         {"E", 2, 11, true, 5.0}};
  TFilterModelManager Manager;
  TPropertyFilter& Colour;
  TMinMaxFilter& Value;
  TYesNoPropertyFilter& Flag;
  int UpdateCount = 0;
};

TEST_F(FilterPassTest, WithoutEnabledFiltersEveryObjectPassesAndEveryFilterCountsAll) {
  EXPECT_EQ(Manager.GetEnabledObjectCount(), 5);
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  // Red counts A and D, Green B and E, Blue only C.
  EXPECT_EQ(EntryTexts(Colour), (std::vector<std::string>{"Red (2)", "Green (2)", "Blue (1)"}));
  EXPECT_EQ(EntryTexts(Flag), (std::vector<std::string>{"Yes (3)", "No (2)"}));
  EXPECT_EQ(Value.GetMatchCount(), 5);
  EXPECT_EQ(Value.GetSmallerCount() + Value.GetGreaterCount(), 0);
}

// Colour counts whatever passes the range (B, C, D, E): Red 1, Green 2, Blue 1. Flag counts
// whatever passes both (only D, a No). Value counts the red rows A (1.0, smaller) and D (4.0,
// match).
TEST_F(FilterPassTest, EachFilterCountsOnlyWhatPassesAllOtherFilters) {
  ColourEntry("Red").SetSelected(true);
  Value.SetMinLimit(2.0);
  // A fails the range only, B, C and E the colour only; D passes.
  EXPECT_EQ(PassingNames(Manager), std::vector<std::string>{"D"});
  EXPECT_EQ(EntryTexts(Colour), (std::vector<std::string>{"Red (1)", "Green (2)", "Blue (1)"}));
  EXPECT_EQ(EntryTexts(Flag), (std::vector<std::string>{"Yes (0)", "No (1)"}));
  EXPECT_EQ(Value.GetSmallerCount(), 1);
  EXPECT_EQ(Value.GetMatchCount(), 1);
  EXPECT_EQ(Value.GetGreaterCount(), 0);

  // Now E (green, 5) fails both the colour and the range: nobody counts it.
  Value.SetMaxLimit(4.5);
  EXPECT_EQ(EntryTexts(Colour), (std::vector<std::string>{"Red (1)", "Green (1)", "Blue (1)"}));
  EXPECT_EQ(Value.GetSmallerCount(), 1);
  EXPECT_EQ(Value.GetMatchCount(), 1);
  EXPECT_EQ(Value.GetGreaterCount(), 0);

  struct TCase {
    const char* Name;
    int BlockingCount;
    const TFilterModel* Single;
  };
  // A fails only the range, B and C only the colour, and E both, so E has no single blocking
  // filter.
  const TCase Cases[] = {
      {"A", 1, &Value}, {"B", 1, &Colour}, {"C", 1, &Colour}, {"D", 0, nullptr}, {"E", 2, nullptr}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(ObjectNamed(Case.Name).GetBlockingCount(), Case.BlockingCount);
    EXPECT_EQ(ObjectNamed(Case.Name).GetSingleBlockingFilter(), Case.Single);
  }
}

TEST_F(FilterPassTest, DisabledObjectsAreInvisibleToFiltersAndResults) {
  Manager.SetOnConfigItem(
      [](TFilterItem& AItem, bool& AEnabled) { AEnabled = Row(AItem).Name != "B"; });
  Manager.Config();
  EXPECT_EQ(Manager.GetEnabledObjectCount(), 4);
  EXPECT_FALSE(ObjectNamed("B").IsEnabled());
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"A", "C", "D", "E"}));
  EXPECT_EQ(EntryTexts(Colour), (std::vector<std::string>{"Red (2)", "Green (1)", "Blue (1)"}));

  // The next configuration starts from every object enabled.
  Manager.SetOnConfigItem(nullptr);
  Manager.Config();
  EXPECT_EQ(Manager.GetEnabledObjectCount(), 5);
}

TEST_F(FilterPassTest, ConfigurationRereadsTheRows) {
  ColourEntry("Blue").SetSelected(true);
  EXPECT_EQ(PassingNames(Manager), std::vector<std::string>{"C"});
  // The rows change in place: A becomes blue and C's value becomes 9.0, and neither shows until
  // Config.
  Rows[0].Color = 3;
  Rows[2].Value = 9.0;
  Manager.Config();
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"A", "C"}));
  // The range keeps what setup found, but the row's value is the new one.
  EXPECT_DOUBLE_EQ(Value.GetMaxValue(), 5.0);
  // Among the blue rows A and C, only C's 9.0 lies above the old maximum of 5.0.
  EXPECT_EQ(Value.GetGreaterCount(), 1);
}

TEST_F(FilterPassTest, NestedModificationsRunOnePass) {
  const int Before = UpdateCount;
  // Three changes inside one modification give a single pass when it finishes.
  Manager.BeginModification();
  Value.SetMinLimit(2.0);
  Value.SetMaxLimit(4.0);
  ColourEntry("Green").SetSelected(true);
  EXPECT_EQ(UpdateCount, Before);
  Manager.FinishModification();
  EXPECT_EQ(UpdateCount, Before + 1);
  // Only B is green with a value inside 2.0 to 4.0.
  EXPECT_EQ(PassingNames(Manager), std::vector<std::string>{"B"});

  // Without an outer modification every change is a pass of its own.
  Value.SetMinLimit(1.0);
  Value.SetMaxLimit(5.0);
  EXPECT_EQ(UpdateCount, Before + 3);
}

TEST_F(FilterPassTest, AFailedChangeEndsItsModificationWithoutAPass) {
  const int Before = UpdateCount;
  // Modify ends the modification even when its change throws, and runs no pass for it.
  EXPECT_THROW(Manager.Modify([] { throw EStroviaError("broken"); }), EStroviaError);
  EXPECT_FALSE(Manager.IsModifying());
  EXPECT_EQ(UpdateCount, Before);
  Value.SetMinLimit(2.0);
  EXPECT_EQ(UpdateCount, Before + 1);
}

TEST_F(FilterPassTest, ExpandingAFilterTellsItsListenerOnlyOnChange) {
  std::vector<bool> Seen;
  Value.SetOnExpandCollapse(
      [&Seen](TFilterModel& AFilter) { Seen.push_back(AFilter.IsExpanded()); });
  for (const bool Expanded : {true, true, false, false, true})
    Value.SetExpanded(Expanded);
  // true, true, false, false, true changes the state only three times.
  EXPECT_EQ(Seen, (std::vector<bool>{true, false, true}));
}

// A filter that only answers Check: the rows with a value of at least 1.
class TLowValueFilter : public TFilterModel {
public:
  TLowValueFilter(TFilterModelManager& AOwner, TFilterIndex AIndex)
      : TFilterModel(AOwner, AIndex, "Low", "Low") {
    // Enabled from construction, so it takes part in every pass without an entry being selected.
    SetEnabled(true);
  }
  bool Check(const TFilterObject& AObject) const override {
    return Row(AObject.GetItem()).Value >= 1.0;
  }
  void Reset(bool) override {}
};

// A pass checks the objects a run at a time, filter by filter; what it
// records must be what asking every enabled filter about every object gives.
// Several hundred rows make several runs, the last one partial; some rows
// are disabled, and the filters mix value, group, special, yes/no and range
// entries with a filter that only answers Check.
TEST(FilterPassRunsTest, APassAgreesWithCheckingEveryObjectAlone) {
  std::vector<TRow> Rows;
  const int Families[] = {11, 12, 21, 22, 31};
  // 700 rows: colour I % 4, families in turn, a flag on every third row, values (I*37 % 100)/10
  // from 0 to 9.9, and bits I % 8.
  for (int I = 0; I < 700; ++I)
    Rows.emplace_back("R" + std::to_string(I), I % 4, Families[I % 5], I % 3 == 0,
                      (I * 37 % 100) / 10.0, I % 8);
  TFilterModelManager Manager;
  const auto HasBit = [](const TFilterItem& I, int ABit) { return (Row(I).Bits & ABit) != 0; };
  auto& Colour = Manager.CreateFilter<TPropertyFilter>(
      "Colour", "Colour", std::make_unique<TPropertyEntryClassOf<TColorEntry>>());
  Colour.AddSpecialProperty("Bit 1", HasBit, 1, false);
  Colour.AddSpecialProperty("Bit 2", HasBit, 2, false);
  auto& Family = Manager.CreateFilter<TPropertyFilter>(
      "Family", "Family", std::make_unique<TPropertyEntryClassOf<TFamilyEntry>>());
  Family.SetGrouped(FamilyGroup, FamilyGroupSort, FamilyGroupCaption);
  auto& Bits = Manager.CreateFilter<TPropertyFilter>("Bits", "Bits", nullptr);
  Bits.AddSpecialProperty("Bit 4", HasBit, 4, false);
  Bits.AddSpecialProperty("Bit 2", HasBit, 2, false);
  auto& Flag = Manager.CreateFilter<TYesNoPropertyFilter>(
      "Flag", "Flag", [](const TFilterItem& I, int) { return Row(I).Flag; }, 0);
  TMinMaxFilter& Value = AddValueFilter(Manager);
  Manager.CreateFilter<TLowValueFilter>();
  AddRows(Manager, Rows);
  Manager.SetOnConfigItem([](TFilterItem& AItem, bool& AEnabled) {
    // Names ending in 7 (R7, R17 and so on) are disabled.
    AEnabled = ItemAs<TRow>(AItem).Name.back() != '7';
  });
  Manager.Setup();

  // Entries by caption.
  const auto Entry = [](TPropertyFilter& AFilter, const std::string& ACaption) -> TPropertyEntry& {
    for (int Index = 0; Index < AFilter.GetPropertyCount(); ++Index) {
      if (AFilter.GetPropertyEntry(Index).GetCaption() == ACaption)
        return AFilter.GetPropertyEntry(Index);
    }
    throw std::runtime_error("no entry " + ACaption);
  };
  struct TCase {
    std::string Name;
    std::function<void()> Change;
  };
  // The changes build on one another until the final Reset(false) clears them.
  const std::vector<TCase> Cases = {
      {"nothing selected", [] {}},
      {"a colour", [&] { Entry(Colour, "Blue").SetSelected(true); }},
      {"a colour or a bit", [&] { Entry(Colour, "Bit 2").SetSelected(true); }},
      {"a family group and a family of another group",
       [&] {
         Entry(Family, "Group 2").SetSelected(true);
         Entry(Family, "F31").SetSelected(true);
       }},
      {"special entries only", [&] { Entry(Bits, "Bit 4").SetSelected(true); }},
      {"two special entries", [&] { Entry(Bits, "Bit 2").SetSelected(true); }},
      {"one of them dropped again", [&] { Entry(Bits, "Bit 4").SetSelected(false); }},
      {"yes/no and a range",
       [&] {
         Entry(Flag, "Yes").SetSelected(true);
         Value.SetMinLimit(3.0);
         Value.SetMaxLimit(8.0);
       }},
      {"colour given up", [&] { Entry(Colour, "Blue").SetSelected(false); }},
      {"everything back to nothing", [&] { Manager.Reset(false); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Each change runs inside Modify, so it yields one pass.
    Manager.Modify(Case.Change);
    std::vector<const TFilterObject*> Passing;
    int Enabled = 0;
    for (int Index = 0; Index < Manager.GetObjectCount(); ++Index) {
      const TFilterObject& Object = Manager.GetObject(Index, false);
      if (!Object.IsEnabled())
        continue;
      ++Enabled;
      int Failing = 0;
      const TFilterModel* Failed = nullptr;
      // The reference: each enabled filter that rejects the object counts once, and the last one
      // found is the single blocker when only one fails.
      for (int F = 0; F < Manager.GetFilterCount(); ++F) {
        const TFilterModel& Filter = Manager.GetFilter(F);
        if (Filter.IsEnabled() && !Filter.Check(Object)) {
          ++Failing;
          Failed = &Filter;
        }
      }
      EXPECT_EQ(Object.GetBlockingCount(), Failing) << Object.GetCaption();
      EXPECT_EQ(Object.GetSingleBlockingFilter(), Failing == 1 ? Failed : nullptr)
          << Object.GetCaption();
      if (Failing == 0)
        Passing.push_back(&Object);
    }
    EXPECT_EQ(Manager.GetEnabledObjectCount(), Enabled);
    ASSERT_EQ(Manager.GetFilteredObjectCount(), static_cast<int>(Passing.size()));
    // The filtered list must also keep the order of the full list.
    for (std::size_t Index = 0; Index < Passing.size(); ++Index)
      EXPECT_EQ(&Manager.GetObject(static_cast<int>(Index), true), Passing[Index]);
  }
  // Only the low values are held back at the end.
  EXPECT_EQ(Manager.GetFilteredObjectCount(),
            Manager.GetEnabledObjectCount() -
                static_cast<int>(std::count_if(Rows.begin(), Rows.end(), [](const TRow& ARow) {
                  // After the reset only the low-value filter is still enabled, so it holds back
                  // just the enabled rows under 1.0.
                  return ARow.Value < 1.0 && ARow.Name.back() != '7';
                })));
}

TEST(FilterModelManagerTest, FilterCountAndIndexAreChecked) {
  TFilterModelManager Manager;
  // The filters get indices 0, 1, 2 and so on up to MaxFilterCount - 1, and one more is refused.
  for (int Index = 0; Index < TFilterModelManager::MaxFilterCount; ++Index)
    EXPECT_EQ(AddValueFilter(Manager).GetIndex(), Index);
  EXPECT_ERROR_MSG(AddValueFilter(Manager), "Too many filters");
  EXPECT_EQ(Manager.GetFilterCount(), 63);
  EXPECT_EQ(&Manager.GetFilter(62), &Manager.GetFilter(62));
  EXPECT_ERROR_MSG(Manager.GetFilter(63), "Invalid filter index");
  EXPECT_ERROR_MSG(Manager.GetFilter(-1), "Invalid filter index");
}

TEST(FilterModelManagerTest, IndexedAccessOutsideTheListsFails) {
  std::vector<TRow> Rows{{"A", 1, 11, true, 1.0}};
  TFilterModelManager Manager;
  AddRows(Manager, Rows);
  Manager.Setup();
  // With one row, index 1 is past the end and -1 is invalid; no result item 1 and no column 0
  // exist either.
  EXPECT_ERROR_MSG(Manager.GetObject(1, false), "Invalid object index");
  EXPECT_ERROR_MSG(Manager.GetObject(-1, true), "Invalid object index");
  EXPECT_ERROR_MSG(Manager.GetResultItem(1), "Invalid result item index");
  EXPECT_ERROR_MSG(Manager.GetColumn(0), "Invalid column index");
}

// Sorting by a column: ties (equal within the column's resolution) keep the
// insertion order.
class SortTest : public ::testing::Test {
protected:
  SortTest() {
    AddRows(Manager, Rows);
    Manager.AddColumn("Name", NameAdaptor, 100, TColumnAlignment::caLeft);
    Manager.AddColumn("Colour", ColourAdaptor, 60, TColumnAlignment::caLeft);
    Manager.AddColumn("Value", ValueAdaptor, 80, TColumnAlignment::caRight);
    Manager.Setup();
  }
  // The values 2.0, 1.95 and 2.05 lie within the 0.1 resolution of one another.
  std::vector<TRow> Rows{{"d", 2, 11, true, 2.0},
                         {"b", 1, 11, true, 1.95},
                         {"c", 3, 11, true, 1.0},
                         {"a", 1, 11, true, 3.0},
                         {"e", 2, 11, true, 2.05}};
  TNameAdaptor NameAdaptor;
  TColorAdaptor ColourAdaptor;
  TValueAdaptor ValueAdaptor;
  TFilterModelManager Manager;
};

TEST_F(SortTest, SortsByTheChosenColumnWithInsertionOrderAsTieBreak) {
  struct TCase {
    int Column;
    std::vector<std::string> Order;
  };
  // Colours: c is blue, b and a are red, d and e are green, which gives c, b, a, d, e. By value,
  // c's 1.0 comes first, then d, b and e tied, then a at 3.0.
  const TCase Cases[] = {
      {0, {"a", "b", "c", "d", "e"}},
      // Blue sorts first by its sort key, then red, then green.
      {1, {"c", "b", "a", "d", "e"}},
      // 2.0, 1.95 and 2.05 are equal within 0.1 and keep their order.
      {2, {"c", "d", "b", "e", "a"}},
      // No such column: insertion order.
      {7, {"d", "b", "c", "a", "e"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Column);
    Manager.SetSortColumnIndex(Case.Column);
    EXPECT_EQ(Manager.GetSortColumnIndex(), Case.Column);
    EXPECT_EQ(PassingNames(Manager), Case.Order);
    std::vector<std::string> All;
    // The full object list is sorted too, not only the passing one.
    for (int Index = 0; Index < Manager.GetObjectCount(); ++Index)
      All.push_back(Manager.GetObject(Index, false).GetCaption());
    EXPECT_EQ(All, Case.Order);
  }
}

TEST_F(SortTest, ChangedRowsAreSortedAgainAfterConfiguration) {
  Manager.SetSortColumnIndex(2);
  // a's value 0.0 moves it to the front once Config has reread it.
  Rows[3].Value = 0.0; // "a"
  Manager.Config();
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"a", "c", "d", "b", "e"}));
}

// Two groups of rows shown grouped: one row per group with the columns on
// which its passing rows agree.
class ResultGroupTest : public ::testing::Test {
protected:
  ResultGroupTest()
      : Colour(Manager.CreateFilter<TPropertyFilter>(
            "Colour", "Colour", std::make_unique<TPropertyEntryClassOf<TColorEntry>>())) {
    AddRows(Manager, Rows);
    Manager.AddColumn("Name", NameAdaptor, 100, TColumnAlignment::caLeft);
    Manager.AddColumn("Colour", ColourAdaptor, 60, TColumnAlignment::caLeft);
    Manager.AddColumn("Value", ValueAdaptor, 80, TColumnAlignment::caRight);
    TResultGroup& Group = Manager.CreateResultGroup();
    G1 = &Group.AddItem("G1");
    G2 = &Group.AddItem("G2");
    G3 = &Group.AddItem("G3");
    // G1 holds P, Q and R, G2 holds S, and G3 stays empty.
    for (int Index = 0; Index < 3; ++Index)
      G1->AddObject(Manager.GetObject(Index, false));
    G2->AddObject(Manager.GetObject(3, false));
    Manager.SetOnUpdateResultList([this] { ++ResultUpdates; });
    Manager.Setup();
    // Result group 1 is the one created here; 0 gives the flat list.
    Manager.SetCurrentResultGroup(1);
  }

  std::vector<std::string> RowTexts() const {
    std::vector<std::string> Texts;
    for (int Index = 0; Index < Manager.GetResultItemCount(); ++Index) {
      const TResultRow Row = Manager.GetResultItem(Index);
      // Group rows are shown in brackets to tell them from object rows.
      Texts.push_back(Row.IsGroup() ? "[" + Row.Group->GetCaption() + "]"
                                    : Row.Object->GetCaption());
    }
    return Texts;
  }
  std::vector<bool> Summary(const TResultGroupItem& AItem) const {
    // One flag per column: true when the group's passing objects agree on it.
    return {AItem.GetSummary(0), AItem.GetSummary(1), AItem.GetSummary(2)};
  }

  std::vector<TRow> Rows{{"P", 1, 11, true, 1.0},
                         {"Q", 1, 11, true, 1.05},
                         {"R", 2, 11, true, 1.0},
                         {"S", 3, 21, true, 3.0}};
  TNameAdaptor NameAdaptor;
  TColorAdaptor ColourAdaptor;
  TValueAdaptor ValueAdaptor;
  TFilterModelManager Manager;
  TPropertyFilter& Colour;
  TResultGroupItem* G1 = nullptr;
  TResultGroupItem* G2 = nullptr;
  TResultGroupItem* G3 = nullptr;
  int ResultUpdates = 0;
};

TEST_F(ResultGroupTest, GroupRowsSummariseTheirPassingObjects) {
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"[G1]", "[G2]"}));
  EXPECT_EQ(G1->GetFilteredCount(), 3);
  EXPECT_EQ(G1->GetFirstFilterObject()->GetCaption(), "P");
  // Names differ, R is green, values agree within 0.1.
  EXPECT_EQ(Summary(*G1), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Summary(*G2), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(G3->GetFilteredCount(), 0);
  // An empty group gets no row of its own and has no first object.
  EXPECT_EQ(G3->GetFirstFilterObject(), nullptr);

  // Only red rows pass: G1 agrees in colour again and G2 has no row left.
  Colour.GetPropertyEntry(0).SetSelected(true);
  EXPECT_EQ(RowTexts(), std::vector<std::string>{"[G1]"});
  EXPECT_EQ(G1->GetFilteredCount(), 2);
  EXPECT_EQ(Summary(*G1), (std::vector<bool>{false, true, true}));
}

TEST_F(ResultGroupTest, ExpandedGroupsListTheirPassingObjects) {
  const int Before = ResultUpdates;
  // Expanding sends one result-list update and lists the group's passing objects under its row.
  G1->SetExpanded(true);
  EXPECT_EQ(ResultUpdates, Before + 1);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"[G1]", "P", "Q", "R", "[G2]"}));
  Colour.GetPropertyEntry(0).SetSelected(true);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"[G1]", "P", "Q"}));
}

TEST_F(ResultGroupTest, ResultGroupZeroOrUnknownGivesTheFlatList) {
  // Group 2 does not exist and falls back to the flat list, like group 0.
  for (const int Group : {0, 2}) {
    SCOPED_TRACE(Group);
    Manager.SetCurrentResultGroup(Group);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"P", "Q", "R", "S"}));
  }
}

TEST_F(ResultGroupTest, ClearingTheObjectsDropsEverythingThatReferredToThem) {
  // The selected object is cleared along with the objects it belongs to.
  Manager.SetSelectedObject(&Manager.GetObject(0, false));
  Manager.ClearObjectList();
  EXPECT_EQ(Manager.GetObjectCount(), 0);
  EXPECT_EQ(Manager.GetResultGroupCount(), 0);
  EXPECT_EQ(Manager.GetSelectedObject(), nullptr);
  EXPECT_EQ(Manager.GetResultItemCount(), 0);
  // A new table set up on the same filters starts afresh.
  AddRows(Manager, Rows);
  Manager.Setup();
  EXPECT_EQ(Manager.GetFilteredObjectCount(), 4);
  // The colour counts are rebuilt from the reloaded rows.
  EXPECT_EQ(EntryTexts(Colour), (std::vector<std::string>{"Red (2)", "Green (1)", "Blue (1)"}));
}

} // namespace
} // namespace strovia::test
