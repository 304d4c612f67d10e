#pragma once

#include "motion/pointtopointbasecurve.h"

namespace strovia {

// Point to Point: the stroke with the given acceleration (Par1), deceleration
// (Par2) and velocity limit (Par3) in the shortest time, which it writes back
// as the duration. A zero limit gives duration 0 and keeps the other solved
// fields; so does a zero stroke (a triangle of zero height).
class TPointToPointCurve final : public TPointToPointBaseCurve {
public:
  void Update(TSegmentData& ASegmentData) override;
};

} // namespace strovia
