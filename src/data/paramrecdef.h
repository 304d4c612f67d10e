#pragma once

#include "data/paramdescriptor.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

// A record kind: which parameters its records hold, with type and size, and
// how many elements of each type a record needs.
class TParamRecDef {
public:
  TParamRecDef(std::string AName, TRecId ARecId);
  TParamRecDef(const TParamRecDef&) = delete;
  TParamRecDef& operator=(const TParamRecDef&) = delete;

  const std::string& GetName() const { return FName; }
  TRecId GetRecId() const { return FRecId; }

  void AddDoubleParam(TParId AParId, int ADim);
  void AddLongintParam(TParId AParId, int ADim);
  void AddStringParam(TParId AParId, int ADim);
  void AddBooleanParam(TParId AParId, int ADim);

  int GetCount() const { return static_cast<int>(DescriptorList.size()); }
  // Definition order; an index out of range is an argument error.
  const TParamDescriptor& GetDescriptorAtIdx(int ARecIdx) const;
  // Null when AParId is not part of this definition.
  const TParamDescriptor* GetDescriptor(TParId AParId) const;

  // Index into the record's array of that type; fails when the parameter is
  // not defined, is of another type or AIdx is out of bounds.
  int GetDoubleIndex(TParId AParId, int AIdx) const;
  int GetLongintIndex(TParId AParId, int AIdx) const;
  int GetStringIndex(TParId AParId, int AIdx) const;
  int GetBooleanIndex(TParId AParId, int AIdx) const;

  int GetBooleanCount() const { return FBooleanCount; }
  int GetDoubleCount() const { return FDoubleCount; }
  int GetLongintCount() const { return FLongintCount; }
  int GetStringCount() const { return FStringCount; }

private:
  template <class TDescriptor> void AddParam(TParId AParId, int ADim, int& ACounter);
  int GetTypedIndex(TParId AParId, int AIdx, TParamType AType) const;

  std::string FName;
  TRecId FRecId;
  std::array<std::shared_ptr<TParamDescriptor>, parLast> FDescriptors;
  std::vector<std::shared_ptr<TParamDescriptor>> DescriptorList;
  int FBooleanCount = 0;
  int FDoubleCount = 0;
  int FLongintCount = 0;
  int FStringCount = 0;
};

} // namespace strovia
