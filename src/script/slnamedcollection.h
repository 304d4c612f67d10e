#pragma once

#include "script/slcollection.h"

#include <cstdint>
#include <string>

namespace strovia {

// A collection whose entries also carry names, compared without regard to
// case. Index-based changes are refused; entries are added and removed by
// name.
class TSLNamedCollection : public TSLCollection {
  STROVIA_SL_CLASS(TSLNamedCollection, TSLCollection)
public:
  virtual TSLObject* GetObjWithName(const std::string& AName) const = 0;
  virtual void SetObjWithName(const std::string& AName, TSLObject* Obj) = 0;
  // The removal itself (the public RemoveObject checks the name first).
  virtual void RemoveNamedObject(const std::string& AName) = 0;
  virtual std::string NameAtIndex(int Index) const = 0;
  virtual bool NameExists(const std::string& AName) const = 0;
  virtual int IndexOfName(const std::string& AName) const = 0;

  void SetCount(int Count) override;
  void SetObjAtIndex(int Index, TSLObject* Obj) override;
  void DelObjAtIndex(int Index) override;
  void InsObjAtIndex(int Index, TSLObject* Obj) override;

  using TSLCollection::AddObject;
  using TSLCollection::InsertObject;
  using TSLCollection::RemoveObject;
  // Fails when the name exists already.
  void AddObject(const std::string& AName, TSLObject* Obj);
  void AddObject(const std::string& AName, const TRef<TSLObject>& Obj) {
    AddObject(AName, Obj.Get());
  }
  void InsertObject(const std::string& AName, TSLObject* Obj) { AddObject(AName, Obj); }
  // Fails when the name does not exist.
  void RemoveObject(const std::string& AName);

  std::string GetStrWithName(const std::string& Name) const;
  int64_t GetIntWithName(const std::string& Name) const;
  double GetFloatWithName(const std::string& Name) const;
  bool GetBoolWithName(const std::string& Name) const;
  void SetStrWithName(const std::string& Name, const std::string& AString);
  void SetIntWithName(const std::string& Name, int64_t ALongint);
  void SetFloatWithName(const std::string& Name, double ADouble);
  void SetBoolWithName(const std::string& Name, bool ABoolean);

  // Also requires byte-for-byte equal names at each index.
  bool IsEqual(TSLObject* Obj) override;
  void AssignObject(TSLObject* Obj) override;

protected:
  std::string EntryName(int Index) const override { return NameAtIndex(Index); }
  bool EntriesEqual(TSLCollection& Other) override;
  void AssignEntries(TSLCollection& Source) override;

private:
  [[noreturn]] void RaiseNotAllowed(const char* Operation) const;
};

} // namespace strovia
