#pragma once

#include "motion/boundmethod.h"
#include "motion/functionreference.h"
#include "motion/segmentfunction.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace strovia {

namespace detail {
template <std::size_t, class T> using TRepeat = T;

template <class TIndices> struct TParNumMethodOf;
template <std::size_t... I> struct TParNumMethodOf<std::index_sequence<I...>> {
  using Type = TBoundMethod<double(TRepeat<I, double>...)>;
};
} // namespace detail

// A design formula applied, sample by sample, to the values of ACount other
// functions of the segment, in the order they were given.
template <std::size_t ACount> class TParNumSegmentFunction final : public TSegmentFunction {
public:
  using TMethod = typename detail::TParNumMethodOf<std::make_index_sequence<ACount>>::Type;

  template <class... TIds>
    requires(sizeof...(TIds) == ACount && (std::convertible_to<TIds, int> && ...))
  explicit TParNumSegmentFunction(TMethod AGetValue, TIds... ASegmentIds)
      : FGetValue(std::move(AGetValue)), FSegmentRef{TFunctionReference<>(static_cast<int>(ASegmentIds))...} {}

  void Update(int APass) override {
    if (APass != 1)
      return;
    for (auto& Ref : FSegmentRef)
      Ref.Resolve(GetOwner());
  }

  double GetValue(std::int32_t AIndex) const override {
    return Apply(AIndex, std::make_index_sequence<ACount>{});
  }

  // 0 while AIsActive says the formula cannot give anything else (an
  // element that is switched off).
  std::optional<double> GetUniformValue() const override {
    if (FIsActive && !FIsActive())
      return 0.0;
    return std::nullopt;
  }
  // For a formula that gives 0 while AIsActive is false.
  void SetActivity(TGetFlagMethod AIsActive) { FIsActive = std::move(AIsActive); }

  int GetSegmentId(std::size_t AParameter) const { return FSegmentRef.at(AParameter).GetIndex(); }

private:
  template <std::size_t... I>
  double Apply(std::int32_t AIndex, std::index_sequence<I...> /*unused*/) const {
    return FGetValue(FSegmentRef[I].Value(AIndex)...);
  }

  TMethod FGetValue;
  std::array<TFunctionReference<>, ACount> FSegmentRef;
  TGetFlagMethod FIsActive;
};

using TParNum1SegmentFunction = TParNumSegmentFunction<1>;
using TParNum2SegmentFunction = TParNumSegmentFunction<2>;
using TParNum3SegmentFunction = TParNumSegmentFunction<3>;
using TParNum4SegmentFunction = TParNumSegmentFunction<4>;

} // namespace strovia
