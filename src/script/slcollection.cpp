/*
 * Gives collections typed access to their entries, a depth-first walk, structural equality and
 * deep copy. The typed setters update an entry in place when it is exactly the matching scalar
 * class, and store a new one otherwise. ForEach walks nested collections with an explicit stack;
 * IsEqual and CopyObject recurse through the entries and use guards so that shared or cyclic
 * structures end. CopyObject makes an empty composite, registers it in the copy scope, and then
 * fills it through AssignObject, which copies each entry with its own CopyObject.
 */
#include "script/slcollection.h"

#include "script/slboolean.h"
#include "script/sldouble.h"
#include "script/slexactclass.h"
#include "script/sllongint.h"
#include "script/slstring.h"
#include "script/slwalkguards.h"

#include <typeinfo>
#include <vector>

namespace strovia {

namespace {

// One collection being walked: the index of its next entry and the depth reported for its entries.
struct TWalkFrame {
  TSLCollection* Coll;
  int Next;
  int Level;
};

} // namespace

std::string TSLCollection::GetStrAtIndex(int Index) const {
  return ExactCast<TSLString>(GetObjAtIndex(Index))->GetStringValue();
}
int64_t TSLCollection::GetIntAtIndex(int Index) const {
  return ExactCast<TSLLongint>(GetObjAtIndex(Index))->GetLongintValue();
}
double TSLCollection::GetFloatAtIndex(int Index) const {
  return ExactCast<TSLDouble>(GetObjAtIndex(Index))->GetDoubleValue();
}
bool TSLCollection::GetBoolAtIndex(int Index) const {
  return ExactCast<TSLBoolean>(GetObjAtIndex(Index))->GetBooleanValue();
}

void TSLCollection::SetStrAtIndex(int Index, const std::string& AString) {
  // An existing string entry in range is changed in place, so every holder of that object sees the
  // new value; otherwise SetObjAtIndex stores a new object.
  if (Index >= 0 && Index < GetCount())
    if (auto* Existing = AsExactly<TSLString>(GetObjAtIndex(Index)))
      return Existing->SetStringValue(AString);
  SetObjAtIndex(Index, MakeRef<TSLString>(AString).Get());
}

void TSLCollection::SetIntAtIndex(int Index, int64_t ALongint) {
  if (Index >= 0 && Index < GetCount())
    if (auto* Existing = AsExactly<TSLLongint>(GetObjAtIndex(Index)))
      return Existing->SetLongintValue(ALongint);
  SetObjAtIndex(Index, MakeRef<TSLLongint>(ALongint).Get());
}

void TSLCollection::SetFloatAtIndex(int Index, double ADouble) {
  if (Index >= 0 && Index < GetCount())
    if (auto* Existing = AsExactly<TSLDouble>(GetObjAtIndex(Index)))
      return Existing->SetDoubleValue(ADouble);
  SetObjAtIndex(Index, MakeRef<TSLDouble>(ADouble).Get());
}

void TSLCollection::SetBoolAtIndex(int Index, bool ABoolean) {
  if (Index >= 0 && Index < GetCount())
    if (auto* Existing = AsExactly<TSLBoolean>(GetObjAtIndex(Index)))
      return Existing->SetBooleanValue(ABoolean);
  SetObjAtIndex(Index, MakeRef<TSLBoolean>(ABoolean).Get());
}

// ForEach reports this as the name of each entry; here it is always empty.
std::string TSLCollection::EntryName(int) const {
  return {};
}

bool TSLCollection::ForEach(const TForEachCallback& Callback, bool IncludeRoot) {
  bool Abort = false;
  int BaseLevel = 0;
  if (IncludeRoot) {
    TForEachInfo Info;
    Info.Obj = this;
    Callback(Info, Abort);
    if (Abort)
      return false;
    // When the root itself is reported, its entries start at level 1 instead of 0.
    BaseLevel = 1;
  }
  // An explicit stack keeps deep trees off the call stack; the path check
  // keeps cycles finite.
  std::vector<TWalkFrame> Stack{{this, 0, BaseLevel}};
  auto OnPath = [&Stack](const TSLObject* Obj) {
    for (const TWalkFrame& Frame : Stack)
      if (Frame.Coll == Obj)
        return true;
    return false;
  };
  while (!Stack.empty()) {
    // Top refers into the vector and is not used after push_back, which may move the frames.
    TWalkFrame& Top = Stack.back();
    if (Top.Next >= Top.Coll->GetCount()) {
      Stack.pop_back();
      continue;
    }
    const int Index = Top.Next++;
    TForEachInfo Info;
    Info.Obj = Top.Coll->GetObjAtIndex(Index);
    Info.Name = Top.Coll->EntryName(Index);
    Info.Level = Top.Level;
    Info.Parent = Top.Coll;
    Info.Index = Index;
    Callback(Info, Abort);
    if (Abort)
      return false;
    // A collection already on the current path is reported but not entered: if A holds itself, A
    // shows up once as its own entry and the walk goes no deeper; shared subtrees that are not
    // cycles are walked each time they appear.
    if (auto* Child = dynamic_cast<TSLCollection*>(Info.Obj); Child != nullptr && !OnPath(Child))
      Stack.push_back({Child, 0, Info.Level + 1});
  }
  return true;
}

bool TSLCollection::IsEqual(TSLObject* Obj) {
  // Obj must be of this object's class or derived from it, so the test can pass one way and fail
  // the other way between a class and its subclass.
  if (Obj == nullptr || !Obj->IsKindOf(GetClassInfo()))
    return false;
  auto* Other = static_cast<TSLCollection*>(Obj);
  if (Other == this)
    return true;
  TEqualityGuard Guard(this, Other);
  // A pair that is already being compared further up counts as equal, which ends cycles.
  if (Guard.IsRecursive())
    return true;
  if (Other->GetCount() != GetCount())
    return false;
  return EntriesEqual(*Other);
}

bool TSLCollection::EntriesEqual(TSLCollection& Other) {
  const int Count = GetCount();
  for (int I = 0; I < Count; ++I) {
    TSLObject* Mine = GetObjAtIndex(I);
    TSLObject* Theirs = Other.GetObjAtIndex(I);
    // A null entry matches only another null entry.
    if (Mine == nullptr || Theirs == nullptr) {
      if (Mine != Theirs)
        return false;
      continue;
    }
    if (!Mine->IsEqual(Theirs))
      return false;
  }
  return true;
}

void TSLCollection::AssignObject(TSLObject* Obj) {
  auto* Source = CheckedCast<TSLCollection>(Obj);
  if (Source == this)
    return;
  TCopyScope Scope;
  // The extra reference keeps the source alive while Clear empties this collection, should the
  // source be reachable only through it.
  TRef<TSLCollection> KeepSource(Source);
  Clear();
  SetIdent(Source->GetIdent());
  AssignEntries(*Source);
}

void TSLCollection::AssignEntries(TSLCollection& Source) {
  const int Count = Source.GetCount();
  for (int I = 0; I < Count; ++I) {
    TSLObject* Entry = Source.GetObjAtIndex(I);
    // Each entry is copied through its own CopyObject inside the scope, so entries shared in the
    // source map to one copy; null entries stay null.
    AddObject(Entry ? Entry->CopyObject() : TRef<TSLObject>());
  }
}

TRef<TSLObject> TSLCollection::CopyObject() {
  TCopyScope Scope;
  // An object already copied in this scope returns that copy, which keeps sharing and cycles
  // intact.
  if (TSLObject* Done = Scope.Find(this))
    return TRef<TSLObject>(Done);
  TSLComposite* Copy = CreateEmptyComposite();
  Copy->RetainAndAutoRelease();
  TRef<TSLObject> Result(Copy);
  // The copy is registered before it is filled, so a cycle leading back to this collection finds
  // the copy instead of starting another one.
  Scope.Add(this, Copy);
  Copy->AssignObject(this);
  return Result;
}

} // namespace strovia
