#include "support/designsession.h"

#include <cmath>
#include <gtest/gtest.h>

namespace strovia {
namespace {

// The catalogue's linear template through the main window's refresh.
class LinearTemplateTest : public ::testing::Test {
protected:
  LinearTemplateTest() {
    Session.LoadLinearTemplate();
    Session.Refresh();
  }
  test::TDesignSession Session;
};

TEST_F(LinearTemplateTest, TheTemplateCycleIsClosedCentredAndWithinItsLimits) {
  const TSegmentFactory& F = Session.Factory;
  const TGlobData& G = *Session.Glob;
  ASSERT_EQ(F.GetSegmentCount(), 4);
  EXPECT_EQ(F.GetSampleCount(), 600);
  EXPECT_EQ(F.GetTotalWarnFlags().GetBits(), 0) << "the template is a valid design";
  EXPECT_EQ(F.EndPositionCheckResult(), "OK");
  ASSERT_TRUE(G.GetAutoCentering());
  // Auto-centring moved the motor so that the stroke sits on its centre.
  const double A = F.GetCharValue(1, TCharValueType::cvtMin, true);
  const double B = F.GetCharValue(1, TCharValueType::cvtMax, true);
  EXPECT_NEAR((A + B) / 2, G.GetCenterOffset(), 1e-9);
  // The motor warms up but stays below its limit.
  const double Ambient = G.GetAmbTemp();
  EXPECT_GT(F.GetCharValue(50, TCharValueType::cvtMin, true), Ambient);
  EXPECT_LT(F.GetCharValue(52, TCharValueType::cvtMax, true), 1);
  EXPECT_GT(F.GetCharValue(52, TCharValueType::cvtMax, true), 0);
}

TEST_F(LinearTemplateTest, RepeatedRefreshesKeepTheMotorWhereCentringPutIt) {
  const double RefPos = Session.Glob->GetMotRefPos();
  Session.Refresh();
  Session.Refresh();
  EXPECT_NEAR(Session.Glob->GetMotRefPos(), RefPos, 1e-12);
}

TEST_F(LinearTemplateTest, TemperaturesFollowTheDissipatedPower) {
  const TSegmentFactory& F = Session.Factory;
  const TGlobData& G = *Session.Glob;
  // Periodic steady state: the mean winding temperature is ambient plus the
  // static rise of the mean power; likewise the overload model's rise.
  const double MeanPower = F.GetCharValue(43, TCharValueType::cvtMean, true);
  const TCoolingData& Cooling = *G.GetCoolingData();
  EXPECT_NEAR(F.GetCharValue(50, TCharValueType::cvtMean, true),
              G.GetAmbTemp() + Cooling.GetThermRes() * MeanPower / G.GetNoOfMotors(),
              1e-3 * (1 + Cooling.GetThermRes() * MeanPower));
}

} // namespace
} // namespace strovia
