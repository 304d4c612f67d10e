#include "selection/bestconfigurationsearch.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

// Identities for the parts a configuration is made of.
const int DriveA = 0, DriveB = 0, SupplyA = 0, CoolingA = 0, LevitorX = 0, LevitorY = 0;

TRankEntry Plain(double AStroke, const void* ADrive = &DriveA) {
  return {1, ADrive, &SupplyA, &CoolingA, 0, false, nullptr, AStroke};
}

TRankEntry Module(double AStroke, const void* ALevitor) {
  return {1, &DriveA, &SupplyA, &CoolingA, 0, true, ALevitor, AStroke};
}

struct TSearchCase {
  std::string Name;
  std::vector<TRankEntry> Entries;
  double Stroke;
  std::vector<int> Expected;
};

// Which configurations win: the smallest stroke that still covers the
// application among competitors, the first on ties, and separate winners
// where the parts differ.
TEST(BestConfigurationSearch, KeepsTheSmallestCoveringStrokePerGroup) {
  const std::vector<TSearchCase> Cases = {
      {"smallest covering stroke", {Plain(0.09), Plain(0.12), Plain(0.2)}, 0.1, {1}},
      {"order does not matter", {Plain(0.2), Plain(0.12), Plain(0.09)}, 0.1, {1}},
      {"tie keeps the first", {Plain(0.12), Plain(0.12)}, 0.1, {0}},
      {"stroke equal to the application covers it", {Plain(0.1), Plain(0.2)}, 0.1, {0}},
      {"nothing covers", {Plain(0.05), Plain(0.09)}, 0.1, {}},
      {"another drive is its own group",
       {Plain(0.2), Plain(0.3, &DriveB), Plain(0.12)},
       0.1,
       {2, 1}},
      {"modules with different Levitors do not compete",
       {Module(0.2, &LevitorX), Module(0.15, &LevitorY), Module(0.12, &LevitorX)},
       0.1,
       {2, 1}},
      // The plain motor competes with both modules; it takes the first
      // slot, and the later module of Levitor Y then finds that slot first.
      {"a plain motor competes with every module",
       {Module(0.3, &LevitorX), Module(0.3, &LevitorY), Plain(0.2), Module(0.15, &LevitorY)},
       0.1,
       {3, 1}},
  };
  for (const TSearchCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(FindBestByScan(Case.Entries, Case.Stroke), Case.Expected);
    TBestConfigurationSearch Search;
    EXPECT_EQ(Search.FindBestByKey(Case.Entries, Case.Stroke), Case.Expected);
  }
}

// The hashed search must give exactly the plain scan's list on any table:
// small value ranges make many competitors, ties, and plain motors mixed
// with modules of several Levitors.
TEST(BestConfigurationSearch, HashedSearchEqualsThePlainScanOnRandomTables) {
  const int Parts[3] = {0, 0, 0};
  const int Levitors[3] = {0, 0, 0};
  std::mt19937 Random(20261213);
  std::uniform_int_distribution<int> Small(0, 2);
  std::uniform_int_distribution<int> StrokeStep(0, 12);
  std::uniform_int_distribution<int> Size(0, 400);
  TBestConfigurationSearch Search;
  for (int Table = 0; Table < 300; ++Table) {
    std::vector<TRankEntry> Entries(static_cast<std::size_t>(Size(Random)));
    for (TRankEntry& Entry : Entries) {
      Entry.NodeVariant = Small(Random);
      Entry.Drive = &Parts[Small(Random)];
      Entry.Supply = &Parts[Small(Random) / 2];
      Entry.Cooling = &Parts[Small(Random) / 2];
      Entry.MovingPart = Small(Random) / 2;
      Entry.IsModule = Small(Random) != 0;
      Entry.Levitor = Entry.IsModule && Small(Random) != 0 ? &Levitors[Small(Random)] : nullptr;
      Entry.Stroke = 0.02 * StrokeStep(Random);
    }
    const double Stroke = 0.02 * StrokeStep(Random) - 0.01;
    SCOPED_TRACE("table " + std::to_string(Table));
    ASSERT_EQ(Search.FindBestByKey(Entries, Stroke), FindBestByScan(Entries, Stroke));
  }
}

} // namespace
} // namespace strovia::test
