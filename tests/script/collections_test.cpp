/*
 * Exercises the script collection classes (arrays, stacks, blocks, dictionaries and records)
 * through their public methods. The tests check index bounds and exact error texts, the reference
 * counts left after stores, removals and failed calls, typed getters and setters, equality, deep
 * copying and depth-first traversal. Every test runs in CollectionTest, whose TearDown purges the
 * auto-release pool so objects queued for release by one test are freed before the next starts.
 * RecordTest adds a dictionary definition from which each record takes its field names, order and
 * default values.
 */
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/slblock.h"
#include "script/sldictionary.h"
#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slrecord.h"
#include "script/slstack.h"
#include "script/slstring.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>
#include <vector>

namespace strovia {
namespace {

class CollectionTest : public ::testing::Test {
protected:
  void TearDown() override { PurgeAutoReleasePool(); }

  // Each element is a fresh TSLLongint passed as a raw pointer, so once the temporary TRef goes,
  // the array's own retain is what keeps it alive. An empty list gives an empty array.
  static TRef<TSLArray> ArrayOf(std::initializer_list<int64_t> Values) {
    TRef<TSLArray> Arr = MakeRef<TSLArray>();
    for (int64_t V : Values)
      Arr->AddObject(MakeRef<TSLLongint>(V).Get());
    return Arr;
  }
};

// Set and insert accept an index equal to the count and append there: 3 elements plus
// SetObjAtIndex(3) gives a count of 4. Delete and get accept only 0..Count-1. Each message reports
// the offending index and the current count; the get message names ObjectAtIndex.
TEST_F(CollectionTest, ArrayIndexChecksAndMessages) {
  TRef<TSLArray> Arr = ArrayOf({1, 2, 3});
  TRef<TSLLongint> X = MakeRef<TSLLongint>(9);
  Arr->SetObjAtIndex(3, X.Get());
  EXPECT_EQ(Arr->GetCount(), 4);
  Arr->DelObjAtIndex(3);
  EXPECT_ERROR_MSG(Arr->SetObjAtIndex(4, X.Get()),
                   "TSLArray.SetObjAtIndex: index (4) out of bounds (3)");
  EXPECT_ERROR_MSG(Arr->InsObjAtIndex(4, X.Get()),
                   "TSLArray.InsObjAtIndex: index (4) out of bounds (3)");
  EXPECT_ERROR_MSG(Arr->DelObjAtIndex(3), "TSLArray.DelObjAtIndex: index (3) out of bounds (3)");
  EXPECT_ERROR_MSG(Arr->GetObjAtIndex(-1),
                   "TSLArray.ObjectAtIndex: no object to fetch at index -1");
  EXPECT_ERROR_MSG(
      Arr->MoveObject(0, 3),
      "TSLArray.MoveObject: Index out of bounds (Elements: 3 FromIndex: 0 ToIndex: 3)");
  // The one successful store was undone by the delete above, so X's own TRef is the only
  // reference.
  EXPECT_EQ(X->GetRefCount(), 1); // failed stores left nothing retained
}

// The array holds one reference per slot, not one per store. Storing X over itself keeps the count
// at 2, and the insert adds exactly one more.
TEST_F(CollectionTest, ArrayStoreRetainsAndReleases) {
  TRef<TSLArray> Arr = MakeRef<TSLArray>();
  TRef<TSLLongint> X = MakeRef<TSLLongint>(1);
  Arr->AddObject(X.Get());
  Arr->SetObjAtIndex(0, X.Get()); // over itself
  EXPECT_EQ(X->GetRefCount(), 2);
  Arr->InsertObject(0, X.Get());
  EXPECT_EQ(X->GetRefCount(), 3);
  EXPECT_EQ(Arr->IndexOfObject(X.Get()), 0);
  // Growing fills the new slots with nil. The array is then [X, X, nil, nil, nil]; shrinking to 1
  // releases the second X, giving 2, and Clear releases the last, giving 1.
  Arr->SetCount(5);
  EXPECT_EQ(Arr->GetObjAtIndex(4), nullptr);
  Arr->SetCount(1);
  EXPECT_EQ(X->GetRefCount(), 2);
  Arr->Clear();
  EXPECT_EQ(X->GetRefCount(), 1);
}

// Third holds its own reference, so the count is 2 while the element is in the array. Cutting the
// count to 2 drops indexes 2..4 and releases their slots, leaving only Third's reference.
TEST_F(CollectionTest, ShrinkingCountReleasesTheTail) {
  TRef<TSLArray> Arr = ArrayOf({1, 2, 3, 4, 5});
  TRef<TSLObject> Third(Arr->GetObjAtIndex(2));
  Arr->SetCount(2);
  EXPECT_EQ(Arr->GetCount(), 2);
  EXPECT_EQ(Third->GetRefCount(), 1);
}

TEST_F(CollectionTest, MoveAndPack) {
  TRef<TSLArray> Arr = ArrayOf({10, 20, 30});
  // The move takes the element out of index 0 and reinserts it at 2: [10,20,30] becomes
  // [20,30,10].
  Arr->MoveObject(0, 2);
  EXPECT_EQ(Arr->GetIntAtIndex(0), 20);
  EXPECT_EQ(Arr->GetIntAtIndex(2), 10);
  Arr->InsertObject(1, nullptr);
  Arr->AddObject(nullptr);
  // Before this call the array is [20,nil,30,10,nil]. Pack removes the nil slots and keeps the
  // order of the rest, giving [20,30,10].
  Arr->Pack();
  ASSERT_EQ(Arr->GetCount(), 3);
  EXPECT_EQ(Arr->GetIntAtIndex(1), 30);
}

// Each typed setter here uses an index equal to the current count, so it appends. A second setter
// of the same kind reuses the stored object, while a setter of another kind puts a new object in
// the slot.
TEST_F(CollectionTest, TypedAccessByIndex) {
  TRef<TSLArray> Arr = MakeRef<TSLArray>();
  Arr->SetFloatAtIndex(0, 1.5);
  Arr->SetStrAtIndex(1, "s");
  Arr->SetBoolAtIndex(2, true);
  Arr->SetIntAtIndex(3, 4);
  TSLObject* Before = Arr->GetObjAtIndex(0);
  Arr->SetFloatAtIndex(0, 2.5);
  EXPECT_EQ(Arr->GetObjAtIndex(0), Before);
  Arr->SetIntAtIndex(0, 7); // another kind: replaced
  EXPECT_NE(Arr->GetObjAtIndex(0), Before);
  EXPECT_EQ(Arr->GetIntAtIndex(0), 7);
  EXPECT_EQ(Arr->GetStrAtIndex(1), "s");
  EXPECT_TRUE(Arr->GetBoolAtIndex(2));
  // Typed getters do no conversion. A longint read as a float fails, and so does a nil slot read
  // as a string.
  EXPECT_ERROR_MSG(Arr->GetFloatAtIndex(3), "Invalid class typecast");
  Arr->AddObject(nullptr);
  EXPECT_ERROR_MSG(Arr->GetStrAtIndex(4), "Invalid class typecast");
}

TEST_F(CollectionTest, StackSeesIndexZeroAsTop) {
  TRef<TSLStack> Stack = MakeRef<TSLStack>();
  Stack->PushLongint(1);
  Stack->PushDouble(2.0);
  Stack->PushString("three");
  EXPECT_EQ(Stack->GetStrAtIndex(0), "three");
  Stack->AddObject(MakeRef<TSLLongint>(0).Get()); // goes to the bottom
  EXPECT_EQ(Stack->GetIntAtIndex(3), 0);
  EXPECT_EQ(Stack->PopString(), "three");
  EXPECT_EQ(Stack->PopDouble(), 2.0);
  TRef<TSLObject> Top = Stack->Pop(true);
  EXPECT_EQ(static_cast<TSLLongint*>(Top.Get())->GetLongintValue(), 1);
  // With false the remaining entry (the longint 0) is removed and nothing is returned, which
  // leaves the stack empty. Popping an empty stack with true, or through a typed pop, raises the
  // index-0 fetch error.
  EXPECT_EQ(Stack->Pop(false), nullptr);
  EXPECT_EQ(Stack->GetCount(), 0);
  EXPECT_ERROR_MSG(Stack->Pop(true), "TSLStack.ObjectAtIndex: no object to fetch at index 0");
  EXPECT_ERROR_MSG(Stack->PopLongint(), "TSLStack.ObjectAtIndex: no object to fetch at index 0");
}

// Stack indexes count from the top: inserting C at 1 turns [B, A] into [B, C, A], IndexOfObject
// reports A at 2, and RemoveObject(0) drops B.
TEST_F(CollectionTest, StackInsertAndIndexTranslate) {
  TRef<TSLStack> Stack = MakeRef<TSLStack>();
  TRef<TSLLongint> A = MakeRef<TSLLongint>(1), B = MakeRef<TSLLongint>(2),
                   C = MakeRef<TSLLongint>(3);
  Stack->Push(A.Get());
  Stack->Push(B.Get());
  Stack->InsertObject(1, C.Get()); // between top (B) and A
  EXPECT_EQ(Stack->GetObjAtIndex(0), B.Get());
  EXPECT_EQ(Stack->GetObjAtIndex(1), C.Get());
  EXPECT_EQ(Stack->IndexOfObject(A.Get()), 2);
  Stack->RemoveObject(0);
  EXPECT_EQ(Stack->GetObjAtIndex(0), C.Get());
}

// Lookup ignores case, while NameAtIndex returns the spelling first stored. Case folding is
// expected to cover the non-ASCII bytes as well. The two removal methods report a missing name
// with different wording, and after two entries index 2 is out of bounds.
TEST_F(CollectionTest, DictionaryNamesAreCaseInsensitiveAndKeepTheirSpelling) {
  TRef<TSLDictionary> Dict = MakeRef<TSLDictionary>();
  Dict->SetIntWithName("Mode", 1);
  EXPECT_TRUE(Dict->NameExists("mode"));
  EXPECT_TRUE(Dict->NameExists("MODE"));
  EXPECT_EQ(Dict->GetIntWithName("mODE"), 1);
  EXPECT_EQ(Dict->NameAtIndex(0), "Mode");
  Dict->SetStrWithName("\xC9t\xE9", "x"); // cp1252 accented letters
  EXPECT_TRUE(Dict->NameExists("\xE9T\xC9"));
  EXPECT_ERROR_MSG(Dict->AddObject("mode", MakeRef<TSLLongint>(2).Get()),
                   "TSLDictionary.AddObject: object with name 'mode' already exists");
  EXPECT_ERROR_MSG(Dict->GetObjWithName("nope"), "TSLDictionary error: no object named nope");
  EXPECT_ERROR_MSG(Dict->RemoveObject("nope"),
                   "TSLDictionary.RemoveObject: object with name 'nope' not found");
  EXPECT_ERROR_MSG(Dict->RemoveNamedObject("nope"),
                   "TSLDictionary.RemoveObject: no object found with name 'nope'");
  EXPECT_ERROR_MSG(Dict->NameAtIndex(2),
                   "TSLDictionary.GetNameAtIndex: index (2) out of bounds (2)");
  EXPECT_ERROR_MSG(Dict->GetObjAtIndex(5),
                   "TSLDictionary.GetObjAtIndex: index (5) out of bounds (2)");
}

// Each unnamed mutator is refused, and each message names the indexed method it goes through.
// AddObject reports SetObjAtIndex, InsertObject reports InsObjAtIndex and RemoveObject(int)
// reports DelObjAtIndex.
TEST_F(CollectionTest, DictionaryRefusesIndexedChanges) {
  TRef<TSLDictionary> Dict = MakeRef<TSLDictionary>();
  TRef<TSLLongint> X = MakeRef<TSLLongint>(1);
  EXPECT_ERROR_MSG(Dict->SetCount(1), "TSLDictionary.SetCount: not allowed in named collection");
  EXPECT_ERROR_MSG(Dict->AddObject(X.Get()),
                   "TSLDictionary.SetObjAtIndex: not allowed in named collection");
  EXPECT_ERROR_MSG(Dict->InsertObject(0, X.Get()),
                   "TSLDictionary.InsObjAtIndex: not allowed in named collection");
  EXPECT_ERROR_MSG(Dict->RemoveObject(0),
                   "TSLDictionary.DelObjAtIndex: not allowed in named collection");
}

// A setter on an existing name of the same kind updates the stored object in place, so the pointer
// does not change. A setter of another kind raises "already exists" and leaves the old value.
TEST_F(CollectionTest, DictionaryTypedSettersOverwriteOnlyTheSameKind) {
  TRef<TSLDictionary> Dict = MakeRef<TSLDictionary>();
  Dict->SetIntWithName("n", 1);
  TSLObject* Before = Dict->GetObjWithName("n");
  Dict->SetIntWithName("N", 2);
  EXPECT_EQ(Dict->GetObjWithName("n"), Before);
  EXPECT_EQ(Dict->GetIntWithName("n"), 2);
  Dict->SetStrWithName("s", "text");
  EXPECT_ERROR_MSG(Dict->SetIntWithName("s", 3),
                   "TSLDictionary.SetObjWithName: object with name 's' already exists");
  EXPECT_EQ(Dict->GetStrWithName("s"), "text");
  Dict->SetIntWithName("five", 5);
  Dict->SetFloatWithName("fivef", 5.0);
  EXPECT_ERROR_MSG(Dict->GetFloatWithName("five"), "Invalid class typecast");
  EXPECT_EQ(Dict->GetFloatWithName("fivef"), 5.0);
  Dict->SetBoolWithName("b", true);
  EXPECT_TRUE(Dict->GetBoolWithName("B"));
  EXPECT_ERROR_MSG(Dict->GetBoolWithName("n"), "Invalid class typecast");
}

TEST_F(CollectionTest, LargeDictionaryLookupStaysCorrectThroughRemovals) {
  TRef<TSLDictionary> Dict = MakeRef<TSLDictionary>();
  for (int I = 0; I < 5000; ++I)
    Dict->SetIntWithName("Key" + std::to_string(I), I);
  for (int I = 0; I < 5000; I += 2)
    Dict->RemoveObject("KEY" + std::to_string(I));
  ASSERT_EQ(Dict->GetCount(), 2500);
  for (int I = 0; I < 5000; ++I) {
    const std::string Name = "key" + std::to_string(I);
    ASSERT_EQ(Dict->NameExists(Name), I % 2 == 1) << Name;
    if (I % 2 == 1) {
      ASSERT_EQ(Dict->GetIntWithName(Name), I);
    }
  }
  EXPECT_EQ(Dict->NameAtIndex(0), "Key1");
  EXPECT_EQ(Dict->IndexOfName("KEY4999"), 2499);
}

// Equality requires the same entries in the same order: A and B hold equal pairs in a different
// order and differ. Names are compared exactly, so D differs from A even though lookup would match
// "A" to "a".
TEST_F(CollectionTest, EqualityComparesClassCountEntriesAndNamesInOrder) {
  TRef<TSLDictionary> A = MakeRef<TSLDictionary>(), B = MakeRef<TSLDictionary>(),
                      C = MakeRef<TSLDictionary>();
  A->SetIntWithName("a", 1);
  A->SetIntWithName("b", 2);
  B->SetIntWithName("b", 2);
  B->SetIntWithName("a", 1);
  C->SetIntWithName("a", 1);
  C->SetIntWithName("b", 2);
  EXPECT_FALSE(A->IsEqual(B.Get()));
  EXPECT_TRUE(A->IsEqual(C.Get()));
  TRef<TSLDictionary> D = MakeRef<TSLDictionary>();
  D->SetIntWithName("A", 1);
  D->SetIntWithName("b", 2);
  EXPECT_FALSE(A->IsEqual(D.Get())); // names compared byte for byte

  TRef<TSLArray> Arr = ArrayOf({1, 2});
  TRef<TSLBlock> Blk = MakeRef<TSLBlock>();
  Blk->AddObject(MakeRef<TSLLongint>(1).Get());
  Blk->AddObject(MakeRef<TSLLongint>(2).Get());
  // The comparison accepts an argument of the receiver's class or a subclass, which makes IsEqual
  // asymmetric between arrays and blocks.
  EXPECT_TRUE(Arr->IsEqual(Blk.Get()));  // a block is an array
  EXPECT_FALSE(Blk->IsEqual(Arr.Get())); // an array is not a block
  EXPECT_FALSE(Arr->IsEqual(ArrayOf({1}).Get()));
  EXPECT_FALSE(Arr->IsEqual(A.Get()));
}

// CopyArray copies each distinct source object once and reuses that copy wherever the source
// object appears. Shared in two slots becomes one copied dictionary in both, and Root's
// self-reference becomes Copy's self-reference. IsEqual finishes on this cyclic structure and
// changes in the copy do not reach the original.
TEST_F(CollectionTest, CopyIsDeepAndKeepsSharingAndCycles) {
  TRef<TSLArray> Root = MakeRef<TSLArray>();
  TRef<TSLDictionary> Shared = MakeRef<TSLDictionary>();
  Shared->SetFloatWithName("x", 1.0);
  Root->AddObject(Shared.Get());
  Root->AddObject(Shared.Get());
  Root->AddObject(Root.Get()); // cycle
  Root->SetIdent("Top");

  TRef<TSLArray> Copy = Root->CopyArray();
  ASSERT_EQ(Copy->GetCount(), 3);
  EXPECT_EQ(Copy->GetIdent(), "Top");
  EXPECT_NE(Copy->GetObjAtIndex(0), Shared.Get());
  EXPECT_EQ(Copy->GetObjAtIndex(0), Copy->GetObjAtIndex(1));
  EXPECT_EQ(Copy->GetObjAtIndex(2), Copy.Get());
  EXPECT_TRUE(Copy->IsEqual(Root.Get()));
  static_cast<TSLDictionary*>(Copy->GetObjAtIndex(0))->SetFloatWithName("x", 2.0);
  EXPECT_EQ(Shared->GetFloatWithName("x"), 1.0);
  EXPECT_FALSE(Copy->IsEqual(Root.Get()));

  // Break both cycles so the objects can go.
  Root->SetObjAtIndex(2, nullptr);
  Copy->SetObjAtIndex(2, nullptr);
}

// Assigning replaces Target's content [9] with copies of Source's elements: they are equal to the
// originals but are distinct objects. An argument that is not a collection raises, and so does an
// array assigned to a dictionary.
TEST_F(CollectionTest, AssignReplacesContentAndRequiresACollection) {
  TRef<TSLArray> Target = ArrayOf({9});
  TRef<TSLArray> Source = ArrayOf({1, 2});
  Target->AssignObject(Source.Get());
  EXPECT_TRUE(Target->IsEqual(Source.Get()));
  EXPECT_NE(Target->GetObjAtIndex(0), Source->GetObjAtIndex(0));
  EXPECT_ERROR_MSG(Target->AssignObject(MakeRef<TSLLongint>(1).Get()), "Invalid class typecast");
  TRef<TSLDictionary> Dict = MakeRef<TSLDictionary>();
  EXPECT_ERROR_MSG(Dict->AssignObject(Source.Get()), "Invalid class typecast");
}

// Each visit reports its level, its entry name (empty for array elements) and its index within the
// parent. With true the root is visited first with no parent. List's third element is Root itself:
// it is visited as "2::2" but not entered, so the walk ends with z.
TEST_F(CollectionTest, ForEachVisitsDepthFirstAndStopsOnAbort) {
  TRef<TSLDictionary> Root = MakeRef<TSLDictionary>();
  TRef<TSLArray> List = ArrayOf({1, 2});
  Root->SetIntWithName("a", 0);
  Root->AddObject("list", List.Get());
  Root->SetIntWithName("z", 3);
  List->AddObject(Root.Get()); // a cycle is not entered again

  std::vector<std::string> Seen;
  auto Record = [&Seen](const TForEachInfo& Info, bool&) {
    Seen.push_back(std::to_string(Info.Level) + ":" + Info.Name + ":" + std::to_string(Info.Index) +
                   (Info.Parent ? "" : ":root"));
  };
  EXPECT_TRUE(Root->ForEach(Record, true));
  EXPECT_EQ(Seen, (std::vector<std::string>{"0::0:root", "1:a:0", "1:list:1", "2::0", "2::1",
                                            "2::2", "1:z:2"}));

  Seen.clear();
  EXPECT_TRUE(Root->ForEach(Record, false));
  EXPECT_EQ(Seen.front(), "0:a:0");

  // The callback sets Abort on its third call. The walk stops there and ForEach returns false.
  int Visited = 0;
  EXPECT_FALSE(Root->ForEach(
      [&Visited](const TForEachInfo&, bool& Abort) { Abort = ++Visited == 3; }, false));
  EXPECT_EQ(Visited, 3);
  // Clearing List drops its reference to Root and breaks the cycle.
  List->Clear();
}

// Def is a dictionary named "Point" with float fields x and y set to 0.0, and Rec is built from it
// for each test.
class RecordTest : public CollectionTest {
protected:
  void SetUp() override {
    Def = MakeRef<TSLDictionary>();
    Def->SetIdent("Point");
    Def->SetFloatWithName("x", 0.0);
    Def->SetFloatWithName("y", 0.0);
    Rec = MakeRef<TSLRecord>(Def.Get());
  }
  TRef<TSLDictionary> Def;
  TRef<TSLRecord> Rec;
};

// The record has the same count and names as Def and takes its type name from Def's ident. Each
// field is a distinct copy of the default, and lookup ignores case.
TEST_F(RecordTest, FieldsStartAsCopiesOfTheDefaults) {
  EXPECT_EQ(Rec->GetCount(), 2);
  EXPECT_EQ(Rec->GetTypeName(), "Point");
  EXPECT_EQ(Rec->NameAtIndex(1), "y");
  EXPECT_NE(Rec->GetObjAtIndex(0), Def->GetObjAtIndex(0));
  EXPECT_EQ(Rec->GetFloatWithName("X"), 0.0);
}

// Clear puts back a copy of each default rather than emptying the record. Removing x keeps the
// name but empties the value: the lookup then gives nullptr instead of raising, and Def is
// untouched.
TEST_F(RecordTest, SettersReplaceFieldsAndClearRestoresDefaults) {
  Rec->SetFloatWithName("y", 3.0);
  Rec->SetStrWithName("x", "text"); // records replace, whatever the kind
  EXPECT_EQ(Rec->GetStrWithName("x"), "text");
  EXPECT_EQ(Rec->GetFloatWithName("y"), 3.0);
  Rec->Clear();
  EXPECT_EQ(Rec->GetFloatWithName("y"), 0.0);
  EXPECT_EQ(Rec->GetFloatWithName("x"), 0.0);
  Rec->RemoveObject("x");
  EXPECT_EQ(Rec->GetObjWithName("x"), nullptr);
  EXPECT_EQ(Def->GetFloatWithName("x"), 0.0);
}

// The setter and RemoveNamedObject look the field up through GetObjWithName, so their errors carry
// that method's name. RemoveObject has its own message.
TEST_F(RecordTest, UnknownFieldsFailWithTheNotFoundMessage) {
  EXPECT_ERROR_MSG(Rec->GetObjWithName("z"),
                   "TSLRecord.GetObjWithName: object with name 'z' not found");
  EXPECT_ERROR_MSG(Rec->SetFloatWithName("z", 1.0),
                   "TSLRecord.GetObjWithName: object with name 'z' not found");
  EXPECT_ERROR_MSG(Rec->RemoveNamedObject("z"),
                   "TSLRecord.GetObjWithName: object with name 'z' not found");
  EXPECT_ERROR_MSG(Rec->RemoveObject("z"),
                   "TSLRecord.RemoveObject: object with name 'z' not found");
  EXPECT_ERROR_MSG(Rec->NameAtIndex(2), "TSLRecord.GetNameAtIndex: index (2) out of bounds (2)");
}

// The copy shares the definition object itself but copies the field values, so changing x in the
// copy leaves Rec at 1.0.
TEST_F(RecordTest, CopySharesTheDefinitionAndCopiesTheValues) {
  Rec->SetFloatWithName("x", 1.0);
  TRef<TSLRecord> Copy = Rec->CopyRecord();
  EXPECT_EQ(Copy->GetRecDef(), Def.Get());
  EXPECT_TRUE(Copy->IsEqual(Rec.Get()));
  Copy->SetFloatWithName("x", 2.0);
  EXPECT_EQ(Rec->GetFloatWithName("x"), 1.0);
  EXPECT_FALSE(Copy->IsEqual(Rec.Get()));
}

} // namespace
} // namespace strovia
