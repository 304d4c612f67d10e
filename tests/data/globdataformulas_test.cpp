#include "data/elecdata.h"
#include "data/supplydata.h"
#include "globdata_fixture.h"

#include <cmath>
#include <numbers>
#include <random>

namespace strovia::testing {
namespace {

using TGlobDataFormulas = GlobDataTest;

// One motor KVL37-120S-360 on the 8 A drive KD72-08, 72 V DC supply, 5 m of
// KCM-075 cable, 25 degC. By hand, from the catalogue records:
// - force constant: "MotFactNorm25" 19 N/A x "SecMotFactScale" 1 at 25 degC;
//   the slider's active length 0.25 m exceeds stator 0.12 m + sensor gap
//   0.008 m, so the full stator length is active: Kf = 19 N/A;
// - current limits: the drive does not compute the thermal model, so the
//   motor allows its reduced "PriPhCurMaxRed" 6.5 A (not 13 A); the drive
//   8 A: I = 6.5 A;
// - phase voltage 72 V x gain 0.93 / sqrt(3) = 38.659 V over
//   2.4 Ohm x (1 + 0.0039 x (80 - 25)) + 5 m x 0.0233 Ohm/m = 3.0313 Ohm
//   drives 12.75 A > 6.5 A: at standstill the current limit holds;
// - standstill peak force 19 x 6.5 = 123.5 N in both directions;
// - the back-EMF of 3 phases eats the voltage at 3 x 38.659 / (2 x 19)
//   = 3.0521 m/s, where the force reaches 0 (at full force factor k = 1;
//   with k = 0.9 at 1/0.9 of that speed).
TEST_F(TGlobDataFormulas, HandCheckedStandstillForceAndZeroSpeed) {
  Choose("KVL37-120S-360", "KD72-08", "DC72V", "KCM-075", 5);
  ASSERT_FALSE(G->GetActEloData()->GetEloThermModelCalc());
  const double U = G->GetLinkVoltageMin();
  const double VZero = 3 * 72 * 0.93 / std::sqrt(3.0) / (2 * 19);
  EXPECT_NEAR(VZero, 3.0521, 1e-4);
  EXPECT_NEAR(G->GetRefData().GetRefVelocity(), VZero, 1e-9);
  EXPECT_NEAR(G->CalcForceUpperLimit(0, 0, 0, U), 123.5, 1e-9);
  EXPECT_NEAR(G->CalcForceLowerLimit(0, 0, 0, U), -123.5, 1e-9);
  EXPECT_NEAR(G->GetMotorForceMax(), 123.5, 1e-9);
  EXPECT_GT(G->CalcForceUpperLimit(0, 0.999 * VZero, 0, U), 0.0);
  EXPECT_EQ(G->CalcForceUpperLimit(0, VZero, 0, U), 0.0);
  EXPECT_EQ(G->CalcForceUpperLimit(0, 1.2 * VZero, 0, U), 0.0);

  // Motor position 0.073 m lies 12 mm beyond the full-force edge
  // |0.25 - 0.128| / 2 = 0.061 m; over the active length 0.12 m the force
  // factor has dropped to 0.9.
  const double S = G->GetMotorConfig().MotToUcsPosition(0.073);
  ASSERT_NEAR(G->CalcForceFactNorm(S), 0.9, 1e-12);
  EXPECT_NEAR(G->CalcForceUpperLimit(S, 0, 0, U), 0.9 * 123.5, 1e-9);
  EXPECT_GT(G->CalcForceUpperLimit(S, 0.999 * VZero / 0.9, 0, U), 0.0);
  EXPECT_NEAR(G->CalcForceUpperLimit(S, VZero / 0.9, 0, U), 0.0, 1e-9);
  EXPECT_EQ(G->CalcForceUpperLimit(S, 1.001 * VZero / 0.9, 0, U), 0.0);

  // A 200 m cable: 2.9148 + 200 x 2 x 0.0233 = 12.2348 Ohm lets
  // 72 x 0.93 V drive only 5.47 A < 6.5 A, so the peak force follows the
  // voltage.
  G->SetCableLength(200);
  EXPECT_NEAR(G->GetMotorForceMax(), 19 * 72 * 0.93 / 12.2348, 1e-9);
  G->SetNoOfMotors(2);
  EXPECT_NEAR(G->GetMotorForceMax(), 2 * 19 * 72 * 0.93 / 12.2348, 1e-9);
}

struct TCombination {
  const char* Motor;
  const char* Drive;
  const char* Supply;
  TGlobalMode Mode;
  TMovingPart Part;
  int Motors;
};

// Property check over random positions, speeds and link voltages: the
// limits have the right signs and vanish beyond the back-EMF speed; where
// the current limit applies it needs no more than the voltage u; elsewhere
// the voltage is used up: the per-unit voltage equation
// (c + k x)^2 + (L x c)^2 = u^2 holds. Only when braking (x < 0) may the
// voltage-limited current exceed the current limit.
TEST_F(TGlobDataFormulas, ForceLimitProperties) {
  const TCombination Combinations[] = {
      {"KVL37-120S-360", "KD72-15", "DC72V", gmodLinear, mpSlider, 1},
      {"KVL37-120S-360", "KD72-08", "DC48V", gmodLinear, mpStator, 2},
      {"KVL48-180S-400", "KD400-20", "AC3x400V", gmodLinear, mpSlider, 1},
      {"KGM37-120-200", "KD72-25", "DC72V", gmodLinear, mpStator, 1},
      {"KVR160-40S", "KD400-10", "AC3x400V", gmodRotary, mpSlider, 1},
  };
  std::mt19937 Random(20261213);
  std::uniform_real_distribution<double> Unit(0.0, 1.0);
  for (const TCombination& C : Combinations) {
    SCOPED_TRACE(C.Motor);
    G->SetMode(C.Mode);
    G->GetMotorConfig().MovingPart = C.Part;
    G->SetNoOfMotors(C.Motors);
    Choose(C.Motor, C.Drive, C.Supply, "KCM-075", 3);
    const TRefData& Ref = G->GetRefData();
    const double L = G->GetMotorData()->GetPar().GetDouble(parPriCoInd, 0) / Ref.GetRefInductance();
    const double UMin = G->GetLinkVoltageMin();
    const double CurrentLimit =
        std::min(G->GetMotorCurrentMax(), G->GetActEloData()->GetEloPhCurMax()) /
        Ref.GetRefCurrent();
    const double PosMin = G->GetPosMinPos() - 0.01, PosMax = G->GetPosMaxPos() + 0.01;
    int VoltageLimited = 0, CurrentLimited = 0;
    for (int Sample = 0; Sample < 4000; ++Sample) {
      const double S = PosMin + (PosMax - PosMin) * Unit(Random);
      const double K = G->CalcForceFactNorm(S);
      const double X = (3 * Unit(Random) - 1.5) / K;
      const double V = X * Ref.GetRefVelocity();
      const double LinkVoltage = Sample % 10 == 0 ? 0.0 : 1.5 * UMin * Unit(Random);
      const double Upper = G->CalcForceUpperLimit(S, V, 0, LinkVoltage);
      const double Lower = G->CalcForceLowerLimit(S, V, 0, LinkVoltage);
      ASSERT_TRUE(std::isfinite(Upper) && std::isfinite(Lower))
          << S << ' ' << V << ' ' << LinkVoltage;
      // Both promise their sign and that the force offset changes nothing.
      ASSERT_GE(Upper, 0.0);
      ASSERT_LE(Lower, 0.0);
      ASSERT_EQ(G->CalcForceUpperLimit(S, V, 1234.5, LinkVoltage), Upper);
      ASSERT_EQ(G->CalcForceLowerLimit(S, V, -1234.5, LinkVoltage), Lower);
      if (std::abs(X) >= 1 / K) {
        ASSERT_EQ(Upper, 0.0);
        ASSERT_EQ(Lower, 0.0);
        continue;
      }
      const double Current = G->CalcForceLimit2(S, V, LinkVoltage) / (Ref.GetRefForce() * K);
      const double Ratio = std::max(LinkVoltage / UMin, 0.01);
      const double Needed = std::hypot(Current + K * X, L * X * Current);
      if (X >= 0) {
        ASSERT_LE(Current, CurrentLimit * (1 + 1e-12));
      }
      if (std::abs(Current - CurrentLimit) <= 1e-12 * CurrentLimit) {
        ASSERT_LE(Needed, Ratio * (1 + 1e-9)) << S << ' ' << V << ' ' << LinkVoltage;
        ++CurrentLimited;
      } else if (Current != 0) {
        ASSERT_NEAR(Needed, Ratio, 1e-9 * std::max(1.0, Ratio))
            << S << ' ' << V << ' ' << LinkVoltage;
        ++VoltageLimited;
      }
    }
    // The grid reaches both regimes.
    EXPECT_GT(CurrentLimited, 100);
    EXPECT_GT(VoltageLimited, 100);
  }
}

TEST_F(TGlobDataFormulas, ForceLimitEdges) {
  // Current-limited at standstill (6.5 A of 12.75 A), so xA < 0 < xB.
  Choose("KVL37-120S-360", "KD72-08", "DC72V", "KCM-075", 5);
  const double UMin = G->GetLinkVoltageMin();
  const double VRef = G->GetRefData().GetRefVelocity();
  for (const double V : {0.0, 0.4 * VRef, -0.7 * VRef}) {
    SCOPED_TRACE(V);
    // A link voltage ratio up to 0.01 counts as 0.01.
    const double AtFloor = G->CalcForceLimit2(0, V, 0.01 * UMin);
    for (const double Low : {0.0, -20.0, 0.001 * UMin, 0.00999 * UMin})
      EXPECT_EQ(G->CalcForceLimit2(0, V, Low), AtFloor) << Low;
    if (V == 0) {
      EXPECT_NE(G->CalcForceLimit2(0, V, 0.02 * UMin), AtFloor);
    }
    // The plain limit works at the minimum link voltage.
    EXPECT_EQ(G->CalcForceLimit(0, V), G->CalcForceLimit2(0, V, UMin));
    EXPECT_EQ(G->CalcForceLimit(0.03, V), G->CalcForceLimit2(0.03, V, UMin));
  }
  // Exactly at -1/k and +1/k the limit is 0, whatever the link voltage.
  for (const double U : {0.5 * UMin, UMin, 1.4 * UMin}) {
    EXPECT_EQ(G->CalcForceLimit2(0, -VRef, U), 0.0) << U;
    EXPECT_EQ(G->CalcForceLimit2(0, VRef, U), 0.0) << U;
    EXPECT_EQ(G->CalcForceLowerLimit(0, VRef, 0, U), 0.0) << U;
  }
  // Between the speeds xA and xB where the voltage just allows the full
  // current (the roots of (L^2 i^2 + k^2) x^2 + 2 i k x + i^2 - u^2 = 0)
  // the current limit applies, at xA itself too. With u = 0.55 and k = 1
  // both lie inside -1/k..1/k here.
  const TRefData& Ref = G->GetRefData();
  const double L = G->GetMotorData()->GetPar().GetDouble(parPriCoInd, 0) / Ref.GetRefInductance();
  const double I = std::min(G->GetMotorCurrentMax(), G->GetDriveCurrentMax()) / Ref.GetRefCurrent();
  const double Ratio = 0.55;
  const double A = L * L * I * I + 1, B = 2 * I, C = I * I - Ratio * Ratio;
  const double XA = (-B - std::sqrt(B * B - 4 * A * C)) / (2 * A);
  const double XB = (-B + std::sqrt(B * B - 4 * A * C)) / (2 * A);
  ASSERT_GT(XA, -1.0);
  ASSERT_LT(XB, 1.0);
  const double FullForce = Ref.GetRefForce() * I;
  const double U = Ratio * UMin;
  for (const double X : {XA, 0.999 * XA, 0.5 * (XA + XB), XB})
    EXPECT_NEAR(G->CalcForceLimit2(0, X * VRef, U), FullForce, 1e-9 * FullForce) << X;
  // Outside, the voltage limits: more current when braking below xA, less
  // when driving above xB.
  EXPECT_GT(G->CalcForceLimit2(0, 0.5 * (XA - 1) * VRef, U), FullForce * (1 + 1e-6));
  EXPECT_LT(G->CalcForceLimit2(0, (XB + 0.01) * VRef, U), FullForce * (1 - 1e-6));
  // The lower limit mirrors the speed.
  EXPECT_NEAR(G->CalcForceLowerLimit(0, -0.5 * (XA + XB) * VRef, 0, U), -FullForce,
              1e-9 * FullForce);
  // The force offset argument is ignored.
  EXPECT_EQ(G->CalcForceUpperLimit(0, 1, 123, UMin), G->CalcForceUpperLimit(0, 1, 0, UMin));
}

TEST_F(TGlobDataFormulas, CurrentAndPowers) {
  Choose("KVL37-120S-360", "KD72-15", "DC72V", "KCM-075", 5);
  // Kf = 19 N/A per motor; 95 N is 5 A at full force factor.
  EXPECT_NEAR(G->CalcCurrent(0, 95), 5, 1e-12);
  const double S = G->GetMotorConfig().MotToUcsPosition(0.073); // force factor 0.9
  EXPECT_NEAR(G->CalcCurrent(S, 95), 5 / 0.9, 1e-12);

  // Mechanical power is force times speed.
  EXPECT_NEAR(G->CalcPowerMech(S, 1.5, 95), 142.5, 1e-9);
  EXPECT_NEAR(G->CalcPowerMech(0, -1.5, 95), -142.5, 1e-9);
  // Winding loss of 3 phases at 5 A peak: 3 x (5 / sqrt 2)^2 x the
  // resistance at 110 degC, 2.4 x (1 + 0.0039 x 85) = 3.1956 Ohm; the
  // cable adds 5 m x 0.0233 Ohm/m.
  const double Coil = 3 * 12.5 * 3.1956;
  const double Cable = 3 * 12.5 * 0.1165;
  EXPECT_NEAR(G->CalcPowerThermCoil(0, 95, 0), Coil, 1e-9);
  EXPECT_NEAR(G->CalcPowerThermCoil(0, -95, 0), Coil, 1e-9);
  EXPECT_NEAR(G->CalcPowerThermCable(0, 95), Cable, 1e-9);
  // Regenerated energy burns in the winding only when so chosen.
  EXPECT_NEAR(G->CalcPowerThermCoil(0, 95, 40), Coil, 1e-9);
  G->SetWindingBrakingEnabled(true);
  EXPECT_NEAR(G->CalcPowerThermCoil(0, 95, 40), Coil + 40, 1e-9);
  EXPECT_NEAR(G->CalcPowerElec(0, 1, 95), 95 + Coil + Cable, 1e-9); // no braking power here
  G->SetWindingBrakingEnabled(false);

  struct TCase {
    double V, F;
  };
  for (const TCase& P :
       {TCase{1, 95}, TCase{-1, 95}, TCase{2, -95}, TCase{0, -95}, TCase{-2, -95}}) {
    SCOPED_TRACE(P.V);
    const double Elec = G->CalcPowerElec(0, P.V, P.F);
    EXPECT_NEAR(Elec, P.V * P.F + Coil + Cable, 1e-9);
    EXPECT_EQ(G->CalcPowerRegen(0, P.V, P.F), Elec < 0 ? -Elec : 0.0);
  }
  EXPECT_GT(G->CalcPowerRegen(0, 2, -95), 0.0);
  EXPECT_EQ(G->CalcPowerRegen(0, 1, 95), 0.0);

  // Iron losses: hysteresis 2 N and eddy 3 N/(m/s) per motor.
  G->SetNoOfMotors(2);
  G->Update();
  EXPECT_NEAR(G->CalcIronForce(0.5), -2 * (2 + 1.5), 1e-12);
  EXPECT_NEAR(G->CalcIronForce(-0.5), 2 * (2 + 1.5), 1e-12);
  EXPECT_NEAR(G->CalcIronForce(1e-7), -2 * 3e-7, 1e-15); // no hysteresis at standstill
  EXPECT_NEAR(G->CalcPowerIron(-0.5), 2 * (2 * 0.5 + 3 * 0.25), 1e-12);
  const double FricHeat = G->GetMotorData()->GetPar().GetDouble(parMotFricHeat, 0);
  EXPECT_NEAR(G->CalcPowerFriction(-0.5), 2 * FricHeat * 0.5, 1e-12);
  EXPECT_NEAR(
      G->CalcPowerThermMotor(0, -0.5, 190, 7),
      G->CalcPowerIron(-0.5) + G->CalcPowerThermCoil(0, 190, 7) + G->CalcPowerFriction(-0.5), 1e-9);
}

TEST_F(TGlobDataFormulas, MinimumLinkVoltage) {
  struct TCase {
    const char* Supply;
    double X; // load relative to capacitance x U^2 x 50 Hz
    double Factor;
  };
  const TCase Cases[] = {
      {"DC72V", 1.0, 1.0},         {"DC72V", -3.0, 1.0},      {"DC72V", 5.0, 1.0},
      {"AC1x230V", 0.0, 1.0},      {"AC1x230V", 1.125, 0.5},  {"AC1x230V", -0.45, 1.2},
      {"AC1x230V", 2.25, 0.0},     {"AC1x230V", 9.0, 0.0},    {"AC3x400V", 0.0, 1.0},
      {"AC3x400V", 1.125, 0.8995}, {"AC3x400V", 2.25, 0.866}, {"AC3x400V", 7.0, 0.866},
      {"AC3x400V", -2.25, 1.402},
  };
  Choose("KVL48-180S-400", "KD400-20", "AC3x400V");
  G->SetAddSupCapacitance(true);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Supply) + " " + std::to_string(Case.X));
    G->SetSupplyType(Case.Supply);
    G->Update();
    const double U = G->GetLinkVoltageMin();
    const double Power = Case.X * G->GetTotalLinkCapacity() * U * U * 50;
    EXPECT_NEAR(G->CalcMinLinkVoltage(Power), Case.Factor * U, 1e-9 * U);
  }
  // A link without capacitance sags at once, but not without load.
  G->SetSupplyType("AC1x230V");
  G->SetValue(gdidExternalCapacity, -G->GetTotalLinkCapacity());
  G->Update();
  ASSERT_EQ(G->GetTotalLinkCapacity(), 0.0);
  EXPECT_EQ(G->CalcMinLinkVoltage(0), G->GetLinkVoltageMin());
  EXPECT_EQ(G->CalcMinLinkVoltage(10), 0.0);
}

TEST_F(TGlobDataFormulas, LinkCapacityAndEnergy) {
  Choose("KVL37-120S-360", "KD72-15", "DC72V");
  // Drive 1.5 mF; the 72 V supply's own capacitance counts only on request.
  EXPECT_DOUBLE_EQ(G->GetTotalLinkCapacity(), 0.0015);
  G->SetValue(gdidExternalCapacity, 0.002);
  EXPECT_DOUBLE_EQ(G->GetTotalLinkCapacity(), 0.0035);
  G->SetAddSupCapacitance(true);
  EXPECT_DOUBLE_EQ(G->GetTotalLinkCapacity(), 0.0035 + G->GetActSupData()->GetSupCapacitance());
  G->SetAddSupCapacitance(false);
  G->SetValue(gdidExternalCapacity, 0);
  // Between the supply's 72 V and the drive's 85 V.
  EXPECT_DOUBLE_EQ(G->CalcLinkRegEnergyLimit(), 0.0015 * (85.0 * 85 - 72.0 * 72) / 2);
  G->SetSupTolerance(true);
  EXPECT_DOUBLE_EQ(G->CalcLinkRegEnergyLimit(), 0.0015 * (85.0 * 85 - 79.2 * 79.2) / 2);
}

TEST_F(TGlobDataFormulas, VirtualTemperatureLimit) {
  struct TCase {
    const char* Motor;
    const char* Drive;
    bool Compensated;
  };
  for (const TCase& Case :
       {TCase{"KVL48-180S-400", "KD400-20", true}, TCase{"KVL48-180S-400", "Custom", false},
        TCase{"KVL37-120S-360", "KD72-15", false}}) {
    SCOPED_TRACE(std::string(Case.Motor) + " on " + Case.Drive);
    Choose(Case.Motor, Case.Drive, "AC3x400V");
    const IParamRecord& Par = G->GetMotorData()->GetPar();
    const double CoMax = Par.GetDouble(parMotTempCoMax, 0);
    const double TempMax = Par.GetDouble(parMotTempMax, 0);
    if (Case.Compensated) {
      EXPECT_DOUBLE_EQ(G->CalcTempVirtMax(60), CoMax - 60);
      EXPECT_DOUBLE_EQ(G->CalcTempVirtMax(TempMax + 30), CoMax - TempMax);
    } else {
      EXPECT_EQ(G->CalcTempVirtMax(60), Par.GetDouble(parMotTempVirtMax, 0));
    }
  }
}

TEST_F(TGlobDataFormulas, PositionsInUserCoordinates) {
  for (const TMovingPart Part : {mpSlider, mpStator}) {
    SCOPED_TRACE(Part);
    G->GetMotorConfig().MovingPart = Part;
    Choose("KVL37-120S-360", "KD72-15", "DC72V");
    // For a moving stator the user axis runs against the motor's; the
    // minimum stays below the maximum.
    EXPECT_EQ(G->GetMotorConfig().GetScale() < 0, Part == mpStator);
    EXPECT_LT(G->GetPosMinPos(), G->GetPosEdgeNeg());
    EXPECT_LT(G->GetPosEdgeNeg(), G->GetPosEdgePos());
    EXPECT_LT(G->GetPosEdgePos(), G->GetPosMaxPos());
    EXPECT_NEAR(G->GetPosMaxPos() - G->GetPosMinPos(), G->GetLongStroke(), 1e-12);
    EXPECT_EQ(G->CalcForceFactNorm(G->GetPosEdgePos()), 1.0);
    EXPECT_EQ(G->CalcForceFactNorm(G->GetPosEdgeNeg()), 1.0);
    EXPECT_LT(G->CalcForceFactNorm(G->GetPosEdgePos() + 0.005), 1.0);
    EXPECT_LT(G->CalcForceFactNorm(G->GetPosEdgeNeg() - 0.005), 1.0);
    EXPECT_NEAR(G->GetZeroPos(),
                G->GetMotorConfig().MotToUcsPosition(G->GetMotorData()->CalcZeroPos(smRegular)),
                1e-12);
    // Beyond the extended range the force factor is the floor value and
    // the motor notes the stroke-limit error for the warnings.
    G->GetMotorData()->ResetCalcErrors();
    EXPECT_GT(G->CalcForceFactNorm(G->GetPosMaxPos() + 0.0009), 0.5);
    EXPECT_FALSE(G->GetMotorData()->GetCalcErrorStrokeLimit());
    EXPECT_EQ(G->CalcForceFactNorm(G->GetPosMaxPos() + 0.002), 1e-6);
    EXPECT_TRUE(G->GetMotorData()->GetCalcErrorStrokeLimit());
    G->GetMotorData()->ResetCalcErrors();

    // Moving the reference position moves every position with it, as soon
    // as the motor configuration is updated.
    const double Min = G->GetPosMinPos(), Edge = G->GetPosEdgePos(), Zero = G->GetZeroPos();
    G->GetMotorConfig().RefPos = 0.1;
    G->GetMotorConfig().Update();
    EXPECT_NEAR(G->GetPosMinPos(), Min + 0.1, 1e-12);
    EXPECT_NEAR(G->GetPosEdgePos(), Edge + 0.1, 1e-12);
    EXPECT_NEAR(G->GetZeroPos(), Zero + 0.1, 1e-12);
    EXPECT_EQ(G->CalcForceFactNorm(G->GetPosEdgePos()), 1.0);
    G->GetMotorConfig().RefPos = 0;
  }
  EXPECT_NEAR(G->GetShortStroke(), 2 * 0.061, 1e-12);

  // A rotary motor turns at full torque everywhere.
  G->SetMode(gmodRotary);
  Choose("KVR110-30S", "KD72-15", "DC72V");
  EXPECT_EQ(G->CalcForceFactNorm(123.0), 1.0);
  EXPECT_EQ(G->GetPosMinPos(), -1.0);
  EXPECT_EQ(G->GetPosMaxPos(), 1.0);
  EXPECT_EQ(G->GetPosEdgeNeg(), -1.0);
  EXPECT_EQ(G->GetPosEdgePos(), 1.0);
  EXPECT_EQ(G->CalcPowerFriction(1.0), 0.0);
  EXPECT_EQ(G->CalcLvtKitForce(0.2), 0.0);
}

TEST_F(TGlobDataFormulas, CoolingMaxima) {
  Choose("KVL37-120S-360", "KD72-15", "DC72V");
  G->SetAmbTemp(25);
  const TCoolingData& Default = *G->GetCoolingData();
  const TCoolingData& Optimal = *G->GetMotorData()->CalcOptimalCooling();
  ASSERT_NE(&Default, &Optimal);
  // (110 - 25) K over the thermal resistance.
  EXPECT_EQ(G->GetMaxCurrentCooling(), Units.ToDefaultStr(uidPower, 85 / Default.GetThermRes()) +
                                           " (" + Default.GetCaption() + ")");
  EXPECT_EQ(G->GetMaxDefaultCooling(), G->GetMaxCurrentCooling());
  EXPECT_EQ(G->GetMaxOptimalCooling(), Units.ToDefaultStr(uidPower, 85 / Optimal.GetThermRes()) +
                                           " (" + Optimal.GetCaption() + ")");
  // Two motors double the allowance; a second motor sharing the cooling
  // takes its share.
  G->SetNoOfMotors(2);
  G->SetExtPower(10);
  G->SetAmbTemp(40);
  G->SetCoolingType(Optimal.GetCoolingType()->GetRefId());
  const double Expected = 2 * 70 / Optimal.GetThermRes() - Optimal.GetMotPowCoupFact2nd() * 10;
  EXPECT_EQ(G->GetMaxCurrentCooling(),
            Units.ToDefaultStr(uidPower, Expected) + " (" + Optimal.GetCaption() + ")");
  EXPECT_NE(G->GetMaxDefaultCooling(), G->GetMaxCurrentCooling());
}

} // namespace
} // namespace strovia::testing
