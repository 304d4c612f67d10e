#pragma once

#include "../tests/support/designsession.h"

#include <string>

namespace strovia::bench {

// A long cycle on the template's components: 200 segments of 300 samples
// mixing the laws, moving out and back so the cycle closes.
inline void BuildLongCycle(test::TDesignSession& ASession) {
  ASession.LoadLinearTemplate();
  TSegmentFactory& Factory = ASession.Factory;
  const char* const Laws[] = {"Sine", "MinimalJerk", "Bestehorn", "PointToPoint", "LimitedJerk"};
  Factory.BeginUpdate();
  while (Factory.GetSegmentCount() > 0)
    Factory.DeleteSegment(0);
  for (int i = 0; i < 200; ++i) {
    TSegmentData Data;
    const bool Rest = i % 4 == 1 || i % 4 == 3;
    const std::string Law = Rest ? "Standstill" : Laws[(i / 4) % 5];
    Data.SetCurveTypeIdentifier(Law);
    Data.SetName(Law);
    Data.SetDeltaTime(Rest ? 0.05 : 0.15);
    Data.SetDeltaStroke(Rest ? 0.0 : (i % 4 == 0 ? 0.04 : -0.04));
    Data.SetPar1(10), Data.SetPar2(10), Data.SetPar3(1), Data.SetPar4(1000);
    Data.SetSampleCount(300);
    Factory.InsertSegment(i, &Data);
  }
  Factory.EndUpdate();
}

} // namespace strovia::bench
