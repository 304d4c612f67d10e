/*
 * Exercises the filter manager with entries whose answer is fixed in advance and that count how
 * often they are asked. A manager holds containers, each matching all or any of its enabled
 * entries, and a motor is listed only when every container passes it. Switching entries notifies
 * the manager's callback, and BeginUpdate/EndUpdate brackets gather those notices into one at the
 * outermost end.
 */
#include "data/motor_fixture.h"
#include "selection/motorlist/filtermanager.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// An entry with a fixed answer that counts how often it was asked.
class TFixedEntry : public TFilterEntry {
public:
  TFixedEntry(TFilterContainer& AOwner, int ASortIndex, bool APasses, std::string AName = {})
      : TFilterEntry(AOwner, ASortIndex), FPasses(APasses) {
    SetCaption(std::move(AName));
  }
  bool Check(const TMotorData&) const override {
    // Calls is mutable because Check is const. It lets tests see which entries a container asked,
    // and so where it stopped.
    ++Calls;
    return FPasses;
  }
  mutable int Calls = 0;

private:
  bool FPasses;
};

class FilterManagerTest : public MotorFixture {
protected:
  FilterManagerTest() {
    // One linear motor named M is enough, since the fixed entries ignore the motor they are given.
    ReadLinear({{{"Mot_Name", "'M'"}}});
    // Changes counts every filter-changed notice the manager sends.
    Manager.SetOnFilterChanged([this] { ++Changes; });
  }
  const TMotorData& Motor() { return Linear("M"); }

  TFilterManager Manager;
  int Changes = 0;
};

TEST_F(FilterManagerTest, MatchAllNeedsEveryEnabledEntryAndMatchAnyOne) {
  struct TCase {
    bool MatchAll;
    std::vector<bool> Answers; // of the entries, in order
    std::vector<bool> Enabled;
    bool Expected;
    std::vector<int> Calls; // how often each entry was asked
  };
  const TCase Cases[] = {
      // Nothing enabled: the container lets everything pass.
      {true, {false, false}, {false, false}, true, {0, 0}},
      {false, {false, false}, {false, false}, true, {0, 0}},
      // All: stops at the first failure.
      {true, {true, false, true}, {true, true, true}, false, {1, 1, 0}},
      {true, {true, false, true}, {true, false, true}, true, {1, 0, 1}},
      // Any: stops at the first success.
      {false, {false, true, true}, {true, true, true}, true, {1, 1, 0}},
      {false, {false, true, false}, {true, false, true}, false, {1, 0, 1}},
  };
  // Every case adds a fresh container to the same manager, but only that container is checked, so
  // earlier ones do not affect the result.
  for (const TCase& Case : Cases) {
    TFilterContainer& Container = Manager.AddFilter(Case.MatchAll);
    std::vector<TFixedEntry*> Entries;
    for (std::size_t I = 0; I < Case.Answers.size(); ++I)
      Entries.push_back(&Container.AddEntry<TFixedEntry>(0, Case.Answers[I]));
    for (std::size_t I = 0; I < Entries.size(); ++I)
      Entries[I]->SetEnabled(Case.Enabled[I]);
    // The false argument makes the container honour the enabled switches. The Calls column shows
    // that disabled entries are never asked and that evaluation stops once the outcome is fixed.
    EXPECT_EQ(Container.Check(Motor(), false), Case.Expected);
    for (std::size_t I = 0; I < Entries.size(); ++I)
      EXPECT_EQ(Entries[I]->Calls, Case.Calls[I]) << "entry " << I;
  }
}

TEST_F(FilterManagerTest, CheckingEveryEntryIgnoresTheirSwitches) {
  TFilterContainer& Any = Manager.AddFilter(false);
  // With true every entry is asked even though new entries are disabled. An empty any-container
  // then fails, whereas with the switches honoured a container with nothing enabled lets
  // everything pass.
  EXPECT_FALSE(Any.Check(Motor(), true)); // no entry yet: what auto-setup asks
  Any.AddEntry<TFixedEntry>(0, false);
  Any.AddEntry<TFixedEntry>(0, true);
  EXPECT_TRUE(Any.Check(Motor(), true));
  TFilterContainer& All = Manager.AddFilter(true);
  All.AddEntry<TFixedEntry>(0, true);
  EXPECT_TRUE(All.Check(Motor(), true));
  All.AddEntry<TFixedEntry>(0, false);
  EXPECT_FALSE(All.Check(Motor(), true));
}

TEST_F(FilterManagerTest, EntriesStayInSortIndexOrderAndEqualIndexesInCreationOrder) {
  TFilterContainer& Container = Manager.AddFilter(false);
  // Entries are added out of order; the container keeps them sorted by index, and ties such as 3a
  // and 3b keep their creation order.
  for (const auto& [Index, Name] : std::vector<std::pair<int, std::string>>{
           {3, "3a"}, {1, "1a"}, {3, "3b"}, {2, "2"}, {1, "1b"}, {0, "0"}})
    Container.AddEntry<TFixedEntry>(Index, true, Name);
  std::vector<std::string> Order;
  for (int I = 0; I < Container.Count(); ++I)
    Order.push_back(Container.GetFilterEntry(I).GetCaption());
  EXPECT_EQ(Order, (std::vector<std::string>{"0", "1a", "1b", "2", "3a", "3b"}));
  // Six entries give indexes 0 to 5, so 6 is out of range and raises the error.
  EXPECT_ERROR_MSG(Container.GetFilterEntry(6), "Invalid filter entry index");
}

TEST_F(FilterManagerTest, ChangesInsideABracketNotifyOnceAtItsEnd) {
  TFilterContainer& Container = Manager.AddFilter(true);
  TFixedEntry& A = Container.AddEntry<TFixedEntry>(0, true);
  TFixedEntry& B = Container.AddEntry<TFixedEntry>(0, false);
  EXPECT_EQ(Changes, 0); // new entries start disabled, silently

  A.SetEnabled(true);
  EXPECT_EQ(Changes, 1);
  A.SetEnabled(true); // no change, no notice
  EXPECT_EQ(Changes, 1);

  // Brackets nest: the inner EndUpdate only lowers the depth, and the single notice comes when the
  // outer one closes.
  Manager.BeginUpdate();
  Manager.BeginUpdate();
  A.SetEnabled(false);
  B.SetEnabled(true);
  Manager.EndUpdate();
  EXPECT_EQ(Changes, 1);
  Manager.EndUpdate();
  EXPECT_EQ(Changes, 2);
  // After the bracket A is off and B, which always fails, is on, so the all-container rejects the
  // motor.
  EXPECT_FALSE(Manager.Check(Motor()));

  // A bracket without a change says nothing.
  Manager.BeginUpdate();
  Manager.EndUpdate();
  EXPECT_EQ(Changes, 2);

  // Resetting is one bracket.
  A.SetEnabled(true);
  Changes = 0;
  // ResetFilter disables every entry inside one bracket, so two switches give one notice. With
  // nothing enabled the motor passes again.
  Manager.ResetFilter();
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(A.IsEnabled());
  EXPECT_FALSE(B.IsEnabled());
  EXPECT_TRUE(Manager.Check(Motor()));
}

TEST_F(FilterManagerTest, AnUnmatchedEndUpdateFailsAndLeavesNotificationsWorking) {
  TFixedEntry& Entry = Manager.AddFilter(true).AddEntry<TFixedEntry>(0, true);
  // The unmatched EndUpdate fails. The checks after it show the depth was left at zero: a switch
  // notifies at once and a new bracket still defers.
  EXPECT_ERROR_MSG(Manager.EndUpdate(), "Begin/End update missmatch");
  Entry.SetEnabled(true);
  EXPECT_EQ(Changes, 1);
  Manager.BeginUpdate();
  Entry.SetEnabled(false);
  EXPECT_EQ(Changes, 1);
  Manager.EndUpdate();
  EXPECT_EQ(Changes, 2);
}

TEST_F(FilterManagerTest, AMotorIsListedWhenEveryContainerLetsItPass) {
  TFilterContainer& First = Manager.AddFilter(false);
  TFilterContainer& Second = Manager.AddFilter(true);
  TFixedEntry& Pass = First.AddEntry<TFixedEntry>(0, true);
  TFixedEntry& Fail = Second.AddEntry<TFixedEntry>(0, false);
  Pass.SetEnabled(true);
  // First passes through Pass, and Second has no enabled entry yet, so it lets the motor through
  // too.
  EXPECT_TRUE(Manager.Check(Motor()));
  Fail.SetEnabled(true);
  EXPECT_FALSE(Manager.Check(Motor()));
  // Only two containers exist, so index 2 is out of range.
  EXPECT_ERROR_MSG(Manager.GetFilterContainer(2), "Invalid filter index");
}

} // namespace
} // namespace strovia::test
