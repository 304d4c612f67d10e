#pragma once

#include "motion/curve.h"
#include "motion/globalfunctionlist.h"
#include "motion/segment.h"
#include "motion/segmentfunction.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace strovia::testing {

// Function 0..3 of a segment read straight from its curve law.
class TCurveReadout final : public TSegmentFunction {
public:
  enum TKind { kTime, kStroke, kVelocity, kAcceleration };
  explicit TCurveReadout(TKind AKind) : FKind(AKind) {}
  double GetValue(std::int32_t AIndex) const override {
    const TCurve& Curve = *GetOwner().GetCurve();
    switch (FKind) {
    case kTime:
      return Curve.GetTime(AIndex, true);
    case kStroke:
      return Curve.GetStroke(AIndex);
    case kVelocity:
      return Curve.GetVelocity(AIndex);
    case kAcceleration:
      return Curve.GetAcceleration(AIndex);
    }
    return 0;
  }

private:
  TKind FKind;
};

// The segment's own mass at every sample: a value the test sets per segment.
class TSegmentMassReadout final : public TSegmentFunction {
public:
  double GetValue(std::int32_t) const override { return GetOwner().GetSegmentData().GetMass(); }
};

class TZeroFunction final : public TSegmentFunction {
public:
  double GetValue(std::int32_t) const override { return 0; }
};

// Reports every update pass it receives; the hook may throw or call back.
class TUpdateProbe final : public TSegmentFunction {
public:
  explicit TUpdateProbe(std::function<void(TSegmentFunction&, int)> AHook)
      : FHook(std::move(AHook)) {}
  void Update(int APass) override {
    if (FHook)
      FHook(*this, APass);
  }
  double GetValue(std::int32_t) const override { return 0; }

private:
  std::function<void(TSegmentFunction&, int)> FHook;
};

// Any value a test computes from the segment and the sample index.
class TSampleRule final : public TSegmentFunction {
public:
  using TRule = std::function<double(const TSegment&, std::int32_t)>;
  explicit TSampleRule(TRule ARule) : FRule(std::move(ARule)) {}
  double GetValue(std::int32_t AIndex) const override { return FRule(GetOwner(), AIndex); }

private:
  TRule FRule;
};

// Stores N values the way the temperature functions do: sample N answers
// with sample N - 1, and writing sample N is refused.
class TStoredValues final : public TSegmentFunction {
public:
  void Update(int APass) override {
    const auto Size = static_cast<std::size_t>(GetSampleCount()) + 1;
    if (APass == 1 && FValues.size() != Size)
      FValues.assign(Size, 0.0);
  }
  double GetValue(std::int32_t AIndex) const override {
    const std::int32_t N = GetSampleCount();
    return FValues.at(static_cast<std::size_t>(AIndex == N ? N - 1 : AIndex));
  }
  void SetValue(std::int32_t AIndex, double AValue) override {
    if (AIndex >= GetSampleCount())
      throw std::out_of_range("stored values: last sample");
    FValues.at(static_cast<std::size_t>(AIndex)) = AValue;
  }

private:
  std::vector<double> FValues;
};

// The function index that carries the probe in KinematicNetwork.
inline constexpr int ProbeIndex = 30;

// Extra rules of the test network by function index.
struct TNetworkRules {
  std::function<void(TSegmentFunction&, int)> Hook;
  TSampleRule::TRule BrakePower;  // 37
  TSampleRule::TRule Dissipation; // 42
  TSampleRule::TRule TotalPower;  // 43
};

// A network of 63 functions without the design's formulas: kinematics at
// 0..3, the segment mass at 7, the probe at ProbeIndex, the rules given for
// 37, 42 and 43, stored values at 47 and 50 (the filter's destinations), zeros
// elsewhere.
inline auto KinematicNetwork(TNetworkRules ARules = {}) {
  return [ARules](TSegment& ASegment) {
    for (int i = 0; i < GlobalFunctionCount; ++i) {
      std::unique_ptr<TSegmentFunction> F;
      if (i <= 3)
        F = std::make_unique<TCurveReadout>(static_cast<TCurveReadout::TKind>(i));
      else if (i == 7)
        F = std::make_unique<TSegmentMassReadout>();
      else if (i == ProbeIndex)
        F = std::make_unique<TUpdateProbe>(ARules.Hook);
      else if (i == 37 && ARules.BrakePower)
        F = std::make_unique<TSampleRule>(ARules.BrakePower);
      else if (i == 42 && ARules.Dissipation)
        F = std::make_unique<TSampleRule>(ARules.Dissipation);
      else if (i == 43 && ARules.TotalPower)
        F = std::make_unique<TSampleRule>(ARules.TotalPower);
      else if (i == 47 || i == 50)
        F = std::make_unique<TStoredValues>();
      else
        F = std::make_unique<TZeroFunction>();
      ASegment.AddFunction(std::move(F), i);
    }
  };
}

inline auto KinematicNetwork(std::function<void(TSegmentFunction&, int)> AHook) {
  return KinematicNetwork(TNetworkRules{std::move(AHook), {}, {}, {}});
}

} // namespace strovia::testing
