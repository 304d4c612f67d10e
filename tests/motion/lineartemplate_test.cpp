#include "data/customforcedata.h"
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

TEST_F(LinearTemplateTest, StrokeWarningMarksOnlyTheSegmentsThatLeaveTheMotorsRange) {
  TSegmentFactory& F = Session.Factory;
  const double Range = Session.Glob->GetPosMaxPos() - Session.Glob->GetPosMinPos();
  ASSERT_GT(Range, 0);
  // Out by the whole range and back: segment 0 leaves the band, and so does
  // everything until the cycle is back.
  struct TCase {
    double Scale;
    bool Flagged;
  };
  for (const TCase& Case : {TCase{0.5, false}, TCase{2.0, true}}) {
    SCOPED_TRACE(Case.Scale);
    Session.Glob->SetAutoCentering(false);
    for (const int Index : {0, 2}) {
      TSegmentData Data = F.GetSegmentData(Index);
      Data.SetDeltaStroke((Index == 0 ? 1 : -1) * Case.Scale * Range);
      F.ModifySegment(Index, &Data);
    }
    Session.Refresh();
    EXPECT_EQ(F.GetSegment(1).GetWarnFlags().Contains(TWarnFlag::wfStroke), Case.Flagged);
    EXPECT_EQ(F.StrokeCheckResult(), Case.Flagged ? "Warning" : "OK");
  }
}

TEST_F(LinearTemplateTest, TheDesignReachesEverySegmentThroughTheFactory) {
  TSegmentFactory& F = Session.Factory;
  const int Bit = 1 << Session.Glob->GetCustomForce1().GetSegmentFlagIndex();
  for (int i = 0; i < F.GetSegmentCount(); ++i) {
    TSegmentData Data = F.GetSegmentData(i);
    Data.SetCustomForceFlags(Bit | 1);
    F.ModifySegment(i, &Data);
  }
  Session.Glob->GetCustomForce1().Clear();
  for (int i = 0; i < F.GetSegmentCount(); ++i)
    EXPECT_EQ(F.GetSegmentData(i).GetCustomForceFlags(), 1) << "segment " << i;

  // A detached design no longer reaches the segments.
  TSegmentData Data = F.GetSegmentData(0);
  Data.SetCustomForceFlags(Bit);
  F.ModifySegment(0, &Data);
  F.SetGlobData(nullptr);
  Session.Glob->GetCustomForce1().Clear();
  EXPECT_EQ(F.GetSegmentData(0).GetCustomForceFlags(), Bit);
  F.SetGlobData(Session.Glob.get());
}

} // namespace
} // namespace strovia
