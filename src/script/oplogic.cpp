/*
 * Implements shifts and the bitwise or logical and, or, xor and not. Each of and, or, xor and not
 * registers one variant for integers and one for Booleans; IntBits and BoolLogic bind the
 * operator, integer variants working on the unsigned 64-bit bit pattern and Boolean variants on
 * truth values. The shifts are plain stack procedures that bound the count before shifting.
 */
#include "script/oplogic.h"

#include "script/slboolean.h"
#include "script/sllongint.h"

namespace strovia {

namespace {

uint64_t ShiftCountOperand(TOperandStack& Ops) {
  const int64_t N = IntOperand(Ops, 0);
  // Counts outside 0..63 become 64 as a marker, since shifting a 64-bit value by 64 or more is
  // undefined in C++; the callers test for it and push 0, so a count of -1 gives 0.
  return (N < 0 || N > 63) ? 64 : static_cast<uint64_t>(N);
}

template <uint64_t (*Op)(uint64_t, uint64_t)>
void IntBits(TOperandStack& Ops, TSLContext*) {
  // Working on the unsigned bit pattern makes negatives plain bit sets: -1 and 255 gives 255.
  const auto B = static_cast<uint64_t>(IntOperand(Ops, 0));
  const auto A = static_cast<uint64_t>(IntOperand(Ops, 1));
  PopOperands(Ops, 2);
  PushLongint(Ops, static_cast<int64_t>(Op(A, B)));
}

template <bool (*Op)(bool, bool)>
void BoolLogic(TOperandStack& Ops, TSLContext*) {
  const bool B = BoolOperand(Ops, 0);
  const bool A = BoolOperand(Ops, 1);
  PopOperands(Ops, 2);
  PushBoolean(Ops, Op(A, B));
}

uint64_t BitAnd(uint64_t A, uint64_t B) { return A & B; }
uint64_t BitOr(uint64_t A, uint64_t B) { return A | B; }
uint64_t BitXor(uint64_t A, uint64_t B) { return A ^ B; }
bool LogicAnd(bool A, bool B) { return A && B; }
bool LogicOr(bool A, bool B) { return A || B; }
// Xor of truth values is their inequality.
bool LogicXor(bool A, bool B) { return A != B; }

void IntNot(TOperandStack& Ops, TSLContext*) {
  const int64_t A = IntOperand(Ops, 0);
  Ops.Pop(false);
  // Bitwise complement: 0 gives -1 and 5 gives -6.
  PushLongint(Ops, ~A);
}

void BoolNot(TOperandStack& Ops, TSLContext*) {
  const bool A = BoolOperand(Ops, 0);
  Ops.Pop(false);
  PushBoolean(Ops, !A);
}

} // namespace

void TSLShiftLeftProcedure::Apply(TOperandStack& Ops) {
  const uint64_t N = ShiftCountOperand(Ops);
  const auto A = static_cast<uint64_t>(IntOperand(Ops, 1));
  PopOperands(Ops, 2);
  // Bits shifted past the top are lost: 1 shifted by 63 gives the smallest 64-bit integer.
  PushLongint(Ops, N >= 64 ? 0 : static_cast<int64_t>(A << N));
}

void TSLShiftRightProcedure::Apply(TOperandStack& Ops) {
  const uint64_t N = ShiftCountOperand(Ops);
  const auto A = static_cast<uint64_t>(IntOperand(Ops, 1));
  PopOperands(Ops, 2);
  // The unsigned shift brings in zeros, so -1 shifted right by 60 gives 15 rather than -1.
  PushLongint(Ops, N >= 64 ? 0 : static_cast<int64_t>(A >> N));
}

void TSLAndProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(IntBits<BitAnd>, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(BoolLogic<LogicAnd>, TSLBoolean::StaticClassInfo(), 0);
}

void TSLOrProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(IntBits<BitOr>, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(BoolLogic<LogicOr>, TSLBoolean::StaticClassInfo(), 0);
}

void TSLXorProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(IntBits<BitXor>, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(BoolLogic<LogicXor>, TSLBoolean::StaticClassInfo(), 0);
}

void TSLNotProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(IntNot, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(BoolNot, TSLBoolean::StaticClassInfo(), 0);
}

} // namespace strovia
