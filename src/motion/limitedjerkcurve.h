#pragma once

#include "motion/curve.h"

#include <cstdint>

namespace strovia {

// Seven-phase S-curve from rest to rest: jerk-limited ramps into and out of
// the acceleration and deceleration limits, a cruise at the velocity reached,
// all in the shortest time. Inputs: the stroke, Par1 acceleration, Par2
// deceleration, Par3 velocity limit, Par4 jerk (magnitudes). Update writes the
// duration and a standard sample count back and spreads the samples over the
// phases so that every phase is sampled evenly (own time grid). A zero limit
// or stroke gives duration 0 and keeps the other solved fields; the segment
// then rests at its start position.
class TLimitedJerkCurve final : public TCurve {
public:
  void AddSolution(TStateFingerprint& AFingerprint) const override;
  // Raises "too little number of sample points!", "error in distribution of
  // sample points" or "error in sample points calculation" when the samples
  // cannot be spread over the phases.
  void Update(TSegmentData& ASegmentData) override;
  double GetTime(std::int32_t AIndex, bool AAbsTime) const override;
  double GetStroke(std::int32_t AIndex) const override;
  double GetVelocity(std::int32_t AIndex) const override;
  double GetAcceleration(std::int32_t AIndex) const override;

  // End of phase k = 1..7: time, cumulative sample index, travelled distance.
  double GetPhaseEndTime(int k) const;
  std::int32_t GetPhaseEndIndex(int k) const;
  double GetPhaseEndStroke(int k) const;
  // The velocity reached (magnitude).
  double GetPeakVelocity() const { return v_P; }
  bool IsNegativeStroke() const { return NegativeStroke; }

private:
  struct TMotion {
    double Distance;
    double Velocity;
    double Acceleration;
  };

  // Distributes the segment's N samples over the seven phases.
  void UpdateIndices();
  // Motion at time t since the segment start, in the direction of travel.
  TMotion Evaluate(double t) const;
  TMotion EvaluateSample(std::int32_t AIndex) const;

  double r = 0;     // jerk
  double a_Acc = 0; // acceleration limit
  double a_Dec = 0; // deceleration limit
  double v_Max = 0; // velocity limit
  std::int32_t i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0, i6 = 0, i7 = 0;
  double t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0, t6 = 0, t7 = 0;
  double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0;
  double v_P = 0; // velocity reached
  double aa = 0;  // acceleration reached
  double ad = 0;  // deceleration reached
  bool NegativeStroke = false;
};

} // namespace strovia
