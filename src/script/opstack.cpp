/*
 * Implements the operand-stack built-ins, each addressing slots by depth from the top (0 is the
 * top) and then popping, pushing or rewriting slots in place.
 */
#include "script/opstack.h"

namespace strovia {

namespace {
TRef<TSLObject> CopyOf(TSLObject* Obj) { return Obj != nullptr ? Obj->CopyObject() : TRef<TSLObject>(); }
} // namespace

void TSLPopProcedure::Apply(TOperandStack& Ops) { Ops.Pop(false); }

void TSLDupProcedure::Apply(TOperandStack& Ops) { PushObject(Ops, CopyOf(Ops.GetObjAtIndex(0))); }

void TSLExchProcedure::Apply(TOperandStack& Ops) {
  TRef<TSLObject> B(Ops.GetObjAtIndex(0));
  // Both handles retain their objects before either slot is written, so each object stays alive
  // while its slot is overwritten.
  TRef<TSLObject> A(Ops.GetObjAtIndex(1));
  Ops.SetObjAtIndex(0, A.Get());
  Ops.SetObjAtIndex(1, B.Get());
}

void TSLIndexProcedure::Apply(TOperandStack& Ops) {
  const int N = IndexOperand(Ops, 0);
  // Without this call, n = -1 would give index 0 below and copy n itself.
  if (N < 0) Ops.GetObjAtIndex(N); // the stack's index error
  // N + 1 skips n, which is still on top: with a b c 1 on the stack, index 2 is b.
  TRef<TSLObject> Copy = CopyOf(Ops.GetObjAtIndex(N + 1));
  Ops.Pop(false);
  PushObject(Ops, Copy);
}

void TSLAssignProcedure::Apply(TOperandStack& Ops) {
  TSLObject* B = Ops.GetObjAtIndex(0);
  TSLObject* A = Ops.GetObjAtIndex(1);
  if (A == nullptr) RaiseTypeMismatch();
  A->AssignObject(B);
  Ops.Pop(false);
}

} // namespace strovia
