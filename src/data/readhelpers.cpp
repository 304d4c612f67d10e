/*
 * Reads typed values from a named collection for the catalogue loaders, adding range checks,
 * defaults for absent names, and checked casts to arrays and records.
 */
#include "data/readhelpers.h"

#include "script/error.h"
#include "script/slarray.h"
#include "script/slnamedcollection.h"

#include <limits>

namespace strovia {

int64_t ReadIntInRange(const TSLNamedCollection& Src, const std::string& Name, int64_t Min,
                       int64_t Max, const std::string& Where) {
  const int64_t Value = Src.GetIntWithName(Name);
  // Both bounds are inclusive. Reading 5 for key "Id" with range 0 to 3 and Where "segment 3"
  // reports "Integer 5 of 'Id' in segment 3 out of range 0 to 3".
  if (Value < Min || Value > Max)
    RaiseError("Integer " + std::to_string(Value) + " of '" + Name + "'" +
               (Where.empty() ? "" : " in " + Where) + " out of range " + std::to_string(Min) +
               " to " + std::to_string(Max));
  return Value;
}

int32_t ReadInt32(const TSLNamedCollection& Src, const std::string& Name) {
  // The range check limits the 64-bit value to the int32 range before the cast, so the cast never
  // changes the value.
  return static_cast<int32_t>(ReadIntInRange(Src, Name, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max()));
}

int32_t ReadInt32Or(const TSLNamedCollection& Src, const std::string& Name, int32_t Default) {
  // Only presence is tested here; a present value still goes through the full read, with all of
  // its errors.
  return Src.NameExists(Name) ? ReadInt32(Src, Name) : Default;
}

double ReadFloatOr(const TSLNamedCollection& Src, const std::string& Name, double Default) {
  return Src.NameExists(Name) ? Src.GetFloatWithName(Name) : Default;
}

std::string ReadStrOr(const TSLNamedCollection& Src, const std::string& Name,
                      const std::string& Default) {
  return Src.NameExists(Name) ? Src.GetStrWithName(Name) : Default;
}

TSLNamedCollection& RecordAt(const TSLArray& Array, int Index) {
  return *CheckedCast<TSLNamedCollection>(Array.GetObjAtIndex(Index));
}

// An absent name gives null, whereas a present value that is not an array fails in CheckedCast.
TSLArray* FindArray(const TSLNamedCollection& Src, const std::string& Name) {
  if (!Src.NameExists(Name))
    return nullptr;
  return CheckedCast<TSLArray>(Src.GetObjWithName(Name));
}

} // namespace strovia
