/*
 * Declares the adapter that exposes one TSLContext through TContextInterface. Each override
 * forwards to the held context.
 */
#pragma once

#include "script/contextinterface.h"

namespace strovia {

class TSLContext;

// TContextInterface over one context (which owns it).
class TContextInterfaceImplementation : public TContextInterface {
public:
  // Stores only a reference, so the context must outlive this adapter.
  explicit TContextInterfaceImplementation(TSLContext& Context) : FContext(Context) {}

  int32_t GetUserValue() const override;
  void SetUserValue(int32_t Value) override;
  void PushLongint(int64_t Value) override;
  void PushDouble(double Value) override;
  void PushString(const std::string& Value) override;
  void PushIdent(const std::string& Value) override;
  void PushBoolean(bool Value) override;
  int64_t PopLongint() override;
  double PopDouble() override;
  std::string PopString() override;
  bool PopBoolean() override;
  std::string PopIdent() override;
  bool CheckLongint() override;
  bool CheckDouble() override;
  bool CheckString() override;
  bool CheckBoolean() override;
  void Wait(TSLObject* Sender, int32_t Timeout) override;
  void Continue(TSLObject* Sender) override;
  void ExecuteName(const std::string& AName) override;
  void RaiseStandardException(const std::string& Msg) override;

private:
  // A reference: the adapter cannot be pointed at another context and does not own this one.
  TSLContext& FContext;
};

} // namespace strovia
