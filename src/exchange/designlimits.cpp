#include "exchange/designlimits.h"

#include "data/segmentdata.h"
#include "script/error.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slnumtext.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace strovia {

namespace {

// Every float of the tree, without recursion (a file may nest deeply) and
// visiting each collection once (a file may refer back to its parents).
void CheckFinite(const TSLDictionary& ARoot) {
  std::vector<std::pair<const TSLCollection*, std::string>> Pending{{&ARoot, ""}};
  std::set<const TSLCollection*> Visited{&ARoot};
  while (!Pending.empty()) {
    const auto [Collection, Path] = std::move(Pending.back());
    Pending.pop_back();
    const auto* Named = dynamic_cast<const TSLNamedCollection*>(Collection);
    for (int I = 0; I < Collection->GetCount(); ++I) {
      const TSLObject* Obj = Collection->GetObjAtIndex(I);
      const std::string Key = Named != nullptr
                                  ? (Path.empty() ? "" : Path + "/") + Named->NameAtIndex(I)
                                  : Path + "[" + std::to_string(I) + "]";
      if (const auto* Number = dynamic_cast<const TSLDouble*>(Obj)) {
        const double Value = Number->GetDoubleValue();
        if (!std::isfinite(Value))
          RaiseError("Invalid number " + FormatGeneralDouble(Value) + " of '" + Key +
                     "': a design holds finite numbers only");
      } else if (const auto* Child = dynamic_cast<const TSLCollection*>(Obj)) {
        if (Visited.insert(Child).second)
          Pending.emplace_back(Child, Key);
      }
    }
  }
}

// The sample counts the segments ask for. A law that sets its own count
// (Limited Jerk) may need up to kMaxStandardSampleCount, whatever is stored.
void CheckCycleSize(const TSLDictionary& ARoot) {
  if (!ARoot.NameExists("SegmentDataArray"))
    return;
  const auto* Segments =
      dynamic_cast<const TSLCollection*>(ARoot.GetObjWithName("SegmentDataArray"));
  if (Segments == nullptr)
    return;
  const int Count = Segments->GetCount();
  if (Count > kMaxSegmentCount)
    RaiseError("The design has " + std::to_string(Count) + " segments; at most " +
               std::to_string(kMaxSegmentCount) + " can be computed");
  int64_t Samples = 0;
  for (int I = 0; I < Count; ++I) {
    const auto* Segment = dynamic_cast<const TSLDictionary*>(Segments->GetObjAtIndex(I));
    if (Segment == nullptr || !Segment->NameExists("SampleCount"))
      continue;
    const auto* Stored = dynamic_cast<const TSLLongint*>(Segment->GetObjWithName("SampleCount"));
    if (Stored == nullptr)
      continue;
    // Out of range is the segment reader's to report, with the segment.
    const int64_t N = Stored->GetLongintValue();
    if (N >= 1 && N <= kMaxCycleSampleCount)
      Samples += std::max<int64_t>(N, kMaxStandardSampleCount);
  }
  if (Samples > kMaxCycleSampleCount)
    RaiseError("The design's cycle needs up to " + std::to_string(Samples) + " samples; at most " +
               std::to_string(kMaxCycleSampleCount) + " can be computed");
}

} // namespace

void CheckDesignLimits(const TSLDictionary& ARoot) {
  CheckCycleSize(ARoot);
  CheckFinite(ARoot);
}

} // namespace strovia
