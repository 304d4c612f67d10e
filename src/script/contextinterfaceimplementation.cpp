/*
 * Implements the script-class interface by forwarding each call to the wrapped context. Only the
 * Check… methods and PushIdent add anything of their own. A Check… method looks at the top operand
 * without popping it, so a script class can test the kind first and then call the matching Pop…,
 * which fails on a mismatch.
 */
#include "script/contextinterfaceimplementation.h"

#include "script/slboolean.h"
#include "script/slcontext.h"
#include "script/sldouble.h"
#include "script/slexactclass.h"
#include "script/sllongint.h"
#include "script/slstring.h"

namespace strovia {

namespace {

// True only when there is an operand and AsExactly accepts the top one as T. An empty stack gives
// false instead of reaching Peek.
template <class T>
bool TopIs(TSLContext& Context) {
  if (Context.OperandCount() == 0) return false;
  return AsExactly<T>(Context.Peek(0)) != nullptr;
}

} // namespace

int32_t TContextInterfaceImplementation::GetUserValue() const { return FContext.GetUserValue(); }
void TContextInterfaceImplementation::SetUserValue(int32_t Value) { FContext.SetUserValue(Value); }
void TContextInterfaceImplementation::PushLongint(int64_t Value) { FContext.PushLongint(Value); }
void TContextInterfaceImplementation::PushDouble(double Value) { FContext.PushDouble(Value); }
void TContextInterfaceImplementation::PushString(const std::string& Value) { FContext.PushString(Value); }
// Passes true as the second argument, which the interface documents as pushing an executable name.
// PushName in opbase passes false for the same TSLIdent flag.
void TContextInterfaceImplementation::PushIdent(const std::string& Value) { FContext.PushIdent(Value, true); }
void TContextInterfaceImplementation::PushBoolean(bool Value) { FContext.PushBoolean(Value); }
int64_t TContextInterfaceImplementation::PopLongint() { return FContext.PopLongint(); }
double TContextInterfaceImplementation::PopDouble() { return FContext.PopDouble(); }
std::string TContextInterfaceImplementation::PopString() { return FContext.PopString(); }
bool TContextInterfaceImplementation::PopBoolean() { return FContext.PopBoolean(); }
std::string TContextInterfaceImplementation::PopIdent() { return FContext.PopIdent(); }
bool TContextInterfaceImplementation::CheckLongint() { return TopIs<TSLLongint>(FContext); }
bool TContextInterfaceImplementation::CheckDouble() { return TopIs<TSLDouble>(FContext); }
bool TContextInterfaceImplementation::CheckString() { return TopIs<TSLString>(FContext); }
bool TContextInterfaceImplementation::CheckBoolean() { return TopIs<TSLBoolean>(FContext); }
void TContextInterfaceImplementation::Wait(TSLObject* Sender, int32_t Timeout) { FContext.Wait(Sender, Timeout); }
void TContextInterfaceImplementation::Continue(TSLObject* Sender) { FContext.Continue(Sender); }
void TContextInterfaceImplementation::ExecuteName(const std::string& AName) { FContext.ExecuteName(AName); }
void TContextInterfaceImplementation::RaiseStandardException(const std::string& Msg) {
  FContext.RaiseStandardException(Msg);
}

} // namespace strovia
