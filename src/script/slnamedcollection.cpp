/*
 * Gives named collections their shared behaviour on top of the abstract name lookup. Adding and
 * removing check first whether the name exists. The typed getters and setters read and write
 * scalar entries by name. Comparison and assignment also take the names into account. Every
 * index-based change raises an error.
 */
#include "script/slnamedcollection.h"

#include "script/error.h"
#include "script/slboolean.h"
#include "script/sldouble.h"
#include "script/slexactclass.h"
#include "script/sllongint.h"
#include "script/slstring.h"

namespace strovia {

namespace {

// This returns nullptr when the name is missing or the entry is not exactly of type T, and the
// caller then stores a new object.
template <class T> T* ExistingScalar(const TSLNamedCollection& Coll, const std::string& Name) {
  if (!Coll.NameExists(Name))
    return nullptr;
  return AsExactly<T>(Coll.GetObjWithName(Name));
}

} // namespace

void TSLNamedCollection::RaiseNotAllowed(const char* Operation) const {
  RaiseError(std::string(ClassName()) + "." + Operation + ": not allowed in named collection");
}

// All four index-based mutators raise, because an entry without a name cannot be placed by index.
void TSLNamedCollection::SetCount(int) {
  RaiseNotAllowed("SetCount");
}
void TSLNamedCollection::SetObjAtIndex(int, TSLObject*) {
  RaiseNotAllowed("SetObjAtIndex");
}
void TSLNamedCollection::DelObjAtIndex(int) {
  RaiseNotAllowed("DelObjAtIndex");
}
void TSLNamedCollection::InsObjAtIndex(int, TSLObject*) {
  RaiseNotAllowed("InsObjAtIndex");
}

// AddObject refuses duplicates; SetObjWithName is what overwrites an existing entry.
void TSLNamedCollection::AddObject(const std::string& AName, TSLObject* Obj) {
  if (NameExists(AName))
    RaiseError(std::string(ClassName()) + ".AddObject: object with name '" + AName +
               "' already exists");
  SetObjWithName(AName, Obj);
}

void TSLNamedCollection::RemoveObject(const std::string& AName) {
  if (!NameExists(AName))
    RaiseError(std::string(ClassName()) + ".RemoveObject: object with name '" + AName +
               "' not found");
  RemoveNamedObject(AName);
}

// Each getter goes through ExactCast, so the entry must be exactly the requested scalar type.
std::string TSLNamedCollection::GetStrWithName(const std::string& Name) const {
  return ExactCast<TSLString>(GetObjWithName(Name))->GetStringValue();
}
int64_t TSLNamedCollection::GetIntWithName(const std::string& Name) const {
  return ExactCast<TSLLongint>(GetObjWithName(Name))->GetLongintValue();
}
double TSLNamedCollection::GetFloatWithName(const std::string& Name) const {
  return ExactCast<TSLDouble>(GetObjWithName(Name))->GetDoubleValue();
}
bool TSLNamedCollection::GetBoolWithName(const std::string& Name) const {
  return ExactCast<TSLBoolean>(GetObjWithName(Name))->GetBooleanValue();
}

// An existing string is changed in place, so every holder of that object sees the new text. An
// entry of any other type, such as an integer, is replaced by a new string.
void TSLNamedCollection::SetStrWithName(const std::string& Name, const std::string& AString) {
  if (auto* Existing = ExistingScalar<TSLString>(*this, Name))
    return Existing->SetStringValue(AString);
  SetObjWithName(Name, MakeRef<TSLString>(AString).Get());
}

void TSLNamedCollection::SetIntWithName(const std::string& Name, int64_t ALongint) {
  if (auto* Existing = ExistingScalar<TSLLongint>(*this, Name))
    return Existing->SetLongintValue(ALongint);
  SetObjWithName(Name, MakeRef<TSLLongint>(ALongint).Get());
}

void TSLNamedCollection::SetFloatWithName(const std::string& Name, double ADouble) {
  if (auto* Existing = ExistingScalar<TSLDouble>(*this, Name))
    return Existing->SetDoubleValue(ADouble);
  SetObjWithName(Name, MakeRef<TSLDouble>(ADouble).Get());
}

void TSLNamedCollection::SetBoolWithName(const std::string& Name, bool ABoolean) {
  if (auto* Existing = ExistingScalar<TSLBoolean>(*this, Name))
    return Existing->SetBooleanValue(ABoolean);
  SetObjWithName(Name, MakeRef<TSLBoolean>(ABoolean).Get());
}

// The names are compared in EntriesEqual, which this call reaches through the base comparison.
bool TSLNamedCollection::IsEqual(TSLObject* Obj) {
  return TSLCollection::IsEqual(Obj);
}

// Names are compared with != on the raw strings, so here "Abc" and "abc" differ even though
// lookups treat them as the same name.
bool TSLNamedCollection::EntriesEqual(TSLCollection& Other) {
  auto& Named = static_cast<TSLNamedCollection&>(Other);
  const int Count = GetCount();
  for (int I = 0; I < Count; ++I)
    if (NameAtIndex(I) != Named.NameAtIndex(I))
      return false;
  return TSLCollection::EntriesEqual(Other);
}

void TSLNamedCollection::AssignObject(TSLObject* Obj) {
  // A source that is not a named collection is rejected before any entry is assigned.
  CheckedCast<TSLNamedCollection>(Obj);
  TSLCollection::AssignObject(Obj);
}

// Entries keep their order and are deep-copied with CopyObject, while null entries stay empty
// references. Going through AddObject means a name that already exists in the target raises an
// error.
void TSLNamedCollection::AssignEntries(TSLCollection& Source) {
  auto& Named = static_cast<TSLNamedCollection&>(Source);
  const int Count = Named.GetCount();
  for (int I = 0; I < Count; ++I) {
    TSLObject* Entry = Named.GetObjAtIndex(I);
    AddObject(Named.NameAtIndex(I), Entry ? Entry->CopyObject() : TRef<TSLObject>());
  }
}

} // namespace strovia
