#pragma once

#include "motion/curve.h"
#include "motion/globalfunctionlist.h"
#include "motion/segment.h"
#include "motion/segmentfunction.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace strovia::testing {

// Function 0..3 of a segment read straight from its curve law.
class TCurveReadout final : public TSegmentFunction {
public:
  enum TKind { kTime, kStroke, kVelocity, kAcceleration };
  explicit TCurveReadout(TKind AKind) : FKind(AKind) {}
  double GetValue(std::int32_t AIndex) const override {
    const TCurve& Curve = *GetOwner().GetCurve();
    switch (FKind) {
    case kTime: return Curve.GetTime(AIndex, true);
    case kStroke: return Curve.GetStroke(AIndex);
    case kVelocity: return Curve.GetVelocity(AIndex);
    case kAcceleration: return Curve.GetAcceleration(AIndex);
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
    if (FHook) FHook(*this, APass);
  }
  double GetValue(std::int32_t) const override { return 0; }

private:
  std::function<void(TSegmentFunction&, int)> FHook;
};

// The function index that carries the probe in KinematicNetwork.
inline constexpr int ProbeIndex = 30;

// A network of 63 functions for a factory without design object: kinematics
// at 0..3, the segment mass at 7, the probe at ProbeIndex, zeros elsewhere.
inline auto KinematicNetwork(std::function<void(TSegmentFunction&, int)> AHook = {}) {
  return [AHook](TSegment& ASegment) {
    for (int i = 0; i < GlobalFunctionCount; ++i) {
      std::unique_ptr<TSegmentFunction> F;
      if (i <= 3) F = std::make_unique<TCurveReadout>(static_cast<TCurveReadout::TKind>(i));
      else if (i == 7) F = std::make_unique<TSegmentMassReadout>();
      else if (i == ProbeIndex) F = std::make_unique<TUpdateProbe>(AHook);
      else F = std::make_unique<TZeroFunction>();
      ASegment.AddFunction(std::move(F), i);
    }
  };
}

} // namespace strovia::testing
