#pragma once

#include <span>
#include <vector>

namespace strovia {

// What the best-motor ranking needs to know of one configuration to decide
// which configurations compete with each other, plus the stroke it ranks by.
// The pointers only serve as identities.
struct TRankEntry {
  int NodeVariant = -1; // winding node of the motor in the motor tree
  const void* Drive = nullptr;
  const void* Supply = nullptr;
  const void* Cooling = nullptr;
  int MovingPart = 0;
  bool IsModule = false;
  const void* Levitor = nullptr; // the module's Levitor record (modules only)
  double Stroke = 0;
};

// Two configurations compete when their motors share the winding node and
// they run on the same drive, supply, cooling variant and moving part; two
// modules compete only when they name the same Levitor record. A plain motor
// and a module are not told apart by the Levitor, so this relation is not
// transitive.
bool AreEquivalent(const TRankEntry& A, const TRankEntry& B);

// The best configurations for an application stroke: among the entries whose
// stroke covers AStroke, each group of competing entries keeps the one with
// the smallest stroke, the first in order on ties. The result holds the
// positions of the chosen entries in the order the search kept them.
//
// This is the plain definition: every candidate searches the list kept so
// far from the start for the first entry it competes with.
std::vector<int> FindBestByScan(const std::vector<TRankEntry>& AEntries, double AStroke);

// The same list in time linear in the number of entries. Classify hashes the
// transitive part of the relation (everything but the Levitor) into classes
// once and keeps what tells modules apart; FindBest then only walks the few
// kept entries of one class, which differ by their Levitor. Classify must run
// again when the entries' parts or their order change; their strokes may
// change in between.
class TBestConfigurationSearch {
public:
  void Classify(const std::vector<TRankEntry>& AEntries);
  // The result stays valid until the next call.
  const std::vector<int>& FindBest(const std::vector<TRankEntry>& AEntries, double AStroke);
  // The same with the strokes of the classified entries given apart, one
  // per entry in the same order; strokes beyond the classified entries are
  // left out.
  const std::vector<int>& FindBest(std::span<const double> AStrokes, double AStroke);
  const std::vector<int>& FindBestByKey(const std::vector<TRankEntry>& AEntries, double AStroke) {
    Classify(AEntries);
    return FindBest(AEntries, AStroke);
  }

private:
  // Per entry, its class, whether it is a module and its Levitor.
  std::vector<int> FClassOf;
  std::vector<char> FIsModule;
  std::vector<const void*> FLevitor;
  // The strokes of the entries handed to FindBest.
  std::vector<double> FStrokes;
  int FClassCount = 0;
  // Per class, the first and last kept slot (-1: none yet); the slots of a
  // class are chained through FNextInClass in the order they were kept.
  std::vector<int> FFirstSlot;
  std::vector<int> FLastSlot;
  std::vector<int> FNextInClass;
  std::vector<int> FBest;
  // Open-addressing table of the classes: entry position of each class's
  // first member, -1 for an empty cell.
  std::vector<int> FTable;
};

} // namespace strovia
