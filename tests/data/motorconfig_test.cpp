/*
 * Tests TMotorConfig, which maps a motor's positions, travels and forces between its own frame and
 * the user axis. Each test reads motors through the fixture, points MotorData at one, sets the
 * moving part, slider mounting and reference position, and calls Update before any query. The
 * cases cover the zero point derived from stator and slider origins, the sign of the scale, the
 * characteristic points, a rotary motor without any transform, and a module whose direction
 * factors flip the axis.
 */
#include "data/motorconfig.h"
#include "motor_fixture.h"

namespace strovia {
namespace {

using MotorConfig = test::MotorFixture;

// Fixture motor: slider 0.26 long, origins "PriOrigPos" 0.01 and
// "SecOrigPos" -0.05 (counted from the slider's far end: 0.21).
TEST_F(MotorConfig, ScaleAndOffsetPerMounting) {
  ReadLinear({{{"PriOrigPos", "0.01"}, {"SecOrigPos", "-0.05"}}});
  struct Case {
    TMovingPart Part;
    TSliderMounting Mounting;
    double ZP, Scale, Offset;
  };
  // ZP is slider origin minus stator origin; the scale is +1 for a moving slider and -1 for a
  // moving stator. Regular slider: 0.21 - 0.01 = 0.2, offset 0.1 + 0.2 = 0.3. Stator: offset 0.1 +
  // 0.26 - 0.2 = 0.16. Reversed mounting negates the slider origin: 0.05 - 0.01 = 0.04, offset
  // 0.14.
  const Case Cases[] = {
      {mpSlider, smRegular, 0.21 - 0.01, 1, 0.1 + 0.2},
      {mpStator, smRegular, 0.21 - 0.01, -1, 0.1 + 0.26 - 0.2},
      {mpSlider, smReversed, 0.05 - 0.01, 1, 0.1 + 0.04},  // negated origin 0.05
  };
  for (const Case& C : Cases) {
    TMotorConfig Config;
    Config.MotorData = &Linear("M");
    Config.MovingPart = C.Part;
    Config.SliderMounting = C.Mounting;
    Config.RefPos = 0.1;
    Config.Update();
    // Labels any failure with the numeric moving part and mounting of its case.
    SCOPED_TRACE(std::to_string(C.Part) + " " + std::to_string(C.Mounting));
    EXPECT_NEAR(Config.GetZP(), C.ZP, 1e-12);
    EXPECT_EQ(Config.GetScale(), C.Scale);
    EXPECT_NEAR(Config.GetOffset(), C.Offset, 1e-12);
    // The transforms are inverse to each other and keep force times travel.
    EXPECT_NEAR(Config.UcsToMotPosition(Config.MotToUcsPosition(0.03)), 0.03, 1e-12);
    EXPECT_NEAR(Config.UcsToMotRelative(Config.MotToUcsRelative(0.03)), 0.03, 1e-12);
    // Force scales opposite to travel, so force times travel is the same in both frames: 10 × 0.03
    // = 0.3.
    EXPECT_NEAR(Config.MotToUcsForce(10) * Config.MotToUcsRelative(0.03), 10 * 0.03, 1e-12);
    EXPECT_NEAR(Config.UcsToMotForce(Config.MotToUcsForce(10)), 10, 1e-12);
  }
}

TEST_F(MotorConfig, NegativeStatorOriginCountsFromTheLayoutsStatorEnd) {
  ReadLinear({{{"PriOrigPos", "-0.02"}, {"SecOrigPos", "0.03"}}});
  TMotorConfig Config;
  Config.MotorData = &Linear("M");
  Config.Update();
  // Counted from the stator end of length 0.13, the origin is 0.13 - 0.02 = 0.11, so ZP = 0.03 -
  // 0.11 = -0.08.
  EXPECT_NEAR(Config.GetZP(), 0.03 - (0.13 - 0.02), 1e-12);
  // All layout ids stay at 0, so no layout is found and the motor scale stays 1.
  EXPECT_EQ(Config.GetLayoutData(), nullptr);
  EXPECT_EQ(Config.GetMotorScale(), 1);
}

TEST_F(MotorConfig, CharacteristicPointsFollowTheUserAxis) {
  ReadLinear({{}});
  TMotorConfig Config;
  Config.MotorData = &Linear("M");
  Config.Update();
  const TMotorData& M = Linear("M");
  // With a moving slider, the offsets equal the motor's regular ranges, and the symmetric point
  // has offset 0.
  EXPECT_EQ(Config.CalcCharPointOffset(mcpStdSym), 0);
  EXPECT_DOUBLE_EQ(Config.CalcCharPointOffset(mcpExtMin), M.CalcLongMin(smRegular));
  EXPECT_DOUBLE_EQ(Config.CalcCharPointOffset(mcpStdMin), M.CalcShortMin(smRegular));
  EXPECT_DOUBLE_EQ(Config.CalcCharPointOffset(mcpStdMax), M.CalcShortMax(smRegular));
  EXPECT_DOUBLE_EQ(Config.CalcCharPointOffset(mcpExtMax), M.CalcLongMax(smRegular));
  EXPECT_NEAR(Config.CalcSymActPos(), Config.MotToUcsPosition(0.0875), 1e-12);
  EXPECT_DOUBLE_EQ(Config.CalcMotFactNorm(Config.MotToUcsPosition(0)), 1);

  // A moving stator mirrors the axis, so minimum and maximum swap: ExtMin takes LongMax and StdMax
  // takes ShortMin.
  Config.MovingPart = mpStator;
  Config.Update();
  EXPECT_DOUBLE_EQ(Config.CalcCharPointOffset(mcpExtMin), M.CalcLongMax(smRegular));
  EXPECT_DOUBLE_EQ(Config.CalcCharPointOffset(mcpStdMax), M.CalcShortMin(smRegular));
  // Without a built-in Levitor, the internal direction and force are both 0.
  EXPECT_EQ(Config.CalcIntLvtDirection(), 0);
  EXPECT_EQ(Config.CalcIntLvtForce(0), 0);
  // The kit force is evaluated at the motor position of user position 0.01, and the result is
  // mapped back into the user frame.
  EXPECT_DOUBLE_EQ(Config.CalcLvtKitForce(0.01, [](double X) { return 100 * X; }),
                   Config.MotToUcsForce(100 * Config.UcsToMotPosition(0.01)));
}

TEST_F(MotorConfig, RotaryMotorHasNoTransform) {
  ReadRotary({{{"Mot_Name", "'R'"}}});
  TMotorConfig Config;
  Config.MotorData = MotorList.GetRotMot("R");
  Config.MovingPart = mpStator;
  Config.RefPos = 3;
  Config.Update();
  // Despite the moving stator and RefPos 3, a rotary motor gets no scale, offset or zero point,
  // and no kit force.
  EXPECT_EQ(Config.GetScale(), 1);
  EXPECT_EQ(Config.GetOffset(), 0);
  EXPECT_EQ(Config.GetZP(), 0);
  EXPECT_EQ(Config.CalcLvtKitForce(1, [](double) { return 5.0; }), 0);
}

TEST_F(MotorConfig, ModuleDirections) {
  ReadLinear({{{"Mot_Name", "'B'"}}});
  const std::string Module =
      "[D /Mod_Name 'Mod' /Mod_MotName 'B' /Mod_Fam 0 /Mod_FamGroup 0 /Mod_GuideName 'g' /Mod_Stroke 0.1"
      " /Mod_ElMagMainInd 0 /Mod_ElMagSubInd 0 /ModPriLen 0.2 /PriLenMechLim1 0.0 /PriLenMechLim2 -0.1"
      " /ModPri_Mass 1.0 /ModSec_Mass 0.5 /ModPriOrigPos 0.03 /ModSecOrigPos 0.05 /ModSecLen 0.3"
      " /Mod_ProdStatus 5 /ModFricBear 1.0 /ModFricTypeDef 1 /ModFricTypeSup 1 /Mod_AccMechLim 100.0"
      " /Mod_SpeedMechLim 2.0 /DirMotPri_ModPri -1 /DirMotSec_ModSec -1 /DirMotSec_MotPri 1 /ModRot_MotName ''"
      " /ModRot_DirImgId 0 /ModRot_MomentOfInertia 0.0 /ModRot_Friction 0.0 /ModRot_CoolingInterface ''"
      " /Mod_CoolingInterface 'CI' /Mod_PropFlags 0 /Mod_IntegratedDriveId 0 /Mod_DirImgId 0"
      " /Mod_DirImgIdMovSt 0 /Mod_LayoutId1 0 /Mod_LayoutId2 0 /Mod_LayoutId3 0 /Mod_LayoutId4 0"
      " /Mod_LayoutId5 0 ]";
  Modules.ReadFromArray(*Text.Array("[A " + Module + " ]"), "", 0);
  // B was read first, so the motor this module adds is taken at index 1 below.
  MotorList.AddModule(*Modules.GetModuleAtIndex(0));
  TMotorConfig Config;
  Config.MotorData = MotorList.GetLinearMotorAtIndex(1);
  Config.RefPos = 0.1;
  Config.Update();
  // Stator -1: Po = -0.03 + 0.2; slider -1: So = -0.05 + 0.3.
  EXPECT_EQ(Config.GetMotorScale(), -1);
  EXPECT_EQ(Config.GetScale(), -1);
  // ZP = 0.25 - 0.17 = 0.08; with scale -1, the expected offset is RefPos + ZP = 0.18.
  EXPECT_NEAR(Config.GetZP(), 0.25 - 0.17, 1e-12);
  EXPECT_NEAR(Config.GetOffset(), 0.1 + 0.08, 1e-12);
  EXPECT_EQ(Config.CalcIntLvtDirection(), 0);  // no built-in Levitor
  // The layout input carries the module's direction factors and its own lengths 0.2 and 0.3, not
  // the motor's 0.13 and 0.26.
  const TLayoutMotorInput Input = Config.GetLayoutMotorInput();
  EXPECT_TRUE(Input.IsModule);
  EXPECT_EQ(Input.ModulePriDirection, -1);
  EXPECT_EQ(Input.ModuleSecDirection, -1);
  EXPECT_DOUBLE_EQ(Input.PriLen, 0.2);
  EXPECT_DOUBLE_EQ(Input.SecLen, 0.3);
  EXPECT_EQ(Input.Scale, -1);
}

} // namespace
} // namespace strovia
