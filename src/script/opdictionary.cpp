/*
 * Implements the dictionary built-ins: entering and leaving dictionaries on the dictionary stack,
 * defining names in the current dictionary, a namespace or a dotted path, building dictionaries,
 * arrays and records from values on the operand stack, and name and namespace queries. Stack
 * procedures (Apply) touch only the operand stack, while context procedures (Run) also reach the
 * dictionary stack, namespaces and storage. Each procedure reads and checks all of its operands by
 * index before popping any, so a failed check leaves the operand stack unchanged.
 */
#include "script/opdictionary.h"

#include "script/opcollection.h"
#include "script/slarray.h"
#include "script/slcontext.h"
#include "script/sldictionary.h"
#include "script/slrecord.h"
#include "script/slstring.h"
#include "script/storagemanager.h"

namespace strovia {

namespace {

// The three dictionaries every context starts with: System, Create, Global.
constexpr int kBaseDictCount = 3;

// Rejects negative counts with "Range check error"; zero is allowed, and the callers then build an
// empty collection and pop only the count itself.
int CountOperand(TOperandStack& Ops, int Index) {
  const int Count = IndexOperand(Ops, Index);
  if (Count < 0) RaiseError("Range check error");
  return Count;
}

// Fills Dict from the N name/value pairs above stack index Below (the first
// pair deepest); nothing is popped.
void AddPairs(TOperandStack& Ops, int Count, int Below, TSLNamedCollection& Target) {
  for (int Pair = 0; Pair < Count; ++Pair) {
    // With Count 2 and Below 1 the stack holds value2 at 1, name2 at 2, value1 at 3 and name1 at
    // 4; pair 0 gives ValueIndex 3 (name at 4), pair 1 gives ValueIndex 1 (name at 2), so the
    // pairs are stored in the order they were pushed.
    const int ValueIndex = Below + 2 * (Count - Pair) - 2;
    const std::string& Name = NameOperand(Ops, ValueIndex + 1);
    Target.SetObjWithName(Name, Ops.GetObjAtIndex(ValueIndex));
  }
}

} // namespace

void TSLBeginProcedure::Run(TSLContext& Context) {
  TRef<TSLDictionary> Dict = Context.PopTyped<TSLDictionary>();
  Context.AddDict(Dict.Get());
}

void TSLEndProcedure::Run(TSLContext& Context) {
  // Refuses while the count is at or below three, so with four dictionaries one "end" succeeds and
  // the next one raises.
  if (Context.GetDictStack().GetCount() <= kBaseDictCount) RaiseScriptError("tried to delete global dictionary");
  Context.GetDictStack().Pop(false);
}

void TSLCurrentDictProcedure::Run(TSLContext& Context) { Context.PushObject(&Context.GetCurrentDict()); }

void TSLDefProcedure::Run(TSLContext& Context) {
  TOperandStack& Ops = Context.GetOperandStack();
  // Name and value are popped only after the store succeeds, so a missing namespace or a bad path
  // leaves both operands on the stack.
  TRef<TSLObject> Value(Ops.GetObjAtIndex(0));
  const std::string Name = NameOperand(Ops, 1);
  TSLDictionary* Target = &Context.GetCurrentDict();
  std::string Key = Name;
  const std::size_t Colon = Name.find(':');
  const std::size_t LastDot = Name.rfind('.');
  // A dot counts as a path separator only after any colon: "ns:a.b" stores "b" in the dictionary
  // at path "ns:a", "a.b:c" stores "c" in namespace "a.b", and "x.y" stores "y" in the dictionary
  // at path "x".
  const bool HasPath = LastDot != std::string::npos && (Colon == std::string::npos || LastDot > Colon);
  if (HasPath) {
    // Everything before the last segment names the dictionary.
    Key = Name.substr(LastDot + 1);
    const std::string Path = Name.substr(0, LastDot);
    // The namespace is checked before the path is resolved, so a missing namespace is reported
    // with this message.
    if (Colon != std::string::npos && Context.FindNameSpace(Name.substr(0, Colon)) == nullptr)
      RaiseScriptError("namespace '" + Name.substr(0, Colon) + "' not found");
    Target = CheckedCast<TSLDictionary>(Context.ResolveName(Path));
  } else if (Colon != std::string::npos) {
    Key = Name.substr(Colon + 1);
    Target = Context.FindNameSpace(Name.substr(0, Colon));
    if (Target == nullptr) RaiseScriptError("namespace '" + Name.substr(0, Colon) + "' not found");
  }
  ReplaceInDictionary(*Target, Key, Value.Get());
  PopOperands(Ops, 2);
}

void TSLDictProcedure::Apply(TOperandStack& Ops) {
  const int Capacity = CountOperand(Ops, 0);
  TRef<TSLDictionary> Dict = MakeRef<TSLDictionary>();
  Dict->SetCapacity(Capacity);
  Ops.Pop(false);
  Ops.Push(Dict.Get());
}

void TSLCreateDictProcedure::Apply(TOperandStack& Ops) {
  const int Count = CountOperand(Ops, 0);
  TRef<TSLDictionary> Dict = MakeRef<TSLDictionary>();
  AddPairs(Ops, Count, 1, *Dict);
  // Pops the N pairs plus the count, which is 2N + 1 entries.
  PopOperands(Ops, 2 * Count + 1);
  Ops.Push(Dict.Get());
}

void TSLCreateArrayProcedure::Apply(TOperandStack& Ops) {
  const int Count = CountOperand(Ops, 0);
  TRef<TSLArray> Arr = MakeRef<TSLArray>();
  // Walks from the deepest element (x1 at index Count) up to x{N} at index 1, so the array keeps
  // the push order.
  for (int I = Count; I >= 1; --I) Arr->AddObject(Ops.GetObjAtIndex(I));
  PopOperands(Ops, Count + 1);
  Ops.Push(Arr.Get());
}

void TSLCreateRecordProcedure::Apply(TOperandStack& Ops) {
  TSLDictionary* RecDef = OperandAs<TSLDictionary>(Ops, 0);
  const int Count = CountOperand(Ops, 1);
  TRef<TSLRecord> Record = MakeRef<TSLRecord>(RecDef);
  AddPairs(Ops, Count, 2, *Record);
  // Pops the pairs, the count and the record definition: 2N + 2 entries.
  PopOperands(Ops, 2 * Count + 2);
  Ops.Push(Record.Get());
}

void TSLCreateNamespaceProcedure::Run(TSLContext& Context) {
  const std::string Name = StringOperand(Context.GetOperandStack(), 0);
  Context.ImportDict(Name, MakeRef<TSLDictionary>().Get());
  // The name is popped only after the import, so a failed import leaves it on the stack.
  Context.GetOperandStack().Pop(false);
}

void TSLKnownProcedure::Apply(TOperandStack& Ops) {
  const std::string& Name = NameOperand(Ops, 0);
  const bool Known = OperandAs<TSLDictionary>(Ops, 1)->NameExists(Name);
  PopOperands(Ops, 2);
  PushBoolean(Ops, Known);
}

void TSLGlobalKnownProcedure::Run(TSLContext& Context) {
  const std::string Name = NameOperand(Context.GetOperandStack(), 0);
  TSLDictionary* Parent = nullptr;
  const bool Known = Context.Resolve(Name, Parent) != nullptr;
  Context.GetOperandStack().Pop(false);
  Context.PushBoolean(Known);
}

void TSLNamespaceKnownProcedure::Run(TSLContext& Context) {
  const std::string Name = StringOperand(Context.GetOperandStack(), 0);
  const bool Known = Context.FindNameSpace(Name) != nullptr;
  Context.GetOperandStack().Pop(false);
  Context.PushBoolean(Known);
}

void TSLUndefProcedure::Apply(TOperandStack& Ops) {
  const std::string Name = NameOperand(Ops, 0);
  TSLDictionary* Dict = OperandAs<TSLDictionary>(Ops, 1);
  // Removes only a name that is present, so undefining an absent name is not an error.
  if (Dict->NameExists(Name)) Dict->RemoveObject(Name);
  PopOperands(Ops, 2);
}

void TSLImportProcedure::Run(TSLContext& Context) {
  const std::string Name = StringOperand(Context.GetOperandStack(), 0);
  TStorageManager* Storage = Context.GetStorageManager();
  // Without a storage manager this raises before popping, leaving the name on the stack.
  if (Storage == nullptr)
    RaiseError("TStorageManager.ImportIntoContext: No storage object with name:" + Name + " found");
  Storage->ImportIntoContext(Name, Context);
  // Popped only after the import, so a failed import leaves the name on the stack.
  Context.GetOperandStack().Pop(false);
}

} // namespace strovia
