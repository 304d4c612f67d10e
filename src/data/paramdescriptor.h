#pragma once

#include "data/paramid.h"
#include "data/paramtype.h"

#include <memory>
#include <string>

namespace strovia {

// The published face of one parameter of a record definition.
class IParamDescriptor {
public:
  virtual ~IParamDescriptor() = default;
  virtual TParId GetParId() const = 0;
  virtual TParamType GetParType() const = 0;
  virtual std::string GetParName() const = 0;
};

// One parameter of a record definition: its id, its number of elements and
// where element 0 sits in the record's array of its type. The subclasses only
// tell the type.
class TParamDescriptor : public IParamDescriptor {
public:
  TParamDescriptor(TParId AParId, int ADim, int AArrayIndex)
      : FParId(AParId), FDim(ADim), FArrayIndex(AArrayIndex) {}

  TParId GetParId() const override { return FParId; }
  std::string GetParName() const override { return GetParIdName(FParId); }
  int GetDim() const { return FDim; }
  // Position of element AIdx in the typed array; fails with the out-of-bounds
  // message naming the parameter when AIdx is not below the dimension.
  int GetArrayIndex(int AIdx) const;

private:
  TParId FParId;
  int FDim;
  int FArrayIndex;
};

class TDoubleParamDescriptor : public TParamDescriptor {
public:
  using TParamDescriptor::TParamDescriptor;
  TParamType GetParType() const override { return paramTypeDouble; }
};

class TLongintParamDescriptor : public TParamDescriptor {
public:
  using TParamDescriptor::TParamDescriptor;
  TParamType GetParType() const override { return paramTypeLongint; }
};

class TStringParamDescriptor : public TParamDescriptor {
public:
  using TParamDescriptor::TParamDescriptor;
  TParamType GetParType() const override { return paramTypeString; }
};

class TBooleanParamDescriptor : public TParamDescriptor {
public:
  using TParamDescriptor::TParamDescriptor;
  TParamType GetParType() const override { return paramTypeBoolean; }
};

} // namespace strovia
