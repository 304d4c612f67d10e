/*
 * Holds a script class, and each Execute creates a fresh object of that class, initialised with
 * the context's interface, and pushes it onto the context.
 */
#include "script/slscriptclassfactory.h"

#include "script/slclass.h"
#include "script/slcontext.h"

namespace strovia {

TSLScriptClassFactory::TSLScriptClassFactory(std::shared_ptr<TScriptClass> ScriptClass, int ClassVersion,
                                             std::string ClassName)
    : TSLInternalProcedure(ClassName), FScriptClass(std::move(ScriptClass)), FClassVersion(ClassVersion),
      FClassName(std::move(ClassName)) {}

void TSLScriptClassFactory::Execute(TSLContext& Context) {
  // A new object on every call; no instance is shared between runs.
  auto Object = MakeRef<TSLClass>();
  Object->InitWithClass(FScriptClass, Context.GetContextInterface());
  Context.PushObject(Object.Get());
}

} // namespace strovia
