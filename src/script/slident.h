#pragma once

#include "script/slobject.h"

#include <string>

namespace strovia {

// A name: executable (a bare name in the notation, looked up and run by the
// interpreter) or literal (written with "/", for instance dictionary keys).
class TSLIdent : public TSLObject {
  STROVIA_SL_CLASS(TSLIdent, TSLObject)
public:
  explicit TSLIdent(std::string Name = {}, bool Executable = false)
      : FIdentValue(std::move(Name)), FExecutable(Executable) {}
  static TSLIdent* Create(bool AutoRelease, std::string Name, bool Executable) {
    return NewObject<TSLIdent>(AutoRelease, std::move(Name), Executable);
  }

  const std::string& GetIdentValue() const { return FIdentValue; }
  void SetIdentValue(std::string Name) { FIdentValue = std::move(Name); }
  bool GetExecutable() const override { return FExecutable; }
  void SetExecutable(bool Value) override { FExecutable = Value; }

  void Encode(TEncoderInterface& Encoder) override;
  // Takes over the name only; the executable flag stays.
  void AssignObject(TSLObject* Obj) override;
  TRef<TSLObject> CopyObject() override;
  // Same name (case-sensitive); the executable flag is not compared.
  bool IsEqual(TSLObject* Obj) override;
  TRef<TSLIdent> CopyIdent();

private:
  std::string FIdentValue;
  bool FExecutable;
};

} // namespace strovia
