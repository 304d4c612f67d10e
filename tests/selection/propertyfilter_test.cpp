/*
 * Tests property filters on small row tables: value entries built from the rows, special entries
 * testing a bit of each row, grouping under group entries, yes/no filters, and entries that hide
 * themselves on configuration. Each test creates filters in a filter model manager, adds rows,
 * calls Setup to build the entries, then selects entries and reads the names of the passing rows.
 * Selected entries of one filter are alternatives, and a filter with nothing selected is disabled
 * and lets every row pass.
 */
#include "rowtable.h"
#include "selection/yesnopropertyfilter.h"

#include <gtest/gtest.h>
#include <set>

namespace strovia::test {
namespace {

// Creates colour entries, one per distinct colour found in the rows.
std::unique_ptr<TPropertyEntryClass> ColourEntries() {
  return std::make_unique<TPropertyEntryClassOf<TColorEntry>>();
}

TEST(PropertyFilterTest, EntriesFollowTheValueOrderAfterTheSpecialEntries) {
  std::vector<TRow> Rows{{"A", 3, 11, true, 1.0, 1}, {"B", 1, 11, true, 1.0, 0},
                         {"C", 3, 11, true, 1.0, 1}, {"D", 0, 11, true, 1.0, 2},
                         {"E", 2, 11, true, 1.0, 3}, {"F", 2, 11, true, 1.0, 0}};
  TFilterModelManager Manager;
  auto& Filter = Manager.CreateFilter<TPropertyFilter>("Colour", "Colour", ColourEntries());
  // The second argument is the bit given to AddSpecialProperty, so one predicate serves both
  // special entries.
  const auto HasBit = [](const TFilterItem& I, int ABit) { return (Row(I).Bits & ABit) != 0; };
  Filter.AddSpecialProperty("Bit 1", HasBit, 1, false);
  Filter.AddSpecialProperty("Bit 2", HasBit, 2, false);
  AddRows(Manager, Rows);
  Manager.Setup();

  // D has no colour and gets no entry.
  EXPECT_EQ(Filter.GetSpecialPropertyCount(), 2);
  // Bit 1 is set in A, C and E, and bit 2 in D and E. Red is B alone, Green is E and F, and Blue
  // is A and C.
  EXPECT_EQ(EntryTexts(Filter), (std::vector<std::string>{"Bit 1 (3)", "Bit 2 (2)", "Red (1)",
                                                          "Green (2)", "Blue (2)"}));
  EXPECT_FALSE(Filter.IsEnabled());

  // Entries are alternatives, special or not.
  Filter.GetPropertyEntry(4).SetSelected(true); // Blue
  EXPECT_TRUE(Filter.IsEnabled());
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"A", "C"}));
  Filter.GetPropertyEntry(1).SetSelected(true); // Bit 2
  // Bit 2 adds D and E to the Blue rows A and C.
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"A", "C", "D", "E"}));
  Filter.GetPropertyEntry(4).ToggleSelected();
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"D", "E"}));
  Filter.GetPropertyEntry(1).ToggleSelected();
  EXPECT_FALSE(Filter.IsEnabled());
  // With nothing selected the filter is disabled and all six rows pass.
  EXPECT_EQ(Manager.GetFilteredObjectCount(), 6);
}

TEST(PropertyFilterTest, SpecialEntriesReadTheRowsOnEveryPass) {
  std::vector<TRow> Rows{{"A", 1, 11, true, 1.0, 0}, {"B", 1, 11, true, 1.0, 4}};
  TFilterModelManager Manager;
  // A null entry class leaves the filter with its special entry only.
  auto& Filter = Manager.CreateFilter<TPropertyFilter>("Best", "Best", nullptr);
  // The final true marks the entry as a default, so Reset(true) selects it.
  Filter.AddSpecialProperty(
      "Best", [](const TFilterItem& I, int ABit) { return (Row(I).Bits & ABit) != 0; }, 4, true);
  AddRows(Manager, Rows);
  Manager.Setup();
  Manager.Reset(true);
  EXPECT_EQ(PassingNames(Manager), std::vector<std::string>{"B"});
  // Flags written into the rows between passes (as a ranking does) count
  // at the next pass without a new configuration.
  Rows[0].Bits = 4;
  Rows[1].Bits = 0;
  // The modification bracket re-runs the filter over the rows, and the special entry reads the new
  // bits, so now only A has bit 4.
  Manager.BeginModification();
  Manager.FinishModification();
  EXPECT_EQ(PassingNames(Manager), std::vector<std::string>{"A"});
  // Each pass finds one row with the bit, so the count stays 1.
  EXPECT_EQ(EntryTexts(Filter), std::vector<std::string>{"Best (1)"});
}

TEST(PropertyFilterTest, ResetSelectsTheDefaultEntriesOrNothing) {
  std::vector<TRow> Rows{{"A", 1, 11, true, 1.0, 1}, {"B", 2, 11, true, 1.0, 0}};
  TFilterModelManager Manager;
  auto& Filter = Manager.CreateFilter<TPropertyFilter>("Colour", "Colour", ColourEntries());
  Filter.AddSpecialProperty(
      "Bit 1", [](const TFilterItem& I, int ABit) { return (Row(I).Bits & ABit) != 0; }, 1, true);
  AddRows(Manager, Rows);
  Manager.Setup();
  // Entry 0 is the special Bit 1 entry, entry 1 is Red (A) and entry 2 is Green (B).
  Filter.GetPropertyEntry(2).SetSelected(true); // Green

  // Reset(true) drops the earlier choice and selects only default entries; only A has bit 1.
  Manager.Reset(true);
  EXPECT_TRUE(Filter.GetPropertyEntry(0).IsSelected());
  EXPECT_FALSE(Filter.GetPropertyEntry(2).IsSelected());
  EXPECT_TRUE(Filter.IsEnabled());
  EXPECT_EQ(PassingNames(Manager), std::vector<std::string>{"A"});

  // Reset(false) selects nothing, so the filter turns off and both rows pass.
  Manager.Reset(false);
  EXPECT_FALSE(Filter.GetPropertyEntry(0).IsSelected());
  EXPECT_FALSE(Filter.IsEnabled());
  EXPECT_EQ(Manager.GetFilteredObjectCount(), 2);
}

// Families 11, 12 under group 1 and 21, 22 under group 2; group 2 sorts
// first.
class GroupedFilterTest : public ::testing::Test {
protected:
  GroupedFilterTest()
      : Filter(Manager.CreateFilter<TPropertyFilter>(
            "Family", "Family", std::make_unique<TPropertyEntryClassOf<TFamilyEntry>>())) {
    // Grouping is set before AddRows and Setup, which then build group entries ahead of their
    // values.
    Filter.SetGrouped(FamilyGroup, FamilyGroupSort, FamilyGroupCaption);
    AddRows(Manager, Rows);
    Manager.Setup();
  }
  TPropertyEntry& Entry(int AIndex) { return Filter.GetPropertyEntry(AIndex); }
  // Group entries share the entry list, so a group is reached by index; the static_cast relies on
  // that index holding a group entry.
  TPropertyGroupEntry& Group(int AIndex) {
    return static_cast<TPropertyGroupEntry&>(Entry(AIndex));
  }

  // Group 2 holds B and D, and group 1 holds A, C and E, where E shares family 12 with A.
  std::vector<TRow> Rows{{"A", 1, 12, true, 1.0},
                         {"B", 1, 22, true, 1.0},
                         {"C", 1, 11, true, 1.0},
                         {"D", 1, 21, true, 1.0},
                         {"E", 1, 12, true, 1.0}};
  TFilterModelManager Manager;
  TPropertyFilter& Filter;
};

TEST_F(GroupedFilterTest, GroupEntriesPrecedeTheirValuesInGroupOrder) {
  EXPECT_TRUE(Filter.IsGrouped());
  // Indexes used below are 0 for group 2, 1 for F21, 2 for F22, 3 for group 1, 4 for F11 and 5 for
  // F12.
  EXPECT_EQ(EntryTexts(Filter), (std::vector<std::string>{"Group 2 (2)", "F21 (1)", "F22 (1)",
                                                          "Group 1 (3)", "F11 (1)", "F12 (2)"}));
  EXPECT_TRUE(Entry(0).IsGroupEntry());
  EXPECT_EQ(Group(0).GetEntryCount(), 2);
  EXPECT_EQ(Entry(1).GetGroup(), &Group(0));
  EXPECT_EQ(Entry(5).GetGroup(), &Group(3));
}

TEST_F(GroupedFilterTest, AGroupIsSelectedExactlyWhenAllItsEntriesAre) {
  // Selecting a group selects every entry under it, and group 2 stays untouched.
  Group(3).SetSelected(true);
  EXPECT_TRUE(Entry(4).IsSelected());
  EXPECT_TRUE(Entry(5).IsSelected());
  EXPECT_TRUE(Group(3).IsSelected());
  EXPECT_TRUE(Group(3).AreChildrenSelected());
  EXPECT_FALSE(Group(0).AreChildrenSelected());
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"A", "C", "E"}));

  // With F11 cleared the group is no longer selected, but AreChildrenSelected stays true while any
  // child is, and only the F12 rows A and E pass.
  Entry(4).SetSelected(false); // F11
  EXPECT_FALSE(Group(3).IsSelected());
  EXPECT_TRUE(Group(3).AreChildrenSelected());
  EXPECT_TRUE(Filter.IsEnabled());
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"A", "E"}));

  // Reselecting the missing child marks the group selected again; clearing the group clears all
  // its children and turns the filter off.
  Entry(4).SetSelected(true);
  EXPECT_TRUE(Group(3).IsSelected());
  Group(3).SetSelected(false);
  EXPECT_FALSE(Entry(5).IsSelected());
  EXPECT_FALSE(Group(3).AreChildrenSelected());
  EXPECT_FALSE(Filter.IsEnabled());
}

TEST(YesNoPropertyFilterTest, OffersYesBeforeNoAndOnlyTheValuesPresent) {
  struct TCase {
    std::vector<bool> Flags;
    std::vector<std::string> Entries;
  };
  // Each case lists per-row flags. A truth value no row has gets no entry; for example, all false
  // leaves only No.
  const TCase Cases[] = {
      {{false, true, false}, {"Yes (1)", "No (2)"}},
      {{false, false}, {"No (2)"}},
      {{true}, {"Yes (1)"}},
  };
  for (const TCase& Case : Cases) {
    std::vector<TRow> Rows;
    for (const bool Flag : Case.Flags)
      Rows.emplace_back("R", 1, 11, Flag, 1.0);
    TFilterModelManager Manager;
    auto& Filter = Manager.CreateFilter<TYesNoPropertyFilter>(
        "Flag", "Flag", [](const TFilterItem& I, int) { return Row(I).Flag; }, 0);
    AddRows(Manager, Rows);
    Manager.Setup();
    EXPECT_EQ(EntryTexts(Filter), Case.Entries);
  }
}

TEST(YesNoPropertyFilterTest, PassesTheObjectsOfTheSelectedTruthValue) {
  std::vector<TRow> Rows{
      {"A", 1, 11, false, 1.0, 2}, {"B", 1, 11, true, 1.0, 0}, {"C", 1, 11, false, 1.0, 0}};
  TFilterModelManager Manager;
  // The select argument picks the bit to test.
  auto& Filter = Manager.CreateFilter<TYesNoPropertyFilter>(
      "Bit", "Bit", [](const TFilterItem& I, int ABit) { return (Row(I).Bits & ABit) != 0; }, 2);
  AddRows(Manager, Rows);
  Manager.Setup();
  Filter.GetPropertyEntry(1).SetSelected(true); // "No"
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"B", "C"}));
}

// A colour entry that hides itself while its colour is in a shared set, as
// entries of components that are switched off do.
class THideableColorEntry : public TColorEntry {
public:
  THideableColorEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                      const TFilterItem& AItem, const std::set<std::string>& AHidden)
      : TColorEntry(AOwner, AGroup, AItem), FHiddenCaptions(&AHidden) {}
  // Runs on every configuration pass, so the entry follows the current content of the set.
  void Configure() override { SetHidden(FHiddenCaptions->contains(GetCaption())); }

private:
  // Points at a set owned by the test, which must outlive the entry.
  const std::set<std::string>* FHiddenCaptions;
};

class THideableColorEntryClass : public TPropertyEntryClass {
public:
  explicit THideableColorEntryClass(const std::set<std::string>& AHidden) : FHidden(&AHidden) {}
  std::unique_ptr<TPropertyEntry> Create(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                                         const TFilterItem& AItem) const override {
    // Called for each entry the filter builds, handing each one the same shared set.
    return std::make_unique<THideableColorEntry>(AOwner, AGroup, AItem, *FHidden);
  }

private:
  const std::set<std::string>* FHidden;
};

TEST(PropertyFilterTest, HidingAnEntryOnConfigurationDeselectsIt) {
  std::vector<TRow> Rows{{"A", 1, 11, true, 1.0}, {"B", 2, 11, true, 1.0}};
  // Hidden is declared before Manager, so it outlives the entries that point at it.
  std::set<std::string> Hidden;
  TFilterModelManager Manager;
  auto& Filter = Manager.CreateFilter<TPropertyFilter>(
      "Colour", "Colour", std::make_unique<THideableColorEntryClass>(Hidden));
  AddRows(Manager, Rows);
  Manager.Setup();
  // Entry 1 is Green, which only B has.
  Filter.GetPropertyEntry(1).SetSelected(true);
  EXPECT_EQ(PassingNames(Manager), std::vector<std::string>{"B"});

  Hidden.insert("Green");
  // Config re-runs Configure on the entries. Hiding Green also clears its selection, leaving
  // nothing selected, so both rows pass.
  Manager.Config();
  EXPECT_TRUE(Filter.GetPropertyEntry(1).IsHidden());
  EXPECT_FALSE(Filter.GetPropertyEntry(1).IsSelected());
  EXPECT_FALSE(Filter.IsEnabled());
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"A", "B"}));

  Hidden.clear();
  // Emptying the set and configuring again shows the entry.
  Manager.Config();
  EXPECT_FALSE(Filter.GetPropertyEntry(1).IsHidden());
}

TEST(PropertyFilterTest, ANewSetupBuildsTheEntriesAfresh) {
  std::vector<TRow> First{{"A", 1, 11, true, 1.0}, {"B", 2, 11, true, 1.0}};
  std::vector<TRow> Second{{"C", 3, 11, true, 1.0}};
  TFilterModelManager Manager;
  auto& Filter = Manager.CreateFilter<TPropertyFilter>("Colour", "Colour", ColourEntries());
  AddRows(Manager, First);
  Manager.Setup();
  // This selection is made to show that it does not survive the rebuild.
  Filter.GetPropertyEntry(0).SetSelected(true);
  // ClearObjectList and a second Setup replace the entries with those of the new rows, leaving
  // only C's Blue.
  Manager.ClearObjectList();
  AddRows(Manager, Second);
  Manager.Setup();
  EXPECT_EQ(EntryTexts(Filter), std::vector<std::string>{"Blue (1)"});
  EXPECT_FALSE(Filter.IsEnabled());
  EXPECT_EQ(PassingNames(Manager), std::vector<std::string>{"C"});
}

} // namespace
} // namespace strovia::test
