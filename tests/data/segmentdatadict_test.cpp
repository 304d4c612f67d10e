/*
 * Tests WriteSegmentDataToDict and ReadSegmentDataFromDict, which move a TSegmentData to and from
 * a script dictionary. Writing puts the keys in a fixed order, negates the force, stores the
 * spring type by identifier, leaves out empty tables and skips the start velocity. Reading also
 * accepts older dictionaries that carry an integer CurveType code instead of an identifier. It
 * maps that code to a law identifier and sets the Mpc output flag for one code. Missing optional
 * keys fall back to defaults, and malformed keys raise errors quoting their messages.
 */
#include "data/segmentdata.h"
#include "data/segmentdatadict.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

class SegmentDataDictTest : public ::testing::Test {
protected:
  // The fixture is rebuilt for each test, so every test starts with an empty dictionary.
  TRef<TSLDictionary> Dict = MakeRef<TSLDictionary>();

  // The minimal key set of an old file: only the required keys.
  void FillRequired(TSLDictionary& D) {
    D.SetStrWithName("Name", "Sine");
    D.SetIntWithName("SegmentIndex", 2);
    D.SetFloatWithName("StartTime", 1.0);
    D.SetFloatWithName("StartStroke", 0.02);
    D.SetFloatWithName("DeltaTime", 0.25);
    D.SetFloatWithName("DeltaStroke", -0.01);
    D.SetFloatWithName("Mass", 1.5);
    D.SetFloatWithName("Par1", 0.0);
    D.SetFloatWithName("Par2", 0.0);
    D.SetFloatWithName("Par3", 0.0);
    D.SetIntWithName("SampleCount", 250);
  }
};

TEST_F(SegmentDataDictTest, WritesEveryKeyInFileOrderAndReadsItBack) {
  TSegmentData Data;
  Data.SetName("Limited Jerk");
  Data.SetCaption("Lift");
  Data.SetCurveTypeIdentifier("LimitedJerk");
  Data.SetForce(12.5);
  Data.SetSpringType(TSpringType::sptLeft);
  Data.SetSpringConstant(300.0);
  Data.SetPar4(1000.0);
  Data.GetDataPoints() = {0.0, 0.5, 1.0};
  Data.SetCustomForceFlags(3);
  Data.ForceDataPoints = {4.0, 5.0};
  Data.SetStartVelocity(0.7); // not saved

  WriteSegmentDataToDict(Data, *Dict);
  const std::vector<std::string> Expected{
      "Name",        "Caption",         "Comment",          "SegmentIndex",        "CurveTypeIdentifier",
      "StartTime",   "StartStroke",     "DeltaTime",        "DeltaStroke",         "Mass",
      "ExternalForce", "Force",         "DryFriction",      "ViscousFriction",     "SpringType",
      "SpringStartPosition", "SpringStartForce", "SpringConstant", "Par1",         "Par2",
      "Par3",        "Par4",            "SampleCount",      "DataPoints",          "CustomForceFlags",
      "ForceDataPoints"};
  ASSERT_EQ(Dict->GetCount(), static_cast<int>(Expected.size()));
  // NameAtIndex follows insertion order, so this checks the exact order in which the keys are
  // written.
  for (int i = 0; i < Dict->GetCount(); ++i) EXPECT_EQ(Dict->NameAtIndex(i), Expected[i]);
  // Force is stored with its sign flipped: 12.5 is written as -12.5 and flipped back when read.
  EXPECT_EQ(Dict->GetFloatWithName("Force"), -12.5);
  EXPECT_EQ(Dict->GetStrWithName("SpringType"), "LEFT");

  TSegmentData Back;
  bool Mpc = false;
  ReadSegmentDataFromDict(Back, *Dict, Mpc);
  // Mpc stays false because no legacy curve code is involved.
  EXPECT_FALSE(Mpc);
  EXPECT_EQ(Back.GetCaption(), "Lift");
  EXPECT_EQ(Back.GetCurveTypeIdentifier(), "LimitedJerk");
  EXPECT_EQ(Back.GetForce(), 12.5);
  EXPECT_EQ(Back.GetSpringType(), TSpringType::sptLeft);
  EXPECT_EQ(Back.GetPar4(), 1000.0);
  EXPECT_EQ(Back.GetDataPoints(), (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_EQ(Back.ForceDataPoints, (std::vector<double>{4.0, 5.0}));
  EXPECT_EQ(Back.GetCustomForceFlags(), 3);
  // StartVelocity is not in the dictionary, so the read-back object keeps 0.
  EXPECT_EQ(Back.GetStartVelocity(), 0.0);
}

TEST_F(SegmentDataDictTest, EmptyTablesAreNotWritten) {
  WriteSegmentDataToDict(TSegmentData(), *Dict);
  EXPECT_FALSE(Dict->NameExists("DataPoints"));
  EXPECT_FALSE(Dict->NameExists("ForceDataPoints"));
}

TEST_F(SegmentDataDictTest, OldFilesGetTheirDefaults) {
  FillRequired(*Dict);
  // This is an old layout: an integer CurveType, a Force key and no ExternalForce key. Code 1 maps
  // to Sine.
  Dict->SetIntWithName("CurveType", 1);
  Dict->SetFloatWithName("Force", 8.0);
  Dict->SetFloatWithName("SpringConstant", 50.0);

  TSegmentData Data;
  Data.SetDryFriction(3.0); // absent friction keys leave the fields alone
  Data.GetDataPoints() = {1.0, 2.0};
  Data.ForceDataPoints = {9.0};
  bool Mpc = false;
  ReadSegmentDataFromDict(Data, *Dict, Mpc);
  // The stored 8 is negated to -8.
  EXPECT_EQ(Data.GetForce(), -8.0);
  EXPECT_EQ(Data.GetDryFriction(), 3.0);
  // A SpringConstant without a SpringType key gives sptNormal.
  EXPECT_EQ(Data.GetSpringType(), TSpringType::sptNormal);
  EXPECT_EQ(Data.GetPar4(), 0.0);
  // A missing DataPoints key keeps the existing points, while a missing ForceDataPoints key clears
  // them.
  EXPECT_EQ(Data.GetDataPoints(), (std::vector<double>{1.0, 2.0}));
  EXPECT_TRUE(Data.ForceDataPoints.empty());
  EXPECT_EQ(Data.GetCaption(), "");
  EXPECT_EQ(Data.GetSampleCount(), 250);
}

TEST_F(SegmentDataDictTest, LegacyCurveCodesMapToLaws) {
  const struct {
    int Code;
    const char* Law;
    bool Mpc;
  } Cases[] = {{0, "Standstill", false}, {1, "Sine", false},         {2, "PointToPoint", false},
               {3, "MinimalJerk", false}, {4, "PointToPoint", true}, {5, "LimitedJerk", false},
               {6, "Custom", false},      {7, "Sine", false},        {-1, "Sine", false}};
  for (const auto& Case : Cases) {
    auto D = MakeRef<TSLDictionary>();
    FillRequired(*D);
    // With ExternalForce present, these dictionaries are read without a Force key.
    D->SetFloatWithName("ExternalForce", 0.0);
    D->SetIntWithName("CurveType", Case.Code);
    TSegmentData Data;
    bool Mpc = false;
    ReadSegmentDataFromDict(Data, *D, Mpc);
    EXPECT_EQ(Data.GetCurveTypeIdentifier(), Case.Law) << Case.Code;
    EXPECT_EQ(Mpc, Case.Mpc) << Case.Code;
  }
}

TEST_F(SegmentDataDictTest, BadKeysFailWithTheirMessages) {
  FillRequired(*Dict);
  Dict->SetStrWithName("CurveTypeIdentifier", "Sine");
  Dict->SetFloatWithName("ExternalForce", 0.0);
  // The identifier must match exactly, so "standard" is rejected.
  Dict->SetStrWithName("SpringType", "standard");
  TSegmentData Data;
  bool Mpc = false;
  EXPECT_ERROR_MSG(ReadSegmentDataFromDict(Data, *Dict, Mpc),
                   "Invalid spring type identifier: standard");

  auto NoForce = MakeRef<TSLDictionary>();
  FillRequired(*NoForce);
  NoForce->SetStrWithName("CurveTypeIdentifier", "Sine");
  // With neither ExternalForce nor Force present, reading fails and names Force.
  EXPECT_ERROR_MSG(ReadSegmentDataFromDict(Data, *NoForce, Mpc),
                   "TSLDictionary error: no object named Force");

  auto WrongKind = MakeRef<TSLDictionary>();
  FillRequired(*WrongKind);
  WrongKind->SetStrWithName("CurveTypeIdentifier", "Sine");
  WrongKind->SetFloatWithName("ExternalForce", 0.0);
  // DataPoints must be an array, so a string in its place fails the cast.
  WrongKind->SetStrWithName("DataPoints", "1 2 3");
  EXPECT_ERROR_MSG(ReadSegmentDataFromDict(Data, *WrongKind, Mpc), "Invalid class typecast");
}

} // namespace
} // namespace strovia
