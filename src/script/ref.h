#pragma once

#include "script/refobj.h"

#include <cstddef>
#include <utility>

namespace strovia {

// Intrusive smart handle over a counted object: it retains on acquisition and
// releases when it lets go, so C++ code never balances Retain/Release by hand.
// A TRef holding an object keeps it alive across pool purges.
template <class T> class TRef {
public:
  TRef() noexcept = default;
  TRef(std::nullptr_t) noexcept {}
  // Takes a share of Obj (retains it); Obj may be null.
  explicit TRef(T* Obj) : FObj(Obj) {
    if (FObj)
      FObj->Retain();
  }
  TRef(const TRef& Other) : TRef(Other.FObj) {}
  TRef(TRef&& Other) noexcept : FObj(std::exchange(Other.FObj, nullptr)) {}
  template <class U> TRef(const TRef<U>& Other) : TRef(static_cast<T*>(Other.Get())) {}
  template <class U> TRef(TRef<U>&& Other) noexcept : FObj(Other.Detach()) {}
  ~TRef() {
    if (FObj)
      FObj->ReleaseNoThrow();
  }

  TRef& operator=(TRef Other) noexcept {
    std::swap(FObj, Other.FObj);
    return *this;
  }

  T* Get() const noexcept { return FObj; }
  T* operator->() const noexcept { return FObj; }
  T& operator*() const noexcept { return *FObj; }
  explicit operator bool() const noexcept { return FObj != nullptr; }

  // Gives up the share without releasing it; the caller now owns one count.
  T* Detach() noexcept { return std::exchange(FObj, nullptr); }
  void Reset() noexcept { TRef().Swap(*this); }
  void Swap(TRef& Other) noexcept { std::swap(FObj, Other.FObj); }

  friend bool operator==(const TRef& A, const TRef& B) noexcept { return A.FObj == B.FObj; }
  friend bool operator==(const TRef& A, std::nullptr_t) noexcept { return A.FObj == nullptr; }

private:
  T* FObj = nullptr;
};

// Creates a counted object held by the returned handle (count 1, not pooled).
template <class T, class... Args> TRef<T> MakeRef(Args&&... Arguments) {
  return TRef<T>(NewObject<T>(false, std::forward<Args>(Arguments)...));
}

// Checked down-cast of a handle; null when Obj is not a T.
template <class T, class U> TRef<T> RefCast(const TRef<U>& Obj) {
  return TRef<T>(dynamic_cast<T*>(Obj.Get()));
}

} // namespace strovia
