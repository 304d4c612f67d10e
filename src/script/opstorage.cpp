/*
 * Implements the storage built-ins that load and save named objects. Each one first reaches the
 * context's storage manager through StorageOf, which raises an error when the context has none.
 * Each reads its operands before popping them and pushes only afterwards.
 */
#include "script/opstorage.h"

#include "script/opcompare.h"
#include "script/slcontext.h"
#include "script/sldictionary.h"
#include "script/slstorageobject.h"
#include "script/storagemanager.h"

namespace strovia {

namespace {

TStorageManager& StorageOf(TSLContext& Context) {
  TStorageManager* Storage = Context.GetStorageManager();
  if (Storage == nullptr) RaiseError("no storage manager available");
  return *Storage;
}

} // namespace

void TSLLoadObjectProcedure::Run(TSLContext& Context) {
  TOperandStack& Ops = Context.GetOperandStack();
  const std::string Name = StringOperand(Ops, 0);
  // Data holds a count across the pop, so the loaded value is still alive when it is pushed.
  TRef<TSLObject> Data(StorageOf(Context).GetObject(Name)->GetData());
  Ops.Pop(false);
  Ops.Push(Data.Get());
}

void TSLLoadStorageObjectProcedure::Run(TSLContext& Context) {
  TOperandStack& Ops = Context.GetOperandStack();
  const std::string Access = StringOperand(Ops, 0);
  const std::string Name = StringOperand(Ops, 1);
  const std::string Upper = UpperCase1252(Access);
  TStorageManager& Storage = StorageOf(Context);
  TSLStorageObject* Obj = nullptr;
  // Access is compared after upper-casing, so 'rw' or 'Rw' select read-write; the name is the
  // operand below the access text.
  if (Upper == "R") Obj = Storage.GetObject(Name, TStreamAccess::saRead);
  else if (Upper == "RW") Obj = Storage.GetObject(Name, TStreamAccess::saReadWrite);
  else if (Upper == "W") Obj = Storage.CreateObject(Name);
  else RaiseError("illegal access attribute '" + Access + "'");
  // Keep holds a count across PopOperands, so Obj survives until Push takes its own share.
  TRef<TSLObject> Keep(Obj);
  PopOperands(Ops, 2);
  Ops.Push(Obj);
}

void TSLSaveObjectProcedure::Run(TSLContext& Context) {
  TOperandStack& Ops = Context.GetOperandStack();
  TRef<TSLDictionary> Dict(OperandAs<TSLDictionary>(Ops, 0));
  const std::string Name = StringOperand(Ops, 1);
  // Operands are popped only after Write, so an error raised by CreateObject, SetData or Write
  // leaves both operands on the stack.
  TSLStorageObject* Obj = StorageOf(Context).CreateObject(Name);
  Obj->SetData(Dict.Get());
  Obj->Write();
  PopOperands(Ops, 2);
}

} // namespace strovia
