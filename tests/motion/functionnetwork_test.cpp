/*
 * Checks that BuildFunctionNetwork wires every index of a segment's function network to the right
 * inputs and design methods, first with design methods whose results encode their arguments and
 * then with a catalogue design. TNetworkCycle chains segments of registered curve laws, starts
 * each where the previous one ends, and updates the network index by index and pass by pass across
 * all segments. ExpectedValue restates the wiring as formulas over the other indices, and every
 * value at every sample, the closing one included, is compared with it. The catalogue fixture runs
 * linear and rotary modes, checking finiteness, force balance, limit signs and how design changes
 * reach the network.
 */
#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/globdata.h"
#include "data/parammanager.h"
#include "motion/charvaluetype.h"
#include "motion/curveregistry.h"
#include "motion/designmethods.h"
#include "motion/functionnetwork.h"
#include "motion/kinematicfunction.h"
#include "motion/linkregenergyfunction.h"
#include "motion/segment.h"
#include "motion/segmentsequence.h"
#include "script/filestorageplugin.h"
#include "script/storagemanager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace strovia {
namespace {

// A cycle of real curve laws, chained and recomputed in the factory's order.
class TNetworkCycle : public TSegmentSequence {
public:
  // Appends a segment owned by the cycle, with the registered law named ALaw as its curve; the
  // registry is built once and kept for all calls.
  void Append(const std::string& ALaw, double ADeltaTime, double ADeltaStroke, std::int32_t AN) {
    static const auto Registry = CreateCurveRegistry();
    auto Segment = std::make_unique<TSegment>(this);
    TSegmentData& D = Segment->GetSegmentData();
    D.SetCurveTypeIdentifier(ALaw);
    D.SetDeltaTime(ADeltaTime);
    D.SetDeltaStroke(ADeltaStroke);
    D.SetSampleCount(AN);
    Segment->SetCurve(FindCurveType(Registry, ALaw)->CreateCurve());
    FSegments.push_back(std::move(Segment));
  }
  void Build(const std::function<void(TSegment&)>& ABuild) {
    for (auto& S : FSegments)
      ABuild(*S);
  }
  void Update() {
    // Chains the segments: each starts at the previous one's end time, stroke and velocity, and
    // its sample offset is the sum of the earlier sample counts, so counts 20, 10, 20 give offsets
    // 0, 20, 30.
    double Time = 0, Stroke = 0, Velocity = 0;
    std::int32_t Offset = 0;
    for (std::size_t I = 0; I < FSegments.size(); ++I) {
      TSegment& S = *FSegments[I];
      TSegmentData& D = S.GetSegmentData();
      S.Setup(static_cast<std::int32_t>(I), Offset);
      D.SetSegmentIndex(static_cast<std::int32_t>(I));
      D.SetStartTime(Time);
      D.SetStartStroke(Stroke);
      D.SetStartVelocity(Velocity);
      // The curve is updated before its end velocity is read to start the next segment.
      S.UpdateCurve();
      Velocity = D.GetEndVelocity();
      Stroke += D.GetDeltaStroke();
      Time += D.GetDeltaTime();
      Offset += D.GetSampleCount();
    }
    // The loops run index by index, then pass by pass, then over the segments. Every segment
    // finishes pass p of a function before any starts pass p + 1, and each index is complete
    // everywhere before the next runs. The pass count comes from the first segment, so all
    // segments must carry the same network.
    for (int Index = 0; Index < FunctionNetworkSize; ++Index) {
      const int Passes = FSegments.front()->GetFunction(Index).GetUpdatePassCount();
      for (int Pass = 1; Pass <= Passes; ++Pass)
        for (auto& S : FSegments)
          S->UpdateFunction(Index, Pass);
    }
  }
  int GetSegmentCount() const override { return static_cast<int>(FSegments.size()); }
  TSegment& GetSegment(int AIndex) const override { return *FSegments.at(AIndex); }

private:
  std::vector<std::unique_ptr<TSegment>> FSegments;
};

// Design methods whose results encode their arguments with positional
// weights and a tag, so a wrong index or order shows in the value.
TDesignMethods CodedMethods() {
  TDesignMethods M;
  const auto Constant = [](double AValue) { return TGetValueMethod([AValue] { return AValue; }); };
  const auto Code1 = [](double ATag) { return TParNum1Method([ATag](double A) { return ATag + A; }); };
  const auto Code3 = [](double ATag) {
    return TParNum3Method([ATag](double A, double B, double C) { return ATag + A + 3 * B + 7 * C; });
  };
  const auto Code4 = [](double ATag) {
    return TParNum4Method(
        [ATag](double A, double B, double C, double D) { return ATag + A + 3 * B + 7 * C + 11 * D; });
  };
  M.GetMovingMotorMass = Constant(1.5);
  M.GetLoadMass = Constant(2.5);
  M.GetLoadExtForce = Constant(7);
  M.GetLoadAngle = Constant(0.3);
  M.GetTotalDryFriction = Constant(4);
  M.GetLoadViscousFriction = Constant(0.5);
  M.GetSpring1TypeId = [] { return 1; };
  M.GetSpring2TypeId = [] { return 3; };
  // Ids 0 to 2 hold the first spring (constant 10, start 0.002, force 30) and ids 3 to 5 the
  // second (40, 0.005, 60). ExpectedValue has type 1 act on both sides and type 3 only from its
  // start up.
  M.GetValue = [](int AId) { return std::vector<double>{10, 0.002, 30, 40, 0.005, 60}.at(AId); };
  M.CalcIronForce = Code1(100);
  M.CalcLvtForce = Code1(200);
  M.CalcIntLvtForce = Code1(300);
  M.CalcLvtKitForce = Code1(400);
  M.CalcCustomForce1 = [](int ASegment, double AStroke) { return 500 + 10 * ASegment + AStroke; };
  M.CalcCustomForce2 = [](int ASegment, double AStroke) { return 600 + 10 * ASegment + AStroke; };
  M.GetPosMaxPos = Constant(0.26);
  M.GetPosEdgePos = Constant(0.27);
  M.GetPosMinPos = Constant(0.28);
  M.GetPosEdgeNeg = Constant(0.29);
  M.CalcCurrent = [](double AStroke, double AForce) { return 3000 + AStroke + 3 * AForce; };
  M.CalcPowerMech = Code3(3100);
  // Electrical power is velocity times force, so the link energy balance receives power that
  // follows the motion.
  M.CalcPowerElec = [](double, double AVelocity, double AForce) { return AVelocity * AForce; };
  M.CalcPowerRegen = Code3(3300);
  M.Link = {Constant(5), Constant(600), Constant(0.001)};
  M.CalcMinLinkVoltage = Code1(4100);
  M.CalcPowerThermMotor = Code4(4200);
  M.CalcTotalPowerThermMotor = Code4(4300);
  M.CalcForceLowerLimit = Code4(-4400);
  M.CalcForceUpperLimit = Code4(4500);
  M.CalcTempVirtMax = Code1(4800);
  M.GetTempMotMax = Constant(120);
  M.GetAmbTemp = Constant(20);
  M.GetAcc0PeakMinLimit = Constant(58);
  M.GetSpeedMechLowerLimit = Constant(-59);
  M.GetSpeedMechUpperLimit = Constant(60);
  M.GetAccelMechLowerLimit = Constant(-61);
  M.GetAccelMechUpperLimit = Constant(62);
  return M;
}

// The network's value at index AIndex from the values of the other indices
// (the reference wiring, written out independently of the builder).
double ExpectedValue(int AIndex, const std::function<double(int)>& f, const TSegment& S,
                     std::int32_t I) {
  const TSegmentData& D = S.GetSegmentData();
  // x and v are the stroke and velocity at the sample; each case restates one index in terms of
  // other indices read through f.
  const double x = f(1), v = f(2);
  const auto Spring = [x](double k, double x0, double F0) { return (x0 - x) * k + F0; };
  const auto Code4 = [](double ATag, double A, double B, double C, double E) {
    return ATag + A + 3 * B + 7 * C + 11 * E;
  };
  switch (AIndex) {
  case 5: return 1.5;
  case 6: return 2.5;
  case 7: return D.GetMass();
  case 8: return 1.5 + 2.5 + D.GetMass();
  case 9: return 7;
  case 10: return D.GetForce();
  case 11: return -std::sin(0.3) * 9.81 * f(8);
  case 12: return -f(8) * f(3);
  case 13:
  case 14: {
    const double Dry = AIndex == 13 ? 4 : D.GetDryFriction();
    const double Viscous = AIndex == 13 ? 0.5 : D.GetViscousFriction();
    // A resting sample 0 takes its direction from the velocity at sample 1, as the friction
    // function does.
    const double Direction = I == 0 && std::abs(v) < 1e-6 ? S.GetFunction(2).GetValue(1) : v;
    return -Viscous * v + (Direction > 1e-6 ? -Dry : Direction < -1e-6 ? Dry : 0);
  }
  case 15: return Spring(D.GetSpringConstant(), D.GetSpringStartPosition(), D.GetSpringStartForce());
  case 16: return Spring(10, 0.002, 30);
  // The second spring acts only at strokes of 0.005 or more.
  case 17: return x >= 0.005 ? Spring(40, 0.005, 60) : 0;
  case 18: return 100 + v;
  case 19: return 200 + x;
  case 20: return 300 + x;
  case 21: return 400 + x;
  case 22: return 500 + 10 * S.GetSegmentIndex() + x;
  case 23: return 600 + 10 * S.GetSegmentIndex() + x;
  case 24: {
    // The load sum runs over the force indices 9 to 23; the motor force at 25 is its negation.
    double Sum = 0;
    for (int K = 9; K <= 23; ++K)
      Sum += f(K);
    return Sum;
  }
  case 25: return -f(24);
  case 26: return 0.26;
  case 27: return 0.27;
  case 28: return 0.28;
  case 29: return 0.29;
  case 30: return 3000 + x + 3 * f(25);
  case 31: return 3100 + x + 3 * v + 7 * f(25);
  case 32: return v * f(25);
  case 33: return 3300 + x + 3 * v + 7 * f(25);
  case 41: return 4100 + f(40);
  case 42: return Code4(4200, x, v, f(25), f(37));
  case 43: return Code4(4300, x, v, f(25), f(37));
  case 44: return Code4(-4400, x, v, f(18), f(41));
  case 45: return Code4(4500, x, v, f(18), f(41));
  // The motor force over the limit on its own side: 5 against an upper limit of 20 gives 0.25, and
  // -5 against a lower limit of -20 gives -5 / 20 = -0.25.
  case 46: return f(25) >= 0 ? f(25) / f(45) : f(25) / -f(44);
  case 48: return 4800 + f(50);
  case 49: return f(47) / f(48);
  case 51: return 120;
  // Temperature scaled from the ambient 20 to the maximum 120, so 40 gives 0.2.
  case 52: return (f(50) - 20) / (120 - 20);
  case 53: return 1;
  case 54: return -1;
  case 55: return 0;
  case 56: return 20;
  // Standstill acceleration: the upper limit at zero velocity and zero offset, in magnitude, over
  // the total mass.
  case 57: return std::abs(Code4(4500, x, 0, 0, f(38))) / f(8);
  case 58: return 58;
  case 59: return -59;
  case 60: return 60;
  case 61: return -61;
  case 62: return 62;
  // Indices without a case, such as 34, 47 and 50, are skipped by the caller.
  default: throw std::logic_error("no expectation for index " + std::to_string(AIndex));
  }
}

TEST(FunctionNetworkTest, WiresEveryIndexToItsInputs) {
  TNetworkCycle Cycle;
  Cycle.Append("Sine", 0.2, 0.01, 20);
  Cycle.Append("Standstill", 0.1, 0, 10);
  Cycle.Append("Sine", 0.2, -0.01, 20);
  Cycle.Build([](TSegment& S) { BuildFunctionNetwork(S, CodedMethods()); });
  TSegmentData& D = Cycle.GetSegment(0).GetSegmentData();
  // Only segment 0 gets its own mass, force, friction and spring; the other segments keep their
  // defaults.
  D.SetMass(0.25);
  D.SetForce(-3);
  D.SetDryFriction(2);
  D.SetViscousFriction(0.1);
  D.SetSpringType(TSpringType::sptNormal);
  D.SetSpringConstant(100);
  D.SetSpringStartPosition(0.004);
  D.SetSpringStartForce(1);
  Cycle.Update();
  // The value arrays as the spectral filter would fill them.
  for (int K = 0; K < Cycle.GetSegmentCount(); ++K) {
    TSegment& S = Cycle.GetSegment(K);
    for (std::int32_t I = 0; I < S.GetSegmentData().GetSampleCount(); ++I) {
      // These values are set after Update, yet the expectations for 48, 49 and 52 follow them, so
      // those indices read the arrays when asked.
      S.GetFunction(47).SetValue(I, 1 + I);
      S.GetFunction(50).SetValue(I, 40 + K + I);
    }
  }

  const std::vector<std::pair<int, int>> LinkRows = {{35, 1}, {36, 2}, {37, 3}, {38, 6},
                                                     {39, 4}, {40, 5}};
  for (int K = 0; K < Cycle.GetSegmentCount(); ++K) {
    const TSegment& S = Cycle.GetSegment(K);
    ASSERT_EQ(S.GetFunctionCount(), FunctionNetworkSize);
    const auto& Link = dynamic_cast<const TLinkRegEnergyFunction&>(S.GetFunction(34));
    // Up to and including the closing sample at GetSampleCount.
    for (std::int32_t I = 0; I <= S.GetSegmentData().GetSampleCount(); ++I) {
      const auto f = [&](int AIndex) { return S.GetFunction(AIndex).GetValue(I); };
      for (int Index = 5; Index < FunctionNetworkSize; ++Index) {
        // 34 has no single-value formula, and 47 and 50 were set directly above.
        if (Index == 34 || Index == 47 || Index == 50)
          continue;
        if (Index >= 35 && Index <= 40) {
          const int Row = LinkRows[Index - 35].second;
          EXPECT_EQ(f(Index), Link.GetSubValue(Row, I)) << "index " << Index;
          continue;
        }
        // The relative tolerance 1e-9 (1 + |value|) absorbs rounding in the summed forces.
        EXPECT_NEAR(f(Index), ExpectedValue(Index, f, S, I), 1e-9 * (1 + std::abs(f(Index))))
            << "segment " << K << " index " << Index << " sample " << I;
      }
    }
  }
  // The kinematic head and the value arrays.
  const TSegment& S = Cycle.GetSegment(0);
  EXPECT_NE(dynamic_cast<const TTimeFunction*>(&S.GetFunction(0)), nullptr);
  EXPECT_NE(dynamic_cast<const TStrokeFunction*>(&S.GetFunction(1)), nullptr);
  EXPECT_NE(dynamic_cast<const TVelocityFunction*>(&S.GetFunction(2)), nullptr);
  EXPECT_NE(dynamic_cast<const TAccelerationFunction*>(&S.GetFunction(3)), nullptr);
  EXPECT_NE(dynamic_cast<const TJerkFunction*>(&S.GetFunction(4)), nullptr);
  // Segment 0 set intervals 0 to 19 to 1 + I; its closing sample 20 reads 20, the value of
  // interval 19.
  EXPECT_EQ(S.GetFunction(47).GetValue(20), 20);
  // 40 + segment 0 + sample 3.
  EXPECT_EQ(S.GetFunction(50).GetValue(3), 43);
  // The link balance saw the electrical power.
  double MostStored = 0;
  for (int K = 0; K < Cycle.GetSegmentCount(); ++K)
    MostStored = std::max(MostStored,
                          Cycle.GetSegment(K).GetFunction(34).GetCharValue(TCharValueType::cvtMax));
  EXPECT_GT(MostStored, 0);
}

TEST(FunctionNetworkTest, RefusesASegmentThatAlreadyHasFunctions) {
  TSegment Segment;
  BuildFunctionNetwork(Segment, CodedMethods());
  // A second build on a filled segment throws and leaves the network at its original size instead
  // of doubling it.
  EXPECT_THROW(BuildFunctionNetwork(Segment, CodedMethods()), std::logic_error);
  EXPECT_EQ(Segment.GetFunctionCount(), FunctionNetworkSize);
}

// The shipped catalogue's default components in a design with every load
// term switched on.
class CatalogueDesign : public ::testing::TestWithParam<TGlobalMode> {
protected:
  void SetUp() override {
    // The file storage plugin is announced before the catalogue loads its startup files for the
    // mode under test.
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    ASSERT_TRUE(Catalog.LoadStartupFiles(STROVIA_SOURCE_DIR "/data/catalog/", GetParam()));
    Design = std::make_unique<TGlobData>(Catalog, Units);
    Design->SetMode(GetParam());
    Design->SetMotor("");
    Design->SetAmbTemp(25);
    Design->SetLoadMass(2);
    Design->SetLoadExtForce(-15);
    // A vertical axis makes the weight the full -9.81 times the moving mass, which index 11 is
    // checked against.
    Design->SetLoadAngle(std::numbers::pi / 2);
    Design->SetLoadDryFriction(3);
    Design->SetLoadViscousFriction(20);
    Design->SetSpring1Type(TSpringType::sptLeft);
    Design->SetValue(gdidPartSpring1Constant, 500);
    Design->SetValue(gdidPartSpring1StartPos, 0.02);
    Design->SetValue(gdidPartSpring1StartForce, 5);
    // The design is updated before any network is built to read it.
    Design->Update();
    Cycle.Append("Sine", 0.1, 0.05, 100);
    Cycle.Append("Standstill", 0.05, 0, 50);
    // Up 0.05, hold, then back down 0.05, so the cycle ends at its start stroke.
    Cycle.Append("PointToPoint", 0.1, -0.05, 100);
    Cycle.Build([this](TSegment& S) { BuildFunctionNetwork(S, *Design); });
    Cycle.Update();
  }

  TStorageManager Storage;
  const TParamManager Params;
  // Params and Storage are declared before Catalog, which takes them in its initializer.
  TComponentCatalog Catalog{Params, Storage};
  TConvertDataFactory Units;
  // Declared before Cycle, so it is destroyed after the networks that read it.
  std::unique_ptr<TGlobData> Design;
  TNetworkCycle Cycle;
};

TEST_P(CatalogueDesign, EveryFunctionIsFiniteAndTheMotorBalancesTheLoad) {
  for (int K = 0; K < Cycle.GetSegmentCount(); ++K) {
    const TSegment& S = Cycle.GetSegment(K);
    for (std::int32_t I = 0; I <= S.GetSegmentData().GetSampleCount(); ++I) {
      const auto f = [&](int AIndex) { return S.GetFunction(AIndex).GetValue(I); };
      for (int Index = 0; Index < FunctionNetworkSize; ++Index)
        ASSERT_TRUE(std::isfinite(f(Index)))
            << "segment " << K << " index " << Index << " sample " << I;
      // Exact: the motor force is the negated load sum.
      EXPECT_EQ(f(25), -f(24));
      // The moving motor mass plus the load of 2; the segment masses add nothing here.
      EXPECT_DOUBLE_EQ(f(8), Design->GetMovingMotorMass() + 2);
      EXPECT_NEAR(f(11), -9.81 * f(8), 1e-9);
      EXPECT_LE(f(44), 0);
      EXPECT_GE(f(45), 0);
      EXPECT_GE(f(38), Design->GetLinkVoltageMax() - 1e-9);
      EXPECT_EQ(f(56), 25);
    }
  }
  // The motor lifts the load and the motion needs current.
  EXPECT_GT(Cycle.GetSegment(1).GetFunction(25).GetValue(10), 0);
  EXPECT_GT(Cycle.GetSegment(0).GetFunction(30).GetCharValue(TCharValueType::cvtAbsMax), 0);
}

TEST_P(CatalogueDesign, ADesignChangeShowsAtTheNextUpdateWithoutRebuilding) {
  const TSegment& S = Cycle.GetSegment(1);
  const double LiftBefore = S.GetFunction(25).GetValue(10);
  Design->SetLoadMass(4);
  Design->SetLoadAngle(0);
  // The load mass is read from the design at each GetValue, so 4 shows before any Update.
  EXPECT_EQ(S.GetFunction(6).GetValue(0), 4);
  // After Update the total mass includes the new load, the horizontal axis gives a weight of
  // exactly 0, and the standstill lift falls below its earlier value.
  Cycle.Update();
  EXPECT_DOUBLE_EQ(S.GetFunction(8).GetValue(0), Design->GetMovingMotorMass() + 4);
  EXPECT_EQ(S.GetFunction(11).GetValue(10), 0);
  EXPECT_LT(S.GetFunction(25).GetValue(10), LiftBefore);
}

// Runs the fixture once per mode and names the instances Linear and Rotary.
INSTANTIATE_TEST_SUITE_P(BothModes, CatalogueDesign, ::testing::Values(gmodLinear, gmodRotary),
                         [](const auto& AInfo) {
                           return std::string(AInfo.param == gmodLinear ? "Linear" : "Rotary");
                         });

} // namespace
} // namespace strovia
