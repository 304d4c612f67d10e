/*
 * Implements rounding, square root, the transcendental functions and integer power. Round, trunc,
 * ceil and floor register an integer variant and a double variant; double variants round first,
 * then ToRange rejects results outside the 64-bit or 32-bit range with "Invalid floating point
 * operation". Every floating result is passed to CheckedFloat together with its inputs before it
 * is pushed. Logarithms, exp and logx test for a zero pole first and raise "Floating point
 * division by zero".
 */
#include "script/opmath.h"

#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slnumber.h"

#include <cmath>
#include <limits>

namespace strovia {

namespace {

[[noreturn]] void RaiseInvalidOp() { RaiseError("Invalid floating point operation"); }

// Rounded doubles to integers within [Low, High].
int64_t ToRange(double Rounded, double Low, double High) {
  // High is a power of two (2^63 or 2^31); the range is [Low, High).
  if (!(Rounded >= Low && Rounded < High)) RaiseInvalidOp();
  // NaN fails both comparisons and raises too; for a value in range the cast is exact since
  // Rounded is already whole, e.g. 2^63 raises while -2^63 passes.
  return static_cast<int64_t>(Rounded);
}

constexpr double kInt64Low = -9223372036854775808.0;
constexpr double kInt64High = 9223372036854775808.0;
constexpr double kInt32Low = -2147483648.0;
constexpr double kInt32High = 2147483648.0;

// Integers stay on the stack unchanged; only their type is checked.
void KeepInteger(TOperandStack& Ops, TSLContext*) { IntOperand(Ops, 0); }

void ReplaceTopWithInt(TOperandStack& Ops, int64_t Value) {
  Ops.Pop(false);
  PushLongint(Ops, Value);
}

void ReplaceTopWithDouble(TOperandStack& Ops, double Value) {
  Ops.Pop(false);
  PushDouble(Ops, Value);
}

// Doubles through a rounding function into a 64- or 32-bit result.
template <double (*Rounding)(double), bool Narrow>
void RoundDouble(TOperandStack& Ops, TSLContext*) {
  // nearbyint follows the current rounding mode, which by default rounds ties to even: 2.5 gives 2
  // and 3.5 gives 4.
  const double Value = Rounding(DoubleOperand(Ops, 0));
  // Ceil and floor use the 32-bit range: ceil of 2147483647.5 is 2147483648 and raises.
  ReplaceTopWithInt(Ops, Narrow ? ToRange(Value, kInt32Low, kInt32High) : ToRange(Value, kInt64Low, kInt64High));
}

double RoundHalfEven(double Value) { return std::nearbyint(Value); }
double TruncValue(double Value) { return std::trunc(Value); }
double CeilValue(double Value) { return std::ceil(Value); }
double FloorValue(double Value) { return std::floor(Value); }

// Integers whose value does not fit the 32-bit result.
void NarrowInteger(TOperandStack& Ops, TSLContext*) {
  const int64_t Value = IntOperand(Ops, 0);
  // The value stays on the stack; 2147483648 raises and 2147483647 passes unchanged.
  if (Value < std::numeric_limits<int32_t>::min() || Value > std::numeric_limits<int32_t>::max()) RaiseInvalidOp();
}

void SquareRoot(TOperandStack& Ops, TSLContext*) {
  // Both integer and double operands arrive here and are read through TSLNumber, so the result is
  // always a double.
  const double Value = OperandAs<TSLNumber>(Ops, 0)->GetDoubleValue();
  ReplaceTopWithDouble(Ops, CheckedFloat(std::sqrt(Value), Value));
}

template <double (*Function)(double)>
void ApplyUnary(TOperandStack& Ops) {
  const double Value = DoubleOperand(Ops, 0);
  ReplaceTopWithDouble(Ops, CheckedFloat(Function(Value), Value));
}

// Logarithms of zero are a pole, reported as a division by zero.
template <double (*Function)(double)>
void ApplyLogarithm(TOperandStack& Ops) {
  const double Value = DoubleOperand(Ops, 0);
  // Only an exact zero is caught here; negative inputs go on to CheckedFloat.
  if (Value == 0.0) RaiseError("Floating point division by zero");
  ReplaceTopWithDouble(Ops, CheckedFloat(Function(Value), Value));
}

double Sine(double Value) { return std::sin(Value); }
double Cosine(double Value) { return std::cos(Value); }
double NaturalLog(double Value) { return std::log(Value); }
double BinaryLog(double Value) { return std::log2(Value); }
double DecimalLog(double Value) { return std::log10(Value); }

} // namespace

void TSLRoundProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(KeepInteger, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(RoundDouble<RoundHalfEven, false>, TSLDouble::StaticClassInfo(), 0);
}

void TSLTruncProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(KeepInteger, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(RoundDouble<TruncValue, false>, TSLDouble::StaticClassInfo(), 0);
}

void TSLCeilProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(NarrowInteger, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(RoundDouble<CeilValue, true>, TSLDouble::StaticClassInfo(), 0);
}

void TSLFloorProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(NarrowInteger, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(RoundDouble<FloorValue, true>, TSLDouble::StaticClassInfo(), 0);
}

void TSLSqrtProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(SquareRoot, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(SquareRoot, TSLDouble::StaticClassInfo(), 0);
}

void TSLSinProcedure::Apply(TOperandStack& Ops) { ApplyUnary<Sine>(Ops); }
void TSLCosProcedure::Apply(TOperandStack& Ops) { ApplyUnary<Cosine>(Ops); }
void TSLLnProcedure::Apply(TOperandStack& Ops) { ApplyLogarithm<NaturalLog>(Ops); }
void TSLLog2Procedure::Apply(TOperandStack& Ops) { ApplyLogarithm<BinaryLog>(Ops); }
void TSLLog10Procedure::Apply(TOperandStack& Ops) { ApplyLogarithm<DecimalLog>(Ops); }

void TSLArcTanProcedure::Apply(TOperandStack& Ops) {
  const double X = DoubleOperand(Ops, 0);
  const double Y = DoubleOperand(Ops, 1);
  PopOperands(Ops, 2);
  // x is on top and y below it, so "y x" pushes atan2(y, x).
  PushDouble(Ops, CheckedFloat(std::atan2(Y, X), Y, X));
}

void TSLExpProcedure::Apply(TOperandStack& Ops) {
  const double E = DoubleOperand(Ops, 0);
  const double Base = DoubleOperand(Ops, 1);
  // Zero to a negative power is a pole, reported like a division by zero.
  if (Base == 0.0 && E < 0.0) RaiseError("Floating point division by zero");
  const double Result = CheckedFloat(std::pow(Base, E), Base, E);
  PopOperands(Ops, 2);
  PushDouble(Ops, Result);
}

void TSLLogXProcedure::Apply(TOperandStack& Ops) {
  // Operands are cut to float precision first, so 16777217 becomes 16777216 before the logarithm.
  const auto X = static_cast<float>(IntOperand(Ops, 0));
  const auto Base = static_cast<float>(IntOperand(Ops, 1));
  const float LogBase = std::log(Base);
  // Base 1 gives a zero logarithm and raises, as does x of 0.
  if (X == 0.0f || LogBase == 0.0f) RaiseError("Floating point division by zero");
  // Base 2 with x 8 gives about 3 by change of base.
  const float Result = std::log(X) / LogBase;
  CheckedFloat(Result, X, Base);
  PopOperands(Ops, 2);
  PushDouble(Ops, static_cast<double>(Result));
}

void TSLPowerProcedure::Apply(TOperandStack& Ops) {
  const int64_t E = IntOperand(Ops, 0);
  const int64_t Base = IntOperand(Ops, 1);
  // Square-and-multiply gives the same wrapped product as repeated
  // multiplication, without looping e times.
  uint64_t Result = 1;
  uint64_t Factor = static_cast<uint64_t>(Base);
  // A non-positive exponent runs no step and leaves 1; for base 3, e 5: N=5 makes Result 3 and
  // Factor 9, N=2 makes Factor 81, N=1 makes Result 243.
  for (uint64_t N = E > 0 ? static_cast<uint64_t>(E) : 0; N != 0; N >>= 1) {
    if (N & 1) Result *= Factor;
    Factor *= Factor;
  }
  PopOperands(Ops, 2);
  PushLongint(Ops, static_cast<int64_t>(Result));
}

} // namespace strovia
