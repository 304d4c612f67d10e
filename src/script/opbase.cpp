/*
 * Holds the machinery shared by stack operators: dispatch for polymorphic procedures, typed
 * operand readers that fail on the wrong class, pushers that create new scalar objects, and the
 * floating-point checks. Handlers are registered lazily on the first Apply and are tried in the
 * order they were registered.
 */
#include "script/opbase.h"

#include "script/slboolean.h"
#include "script/sldouble.h"
#include "script/slident.h"
#include "script/sllongint.h"
#include "script/slstring.h"

#include <cmath>
#include <limits>

namespace strovia {

void RaiseScriptError(const std::string& Message) { throw EScriptRaise(Message); }

void TSLPolymorphProcedure::Apply(TOperandStack& Ops, TSLContext* Context) {
  // Registration runs once per procedure object, on its first use.
  if (!FRegistered) {
    RegisterProcedures();
    FRegistered = true;
  }
  TSLObject* Examined = nullptr;
  // Each entry tests its own operand index. The first entry whose object is non-null and passes
  // IsKindOf for the entry's class runs, and no later entry is tried.
  for (int I = 0; I < FProcedureCount; ++I) {
    const TEntry& Entry = FProcedureArray[static_cast<std::size_t>(I)];
    Examined = Ops.GetObjAtIndex(Entry.Index);
    if (Examined != nullptr && Examined->IsKindOf(*Entry.Class)) {
      Entry.Handler(Ops, Context);
      return;
    }
  }
  // Examined is the operand of the last entry tried, so the message names that object's class, or
  // "nil" when it was null.
  RaiseError(std::string("Procedure '") + ClassName() + "' doesn't work on object with class " +
             (Examined != nullptr ? Examined->ClassName() : "nil"));
}

void TSLPolymorphProcedure::RegisterProcedureForClassName(THandler AProcedure, const TSLClassInfo& AClass,
                                                          int AIndex) {
  // The table has kMaxProcedures slots. Registering one more fails instead of writing past the
  // end.
  if (FProcedureCount >= kMaxProcedures)
    RaiseError("Procedure array has only " + std::to_string(kMaxProcedures) + " entries");
  FProcedureArray[static_cast<std::size_t>(FProcedureCount)] = TEntry{&AClass, AIndex, std::move(AProcedure)};
  ++FProcedureCount;
}

// A polymorphic procedure that does not override this fails on its first Apply with
// "<Name>.RegisterProcedures not overwritten".
void TSLPolymorphProcedure::RegisterProcedures() {
  RaiseError(std::string(ClassName()) + ".RegisterProcedures not overwritten");
}

int64_t IntOperand(TOperandStack& Ops, int Index) { return OperandAs<TSLLongint>(Ops, Index)->GetLongintValue(); }

// Narrows a 64-bit integer operand to int. With a 32-bit int, 3000000000 fails with "Range check
// error".
int IndexOperand(TOperandStack& Ops, int Index) {
  const int64_t Value = IntOperand(Ops, Index);
  if (Value < std::numeric_limits<int>::min() || Value > std::numeric_limits<int>::max())
    RaiseError("Range check error");
  return static_cast<int>(Value);
}

double DoubleOperand(TOperandStack& Ops, int Index) { return OperandAs<TSLDouble>(Ops, Index)->GetDoubleValue(); }

const std::string& StringOperand(TOperandStack& Ops, int Index) {
  return OperandAs<TSLString>(Ops, Index)->GetStringValue();
}

bool BoolOperand(TOperandStack& Ops, int Index) { return OperandAs<TSLBoolean>(Ops, Index)->GetBooleanValue(); }

const std::string& NameOperand(TOperandStack& Ops, int Index) { return OperandAs<TSLIdent>(Ops, Index)->GetIdentValue(); }

void PopOperands(TOperandStack& Ops, int Count) {
  for (int I = 0; I < Count; ++I) Ops.Pop(false);
}

// The temporary TRef keeps the new object alive until Push has taken it.
void PushLongint(TOperandStack& Ops, int64_t Value) { Ops.Push(MakeRef<TSLLongint>(Value).Get()); }
void PushDouble(TOperandStack& Ops, double Value) { Ops.Push(MakeRef<TSLDouble>(Value).Get()); }
void PushString(TOperandStack& Ops, const std::string& Value) { Ops.Push(MakeRef<TSLString>(Value).Get()); }
void PushBoolean(TOperandStack& Ops, bool Value) { Ops.Push(MakeRef<TSLBoolean>(Value).Get()); }

// Passes false as the second TSLIdent argument, where TContextInterfaceImplementation::PushIdent
// passes true.
void PushName(TOperandStack& Ops, const std::string& Name) { Ops.Push(MakeRef<TSLIdent>(Name, false).Get()); }

void PushObject(TOperandStack& Ops, const TRef<TSLObject>& Obj) { Ops.Push(Obj.Get()); }

// Only results the inputs did not already carry are treated as errors. NaN from non-NaN inputs is
// invalid (inf - inf), and infinity from finite inputs is overflow (1e308 * 10). A NaN or infinite
// input passes through unchanged.
double CheckedFloat(double Result, double A, double B) {
  if (std::isnan(Result) && !std::isnan(A) && !std::isnan(B)) RaiseError("Invalid floating point operation");
  if (std::isinf(Result) && std::isfinite(A) && std::isfinite(B)) RaiseError("Floating point overflow");
  return Result;
}

double CheckedDivide(double A, double B) {
  // Only a finite, nonzero dividend over zero counts as division by zero. 0/0 gives NaN and fails
  // in CheckedFloat as invalid, while inf/0 passes.
  if (B == 0.0 && std::isfinite(A) && A != 0.0) RaiseError("Floating point division by zero");
  return CheckedFloat(A / B, A, B);
}

} // namespace strovia
