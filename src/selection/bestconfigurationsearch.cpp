#include "selection/bestconfigurationsearch.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace strovia {
namespace {

// The transitive part of the relation: everything but the Levitor.
struct TBucketKey {
  int NodeVariant;
  const void* Drive;
  const void* Supply;
  const void* Cooling;
  int MovingPart;
  bool operator==(const TBucketKey&) const = default;
};

struct TBucketKeyHash {
  std::size_t operator()(const TBucketKey& AKey) const {
    std::size_t Hash = std::hash<int>{}(AKey.NodeVariant * 2 + AKey.MovingPart);
    const auto Mix = [&Hash](const void* APointer) {
      Hash ^= std::hash<const void*>{}(APointer) + 0x9e3779b97f4a7c15ULL + (Hash << 6) + (Hash >> 2);
    };
    Mix(AKey.Drive);
    Mix(AKey.Supply);
    Mix(AKey.Cooling);
    return Hash;
  }
};

TBucketKey KeyOf(const TRankEntry& AEntry) {
  return {AEntry.NodeVariant, AEntry.Drive, AEntry.Supply, AEntry.Cooling, AEntry.MovingPart};
}

// First and last kept position of one bucket; the positions between are
// chained through FNextInBucket in the order they were kept.
struct TBucket {
  int First;
  int Last;
};

} // namespace

bool AreEquivalent(const TRankEntry& A, const TRankEntry& B) {
  return A.NodeVariant == B.NodeVariant && A.Drive == B.Drive && A.Supply == B.Supply &&
         A.Cooling == B.Cooling && A.MovingPart == B.MovingPart &&
         (!A.IsModule || !B.IsModule || A.Levitor == B.Levitor);
}

std::vector<int> FindBestByScan(const std::vector<TRankEntry>& AEntries, double AStroke) {
  std::vector<int> Best;
  for (int C = 0; C < static_cast<int>(AEntries.size()); ++C) {
    const TRankEntry& Entry = AEntries[static_cast<std::size_t>(C)];
    if (AStroke > Entry.Stroke) continue;
    bool Found = false;
    for (int& Kept : Best) {
      const TRankEntry& Other = AEntries[static_cast<std::size_t>(Kept)];
      if (!AreEquivalent(Other, Entry)) continue;
      if (Other.Stroke > Entry.Stroke) Kept = C;
      Found = true;
      break;
    }
    if (!Found) Best.push_back(C);
  }
  return Best;
}

const std::vector<int>& TBestConfigurationSearch::FindBestByKey(const std::vector<TRankEntry>& AEntries,
                                                                double AStroke) {
  // A slot of FBest keeps its position in the list when a better entry takes
  // it over, and slots are only appended, so a bucket's slots stay in list
  // order and its first competing slot is the one the scan would find. Slots
  // are only appended to a bucket for a module whose Levitor no slot of the
  // bucket holds, so a bucket never holds more slots than there are Levitor
  // records plus one.
  FBest.clear();
  FNextInBucket.clear();
  std::unordered_map<TBucketKey, TBucket, TBucketKeyHash> Buckets;
  Buckets.reserve(AEntries.size() / 4 + 16);
  for (int C = 0; C < static_cast<int>(AEntries.size()); ++C) {
    const TRankEntry& Entry = AEntries[static_cast<std::size_t>(C)];
    if (AStroke > Entry.Stroke) continue;
    const int NewSlot = static_cast<int>(FBest.size());
    const auto [It, Inserted] = Buckets.try_emplace(KeyOf(Entry), TBucket{NewSlot, NewSlot});
    if (!Inserted) {
      int Slot = It->second.First;
      for (; Slot >= 0; Slot = FNextInBucket[static_cast<std::size_t>(Slot)]) {
        int& Kept = FBest[static_cast<std::size_t>(Slot)];
        const TRankEntry& Other = AEntries[static_cast<std::size_t>(Kept)];
        if (Entry.IsModule && Other.IsModule && Entry.Levitor != Other.Levitor) continue;
        if (Other.Stroke > Entry.Stroke) Kept = C;
        break;
      }
      if (Slot >= 0) continue;
      FNextInBucket[static_cast<std::size_t>(It->second.Last)] = NewSlot;
      It->second.Last = NewSlot;
    }
    FBest.push_back(C);
    FNextInBucket.push_back(-1);
  }
  return FBest;
}

} // namespace strovia
