/*
 * Implements the collection built-ins: element get, put, delete and count on arrays, dictionaries
 * and records, plus insertion, sub-array copy, replacing dictionary stores and the name queries on
 * composites and records. Each polymorph built-in registers one handler per collection class,
 * together with the index of the collection operand, so the dispatcher picks the handler from the
 * class found there. Every handler reads and checks its operands through the shared accessors
 * first and pops only after the collection call succeeded, so a failing index, name or type leaves
 * the stack as it was.
 */
#include "script/opcollection.h"

#include "script/slarray.h"
#include "script/slcomposite.h"
#include "script/sldictionary.h"
#include "script/slident.h"
#include "script/slrecord.h"
#include "script/slstring.h"

namespace strovia {

void ReplaceInDictionary(TSLDictionary& Dict, const std::string& Name, TSLObject* Obj) {
  // Keep holds Obj while an existing entry of that name is removed, in case that entry is Obj
  // itself and its removal drops the last reference.
  TRef<TSLObject> Keep(Obj);
  if (Dict.NameExists(Name)) Dict.RemoveObject(Name);
  Dict.AddObject(Name, Obj);
}

namespace {

void PushElement(TOperandStack& Ops, TSLObject* Element) {
  // The element may be held only by the collection, which the pop below can release; Keep holds it
  // until it is pushed.
  TRef<TSLObject> Keep(Element);
  PopOperands(Ops, 2);
  Ops.Push(Element);
}

void GetFromArray(TOperandStack& Ops, TSLContext*) {
  // Stack is arr int: the index on top, the array beneath.
  const int Index = IndexOperand(Ops, 0);
  PushElement(Ops, OperandAs<TSLArray>(Ops, 1)->GetObjAtIndex(Index));
}

template <class TCollection>
void GetByName(TOperandStack& Ops, TSLContext*) {
  const std::string& Name = NameOperand(Ops, 0);
  PushElement(Ops, OperandAs<TCollection>(Ops, 1)->GetObjWithName(Name));
}

void PutIntoArray(TOperandStack& Ops, TSLContext*) {
  // Stack is coll key value; the value is taken as it is, of any class, and only the key and
  // collection are checked.
  TSLObject* Value = Ops.GetObjAtIndex(0);
  const int Index = IndexOperand(Ops, 1);
  OperandAs<TSLArray>(Ops, 2)->SetObjAtIndex(Index, Value);
  PopOperands(Ops, 3);
}

template <class TCollection>
void PutByName(TOperandStack& Ops, TSLContext*) {
  TSLObject* Value = Ops.GetObjAtIndex(0);
  const std::string& Name = NameOperand(Ops, 1);
  OperandAs<TCollection>(Ops, 2)->SetObjWithName(Name, Value);
  PopOperands(Ops, 3);
}

void DeleteFromArray(TOperandStack& Ops, TSLContext*) {
  const int Index = IndexOperand(Ops, 0);
  OperandAs<TSLArray>(Ops, 1)->DelObjAtIndex(Index);
  PopOperands(Ops, 2);
}

void DeleteFromDictionary(TOperandStack& Ops, TSLContext*) {
  TSLObject* Key = Ops.GetObjAtIndex(0);
  // The key may be a string or a name; either gives the entry's text.
  const std::string Name = dynamic_cast<TSLString*>(Key) != nullptr ? StringOperand(Ops, 0) : NameOperand(Ops, 0);
  OperandAs<TSLDictionary>(Ops, 1)->RemoveObject(Name);
  PopOperands(Ops, 2);
}

template <class TCollection>
void CountEntries(TOperandStack& Ops, TSLContext*) {
  // Read before the pop, which may release the collection.
  const int Count = OperandAs<TCollection>(Ops, 0)->GetCount();
  Ops.Pop(false);
  PushLongint(Ops, Count);
}

} // namespace

void TSLGetProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(GetFromArray, TSLArray::StaticClassInfo(), 1);
  RegisterProcedureForClassName(GetByName<TSLDictionary>, TSLDictionary::StaticClassInfo(), 1);
  RegisterProcedureForClassName(GetByName<TSLRecord>, TSLRecord::StaticClassInfo(), 1);
}

void TSLPutProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(PutIntoArray, TSLArray::StaticClassInfo(), 2);
  RegisterProcedureForClassName(PutByName<TSLDictionary>, TSLDictionary::StaticClassInfo(), 2);
  RegisterProcedureForClassName(PutByName<TSLRecord>, TSLRecord::StaticClassInfo(), 2);
}

void TSLPutReplaceProcedure::Apply(TOperandStack& Ops) {
  TSLObject* Value = Ops.GetObjAtIndex(0);
  const std::string& Name = NameOperand(Ops, 1);
  ReplaceInDictionary(*OperandAs<TSLDictionary>(Ops, 2), Name, Value);
  PopOperands(Ops, 3);
}

void TSLDelProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(DeleteFromArray, TSLArray::StaticClassInfo(), 1);
  RegisterProcedureForClassName(DeleteFromDictionary, TSLDictionary::StaticClassInfo(), 1);
}

void TSLInsProcedure::Apply(TOperandStack& Ops) {
  TSLObject* Value = Ops.GetObjAtIndex(0);
  const int Index = IndexOperand(Ops, 1);
  OperandAs<TSLArray>(Ops, 2)->InsObjAtIndex(Index, Value);
  PopOperands(Ops, 3);
}

void TSLCountProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(CountEntries<TSLArray>, TSLArray::StaticClassInfo(), 0);
  RegisterProcedureForClassName(CountEntries<TSLDictionary>, TSLDictionary::StaticClassInfo(), 0);
}

void TSLGetSubArrayProcedure::Apply(TOperandStack& Ops) {
  // Example: [a b c d] 1 2 gives [b c]; the elements are shared, not copied, and since the loop
  // runs before the pop, a failing GetObjAtIndex leaves the stack as it was.
  const int Count = IndexOperand(Ops, 0);
  const int Start = IndexOperand(Ops, 1);
  TSLArray* Source = OperandAs<TSLArray>(Ops, 2);
  TRef<TSLArray> Result = MakeRef<TSLArray>();
  for (int I = 0; I < Count; ++I) Result->AddObject(Source->GetObjAtIndex(Start + I));
  PopOperands(Ops, 3);
  Ops.Push(Result.Get());
}

void TSLPutSubArrayProcedure::Apply(TOperandStack& Ops) {
  TSLArray* Source = OperandAs<TSLArray>(Ops, 0);
  const int Start = IndexOperand(Ops, 1);
  // Target is held because the pop below drops the stack's reference before it is pushed back.
  // Example: [a b c d] 1 [x y] leaves [a x y d].
  TRef<TSLArray> Target(OperandAs<TSLArray>(Ops, 2));
  // A snapshot keeps the copy right when source and target are the same.
  std::vector<TRef<TSLObject>> Elements;
  for (int I = 0; I < Source->GetCount(); ++I) Elements.emplace_back(Source->GetObjAtIndex(I));
  for (std::size_t I = 0; I < Elements.size(); ++I)
    Target->SetObjAtIndex(Start + static_cast<int>(I), Elements[I].Get());
  PopOperands(Ops, 3);
  Ops.Push(Target.Get());
}

void TSLGetCompositeIdentProcedure::Apply(TOperandStack& Ops) {
  // The identifier is copied into a string before the pop, which may release the composite.
  const std::string Ident = OperandAs<TSLComposite>(Ops, 0)->GetIdent();
  Ops.Pop(false);
  PushName(Ops, Ident);
}

void TSLGetRecordTypeProcedure::Apply(TOperandStack& Ops) {
  const std::string TypeName = OperandAs<TSLRecord>(Ops, 0)->GetTypeName();
  Ops.Pop(false);
  PushName(Ops, TypeName);
}

} // namespace strovia
