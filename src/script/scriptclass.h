#pragma once

#include <cstdint>
#include <string>

namespace strovia {

class TContextInterface;

// A class implemented outside the runtime whose objects scripts create
// through the namespace "Create" and whose methods they call by name.
class TScriptClass {
public:
  virtual ~TScriptClass() = default;

  // A new object of the class, identified by the returned handle.
  virtual int64_t CreateObject(TContextInterface& Ctx) = 0;
  virtual void DestroyObject(int64_t Obj) = 0;
  virtual void ExecuteMethod(int64_t Obj, int Id, TContextInterface& Ctx) = 0;
  // The name of method Id; empty when Id is past the last method.
  virtual std::string GetMethodName(int Id) = 0;
};

} // namespace strovia
