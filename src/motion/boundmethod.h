#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace strovia {

template <class TSignature> class TBoundMethod;

// A method of some object (the design object, a segment's data) that a sampled
// function calls at every sample. Binding a member function costs one indirect
// call and no allocation; any other callable is copied once into shared
// storage, so copies of a bound method are cheap. An empty bound method raises
// a logic error when called.
template <class TResult, class... TArgs> class TBoundMethod<TResult(TArgs...)> {
public:
  TBoundMethod() = default;

  template <class TCallable>
    requires(!std::same_as<std::remove_cvref_t<TCallable>, TBoundMethod> &&
             std::is_invocable_r_v<TResult, std::remove_cvref_t<TCallable>&, TArgs...>)
  TBoundMethod(TCallable&& ACallable) { // NOLINT(google-explicit-constructor)
    using TStored = std::remove_cvref_t<TCallable>;
    auto Stored = std::make_shared<TStored>(std::forward<TCallable>(ACallable));
    FObject = Stored.get();
    FStorage = std::move(Stored);
    FThunk = [](void* AObject, TArgs... AArgs) -> TResult {
      return static_cast<TResult>(std::invoke(*static_cast<TStored*>(AObject), AArgs...));
    };
  }

  // AMethod of AObject; the object must outlive every copy of the result.
  template <auto AMethod, class TObject> static TBoundMethod Bind(TObject& AObject) {
    TBoundMethod Result;
    // The object is only ever called through AMethod, which carries its own
    // const qualification, so dropping const here loses nothing.
    Result.FObject = const_cast<void*>(static_cast<const void*>(&AObject));
    Result.FThunk = [](void* APointer, TArgs... AArgs) -> TResult {
      return static_cast<TResult>(std::invoke(AMethod, *static_cast<TObject*>(APointer), AArgs...));
    };
    return Result;
  }

  TResult operator()(TArgs... AArgs) const {
    if (FThunk == nullptr) [[unlikely]]
      throw std::logic_error("call of an unbound method");
    return FThunk(FObject, AArgs...);
  }
  explicit operator bool() const { return FThunk != nullptr; }

private:
  using TThunk = TResult (*)(void*, TArgs...);

  void* FObject = nullptr;
  TThunk FThunk = nullptr;
  std::shared_ptr<void> FStorage;
};

// The method shapes of the function network.
using TGetValueMethod = TBoundMethod<double()>;
using TGetIdValueMethod = TBoundMethod<double(int)>;
using TGetOrdinalMethod = TBoundMethod<int()>;
using TGetFlagMethod = TBoundMethod<bool()>;
// segment index -> flag
using TGetSegmentFlagMethod = TBoundMethod<bool(int)>;
using TParNum1Method = TBoundMethod<double(double)>;
using TParNum2Method = TBoundMethod<double(double, double)>;
using TParNum3Method = TBoundMethod<double(double, double, double)>;
using TParNum4Method = TBoundMethod<double(double, double, double, double)>;
// (segment index, stroke) -> force
using TCustomForceMethod = TBoundMethod<double(int, double)>;
// (stroke, velocity, force offset, link voltage) -> force
using TLimitForceMethod = TParNum4Method;

// What a force limit method promises, so that readers may skip work: the
// sign its value never has, and whether it reads the force offset at all.
// Nothing is promised by default.
struct TLimitForceTraits {
  enum TSign { sgAny, sgNeverNegative, sgNeverPositive };
  TSign Sign = sgAny;
  bool ReadsForceOffset = true;
};

} // namespace strovia
