#pragma once

#include "script/error.h"
#include "script/slinternalprocedure.h"
#include "script/slobject.h"
#include "script/stackinterface.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace strovia {

class TSLContext;

// The operand stack as the built-ins see it (index 0 = top).
using TOperandStack = TStackInterface;
TOperandStack& OperandStackOf(TSLContext& Context);

// An error a built-in reports itself: a script sees it as a script exception
// raised through "raisese" with the message, C++ callers of Apply as an
// EStroviaError.
class EScriptRaise : public EStroviaError {
public:
  using EStroviaError::EStroviaError;
};
[[noreturn]] void RaiseScriptError(const std::string& Message);

// A built-in that works on the operand stack alone.
class TSLStackProcedure : public TSLInternalProcedure {
  STROVIA_SL_CLASS(TSLStackProcedure, TSLInternalProcedure)
public:
  void Execute(TSLContext& Context) override;
  virtual void Apply(TOperandStack& Ops) = 0;
};

// A built-in that works with the whole context (dictionaries, control flow,
// storage).
class TSLContextProcedure : public TSLInternalProcedure {
  STROVIA_SL_CLASS(TSLContextProcedure, TSLInternalProcedure)
public:
  void Execute(TSLContext& Context) override;
  virtual void Run(TSLContext& Context) = 0;
};

// A built-in that dispatches on the class of one operand: the first entry,
// in registration order, whose class the operand at its index belongs to
// (derived classes included) runs its handler.
class TSLPolymorphProcedure : public TSLInternalProcedure {
  STROVIA_SL_CLASS(TSLPolymorphProcedure, TSLInternalProcedure)
public:
  // Context is null when the built-in runs on a bare stack.
  using THandler = std::function<void(TOperandStack& Ops, TSLContext* Context)>;
  struct TEntry {
    const TSLClassInfo* Class = nullptr;
    int Index = 0;
    THandler Handler;
  };
  static constexpr int kMaxProcedures = 6;

  void Execute(TSLContext& Context) override;
  void Apply(TOperandStack& Ops, TSLContext* Context = nullptr);

  int GetProcedureCount() const { return FProcedureCount; }
  const TEntry& GetProcedureEntry(int Index) const { return FProcedureArray.at(static_cast<std::size_t>(Index)); }
  // Fails with "Procedure array has only 6 entries" past the sixth.
  void RegisterProcedureForClassName(THandler AProcedure, const TSLClassInfo& AClass, int AIndex);

protected:
  // Fills the table; runs once before the first dispatch.
  virtual void RegisterProcedures();

private:
  std::array<TEntry, kMaxProcedures> FProcedureArray;
  int FProcedureCount = 0;
  bool FRegistered = false;
};

// Operand access shared by the built-ins. Checks happen before anything is
// popped, so a refused call leaves the stack as it was.
template <class T>
T* OperandAs(TOperandStack& Ops, int Index) {
  return CheckedCast<T>(Ops.GetObjAtIndex(Index));
}
int64_t IntOperand(TOperandStack& Ops, int Index);
// Int operand that must fit an int (indices, counts).
int IndexOperand(TOperandStack& Ops, int Index);
double DoubleOperand(TOperandStack& Ops, int Index);
const std::string& StringOperand(TOperandStack& Ops, int Index);
bool BoolOperand(TOperandStack& Ops, int Index);
// The text of a literal or executable name.
const std::string& NameOperand(TOperandStack& Ops, int Index);
void PopOperands(TOperandStack& Ops, int Count);
void PushLongint(TOperandStack& Ops, int64_t Value);
void PushDouble(TOperandStack& Ops, double Value);
void PushString(TOperandStack& Ops, const std::string& Value);
void PushBoolean(TOperandStack& Ops, bool Value);
void PushName(TOperandStack& Ops, const std::string& Name);
void PushObject(TOperandStack& Ops, const TRef<TSLObject>& Obj);

// Declares a built-in on the operand stack alone; Apply is defined in the
// family's source file.
#define STROVIA_STACK_PROCEDURE(Class)                     \
  class Class : public TSLStackProcedure {                 \
    STROVIA_SL_CLASS(Class, TSLStackProcedure)             \
  public:                                                  \
    void Apply(TOperandStack& Ops) override;                    \
  };

// Declares a built-in on the whole context; Run is defined in the family's
// source file.
#define STROVIA_CONTEXT_PROCEDURE(Class)                   \
  class Class : public TSLContextProcedure {               \
    STROVIA_SL_CLASS(Class, TSLContextProcedure)           \
  public:                                                  \
    void Run(TSLContext& Context) override;                \
  };

// Declares a dispatching built-in; RegisterProcedures is defined in the
// family's source file.
#define STROVIA_POLYMORPH_PROCEDURE(Class)                 \
  class Class : public TSLPolymorphProcedure {             \
    STROVIA_SL_CLASS(Class, TSLPolymorphProcedure)         \
  protected:                                               \
    void RegisterProcedures() override;                    \
  };

// Floating-point results as the platform's checked arithmetic reports them:
// a NaN out of non-NaN operands fails with "Invalid floating point
// operation", an infinity out of finite operands with "Floating point
// overflow".
double CheckedFloat(double Result, double A, double B = 0.0);
// A ÷ B, failing with "Floating point division by zero" for a finite
// non-zero A over zero.
double CheckedDivide(double A, double B);

} // namespace strovia
