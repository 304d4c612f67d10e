#pragma once

#include "script/slobject.h"

namespace strovia {

// Obj as exactly a T, not a subclass of it (an integer is not taken where a
// float is asked for), or null.
template <class T> T* AsExactly(TSLObject* Obj) {
  if (Obj == nullptr || &Obj->GetClassInfo() != &T::StaticClassInfo())
    return nullptr;
  return static_cast<T*>(Obj);
}

// Obj as exactly a T, or the type-mismatch error (also for null).
template <class T> T* ExactCast(TSLObject* Obj) {
  T* Result = AsExactly<T>(Obj);
  if (Result == nullptr)
    RaiseTypeMismatch();
  return Result;
}

} // namespace strovia
