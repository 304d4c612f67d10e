#include "selection/bestconfigurationsearch.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace strovia {
namespace {

// The transitive part of the relation: everything but the Levitor.
bool SameClass(const TRankEntry& A, const TRankEntry& B) {
  return A.NodeVariant == B.NodeVariant && A.Drive == B.Drive && A.Supply == B.Supply &&
         A.Cooling == B.Cooling && A.MovingPart == B.MovingPart;
}

std::size_t ClassHash(const TRankEntry& AEntry) {
  std::uint64_t Hash = static_cast<std::uint64_t>(AEntry.NodeVariant) * 2 +
                       static_cast<std::uint64_t>(AEntry.MovingPart);
  for (const void* Part : {AEntry.Drive, AEntry.Supply, AEntry.Cooling}) {
    Hash ^=
        reinterpret_cast<std::uintptr_t>(Part) + 0x9e3779b97f4a7c15ULL + (Hash << 6) + (Hash >> 2);
  }
  // Pointers share their low bits; mix them up before masking.
  Hash ^= Hash >> 33;
  Hash *= 0xff51afd7ed558ccdULL;
  Hash ^= Hash >> 33;
  return static_cast<std::size_t>(Hash);
}

} // namespace

bool AreEquivalent(const TRankEntry& A, const TRankEntry& B) {
  return SameClass(A, B) && (!A.IsModule || !B.IsModule || A.Levitor == B.Levitor);
}

std::vector<int> FindBestByScan(const std::vector<TRankEntry>& AEntries, double AStroke) {
  std::vector<int> Best;
  for (int C = 0; C < static_cast<int>(AEntries.size()); ++C) {
    const TRankEntry& Entry = AEntries[static_cast<std::size_t>(C)];
    if (AStroke > Entry.Stroke)
      continue;
    bool Found = false;
    for (int& Kept : Best) {
      const TRankEntry& Other = AEntries[static_cast<std::size_t>(Kept)];
      if (!AreEquivalent(Other, Entry))
        continue;
      if (Other.Stroke > Entry.Stroke)
        Kept = C;
      Found = true;
      break;
    }
    if (!Found)
      Best.push_back(C);
  }
  return Best;
}

void TBestConfigurationSearch::Classify(const std::vector<TRankEntry>& AEntries) {
  const std::size_t Count = AEntries.size();
  const std::size_t Size = std::bit_ceil(Count * 2 + 2);
  const std::size_t Mask = Size - 1;
  FTable.assign(Size, -1);
  FClassOf.resize(Count);
  FIsModule.resize(Count);
  FLevitor.resize(Count);
  std::vector<int> ClassOfCell(Size);
  FClassCount = 0;
  for (std::size_t I = 0; I < Count; ++I) {
    const TRankEntry& Entry = AEntries[I];
    std::size_t Cell = ClassHash(Entry) & Mask;
    while (FTable[Cell] >= 0 && !SameClass(AEntries[static_cast<std::size_t>(FTable[Cell])], Entry))
      Cell = (Cell + 1) & Mask;
    if (FTable[Cell] < 0) {
      FTable[Cell] = static_cast<int>(I);
      ClassOfCell[Cell] = FClassCount++;
    }
    FClassOf[I] = ClassOfCell[Cell];
    FIsModule[I] = Entry.IsModule ? 1 : 0;
    FLevitor[I] = Entry.Levitor;
  }
}

const std::vector<int>& TBestConfigurationSearch::FindBest(const std::vector<TRankEntry>& AEntries,
                                                           double AStroke) {
  FStrokes.resize(AEntries.size());
  for (std::size_t I = 0; I < AEntries.size(); ++I)
    FStrokes[I] = AEntries[I].Stroke;
  return FindBest(FStrokes, AStroke);
}

const std::vector<int>& TBestConfigurationSearch::FindBest(std::span<const double> AStrokes,
                                                           double AStroke) {
  // A slot of FBest keeps its position in the list when a better entry takes
  // it over, and slots are only appended, so a class's slots stay in list
  // order and its first competing slot is the one the plain scan would find;
  // entries of other classes never compete. Slots are only appended to a
  // class for a module whose Levitor no slot of the class holds, so a class
  // never holds more slots than there are Levitor records plus one.
  FBest.clear();
  FNextInClass.clear();
  FFirstSlot.assign(static_cast<std::size_t>(FClassCount), -1);
  FLastSlot.assign(static_cast<std::size_t>(FClassCount), -1);
  const int Count = static_cast<int>(std::min(AStrokes.size(), FClassOf.size()));
  for (int C = 0; C < Count; ++C) {
    const auto Position = static_cast<std::size_t>(C);
    const double Stroke = AStrokes[Position];
    if (AStroke > Stroke)
      continue;
    const auto Class = static_cast<std::size_t>(FClassOf[Position]);
    const bool IsModule = FIsModule[Position] != 0;
    int Slot = FFirstSlot[Class];
    for (; Slot >= 0; Slot = FNextInClass[static_cast<std::size_t>(Slot)]) {
      int& Kept = FBest[static_cast<std::size_t>(Slot)];
      const auto Other = static_cast<std::size_t>(Kept);
      if (IsModule && FIsModule[Other] != 0 && FLevitor[Position] != FLevitor[Other])
        continue;
      if (AStrokes[Other] > Stroke)
        Kept = C;
      break;
    }
    if (Slot >= 0)
      continue;
    const int NewSlot = static_cast<int>(FBest.size());
    if (FFirstSlot[Class] < 0)
      FFirstSlot[Class] = NewSlot;
    else
      FNextInClass[static_cast<std::size_t>(FLastSlot[Class])] = NewSlot;
    FLastSlot[Class] = NewSlot;
    FBest.push_back(C);
    FNextInClass.push_back(-1);
  }
  return FBest;
}

} // namespace strovia
