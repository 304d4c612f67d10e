#pragma once

#include "motion/curve.h"

namespace strovia {

// Evaluation of a trapezoidal (or triangular) velocity profile: constant
// acceleration FAcc up to FTime1, constant velocity FVconst up to FTime2,
// constant deceleration FDec up to the segment's duration. The signed values
// carry the direction of the stroke. A subclass solves the fields. A segment
// of zero duration rests at its start position.
class TPointToPointBaseCurve : public TCurve {
public:
  void AddSolution(TStateFingerprint& AFingerprint) const override {
    TCurve::AddSolution(AFingerprint);
    AFingerprint.Add(FTime1);
    AFingerprint.Add(FTime2);
    AFingerprint.Add(FVMax);
    AFingerprint.Add(FAcc);
    AFingerprint.Add(FDec);
    AFingerprint.Add(FVconst);
  }
  double GetStroke(std::int32_t AIndex) const override;
  double GetVelocity(std::int32_t AIndex) const override;
  double GetAcceleration(std::int32_t AIndex) const override;

  double GetTime1() const { return FTime1; }
  double GetTime2() const { return FTime2; }
  double GetVMax() const { return FVMax; }
  double GetAcc() const { return FAcc; }
  double GetDec() const { return FDec; }
  double GetVconst() const { return FVconst; }

protected:
  double FTime1 = 0;  // end of the acceleration
  double FTime2 = 0;  // start of the deceleration
  double FVMax = 0;   // velocity limit, signed
  double FAcc = 0;    // acceleration, signed
  double FDec = 0;    // deceleration, signed against the stroke
  double FVconst = 0; // velocity actually reached
};

} // namespace strovia
