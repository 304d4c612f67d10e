#pragma once

#include "script/slinternalprocedure.h"

#include <memory>
#include <string>

namespace strovia {

class TScriptClass;

// The built-in behind a name of the namespace "Create": running it creates a
// script object of its class and pushes it.
class TSLScriptClassFactory : public TSLInternalProcedure {
  STROVIA_SL_CLASS(TSLScriptClassFactory, TSLInternalProcedure)
public:
  TSLScriptClassFactory(std::shared_ptr<TScriptClass> ScriptClass, int ClassVersion, std::string ClassName);

  void Execute(TSLContext& Context) override;
  TScriptClass* GetScriptClass() const { return FScriptClass.get(); }
  int GetClassVersion() const { return FClassVersion; }
  const std::string& GetClassName() const { return FClassName; }

private:
  std::shared_ptr<TScriptClass> FScriptClass;
  int FClassVersion;
  std::string FClassName;
};

} // namespace strovia
