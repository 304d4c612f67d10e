/*
 * Implements a record as a retained definition dictionary plus a retained value array, one value
 * per definition entry. Field names, count and bounds come from the definition, while values are
 * read and written by position in the array. Construction and Clear fill the array with copies of
 * the definition's defaults. SetDefinition is the only place the two pointers are replaced and
 * their shares moved; the constructor, AssignObject, InitComposite and ReleaseContents all go
 * through it. Decoding hands the definition and values in through InitComposite, and encoding
 * writes them back in that same order.
 */
#include "script/slrecord.h"

#include "script/encoderinterface.h"
#include "script/error.h"
#include "script/slcompdata.h"
#include "script/slwalkguards.h"

namespace strovia {

TSLRecord::TSLRecord(TSLDictionary* RecDef) {
  // SetDefinition takes its own share of this array, so it outlives the local reference that goes
  // when the constructor ends.
  TRef<TSLArray> Data = MakeRef<TSLArray>();
  SetDefinition(RecDef, Data.Get());
  // With a null RecDef, Clear returns at once and the record keeps its empty array.
  Clear();
}

TSLRecord::~TSLRecord() {
  if (FRecDef)
    FRecDef->ReleaseNoThrow();
  if (FData)
    FData->ReleaseNoThrow();
}

// New pointers are retained before the old ones are released, so passing the definition or array
// already held keeps it alive instead of freeing it mid-swap.
void TSLRecord::SetDefinition(TSLDictionary* RecDef, TSLArray* Data) {
  if (RecDef)
    RecDef->Retain();
  if (Data)
    Data->Retain();
  if (FRecDef)
    FRecDef->ReleaseNoThrow();
  if (FData)
    FData->ReleaseNoThrow();
  FRecDef = RecDef;
  FData = Data;
}

std::string TSLRecord::GetTypeName() const {
  return FRecDef ? FRecDef->GetIdent() : std::string();
}

int TSLRecord::GetCount() const {
  return FRecDef ? FRecDef->GetCount() : 0;
}

// Fails only when there is no array; index bounds are left to the array, whose count may be lower
// than the definition's GetCount.
TSLObject* TSLRecord::GetObjAtIndex(int Index) const {
  if (FData == nullptr)
    RaiseError(std::string(ClassName()) + ".ObjectAtIndex: no object to fetch at index " +
               std::to_string(Index));
  return FData->GetObjAtIndex(Index);
}

int TSLRecord::IndexOfObject(const TSLObject* Obj) const {
  return FData ? FData->IndexOfObject(Obj) : -1;
}

void TSLRecord::Clear() {
  if (FRecDef == nullptr || FData == nullptr)
    return;
  TCopyScope Scope;
  FData->Clear();
  const int Count = FRecDef->GetCount();
  FData->SetCapacity(Count);
  // Example: a definition x=1, y=nil, z='a' gives three values: a copy of 1, nil, and a copy of
  // 'a'.
  for (int I = 0; I < Count; ++I) {
    TSLObject* Default = FRecDef->GetObjAtIndex(I);
    FData->AddObject(Default ? Default->CopyObject() : TRef<TSLObject>());
  }
}

// Shared by get and set. Without a definition IndexOfName answers -1, so every name fails here.
int TSLRecord::FieldIndex(const std::string& AName) const {
  const int Index = IndexOfName(AName);
  if (Index < 0)
    RaiseError(std::string(ClassName()) + ".GetObjWithName: object with name '" + AName +
               "' not found");
  return Index;
}

TSLObject* TSLRecord::GetObjWithName(const std::string& AName) const {
  return GetObjAtIndex(FieldIndex(AName));
}

void TSLRecord::SetObjWithName(const std::string& AName, TSLObject* Obj) {
  const int Index = FieldIndex(AName);
  if (FData == nullptr)
    RaiseError(std::string(ClassName()) + ".GetObjWithName: object with name '" + AName +
               "' not found");
  // Example: a definition of four fields with data holding two values; setting the field at index
  // 3 grows the array to four entries and then sets the last one.
  if (Index < FData->GetCount())
    FData->SetObjAtIndex(Index, Obj);
  else {
    // A record read from a hand-written file may hold fewer values than
    // its definition has fields; the missing ones count as nil.
    FData->SetCount(Index + 1);
    FData->SetObjAtIndex(Index, Obj);
  }
}

void TSLRecord::RemoveNamedObject(const std::string& AName) {
  SetObjWithName(AName, nullptr);
}

std::string TSLRecord::NameAtIndex(int Index) const {
  // Bounds come from the definition's count, not from the number of stored values.
  if (Index < 0 || Index >= GetCount())
    RaiseError(std::string(ClassName()) + ".GetNameAtIndex: index (" + std::to_string(Index) +
               ") out of bounds (" + std::to_string(GetCount()) + ")");
  return FRecDef->NameAtIndex(Index);
}

bool TSLRecord::NameExists(const std::string& AName) const {
  return FRecDef != nullptr && FRecDef->NameExists(AName);
}

int TSLRecord::IndexOfName(const std::string& AName) const {
  return FRecDef ? FRecDef->IndexOfName(AName) : -1;
}

void TSLRecord::AssignObject(TSLObject* Obj) {
  auto* Source = CheckedCast<TSLRecord>(Obj);
  // Assigning a record to itself returns early; otherwise the values would be copied from the
  // array being replaced.
  if (Source == this)
    return;
  TCopyScope Scope;
  // Keeps the source alive for the whole copy, even if it is reachable only through this record's
  // old values, which SetDefinition releases.
  TRef<TSLRecord> KeepSource(Source);
  SetIdent(Source->GetIdent());
  TRef<TSLArray> Values = MakeRef<TSLArray>();
  if (Source->FData) {
    const int Count = Source->FData->GetCount();
    Values->SetCapacity(Count);
    for (int I = 0; I < Count; ++I) {
      TSLObject* Entry = Source->FData->GetObjAtIndex(I);
      Values->AddObject(Entry ? Entry->CopyObject() : TRef<TSLObject>());
    }
  }
  // The definition is shared by retaining it; the values are a fresh array of copies.
  SetDefinition(Source->FRecDef, Values.Get());
}

TRef<TSLRecord> TSLRecord::CopyRecord() {
  return RefCast<TSLRecord>(CopyObject());
}

void TSLRecord::InitComposite(TSLCompData& CompData) {
  auto* RecDef = dynamic_cast<TSLDictionary*>(CompData.GetFirstElement());
  if (RecDef == nullptr)
    RaiseError(std::string(ClassName()) + ".InitComposite: first element is not a dictionary");
  auto* Data = dynamic_cast<TSLArray*>(CompData.GetNextElement());
  if (Data == nullptr)
    RaiseError(std::string(ClassName()) + ".InitComposite: second element is not an array");
  // Retains both decoded elements, so records decoded against one referenced definition all share
  // that single dictionary.
  SetDefinition(RecDef, Data);
}

void TSLRecord::EncodeCompositeContent(TEncoderInterface& Encoder) {
  // The definition goes first, matching InitComposite. A definition already written in this pass
  // comes out as an "@" back-reference, not a second copy.
  Encoder.EncodeObject(FRecDef);
  Encoder.EncodeObject(FData);
}

} // namespace strovia
