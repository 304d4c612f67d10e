/*
 * Collects the parameters of one record kind and turns a parameter id plus element number into a
 * slot in the record's array for that parameter's type. Each add hands the new descriptor the
 * running count of its type, then raises that count by the dimension. As a result, the four counts
 * end as the array sizes a record needs. Descriptors are kept twice: by id for lookups, and in a
 * list in the order they were added.
 */
#include "data/paramrecdef.h"

#include "script/error.h"
#include "script/slobject.h"

namespace strovia {

TParamRecDef::TParamRecDef(std::string AName, TRecId ARecId)
    : FName(std::move(AName)), FRecId(ARecId) {}

template <class TDescriptor> void TParamRecDef::AddParam(TParId AParId, int ADim, int& ACounter) {
  // parLast is rejected because FDescriptors has only parLast slots.
  if (AParId < 0 || AParId >= parLast)
    RaiseError("Invalid parameter id " + std::to_string(static_cast<int>(AParId)));
  if (ADim < 1)
    RaiseError("Invalid dimension " + std::to_string(ADim) + " for parameter \"" +
               GetParIdName(AParId) + "\"");
  if (FDescriptors[AParId])
    RaiseError("Parameter \"" + GetParIdName(AParId) + "\" is already defined in this collection");
  // The descriptor gets the count from before the add. For example, with five double elements
  // already defined, a double of dimension 3 receives 5, and the count becomes 8.
  auto Descriptor = std::make_shared<TDescriptor>(AParId, ADim, ACounter);
  ACounter += ADim;
  FDescriptors[AParId] = Descriptor;
  DescriptorList.push_back(std::move(Descriptor));
}

void TParamRecDef::AddDoubleParam(TParId AParId, int ADim) {
  AddParam<TDoubleParamDescriptor>(AParId, ADim, FDoubleCount);
}
void TParamRecDef::AddLongintParam(TParId AParId, int ADim) {
  AddParam<TLongintParamDescriptor>(AParId, ADim, FLongintCount);
}
void TParamRecDef::AddStringParam(TParId AParId, int ADim) {
  AddParam<TStringParamDescriptor>(AParId, ADim, FStringCount);
}
void TParamRecDef::AddBooleanParam(TParId AParId, int ADim) {
  AddParam<TBooleanParamDescriptor>(AParId, ADim, FBooleanCount);
}

const TParamDescriptor& TParamRecDef::GetDescriptorAtIdx(int ARecIdx) const {
  if (ARecIdx < 0 || ARecIdx >= GetCount())
    RaiseError("List index out of bounds (" + std::to_string(ARecIdx) + ")");
  return *DescriptorList[static_cast<std::size_t>(ARecIdx)];
}

// An out-of-range id yields null just like an undefined one, so GetTypedIndex reports both as not
// defined.
const TParamDescriptor* TParamRecDef::GetDescriptor(TParId AParId) const {
  if (AParId < 0 || AParId >= parLast)
    return nullptr;
  return FDescriptors[AParId].get();
}

int TParamRecDef::GetTypedIndex(TParId AParId, int AIdx, TParamType AType) const {
  const TParamDescriptor* Descriptor = GetDescriptor(AParId);
  if (Descriptor == nullptr) {
    const std::string Name = (AParId >= 0 && AParId <= parLast)
                                 ? GetParIdName(AParId)
                                 : std::to_string(static_cast<int>(AParId));
    RaiseError("Parameter \"" + Name + "\" is not defined in this collection");
  }
  // A defined parameter read through the wrong type counts as a type mismatch, not as a missing
  // parameter.
  if (Descriptor->GetParType() != AType)
    RaiseTypeMismatch();
  return Descriptor->GetArrayIndex(AIdx);
}

int TParamRecDef::GetDoubleIndex(TParId AParId, int AIdx) const {
  return GetTypedIndex(AParId, AIdx, paramTypeDouble);
}
int TParamRecDef::GetLongintIndex(TParId AParId, int AIdx) const {
  return GetTypedIndex(AParId, AIdx, paramTypeLongint);
}
int TParamRecDef::GetStringIndex(TParId AParId, int AIdx) const {
  return GetTypedIndex(AParId, AIdx, paramTypeString);
}
int TParamRecDef::GetBooleanIndex(TParId AParId, int AIdx) const {
  return GetTypedIndex(AParId, AIdx, paramTypeBoolean);
}

} // namespace strovia
