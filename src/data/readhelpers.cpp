#include "data/readhelpers.h"

#include "script/error.h"
#include "script/slarray.h"
#include "script/slnamedcollection.h"

#include <limits>

namespace strovia {

int32_t ReadInt32(const TSLNamedCollection& Src, const std::string& Name) {
  const int64_t Value = Src.GetIntWithName(Name);
  if (Value < std::numeric_limits<int32_t>::min() || Value > std::numeric_limits<int32_t>::max())
    RaiseError("Integer " + std::to_string(Value) + " of '" + Name + "' out of range");
  return static_cast<int32_t>(Value);
}

int32_t ReadInt32Or(const TSLNamedCollection& Src, const std::string& Name, int32_t Default) {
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

TSLArray* FindArray(const TSLNamedCollection& Src, const std::string& Name) {
  if (!Src.NameExists(Name))
    return nullptr;
  return CheckedCast<TSLArray>(Src.GetObjWithName(Name));
}

} // namespace strovia
