#pragma once

#include "motion/curve.h"

namespace strovia {

// Rest-to-rest stroke with bang-bang jerk: jerk +W in the first quarter of
// the duration, -W in the middle half, +W in the last quarter. Writes its peak
// acceleration, deceleration, velocity and jerk back into Par1..Par4. A
// segment without a positive duration rests at its start position (all 0).
class TMinJerkCurve final : public TCurve {
public:
  void AddSolution(TStateFingerprint& AFingerprint) const override {
    TCurve::AddSolution(AFingerprint);
    AFingerprint.Add(FW);
    AFingerprint.Add(FTime1);
    AFingerprint.Add(FTime2);
  }
  void Update(TSegmentData& ASegmentData) override;
  double GetStroke(std::int32_t AIndex) const override;
  double GetVelocity(std::int32_t AIndex) const override;
  double GetAcceleration(std::int32_t AIndex) const override;

  double GetW() const { return FW; }
  double GetTime1() const { return FTime1; }
  double GetTime2() const { return FTime2; }

private:
  double FW = 0;     // jerk, signed with the stroke
  double FTime1 = 0; // end of the first quarter
  double FTime2 = 0; // end of the middle half
};

} // namespace strovia
