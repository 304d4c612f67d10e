/*
 * Implements the arithmetic operators on the operand stack. The polymorphic operators register
 * handlers keyed on the class of a chosen operand (0 is the top, 1 the one below it).
 * TSLPolymorphProcedure::Apply then runs the first handler whose class matches. Integer idiv and
 * mod work directly on two integers. Integer results wrap in 64 bits through unsigned arithmetic.
 * Double results go through CheckedFloat or CheckedDivide, which fail on NaN or infinity produced
 * from ordinary inputs.
 */
#include "script/oparithmetic.h"

#include "script/slarray.h"
#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slnumber.h"
#include "script/slstring.h"

#include <cmath>
#include <limits>

namespace strovia {

namespace {

using TIntOp = int64_t (*)(int64_t, int64_t);
using TFloatOp = double (*)(double, double);

// Two's-complement wrapping without signed overflow.
int64_t Wrap(uint64_t Value) { return static_cast<int64_t>(Value); }
// Casting to uint64_t makes overflow defined modulo 2^64. For example, INT64_MAX plus 1 wraps to
// INT64_MIN.
int64_t WrapAdd(int64_t A, int64_t B) { return Wrap(static_cast<uint64_t>(A) + static_cast<uint64_t>(B)); }
int64_t WrapSub(int64_t A, int64_t B) { return Wrap(static_cast<uint64_t>(A) - static_cast<uint64_t>(B)); }
int64_t WrapMul(int64_t A, int64_t B) { return Wrap(static_cast<uint64_t>(A) * static_cast<uint64_t>(B)); }
double FloatAdd(double A, double B) { return CheckedFloat(A + B, A, B); }
double FloatSub(double A, double B) { return CheckedFloat(A - B, A, B); }
double FloatMul(double A, double B) { return CheckedFloat(A * B, A, B); }

// Keeps a reference to Result while the two operands are popped, then pushes it, so the pair is
// replaced by one value.
void Replace2(TOperandStack& Ops, TSLObject* Result) {
  TRef<TSLObject> Keep(Result);
  PopOperands(Ops, 2);
  Ops.Push(Result);
}

// Integer top: integral for an integer below, a double for a double below.
TSLPolymorphProcedure::THandler IntegerVariant(TIntOp IntOp, TFloatOp FloatOp) {
  // Reading B through IntOperand requires an integer on top, which is the class this variant is
  // registered for.
  return [IntOp, FloatOp](TOperandStack& Ops, TSLContext*) {
    const int64_t B = IntOperand(Ops, 0);
    TSLObject* A = Ops.GetObjAtIndex(1);
    // An integer below keeps the result integral: 7 3 sub gives 4. Otherwise the object below must
    // be a double, or CheckedCast fails: 2.5 3 mul gives 7.5.
    if (auto* IntA = dynamic_cast<TSLLongint*>(A))
      Replace2(Ops, MakeRef<TSLLongint>(IntOp(IntA->GetLongintValue(), B)).Get());
    else
      Replace2(Ops, MakeRef<TSLDouble>(FloatOp(CheckedCast<TSLDouble>(A)->GetDoubleValue(), static_cast<double>(B))).Get());
  };
}

// Double top: any number below, a double result.
TSLPolymorphProcedure::THandler DoubleVariant(TFloatOp FloatOp) {
  // Reads the object below as a TSLNumber, so an integer there is converted to a double: 3 0.5 add
  // gives 3.5.
  return [FloatOp](TOperandStack& Ops, TSLContext*) {
    const double B = DoubleOperand(Ops, 0);
    const double A = OperandAs<TSLNumber>(Ops, 1)->GetDoubleValue();
    Replace2(Ops, MakeRef<TSLDouble>(FloatOp(A, B)).Get());
  };
}

// Converts both operands to double, so 7 2 div gives 3.5. A finite nonzero value divided by zero
// fails in CheckedDivide.
void DivideNumbers(TOperandStack& Ops, TSLContext*) {
  const double B = OperandAs<TSLNumber>(Ops, 0)->GetDoubleValue();
  const double A = OperandAs<TSLNumber>(Ops, 1)->GetDoubleValue();
  Replace2(Ops, MakeRef<TSLDouble>(CheckedDivide(A, B)).Get());
}

// A and B refer into the operands themselves, so the joined string is built before Replace2 pops
// them. "ab" "cd" add gives "abcd".
void JoinStrings(TOperandStack& Ops, TSLContext*) {
  const std::string& B = StringOperand(Ops, 0);
  const std::string& A = StringOperand(Ops, 1);
  Replace2(Ops, MakeRef<TSLString>(A + B).Get());
}

// Appends the top object to the array below it, then pops both. The array is changed in place and
// not pushed back. KeepArr holds the array while it is popped.
void AppendToArray(TOperandStack& Ops, TSLContext*) {
  TSLArray* Arr = OperandAs<TSLArray>(Ops, 1);
  TRef<TSLArray> KeepArr(Arr);
  Arr->AddObject(Ops.GetObjAtIndex(0));
  PopOperands(Ops, 2);
}

// 0 - A wraps, so negating INT64_MIN gives INT64_MIN again.
void NegateInt(TOperandStack& Ops, TSLContext*) {
  const int64_t A = IntOperand(Ops, 0);
  Ops.Pop(false);
  PushLongint(Ops, WrapSub(0, A));
}

void NegateDouble(TOperandStack& Ops, TSLContext*) {
  const double A = DoubleOperand(Ops, 0);
  Ops.Pop(false);
  PushDouble(Ops, -A);
}

void AbsInt(TOperandStack& Ops, TSLContext*) {
  const int64_t A = IntOperand(Ops, 0);
  Ops.Pop(false);
  // The same wrap applies here: the absolute value of INT64_MIN stays INT64_MIN.
  PushLongint(Ops, A < 0 ? WrapSub(0, A) : A);
}

void AbsDouble(TOperandStack& Ops, TSLContext*) {
  const double A = DoubleOperand(Ops, 0);
  Ops.Pop(false);
  PushDouble(Ops, std::fabs(A));
}

} // namespace

// Order matters, because Apply takes the first entry that matches. The array check on operand 1
// comes first, so an integer on top of an array is appended to the array, not added.
void TSLAddProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(AppendToArray, TSLArray::StaticClassInfo(), 1);
  RegisterProcedureForClassName(IntegerVariant(WrapAdd, FloatAdd), TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(DoubleVariant(FloatAdd), TSLDouble::StaticClassInfo(), 0);
  RegisterProcedureForClassName(JoinStrings, TSLString::StaticClassInfo(), 0);
}

void TSLSubProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(IntegerVariant(WrapSub, FloatSub), TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(DoubleVariant(FloatSub), TSLDouble::StaticClassInfo(), 0);
}

void TSLMulProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(IntegerVariant(WrapMul, FloatMul), TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(DoubleVariant(FloatMul), TSLDouble::StaticClassInfo(), 0);
}

// Both entries share one handler and together admit only integers and doubles on top.
void TSLDivProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(DivideNumbers, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(DivideNumbers, TSLDouble::StaticClassInfo(), 0);
}

// Both operands are read before anything is popped, so a type failure leaves the stack unchanged.
void TSLIDivProcedure::Apply(TOperandStack& Ops) {
  const int64_t B = IntOperand(Ops, 0);
  const int64_t A = IntOperand(Ops, 1);
  // Checked before dividing, because integer division by zero is undefined in C++. Otherwise C++
  // truncates: -9 2 idiv gives -4.
  if (B == 0) RaiseError("Division by zero");
  // The one overflowing quotient wraps like the other integer operations.
  const int64_t Q = (B == -1) ? WrapSub(0, A) : A / B;
  PopOperands(Ops, 2);
  PushLongint(Ops, Q);
}

void TSLModProcedure::Apply(TOperandStack& Ops) {
  const int64_t B = IntOperand(Ops, 0);
  const int64_t A = IntOperand(Ops, 1);
  if (B == 0) RaiseError("Division by zero");
  // B == -1 is handled separately because INT64_MIN % -1 overflows, and any remainder by -1 is 0.
  // Otherwise C++ % keeps the sign of the dividend: -7 3 mod gives -1.
  const int64_t R = (B == -1) ? 0 : A % B;
  PopOperands(Ops, 2);
  PushLongint(Ops, R);
}

void TSLNegProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(NegateInt, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(NegateDouble, TSLDouble::StaticClassInfo(), 0);
}

void TSLAbsProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(AbsInt, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(AbsDouble, TSLDouble::StaticClassInfo(), 0);
}

} // namespace strovia
