#include "data/parammanager.h"
#include "data/paramrecord.h"
#include "data/refdata.h"
#include "data/refmotor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace strovia {
namespace {

// A rotary motor whose resistance and force constant do not depend on the
// temperature, so that every reference value can be checked by hand.
class TFakeMotor : public IRefMotor {
public:
  TFakeMotor(const TParamManager& Manager, int PhaseNo) : FPar(Manager.GetRecDef("MotRot")) {
    FPar.SetLongint(parPriPhNr, 0, PhaseNo);
    FPar.SetDouble(parPriPolePitch, 0, 0.03);
    FPar.SetDouble(parMotTempCalc, 0, 80);
  }
  const IParamRecord& GetPar() const override { return FPar; }
  double CalcCoRes(double AT) const override { return AT == 80 ? 2.0 : -1.0; }
  double CalcMotFactMax(double AAmbTemp) const override { return AAmbTemp == 40 ? 10.0 : -1.0; }
  TParamRecord FPar;
};

class TFakeCable : public IRefCable {
public:
  double CalcCabRes(double ALength, int APhaseNo) const override {
    return 0.05 * ALength * (APhaseNo == 2 ? 2 : 1);
  }
};

TEST(RefData, SetupComputesTheReferenceValues) {
  const TParamManager Manager;
  const TFakeMotor Motor(Manager, 3);
  const TFakeCable Cable;
  TRefData Ref;
  Ref.Setup(Motor, &Cable, 2, 560, 40, 10, 0.95);
  const double U = 560 * 0.95 / std::sqrt(3.0);
  EXPECT_EQ(Ref.GetMot(), &Motor);
  EXPECT_EQ(Ref.GetRefPhaseNo(), 6);
  EXPECT_DOUBLE_EQ(Ref.GetRefVoltage(), U);
  EXPECT_DOUBLE_EQ(Ref.GetRefOhmRes(), 2.5);
  EXPECT_DOUBLE_EQ(Ref.GetRefCurrent(), U / 2.5);
  EXPECT_DOUBLE_EQ(Ref.GetRefPower(), 6 * 0.5 * U * U / 2.5);
  EXPECT_DOUBLE_EQ(Ref.GetRefForceFact(), 20);
  EXPECT_DOUBLE_EQ(Ref.GetRefInductance(), 2 * 0.03 * 20 / (6 * std::numbers::pi * U / 2.5));
  EXPECT_DOUBLE_EQ(Ref.GetRefVelocity(), 6 * U / 40);
  EXPECT_DOUBLE_EQ(Ref.GetRefForce(), 20 * U / 2.5);
  EXPECT_DOUBLE_EQ(Ref.GetRefQuality(), 2 * 400 / (6 * 2.5));

  // No link voltage: unit reference voltage; no cable: coil resistance only;
  // two phases: no division by the square root of three.
  const TFakeMotor TwoPhase(Manager, 2);
  Ref.Setup(TwoPhase, nullptr, 1, 0, 40, 10, 0.95);
  EXPECT_EQ(Ref.GetRefVoltage(), 1);
  EXPECT_EQ(Ref.GetRefOhmRes(), 2);
  Ref.Setup(TwoPhase, &Cable, 1, 48, 40, 10, 1);
  EXPECT_EQ(Ref.GetRefVoltage(), 48);
  EXPECT_EQ(Ref.GetRefOhmRes(), 3);
}

TEST(RefData, WithoutLossesTheMaximumVelocityIsTheReferenceVelocity) {
  const TParamManager Manager;
  TFakeMotor Motor(Manager, 3);
  TRefData Ref;
  Ref.Setup(Motor, nullptr, 1, 300, 40, 0, 1);
  EXPECT_DOUBLE_EQ(Ref.CalcV0(), Ref.GetRefVelocity());
  // Inductance alone does not slow a loss-free motor down.
  Motor.FPar.SetDouble(parPriCoInd, 0, 0.01);
  EXPECT_DOUBLE_EQ(Ref.CalcV0(), Ref.GetRefVelocity());
  // Losses do.
  Motor.FPar.SetDouble(parMotLossKoeffEddy, 0, 5);
  Motor.FPar.SetDouble(parMotLossKoeffHyst, 0, 3);
  const double V0 = Ref.CalcV0();
  EXPECT_GT(V0, 0);
  EXPECT_LT(V0, Ref.GetRefVelocity());
}

// The positive root by bisection in long double.
long double ReferenceRoot(double E, double M, double L, double H, double G) {
  const auto F = [&](long double X) { return (((E * X + M) * X + L) * X + H) * X + G; };
  long double Lo = 0, Hi = 1;
  while (F(Hi) < 0)
    Hi *= 2;
  for (int I = 0; I < 200; ++I) {
    const long double Mid = (Lo + Hi) / 2;
    (F(Mid) < 0 ? Lo : Hi) = Mid;
  }
  return (Lo + Hi) / 2;
}

TEST(RefData, QuarticRootIsExactToDoublePrecision) {
  std::mt19937_64 Random(20261212);
  std::uniform_real_distribution<double> Exponent(-9, 1);
  int TinyLeading = 0;
  for (int Round = 0; Round < 2000; ++Round) {
    // Per-unit loss and inductance terms as CalcV0 forms them.
    const double A = std::pow(10.0, Exponent(Random));
    const double B = std::pow(10.0, Exponent(Random) - 1) * 0.9;
    const double C = std::pow(10.0, Exponent(Random));
    const double E = A * A * C * C, M = 2 * A * B * C * C, L = 1 + A * A + B * B * C * C + 2 * A,
                 H = 2 * B + 2 * A * B, G = B * B - 1;
    if (E < 1e-12)
      ++TinyLeading;
    const double T = SolveV0Quartic(E, M, L, H, G);
    const long double Expected = ReferenceRoot(E, M, L, H, G);
    ASSERT_NEAR(static_cast<long double>(T), Expected,
                4 * std::numeric_limits<double>::epsilon() * Expected)
        << "E=" << E << " M=" << M << " L=" << L << " H=" << H << " G=" << G;
  }
  EXPECT_GT(TinyLeading, 100);
  // Without the quartic term the quadratic formula applies.
  EXPECT_DOUBLE_EQ(SolveV0Quartic(0, 0, 1, 0, -1), 1);
  EXPECT_DOUBLE_EQ(SolveV0Quartic(0, 0, 2, 1, -1), 0.5);
}

} // namespace
} // namespace strovia
