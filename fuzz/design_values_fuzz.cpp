// Hostile numbers in valid designs: one of our example designs or templates
// is decoded, the fuzz bytes change its numbers (NaN, infinities, 1e308,
// negative and huge durations and sample counts, motor counts, ...), remove
// keys, switch curve laws or repeat a segment past the segment limit, and the
// result is saved, opened and computed as a user would. A byte-level fuzzer rarely gets past the
// notation to such values; this target starts there.
#include "data/componentcatalog.h"
#include "data/segmentdata.h"
#include "designfuzzsupport.h"
#include "script/slarray.h"
#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slstring.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace strovia;
using namespace strovia::fuzz;

namespace {

// Values a double slot can take from a table pick: NaN, both infinities, both zeros, the smallest
// denormals of both signs, the largest doubles, and ordinary and huge magnitudes of both signs.
// The 34 entries fit Index's one-byte case, so each pick costs one byte.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr std::array<double, 34> kFloats{std::numeric_limits<double>::quiet_NaN(),
                                         Inf,
                                         -Inf,
                                         0.0,
                                         -0.0,
                                         1e308,
                                         -1e308,
                                         std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::denorm_min(),
                                         -std::numeric_limits<double>::denorm_min(),
                                         1e-300,
                                         1e-12,
                                         1e-9,
                                         1e-6,
                                         1e-3,
                                         0.5,
                                         1.0,
                                         -1.0,
                                         2.0,
                                         10.0,
                                         100.0,
                                         1e3,
                                         1e6,
                                         1e9,
                                         1e12,
                                         1e15,
                                         1e20,
                                         -1e-9,
                                         -1e-3,
                                         -1e6,
                                         -1e20,
                                         2147483648.0,
                                         3.4e38,
                                         -3.4e38};

// Integer values for a table pick: zero, small counts, values on either side of the 32-bit limits,
// and both ends of int64_t. The 38 entries also cost one byte per pick.
constexpr std::array<int64_t, 38> kIntegers{0,
                                            1,
                                            -1,
                                            2,
                                            3,
                                            4,
                                            5,
                                            7,
                                            10,
                                            16,
                                            28,
                                            31,
                                            32,
                                            33,
                                            100,
                                            255,
                                            256,
                                            499,
                                            500,
                                            501,
                                            1000,
                                            65535,
                                            65536,
                                            1000000,
                                            10000000,
                                            10000001,
                                            20000000,
                                            1000000000,
                                            2147483647,
                                            2147483648,
                                            -2147483648,
                                            -2147483649,
                                            4294967296,
                                            -120,
                                            std::numeric_limits<int64_t>::max(),
                                            std::numeric_limits<int64_t>::min(),
                                            -9127914630666690765,
                                            4294967306};

// Total counts for RepeatSegment, which adds one copy fewer than the count. A count that would
// take the array past kMaxSegmentCount + 100 makes no edit.
constexpr std::array<int, 7> kRepeats{2, 3, 10, 100, 1000, 9990, 10001};

// Names that SetLaw writes into a segment's CurveTypeIdentifier, one byte per pick.
constexpr std::array<const char*, 9> kLaws{"Standstill",        "Sine",        "PointToPoint",
                                           "MinimalJerk",       "LimitedJerk", "Bestehorn",
                                           "SpeedChangeLinear", "Custom",      "NoSuchLaw"};

// A number, or a named entry, somewhere in the design's tree.
struct TSlot {
  // The collection that holds the entry. Slots point into the decoded tree, so they hold only
  // until the next edit changes that tree.
  TSLCollection* Parent;
  // Position within Parent, in the form that GetObjAtIndex and the Set...AtIndex calls take.
  int Index;
};

// Each collection once: repeated segments share their dictionaries.
void CollectSlots(TSLCollection& ACollection, std::vector<TSlot>& ANumbers,
                  std::vector<TSlot>& ANamed, std::set<const TSLObject*>& AVisited) {
  // insert reports false for a collection seen before. Without this, a segment repeated 10001
  // times would be walked and listed 10001 times, and its entries would crowd out every other
  // slot.
  if (!AVisited.insert(&ACollection).second)
    return;
  // Every entry of a named collection is recorded, whatever its kind, so case 4 of Edit can remove
  // numbers, strings and whole subtrees alike.
  const bool Named = dynamic_cast<TSLNamedCollection*>(&ACollection) != nullptr;
  for (int I = 0; I < ACollection.GetCount(); ++I) {
    TSLObject* Obj = ACollection.GetObjAtIndex(I);
    if (Named)
      ANamed.push_back({&ACollection, I});
    // Only integer and double leaves become number slots; other leaves are skipped. Child
    // collections are searched with the same visited set.
    if (dynamic_cast<TSLLongint*>(Obj) != nullptr || dynamic_cast<TSLDouble*>(Obj) != nullptr)
      ANumbers.push_back({&ACollection, I});
    else if (auto* Child = dynamic_cast<TSLCollection*>(Obj))
      CollectSlots(*Child, ANumbers, ANamed, AVisited);
  }
}

void SetNumber(TByteSource& ASource, const TSlot& ASlot) {
  // The pointer turns into true when the slot holds a TSLLongint now.
  const bool WasInteger = dynamic_cast<TSLLongint*>(ASlot.Parent->GetObjAtIndex(ASlot.Index));
  // One byte picks both the kind and the source. Values 240 to 255 (16 of 256) switch the kind,
  // values below 160 take a table value, and the rest take 64 raw bits. A switched kind always has
  // Choice of 240 or more, so it always gets raw bits: Choice 250 on a double slot stores Word64()
  // as an integer.
  const uint8_t Choice = ASource.Byte();
  // Now and then the other kind of number, for the readers' type checks.
  const bool Integer = Choice >= 240 ? !WasInteger : WasInteger;
  if (Integer) {
    // Raw bits cast to int64_t can reach any integer, not only those in the table.
    const int64_t Value = Choice < 160 ? kIntegers[ASource.Index(kIntegers.size())]
                                       : static_cast<int64_t>(ASource.Word64());
    ASlot.Parent->SetIntAtIndex(ASlot.Index, Value);
  } else {
    // bit_cast reads the eight bytes as a double, so a raw pick can give any NaN payload, denormal
    // or finite value.
    const double Value = Choice < 160 ? kFloats[ASource.Index(kFloats.size())]
                                      : std::bit_cast<double>(ASource.Word64());
    ASlot.Parent->SetFloatAtIndex(ASlot.Index, Value);
  }
}

// Null when the root has no SegmentDataArray key, or when that entry is not an array.
TSLArray* Segments(TSLDictionary& ARoot) {
  if (!ARoot.NameExists("SegmentDataArray"))
    return nullptr;
  return dynamic_cast<TSLArray*>(ARoot.GetObjWithName("SegmentDataArray"));
}

// One segment ARepeats times in all; the copies share the segment's
// dictionary. The design goes through a file, so the count stays just past
// the program's limit; millions of segments are a test of the reader.
void RepeatSegment(TByteSource& ASource, TSLDictionary& ARoot, int ARepeats) {
  TSLArray* Array = Segments(ARoot);
  // No edit for a missing or empty array, or for a total more than 100 past the limit. A skip
  // reads no byte for the segment choice, so the bytes that follow move on to the next edit.
  if (Array == nullptr || Array->GetCount() == 0 ||
      Array->GetCount() + ARepeats > kMaxSegmentCount + 100)
    return;
  TSLObject* Segment = Array->GetObjAtIndex(
      static_cast<int>(ASource.Index(static_cast<std::size_t>(Array->GetCount()))));
  // Starts at 1 because the chosen segment already counts once: a count of 3 adds 2 more
  // references to the same object.
  for (int R = 1; R < ARepeats; ++R)
    Array->AddObject(Segment);
}

void SetLaw(TByteSource& ASource, TSLDictionary& ARoot) {
  TSLArray* Array = Segments(ARoot);
  if (Array == nullptr || Array->GetCount() == 0)
    return;
  auto* Segment = dynamic_cast<TSLDictionary*>(Array->GetObjAtIndex(
      static_cast<int>(ASource.Index(static_cast<std::size_t>(Array->GetCount())))));
  // An element that is not a dictionary is left alone, and then no byte is spent on the law.
  if (Segment != nullptr)
    Segment->SetStrWithName("CurveTypeIdentifier", kLaws[ASource.Index(kLaws.size())]);
}

void Edit(TByteSource& ASource, TSLDictionary& ARoot) {
  // At most 16 edits, and none once the bytes run out, so the zeros of an exhausted source never
  // drive edits.
  for (int Edits = 0; Edits < 16 && !ASource.Empty(); ++Edits) {
    std::vector<TSlot> Numbers;
    std::vector<TSlot> Named;
    std::set<const TSLObject*> Visited;
    // Slots are gathered again before each edit, since a removal or a repeat in the previous edit
    // changes the tree the old slots pointed into.
    CollectSlots(ARoot, Numbers, Named, Visited);
    // Residues 0 to 2 change a number, 3 repeats a segment, 4 removes a named entry and 5 changes
    // a curve law.
    switch (ASource.Byte() % 6) {
    case 3:
      RepeatSegment(ASource, ARoot, kRepeats[ASource.Index(kRepeats.size())]);
      break;
    case 4:
      if (!Named.empty()) {
        const TSlot& Slot = Named[ASource.Index(Named.size())];
        auto* Parent = static_cast<TSLNamedCollection*>(Slot.Parent);
        // Removal goes by the entry's name, looked up at the slot's index.
        Parent->RemoveObject(Parent->NameAtIndex(Slot.Index));
      }
      break;
    case 5:
      SetLaw(ASource, ARoot);
      break;
    default:
      if (!Numbers.empty())
        SetNumber(ASource, Numbers[ASource.Index(Numbers.size())]);
      break;
    }
  }
}

struct TSeeds {
  explicit TSeeds(TDesignFuzzWorkspace& AWorkspace) {
    TDesignWorkspace& W = AWorkspace.Get();
    std::vector<std::filesystem::path> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(ExamplesFolder()))
      if (Entry.path().extension() == ".qxc" || Entry.path().extension() == ".qxt")
        Files.push_back(Entry.path());
    // Sorted by path so that an index picks the same seed on every run, whatever order the
    // directory lists its files in.
    std::sort(Files.begin(), Files.end());
    for (const auto& File : Files)
      Texts.push_back(ReadFile(File.string()));
    const TDataFileManager& Catalog = W.GetCatalog().GetFiles();
    // After the example files come the encoded objects from GetNewLinData and GetNewRotData, so
    // templates built in code are edited too.
    Texts.push_back(W.GetStorage().EncodeObjectToString(Catalog.GetNewLinData()));
    Texts.push_back(W.GetStorage().EncodeObjectToString(Catalog.GetNewRotData()));
  }
  // Notation texts to decode, filled once. Each input starts from one of them.
  std::vector<std::string> Texts;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Function statics are built on the first input in order of declaration. The workspace therefore
  // exists before TSeeds reads its catalogue and storage, and both last for the whole run.
  static TDesignFuzzWorkspace Workspace;
  static const TSeeds Seeds(Workspace);
  TByteSource Source(Data, Size);
  TDesignWorkspace& W = Workspace.Get();
  const TPurgeOnExit Purge;
  // The first byte or bytes pick the seed and everything after drives Edit. Each input decodes a
  // fresh tree, so edits never carry over to the next input.
  const TRef<TSLObject> Decoded =
      W.GetStorage().DecodeStringToObject(Seeds.Texts[Source.Index(Seeds.Texts.size())]);
  TRef<TSLDictionary> Root(CheckedCast<TSLDictionary>(Decoded.Get()));
  Edit(Source, *Root);
  // Through a file, as a user opens it: a finding is then a design file.
  const std::string Path = ScratchPath("edited.qxc");
  // The edited tree is encoded and written as a file, which CheckedLoad then loads and checks.
  WriteFile(Path, W.GetStorage().EncodeObjectToString(Root.Get()));
  Workspace.CheckedLoad([&] { W.LoadDesignFile(Path); });
  return 0;
}
