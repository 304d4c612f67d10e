/*
 * Checks TMotorData results against numbers worked by hand from the fixture's default motor. The
 * results covered are current and force limits with temperature scaling, thermal limits per
 * cooling variant including a second motor's share, iron losses and friction, stroke ranges for
 * both slider mountings, and the force factor along the stroke with its persisting error flag.
 * Further tests cover answers specific to rotary motors, property flags, defaults, names, and
 * lengths and direction pictures that depend on layouts. Each test overrides only the keys it
 * needs and finds its motors by name.
 */
#include "motor_fixture.h"
#include "support/expect_error.h"

#include <cmath>

namespace strovia {
namespace {

using MotorData = test::MotorFixture;

TEST_F(MotorData, CurrentAndForceLimits) {
  ReadLinear({{{"Mot_Name", "'A'"}},
              {{"Mot_Name", "'TwoPh'"}, {"PriPhNr", "2"}},
              {{"Mot_Name", "'Hot'"}, {"MotTempCalc", "125.0"}},
              {{"Mot_Name", "'FourPh'"}, {"PriPhNr", "4"}}});
  const TMotorData& A = Linear("A");
  // 48 V / sqrt(3) / 2 Ohm is below the 20 A of the winding.
  EXPECT_NEAR(A.CalcCurrentMax(false), 48 / std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(A.CalcCurrentMax(false), 13.86, 0.005);
  // The reduced limit is PriPhCurMaxRed, 10 A.
  EXPECT_DOUBLE_EQ(A.CalcCurrentMax(true), 10.0);
  EXPECT_DOUBLE_EQ(Linear("TwoPh").CalcCurrentMax(false), 20.0);  // 48 V / 2 Ohm = 24 A
  // At 125 C the resistance rises to 2 × (1 + 0.004 × 100) = 2.8 Ohm, which lowers the limit to
  // about 9.90 A.
  EXPECT_NEAR(Linear("Hot").CalcCurrentMax(false), 48 / std::sqrt(3.0) / 2.8, 1e-12);
  // A four-phase winding raises an error instead of giving a limit.
  EXPECT_ERROR_MSG(Linear("FourPh").CalcCurrentMax(false), "Unsupported PhNr");

  EXPECT_NEAR(A.CalcCoRes(125), 2.8, 1e-12);
  // The force constant is MotFactNorm25 × SecMotFactScale = 10 × 1.2 = 12 at 25 C. It falls with
  // the magnet coefficient: at 75 C it is 12 × (1 - 0.001 × 50) = 11.4.
  EXPECT_NEAR(A.CalcMotFactMax(25), 12.0, 1e-12);
  EXPECT_NEAR(A.CalcMotFactMax(75), 12.0 * 0.95, 1e-12);
  // With the reduced current of 10 A: 10 × 11.4 = 114.
  EXPECT_NEAR(A.CalcForceMax(75, true), 10 * 12.0 * 0.95, 1e-12);
  EXPECT_NEAR(A.CalcForceMaxAt25C(), A.CalcCurrentMax(false) * 12.0, 1e-12);
}

TEST_F(MotorData, ShortMagnetScalesTheForceConstant) {
  // Magnet 0.06 m shorter than stator and sensor gap: 0.055 m of it acts.
  ReadLinear({{{"SecLinActLen", "0.06"}}});
  const TMotorData& M = Linear("M");
  EXPECT_NEAR(M.CalcMotLinActLenMax(), 0.055, 1e-12);
  // The constant scales by active overlap over the stator's active length: 12 × 0.055 / 0.08 =
  // 8.25.
  EXPECT_NEAR(M.CalcMotFactMax(25), 12.0 * 0.055 / 0.08, 1e-12);
}

TEST_F(MotorData, ThermalLimits) {
  ReadLinear({{}});
  const TMotorData& M = Linear("M");
  const TCoolingInterface& CI = *M.GetCoolingInterface();
  // The default variant of 'CI' is Still air, with resistance 2.0.
  const TCoolingData& Still = *CI.GetDefaultCooling();
  EXPECT_DOUBLE_EQ(Still.GetThermRes(), 2.0);
  // Thermal power headroom is (MotTempMax - ambient) / resistance = (110 - 25) / 2.0 = 42.5.
  EXPECT_DOUBLE_EQ(M.CalcThermPowerMax(Still, 25), 42.5);
  // sqrt(2 P / (phases x correction x R(110 C))) x force constant
  const double Expected = std::sqrt(2 * 42.5 / (3 * 1.0 * 2.0 * (1 + 0.004 * 85))) * 12.0;
  EXPECT_NEAR(M.CalcForceRmsMax(Still, 25, 25, 0), Expected, 1e-12);
  // The default result matches the default cooling at 25 C ambient with no second motor.
  EXPECT_NEAR(M.CalcForceRmsMaxDefault(), Expected, 1e-12);
  EXPECT_EQ(M.CalcForceRmsMax(Still, 110, 25, 0), 0);  // no thermal headroom left
  // An ambient above MotTempMax also gives 0.
  EXPECT_EQ(M.CalcForceRmsMax(Still, 120, 25, 0), 0);
  // The optimal cooling is the first of the two with the lowest resistance.
  EXPECT_EQ(M.CalcOptimalCooling(), CI.GetCoolingAtIndex(1));
  // Asking again returns the same variant.
  EXPECT_EQ(M.CalcOptimalCooling(), CI.GetCoolingAtIndex(1));
}

TEST_F(MotorData, SecondMotorOnTheSameCoolingTakesItsShare) {
  // Adds a second interface 'Twin', whose MotPowCoupFact2nd is 0.5, alongside the 'CI' that the
  // fixture loaded.
  Cooling.Load(*Text.Dict("[D /CoolingData [A [D /CoolingInterface 'Twin' /CoolingType 1 /ThermRes 2.0"
                          " /ThermTimeConst 600.0 /DefaultCooling 1 /LegacyCoolingFlag 0 /AddFlangeMass 0.0"
                          " /Hint_Description '' /Hint_ImgId 0 /MotConstAtTCalc2nd 0.0 /MotPowCoupFact 1.0"
                          " /MotPowCoupFact2nd 0.5 /MotTempMax2nd 0.0 /ThermRes2nd 0.0 ] ] ]"));
  ReadLinear({{{"Mot_CoolingInterface", "'Twin'"}}});
  const TMotorData& M = Linear("M");
  const TCoolingData& Twin = *M.GetCoolingInterface()->GetDefaultCooling();
  const double Factor = 12.0 / std::sqrt(3 * 2.0 * (1 + 0.004 * 85));
  // A second motor's 20 costs 0.5 × 20 = 10 of the 42.5 headroom, which leaves 32.5 for this
  // motor.
  EXPECT_NEAR(M.CalcForceRmsMax(Twin, 25, 25, 20), std::sqrt(2 * (42.5 - 10)) * Factor, 1e-12);
  // A power of 85 uses up the whole 42.5, and 100 exceeds it; both give 0.
  EXPECT_EQ(M.CalcForceRmsMax(Twin, 25, 25, 85), 0);
  EXPECT_EQ(M.CalcForceRmsMax(Twin, 25, 25, 100), 0);
}

TEST_F(MotorData, LossesAndFriction) {
  ReadLinear({{}, {{"Mot_Name", "'HV'"}, {"PriVoltMax", "72.2"}}});
  ReadRotary({{{"Mot_Name", "'R'"}}});
  const TMotorData& M = Linear("M");
  const TMotorData& R = *MotorList.GetRotMot("R");
  struct Case {
    double V, ForceIron, PowerIron;
  };
  // Iron force opposes the speed with hysteresis 2 plus eddy 5 × |v|, and iron power is 2 × |v| +
  // 5 × v². At 0.5 that gives -4.5 and 2.25. At 1e-7 the expected force holds only the eddy part,
  // -5e-7, while the power keeps both terms.
  for (const Case& C : {Case{0.5, -2 - 2.5, 1 + 1.25}, Case{-0.5, 2 + 2.5, 1 + 1.25}, Case{1e-7, -5e-7, 2e-7 + 5e-14},
                        Case{0, 0, 0}}) {
    EXPECT_NEAR(M.CalcForceIron(C.V), C.ForceIron, 1e-15) << C.V;
    EXPECT_NEAR(M.CalcPowerIron(C.V), C.PowerIron, 1e-15) << C.V;
  }
  // Friction heat is 3 × |v| = 3 × 2 = 6; the rotary motor expects 0.
  EXPECT_DOUBLE_EQ(M.CalcPowerFriction(-2), 6);
  EXPECT_DOUBLE_EQ(R.CalcPowerFriction(-2), 0);
  // System friction is bearing friction 4 plus SecFricWip 3 per wiper, giving 4, 7 and 10. The
  // rotary motor stays at 4 even with two wipers.
  EXPECT_DOUBLE_EQ(M.CalcSystemFriction(ftWiper0), 4);
  EXPECT_DOUBLE_EQ(M.CalcSystemFriction(ftWiper1), 7);
  EXPECT_DOUBLE_EQ(M.CalcSystemFriction(ftWiper2), 10);
  EXPECT_DOUBLE_EQ(R.CalcSystemFriction(ftWiper2), 4);
  // With PriVoltMax 72 the allowed cable length is 50; at 72.2 it drops to 30.
  EXPECT_EQ(M.CalcMaxCableLength(), 50);
  EXPECT_EQ(Linear("HV").CalcMaxCableLength(), 30);
}

// Stroke ranges of the fixture motor worked by hand: stator active length
// 0.08 with a 0.005 sensor gap, magnet 0.2 (sensor length 0.03), slider 0.26
// with end pieces 0.02 (slider) and 0.01 (stator), mechanical limits 0 and
// -0.1. Symmetric position: regular 0.0875, reversed 0.0675; edge 0.0575.
TEST_F(MotorData, StrokeRanges) {
  ReadLinear({{}});
  const TMotorData& M = Linear("M");
  // Edge = (0.2 - 0.08 - 0.005) / 2 = 0.0575: half of what the magnet exceeds the stator's active
  // length plus sensor gap.
  EXPECT_NEAR(M.CalcPosEdge(), 0.0575, 1e-12);
  struct Case {
    int Mounting;
    double Sym, MechMin, MechMax, LongMin, LongMax, ShortMin, ShortMax;
  };
  // The long range is the overlap of the mechanical and electromagnetic ranges. Regular:
  // max(-0.0875, -0.085) to min(0.0725, 0.085). Reversed: max(-0.0675, -0.085) to min(0.0925,
  // 0.085).
  const Case Cases[] = {
      {smRegular, 0.0875, -0.0875, 0.0725, -0.085, 0.0725, -0.0575, 0.0575},
      {smReversed, 0.0675, -0.0675, 0.0925, -0.0675, 0.085, -0.0575, 0.0575},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Mounting);
    EXPECT_NEAR(M.CalcSymActPos(C.Mounting), C.Sym, 1e-12);
    EXPECT_NEAR(M.CalcZeroPos(C.Mounting), C.Sym, 1e-12);
    // The mechanical minimum is minus the symmetric position. The maximum is SecLen - Sym + limit
    // 2, for example 0.26 - 0.0875 - 0.1 = 0.0725.
    EXPECT_NEAR(M.CalcMechMin(C.Mounting), C.MechMin, 1e-12);
    EXPECT_NEAR(M.CalcMechMax(C.Mounting), C.MechMax, 1e-12);
    EXPECT_NEAR(M.CalcElmagMin(C.Mounting), -0.085, 1e-12);
    EXPECT_NEAR(M.CalcElmagMax(C.Mounting), 0.085, 1e-12);
    EXPECT_NEAR(M.CalcLongMin(C.Mounting), C.LongMin, 1e-12);
    EXPECT_NEAR(M.CalcLongMax(C.Mounting), C.LongMax, 1e-12);
    EXPECT_NEAR(M.CalcLongStroke(C.Mounting), C.LongMax - C.LongMin, 1e-12);
    EXPECT_NEAR(M.CalcShortMin(C.Mounting), C.ShortMin, 1e-12);
    EXPECT_NEAR(M.CalcShortMax(C.Mounting), C.ShortMax, 1e-12);
    EXPECT_EQ(M.CalcCenterOffset(C.Mounting), 0);
  }
  // Both defaults equal the regular mounting's strokes: 0.0725 + 0.085 = 0.1575 for the long
  // stroke and 2 × 0.0575 = 0.115 for the short one.
  EXPECT_NEAR(M.CalcDefaultLongStroke(), 0.1575, 1e-12);
  EXPECT_NEAR(M.CalcDefaultShortStroke(), 0.115, 1e-12);
  // A mounting value of 2 is rejected.
  EXPECT_ERROR_MSG(M.CalcSymActPos(2), "unknown slider mounting type");
}

TEST_F(MotorData, CenterOffsetWhenBothMechanicalLimitsCutTheStandardRange) {
  ReadLinear({{{"PriLinLenMechLim1", "0.04"}, {"PriLinLenMechLim2", "-0.13"}}});
  // Limits 0.04 and -0.13 give a mechanical range of -0.0475 to 0.0425, which cuts ±0.0575 on both
  // sides. The offset is that range's midpoint, -0.0025.
  EXPECT_NEAR(Linear("M").CalcCenterOffset(smRegular), (0.04 - 0.13 + 0.26) / 2 - 0.0875, 1e-12);
}

TEST_F(MotorData, ForceFactorAlongTheStroke) {
  ReadLinear({{}});
  const TMotorData& M = Linear("M");
  const double LongMax = M.CalcLongMax(smRegular);
  struct Case {
    double Stroke, Norm;
    bool Error;
  };
  // Inside ±0.0575 the factor is 1; beyond that, it falls by the excess over 0.08, so at -0.07 it
  // is 1 - 0.0125 / 0.08. More than 0.001 past the long range, the factor is 1e-6 and the flag is
  // set. -0.0861 is such a case, lying 0.0011 beyond -0.085.
  const Case Cases[] = {
      {0, 1, false},
      {0.0575, 1, false},
      {-0.07, 1 - 0.0125 / 0.08, false},
      {LongMax + 0.001, 1 - (LongMax + 0.001 - 0.0575) / 0.08, false},  // within the tolerance
      {LongMax + 0.0011, 1e-6, true},
      {-0.0861, 1e-6, true},
  };
  for (const Case& C : Cases) {
    // Each case starts from a cleared flag, so the check reflects only its own call.
    M.ResetCalcErrors();
    EXPECT_NEAR(M.CalcMotFactNorm(C.Stroke, smRegular), C.Norm, 1e-12) << C.Stroke;
    EXPECT_EQ(M.GetCalcErrorStrokeLimit(), C.Error) << C.Stroke;
  }
  // The flag stays until it is reset.
  M.CalcMotFactNorm(1, smRegular);
  M.CalcMotFactNorm(0, smRegular);
  EXPECT_TRUE(M.GetCalcErrorStrokeLimit());
  M.ResetCalcErrors();
  EXPECT_FALSE(M.GetCalcErrorStrokeLimit());
}

TEST_F(MotorData, RotaryMotorGeometry) {
  ReadRotary({{{"Mot_Name", "'R'"}}});
  const TMotorData& R = *MotorList.GetRotMot("R");
  EXPECT_TRUE(R.IsRotary());
  EXPECT_FALSE(R.IsLinear());
  // A rotary motor has a fixed factor of 1 and a stroke range of ±1 around 0.
  EXPECT_EQ(R.CalcMotFactNorm(5, smRegular), 1);
  EXPECT_EQ(R.CalcLongMin(smRegular), -1);
  EXPECT_EQ(R.CalcLongMax(smRegular), 1);
  EXPECT_EQ(R.CalcShortMin(smRegular), -1);
  EXPECT_EQ(R.CalcShortMax(smRegular), 1);
  EXPECT_EQ(R.CalcSymActPos(smReversed), 0);
  EXPECT_EQ(R.CalcZeroPos(smRegular), 0);
  EXPECT_EQ(R.CalcCenterOffset(smRegular), 0);
  EXPECT_NEAR(R.CalcMotFactMax(25), 12.0, 1e-12);  // no active-length scaling
  // Queries that need linear keys fail, and reading SecLinActLen directly shows that the rotary
  // record does not define it.
  EXPECT_ERROR_MSG(R.CalcMotLinActLenMax(), "Wrong record type");
  EXPECT_ERROR_MSG(R.CalcPosEdge(), "Wrong record type");
  EXPECT_ERROR_MSG(R.GetPar().GetDouble(parSecLinActLen, 0),
                   "Parameter \"SecLinActLen\" is not defined in this collection");
  // Only the regular mounting is accepted, and the slider is reported as Integrated.
  EXPECT_EQ(R.GetDefaultSliderMounting(), smRegular);
  EXPECT_TRUE(R.IsSliderMountingSupported(smRegular));
  EXPECT_FALSE(R.IsSliderMountingSupported(smReversed));
  EXPECT_TRUE(R.IsFrictionTypeSupported(ftWiper2));
  EXPECT_TRUE(R.IsMovingPartSupported(mpStator));
  EXPECT_EQ(R.CalcSliderName(), "Integrated");
  EXPECT_EQ(R.CalcStatorName(), "St");
}

TEST_F(MotorData, FlagsDefaultsAndNames) {
  // Flags 10 (merged type), 12 (default moving stator) and 14 (stator may move).
  const std::string Flags = std::to_string((1 << 9) | (1 << 11) | (1 << 13));
  ReadLinear({{},
              {{"Mot_Name", "'F'"}, {"Mot_PropFlags", Flags}, {"PriLinSecDirDef", "'Reversed'"},
               {"PriLinSecDirSupport", "2"}, {"Mot_NameExtension", "'ext'"}, {"Mot_ProdStatus", "7"}}});
  const TMotorData& M = Linear("M");
  // Without the moving-stator flags, M supports only the moving slider.
  EXPECT_EQ(M.DefaultMovingPart(), mpSlider);
  EXPECT_TRUE(M.IsMovingPartSupported(mpSlider));
  EXPECT_FALSE(M.IsMovingPartSupported(mpStator));
  // MotFricTypeDef 2 maps to ftWiper1, yet MotFricTypeSup 5 admits ftWiper0 and ftWiper2 but not
  // ftWiper1.
  EXPECT_EQ(M.DefaultFrictionType(), ftWiper1);
  EXPECT_TRUE(M.IsFrictionTypeSupported(ftWiper0));
  EXPECT_FALSE(M.IsFrictionTypeSupported(ftWiper1));
  EXPECT_TRUE(M.IsFrictionTypeSupported(ftWiper2));
  EXPECT_EQ(M.GetDefaultSliderMounting(), smRegular);
  EXPECT_EQ(M.CalcStatorName(), "St");
  EXPECT_EQ(M.CalcSliderName(), "Sl");
  EXPECT_EQ(M.CalcGuideName(), "None");
  // An empty extension leaves the bare name.
  EXPECT_EQ(M.GetNameWithExtension(), "M");
  EXPECT_TRUE(M.GetVisible());
  // The argument multiplies the mass: 0.5 × 2 = 1 kg, and 0.2 × 3 = 0.6 kg, which the supplied
  // formatter writes as 600 g.
  EXPECT_EQ(M.GetPriMassStr(2), "1 kg");
  EXPECT_EQ(M.GetSecMassStr(3, [](double Kg) { return FormatGeneralDouble(Kg * 1000) + " g"; }), "600 g");

  const TMotorData& F = Linear("F");
  EXPECT_TRUE(F.HasPropFlag(mpfMergedType));
  EXPECT_FALSE(F.HasPropFlag(mpfSemifinished));
  // Flags 12 and 14 make the stator the default moving part. PriLinSecDirSupport 2 admits the
  // reversed mounting but not the regular one, matching 'Reversed' as default.
  EXPECT_EQ(F.DefaultMovingPart(), mpStator);
  EXPECT_TRUE(F.IsMovingPartSupported(mpStator));
  EXPECT_FALSE(F.IsMovingPartSupported(mpSlider));
  EXPECT_EQ(F.GetDefaultSliderMounting(), smReversed);
  EXPECT_FALSE(F.IsSliderMountingSupported(smRegular));
  EXPECT_TRUE(F.IsSliderMountingSupported(smReversed));
  // With the merged-type flag set, both parts are reported as Integrated.
  EXPECT_EQ(F.CalcStatorName(), "Integrated");
  EXPECT_EQ(F.CalcSliderName(), "Integrated");
  EXPECT_EQ(F.GetNameWithExtension(), "F (ext)");
  EXPECT_FALSE(F.GetVisible());  // discontinued
}

TEST_F(MotorData, LayoutsAndDirectionPictures) {
  const std::string Png = "'@89PNG@n@l@1A@l'";
  Images.ReadFromArray(*Text.Array("[A [D /RefId 3 /Caption 'own' /Image " + Png + "] [D /RefId 4 /Caption 'own st'"
                                   " /Image " + Png + "] [D /RefId 5 /Caption 'layout' /Image " + Png + "] ]"));
  // Builds a layout record with the given id, stator length and direction picture; all pixel
  // references are 0.
  const auto Layout = [](int Id, const std::string& PriLen, int DirImg) {
    return "[D /RefId " + std::to_string(Id) + " /Pri_ImgName 'p' /Pri_ImageObjLength 0.1 /LayTypeInfo '' /PriLen " +
           PriLen + " /LayTypeSuffix '' /Pri_PixAxCent_Y 0 /Pri_PixRefFront_X 0 /Pri_PixRefFront_Y 0"
           " /Pri_PixRefBack_X 0 /Pri_PixRefBack_Y 0 /Sec_ImgName 's' /Sec_PixAxCent_Y 0 /Sec_PixRefFront_X 0"
           " /Sec_PixRefFront_Y 0 /Sec_PixRefBack_X 0 /Sec_PixRefBack_Y 0 /DirImgId " + std::to_string(DirImg) + " ]";
  };
  Layouts.LoadLayoutData(*Text.Array("[A " + Layout(11, "0.15", 5) + Layout(12, "0.0", 0) + " ]"));
  // Layout slot 3 names id 99, which none of the loaded layouts has.
  ReadLinear({{{"Mot_LayoutId1", "11"}, {"Mot_LayoutId2", "12"}, {"Mot_LayoutId3", "99"}, {"Mot_DirImgId", "3"},
               {"Mot_DirImgIdMovSt", "4"}}});
  const TMotorData& M = Linear("M");
  EXPECT_EQ(M.GetLayout(0)->GetRefId(), 11);
  EXPECT_EQ(M.GetLayout(2), nullptr);  // unknown id
  EXPECT_EQ(M.GetLayout(5), nullptr);
  EXPECT_EQ(M.GetLayout(-1), nullptr);
  // Layout 11 overrides the stator length with 0.15.
  EXPECT_DOUBLE_EQ(M.GetPriLen(0), 0.15);
  EXPECT_DOUBLE_EQ(M.GetPriLen(1), 0.13);  // a layout length of 0 falls back to "PriLen"
  EXPECT_DOUBLE_EQ(M.GetPriLen(2), 0.13);
  // Without a layout, the motor's own pictures 3 and 4 serve slider and stator motion. With layout
  // 11, its picture 5 serves the slider, and layout 12's DirImgId 0 yields none.
  EXPECT_EQ(M.CalcDirImage(nullptr, mpSlider)->GetRefId(), 3);
  EXPECT_EQ(M.CalcDirImage(nullptr, mpStator)->GetRefId(), 4);
  EXPECT_EQ(M.CalcDirImage(M.GetLayout(0), mpSlider)->GetRefId(), 5);
  EXPECT_EQ(M.CalcDirImage(M.GetLayout(0), mpStator), nullptr);  // the layout has no moving-stator picture
  EXPECT_EQ(M.CalcDirImage(M.GetLayout(1), mpSlider), nullptr);

  // A picture id that names no picture is an error of the data.
  EXPECT_THROW(ReadLinear({{{"Mot_Name", "'Bad'"}, {"Mot_DirImgId", "77"}}}), EStroviaError);
}

} // namespace
} // namespace strovia
