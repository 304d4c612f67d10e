/*
 * Implements a half-cosine motion law over the segment's N sample intervals. Stroke, velocity and
 * acceleration follow from the phase pi*i/N, and Update stores the peak values in the segment
 * data.
 */
#include "motion/sinecurve.h"

#include "data/segmentdata.h"

#include <cmath>
#include <numbers>

namespace strovia {

using std::numbers::pi;

void TSineCurve::Update(TSegmentData& ASegmentData) {
  TCurve::Update(ASegmentData);
  const double DS = ASegmentData.GetDeltaStroke();
  const double DT = ASegmentData.GetDeltaTime();
  if (!(DT > 0)) {
    ASegmentData.SetPar1(0);
    ASegmentData.SetPar2(0);
    ASegmentData.SetPar3(0);
    return;
  }
  // The acceleration peaks at the ends and the velocity in the middle; for example, DS 0.1 and DT
  // 1 give 0.49 and 0.157. abs keeps them magnitudes when the stroke is negative.
  const double Acc = std::abs(DS * pi * pi / (2 * DT * DT));
  ASegmentData.SetPar1(Acc);
  ASegmentData.SetPar2(Acc);
  ASegmentData.SetPar3(std::abs(DS * pi / (2 * DT)));
}

double TSineCurve::Phase(std::int32_t AIndex) const {
  const std::int32_t N = Data().GetSampleCount();
  // With N 0 the single sample has phase 0, the start of the motion.
  return N > 0 ? pi * AIndex / N : 0;
}

double TSineCurve::GetStroke(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  if (!(D.GetDeltaTime() > 0))
    return D.GetStartStroke();
  return D.GetStartStroke() + D.GetDeltaStroke() * (1 - std::cos(Phase(AIndex))) / 2;
}

double TSineCurve::GetVelocity(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  if (!(D.GetDeltaTime() > 0))
    return 0;
  return std::sin(Phase(AIndex)) * D.GetDeltaStroke() * pi / (2 * D.GetDeltaTime());
}

double TSineCurve::GetAcceleration(std::int32_t AIndex) const {
  const TSegmentData& D = Data();
  const double DT = D.GetDeltaTime();
  if (!(DT > 0))
    return 0;
  return std::cos(Phase(AIndex)) * D.GetDeltaStroke() * pi * pi / (2 * DT * DT);
}

} // namespace strovia
