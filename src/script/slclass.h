#pragma once

#include "script/sldictionary.h"
#include "script/slinternalprocedure.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace strovia {

class TContextInterface;
class TScriptClass;

// Owned plain data that native code keeps with a script object.
class TSLClassData {
public:
  virtual ~TSLClassData() = default;
};

class TSLClass;

// A method given as a handler (AddMethod); runnable only while the handler
// is set. Methods of a destroyed object fail when run.
class TSLClassMethod : public TSLInternalProcedure {
  STROVIA_SL_CLASS(TSLClassMethod, TSLInternalProcedure)
public:
  using TMethodHandler = std::function<void(TSLClassData* Data, TContextInterface& Ctx)>;

  TSLClassMethod(TSLClass* Owner, TMethodHandler OnExecute) : FOwner(Owner), FOnExecute(std::move(OnExecute)) {}
  bool GetExecutable() const override { return static_cast<bool>(FOnExecute); }
  void Execute(TSLContext& Context) override;
  void DetachOwner() { FOwner = nullptr; }

private:
  TSLClass* FOwner;
  TMethodHandler FOnExecute;
};

// A method of the owner's script class, called by id.
class TSLScrObjMethod : public TSLInternalProcedure {
  STROVIA_SL_CLASS(TSLScrObjMethod, TSLInternalProcedure)
public:
  TSLScrObjMethod(TSLClass* Owner, int MethodId) : FOwner(Owner), FMethodId(MethodId) {}
  void Execute(TSLContext& Context) override;
  int GetMethodId() const { return FMethodId; }
  void DetachOwner() { FOwner = nullptr; }

private:
  TSLClass* FOwner;
  int FMethodId;
};

// A script object of a script class: a dictionary of its methods, bound to
// the native object the class created for it. It is never copied (a copy is
// the object itself); destroying it destroys the native object and Data.
class TSLClass : public TSLDictionary {
  STROVIA_SL_CLASS(TSLClass, TSLDictionary)
public:
  TSLClass() = default;
  ~TSLClass() override;

  // Creates the native object and adds one method per name the class lists.
  void InitWithClass(std::shared_ptr<TScriptClass> AScriptClass, TContextInterface& Ctx);
  // Fails with "TSLClass.AddMethod: name '%s' is alreay in use".
  void AddMethod(const TSLClassMethod::TMethodHandler& Method, const std::string& Name);

  TSLClassData* GetData() const { return FData.get(); }
  void SetData(std::unique_ptr<TSLClassData> Data) { FData = std::move(Data); }
  TScriptClass* GetScriptClass() const { return FScriptClass.get(); }
  int64_t GetScrObjHandle() const { return FScrObjHandle; }

  TRef<TSLObject> CopyObject() override { return TRef<TSLObject>(this); }

private:
  std::unique_ptr<TSLClassData> FData;
  std::shared_ptr<TScriptClass> FScriptClass;
  int64_t FScrObjHandle = 0;
  bool FHasScrObj = false;
};

} // namespace strovia
