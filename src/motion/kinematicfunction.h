#pragma once

#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

class TCurve;

// The functions that read the segment's curve law (indices 0..4) and the
// segment's own external force (index 10). They keep no state: time, position,
// velocity and acceleration come from the segment's kinematic rows, which
// follow every new solution of the law and every change of the data, or from
// the law itself where there are none; the law's own force always comes from
// the law. Reading before the segment has a law raises a logic error.
class TCurveFunction : public TSegmentFunction {
protected:
  const TCurve& Curve() const;
};

// Absolute time of the sample.
class TTimeFunction final : public TCurveFunction {
public:
  double GetValue(std::int32_t AIndex) const override;
};

// The law's absolute position.
class TStrokeFunction final : public TCurveFunction {
public:
  double GetValue(std::int32_t AIndex) const override;
};

class TVelocityFunction final : public TCurveFunction {
public:
  double GetValue(std::int32_t AIndex) const override;
};

class TAccelerationFunction final : public TCurveFunction {
public:
  double GetValue(std::int32_t AIndex) const override;
};

// Defined only where the law gives a meaningful jerk.
class TJerkFunction final : public TCurveFunction {
public:
  bool IsDefined() const override;
  double GetValue(std::int32_t AIndex) const override;
};

// The segment's external force plus the force the law itself adds.
class TForceFunction final : public TCurveFunction {
public:
  double GetValue(std::int32_t AIndex) const override;
  // The segment's force, under a law that adds none.
  std::optional<double> GetUniformValue() const override;
};

} // namespace strovia
