/*
 * Tests a range filter over one numeric column. The fixture turns a list of values into rows and
 * registers the filter with a manager, passing lambdas that read a row's value and convert it to
 * and from text, then runs the manager's setup. The tests check the range found at setup and how
 * the two limits clamp against each other. They also check which values match within the filter's
 * resolution, and that a manager reset restores the full range.
 */
#include "data/convertnumber.h"
#include "rowtable.h"
#include "selection/minmaxfilter.h"

#include <cmath>
#include <gtest/gtest.h>

namespace strovia::test {
namespace {

class MinMaxFilterTest : public ::testing::Test {
protected:
  // Call once per test: the filter is created after the rows are built, and Setup runs after
  // AddRows, so the range found at setup covers all the given values.
  void Build(const std::vector<double>& AValues, double AResolution = 0.1) {
    for (const double Value : AValues)
      Rows.emplace_back(FormatGeneral(Value), 1, 11, true, Value);
    Filter = &Manager.CreateFilter<TMinMaxFilter>(
        "Value", "Value", [](const TFilterItem& I) { return Row(I).Value; },
        [](double V) { return FormatGeneral(V); },
        [](const std::string& T) { return ParseNumber(T).value_or(0.0); }, AResolution);
    AddRows(Manager, Rows);
    Manager.Setup();
  }
  // Gives the counts in the order below the minimum limit, between the limits, above the maximum
  // limit.
  std::vector<int> Counts() const {
    return {Filter->GetSmallerCount(), Filter->GetMatchCount(), Filter->GetGreaterCount()};
  }

  std::vector<TRow> Rows;
  TFilterModelManager Manager;
  TMinMaxFilter* Filter = nullptr;
};

TEST_F(MinMaxFilterTest, SetupFindsTheFullRangeAndLeavesTheFilterOff) {
  Build({3.0, 1.0, 5.0, 2.0});
  EXPECT_DOUBLE_EQ(Filter->GetMinValue(), 1.0);
  EXPECT_DOUBLE_EQ(Filter->GetMaxValue(), 5.0);
  EXPECT_DOUBLE_EQ(Filter->GetMinLimit(), 1.0);
  EXPECT_DOUBLE_EQ(Filter->GetMaxLimit(), 5.0);
  EXPECT_FALSE(Filter->IsEnabled());
  EXPECT_EQ(Counts(), (std::vector<int>{0, 4, 0}));
}

// The empty manager gets null text converters and no rows, and still reports a range of 0 to 0
// with the filter off.
TEST_F(MinMaxFilterTest, RangesOfNegativeOrNoValuesAreTrue) {
  Build({-5.0, -1.5});
  EXPECT_DOUBLE_EQ(Filter->GetMinValue(), -5.0);
  EXPECT_DOUBLE_EQ(Filter->GetMaxValue(), -1.5);
  EXPECT_FALSE(Filter->IsMaxLimited());
  EXPECT_EQ(Manager.GetFilteredObjectCount(), 2);

  TFilterModelManager Empty;
  auto& EmptyFilter = Empty.CreateFilter<TMinMaxFilter>(
      "Value", "Value", [](const TFilterItem& I) { return Row(I).Value; }, nullptr, nullptr, 0.1);
  Empty.Setup();
  EXPECT_EQ(EmptyFilter.GetMinValue(), 0.0);
  EXPECT_EQ(EmptyFilter.GetMaxValue(), 0.0);
  EXPECT_FALSE(EmptyFilter.IsEnabled());
}

TEST_F(MinMaxFilterTest, LimitsAreClampedOnlyAgainstEachOther) {
  Build({1.0, 2.0, 3.0, 4.0, 5.0});
  struct TCase {
    const char* Name;
    double SetMin; // NAN: leave
    double SetMax;
    double MinLimit;
    double MaxLimit;
    bool MinLimited;
    bool MaxLimited;
  };
  const TCase Cases[] = {
      {"raise min", 3.0, NAN, 3.0, 5.0, true, false},
      {"max below min stops at min", NAN, 2.0, 3.0, 3.0, true, true},
      {"min above max stops at max", 4.0, NAN, 3.0, 3.0, true, true},
      {"widen max", NAN, 4.5, 3.0, 4.5, true, true},
      {"min above max again", 10.0, NAN, 4.5, 4.5, true, true},
      {"min below the range is kept", -7.0, NAN, -7.0, 4.5, false, true},
      {"max above the range is kept", NAN, 9.0, -7.0, 9.0, false, false},
      {"full range", 1.0, 5.0, 1.0, 5.0, false, false},
  };
  // The cases run in sequence on one filter, so each starts from the limits the previous case
  // left.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    if (!std::isnan(Case.SetMin))
      Filter->SetMinLimit(Case.SetMin);
    if (!std::isnan(Case.SetMax))
      Filter->SetMaxLimit(Case.SetMax);
    EXPECT_DOUBLE_EQ(Filter->GetMinLimit(), Case.MinLimit);
    EXPECT_DOUBLE_EQ(Filter->GetMaxLimit(), Case.MaxLimit);
    EXPECT_EQ(Filter->IsMinLimited(), Case.MinLimited);
    EXPECT_EQ(Filter->IsMaxLimited(), Case.MaxLimited);
    // The filter is on exactly when either limit cuts into the data range; limits outside it are
    // kept but do not count as limited.
    EXPECT_EQ(Filter->IsEnabled(), Case.MinLimited || Case.MaxLimited);
  }
}

// With resolution 0.1, a minimum limit of 2.05 still matches 2.0 (0.05 away). At 2.2 it does not
// (0.2 away), while 2.15 is 0.05 below 2.2 and classifies as 0.
TEST_F(MinMaxFilterTest, ValuesWithinTheResolutionOfALimitMatch) {
  Build({1.0, 2.0, 3.0, 4.0, 5.0});
  Filter->SetMinLimit(2.05);
  Filter->SetMaxLimit(3.95);
  EXPECT_EQ(Counts(), (std::vector<int>{1, 3, 1}));
  EXPECT_EQ(PassingNames(Manager), (std::vector<std::string>{"2", "3", "4"}));
  Filter->SetMinLimit(2.2);
  Filter->SetMaxLimit(3.8);
  EXPECT_EQ(Counts(), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(Filter->Classify(2.15), 0);
  EXPECT_EQ(Filter->Classify(2.05), -1);
  EXPECT_EQ(Filter->Classify(3.95), 1);
}

TEST_F(MinMaxFilterTest, ResetRestoresTheFullRangeAndANumberIsRequired) {
  Build({1.0, 2.0, 3.0});
  Filter->SetMinLimit(2.0);
  // A NaN limit leaves the stored limit unchanged, as the checks below show.
  Filter->SetMaxLimit(NAN);
  Filter->SetMinLimit(NAN);
  EXPECT_DOUBLE_EQ(Filter->GetMinLimit(), 2.0);
  EXPECT_DOUBLE_EQ(Filter->GetMaxLimit(), 3.0);
  Manager.Reset(false);
  EXPECT_DOUBLE_EQ(Filter->GetMinLimit(), 1.0);
  EXPECT_FALSE(Filter->IsEnabled());
  EXPECT_EQ(Manager.GetFilteredObjectCount(), 3);
}

} // namespace
} // namespace strovia::test
