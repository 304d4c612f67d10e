/*
 * Runs both kinds of class methods and manages the life of a script object. InitWithClass asks the
 * script class for a native object and one method per listed name; each method calls back through
 * its owner, and the destructor detaches them before it releases the data and destroys the native
 * object.
 */
#include "script/slclass.h"

#include "script/error.h"
#include "script/scriptclass.h"
#include "script/slcontext.h"

namespace strovia {

namespace {

[[noreturn]] void RaiseOrphan(const TSLObject& Method) {
  RaiseError(std::string(Method.ClassName()) + ".Execute: the object of this method no longer exists");
}

} // namespace

void TSLClassMethod::Execute(TSLContext& Context) {
  // A detached method raises rather than reach a destroyed owner; a method with no handler does
  // nothing.
  if (FOwner == nullptr) RaiseOrphan(*this);
  if (FOnExecute) FOnExecute(FOwner->GetData(), Context.GetContextInterface());
}

void TSLScrObjMethod::Execute(TSLContext& Context) {
  if (FOwner == nullptr || FOwner->GetScriptClass() == nullptr) RaiseOrphan(*this);
  // The owner's handle picks the native object, and FMethodId picks the method.
  FOwner->GetScriptClass()->ExecuteMethod(FOwner->GetScrObjHandle(), FMethodId, Context.GetContextInterface());
}

TSLClass::~TSLClass() {
  // Methods may live on elsewhere (copied onto a stack); they must not
  // reach back into this object.
  for (int I = 0; I < GetCount(); ++I) {
    if (auto* Method = dynamic_cast<TSLClassMethod*>(GetObjAtIndex(I))) Method->DetachOwner();
    if (auto* Method = dynamic_cast<TSLScrObjMethod*>(GetObjAtIndex(I))) Method->DetachOwner();
  }
  FData.reset();
  if (FHasScrObj && FScriptClass) {
    try {
      FScriptClass->DestroyObject(FScrObjHandle);
    } catch (...) {
      // A destructor must not throw; the native object is lost either way.
    }
  }
}

void TSLClass::InitWithClass(std::shared_ptr<TScriptClass> AScriptClass, TContextInterface& Ctx) {
  FScriptClass = std::move(AScriptClass);
  FScrObjHandle = FScriptClass->CreateObject(Ctx);
  FHasScrObj = true;
  // Ids are asked for from 0 upward until the class gives an empty name; a class listing "a" and
  // "b" gives methods with ids 0 and 1.
  for (int Id = 0;; ++Id) {
    const std::string Name = FScriptClass->GetMethodName(Id);
    if (Name.empty()) break;
    auto Method = MakeRef<TSLScrObjMethod>(this, Id);
    Method->SetName(Name);
    AddObject(Name, Method.Get());
  }
}

void TSLClass::AddMethod(const TSLClassMethod::TMethodHandler& Method, const std::string& Name) {
  // Duplicate names are refused, including names already added by InitWithClass.
  if (NameExists(Name))
    RaiseError(std::string(ClassName()) + ".AddMethod: name '" + Name + "' is alreay in use");
  auto ClassMethod = MakeRef<TSLClassMethod>(this, Method);
  ClassMethod->SetName(Name);
  AddObject(Name, ClassMethod.Get());
}

} // namespace strovia
