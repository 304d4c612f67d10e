/*
 * Tests TSegmentData, the settings of one motion segment. The tests cover the defaults after
 * construction and Reset, the deep copy in CopyFrom, and the sample count derived from the
 * duration. They also cover spring values by id, the local-settings check behind the list
 * caption's mark, and the spring type identifiers. HasLocalSettings and GetListCaption take up to
 * two optional custom force elements, and each counts only when it is enabled, in segment mode,
 * and its flag bit is set in the segment's CustomForceFlags.
 */
#include "data/customforceinfo.h"
#include "data/segmentdata.h"
#include "data/springtype.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

// Answers only the three queries the segment checks, with the values given to its constructor.
class TFakeCustomForce : public TCustomForceInfo {
public:
  TFakeCustomForce(bool AEnabled, bool ASegmentMode, int AFlagIndex)
      : FEnabled(AEnabled), FSegmentMode(ASegmentMode), FFlagIndex(AFlagIndex) {}
  bool IsEnabled() const override { return FEnabled; }
  bool GetSegmentMode() const override { return FSegmentMode; }
  int GetSegmentFlagIndex() const override { return FFlagIndex; }

private:
  bool FEnabled;
  bool FSegmentMode;
  int FFlagIndex;
};

TEST(SegmentDataTest, CreateAndResetDefaultsDifferOnlyInPar4AndKeptPoints) {
  const TSegmentData Fresh;
  EXPECT_EQ(Fresh.GetName(), "Sine");
  EXPECT_EQ(Fresh.GetCurveTypeIdentifier(), "Sine");
  EXPECT_EQ(Fresh.GetDeltaTime(), 0.5);
  EXPECT_EQ(Fresh.GetDeltaStroke(), 0.01);
  EXPECT_EQ(Fresh.GetSampleCount(), 100);
  EXPECT_EQ(Fresh.GetPar4(), 0);
  EXPECT_EQ(Fresh.GetSpringType(), TSpringType::sptNone);

  TSegmentData Edited;
  Edited.SetCaption("Lift");
  Edited.SetCurveTypeIdentifier("Custom");
  Edited.SetDeltaTime(2);
  Edited.SetMass(3);
  Edited.SetSampleCount(7);
  Edited.GetDataPoints() = {0, 1, 2};
  Edited.ForceDataPoints = {5, 6};
  // Reset restores the defaults but sets Par4 to 0.75, where a fresh object has 0. It keeps the
  // data points and clears the force data points.
  Edited.Reset();
  EXPECT_EQ(Edited.GetCaption(), "");
  EXPECT_EQ(Edited.GetCurveTypeIdentifier(), "Sine");
  EXPECT_EQ(Edited.GetDeltaTime(), 0.5);
  EXPECT_EQ(Edited.GetDeltaStroke(), 0.01);
  EXPECT_EQ(Edited.GetMass(), 0);
  EXPECT_EQ(Edited.GetSampleCount(), 100);
  EXPECT_EQ(Edited.GetPar4(), 0.75);
  EXPECT_EQ(Edited.GetDataPoints(), (std::vector<double>{0, 1, 2}));
  EXPECT_TRUE(Edited.ForceDataPoints.empty());
}

TEST(SegmentDataTest, CopyFromCopiesEveryFieldAndTheTables) {
  TSegmentData Source;
  Source.SetName("Limited Jerk");
  Source.SetCaption("c");
  Source.SetComment("note");
  Source.SetSegmentIndex(4);
  Source.SetCurveTypeIdentifier("LimitedJerk");
  Source.SetStartTime(1);
  Source.SetStartStroke(2);
  Source.SetStartVelocity(3);
  // The fields are set to 1 through 17 in the order they are read back below, so a value copied
  // into the wrong field breaks the match.
  Source.SetDeltaTime(4);
  Source.SetDeltaStroke(5);
  Source.SetEndVelocity(6);
  Source.SetMass(7);
  Source.SetForce(8);
  Source.SetDryFriction(9);
  Source.SetViscousFriction(10);
  Source.SetSpringType(TSpringType::sptRight);
  Source.SetSpringStartPosition(11);
  Source.SetSpringStartForce(12);
  Source.SetSpringConstant(13);
  Source.SetPar1(14);
  Source.SetPar2(15);
  Source.SetPar3(16);
  Source.SetPar4(17);
  Source.SetSampleCount(18);
  Source.GetDataPoints() = {1, 2};
  Source.SetCustomForceFlags(6);
  Source.ForceDataPoints = {3};

  TSegmentData Target;
  Target.CopyFrom(Source);
  EXPECT_EQ(Target.GetName(), "Limited Jerk");
  EXPECT_EQ(Target.GetCaption(), "c");
  EXPECT_EQ(Target.GetComment(), "note");
  EXPECT_EQ(Target.GetSegmentIndex(), 4);
  EXPECT_EQ(Target.GetCurveTypeIdentifier(), "LimitedJerk");
  const double Doubles[] = {Target.GetStartTime(),
                            Target.GetStartStroke(),
                            Target.GetStartVelocity(),
                            Target.GetDeltaTime(),
                            Target.GetDeltaStroke(),
                            Target.GetEndVelocity(),
                            Target.GetMass(),
                            Target.GetForce(),
                            Target.GetDryFriction(),
                            Target.GetViscousFriction(),
                            Target.GetSpringStartPosition(),
                            Target.GetSpringStartForce(),
                            Target.GetSpringConstant(),
                            Target.GetPar1(),
                            Target.GetPar2(),
                            Target.GetPar3(),
                            Target.GetPar4()};
  for (int I = 0; I < 17; ++I)
    EXPECT_EQ(Doubles[I], I + 1) << "field " << I;
  // The sptRight spring type reads back as id 3.
  EXPECT_EQ(Target.GetSpringTypeId(), 3);
  EXPECT_EQ(Target.GetSampleCount(), 18);
  EXPECT_EQ(Target.GetDataPoints(), (std::vector<double>{1, 2}));
  EXPECT_EQ(Target.GetCustomForceFlags(), 6);
  EXPECT_EQ(Target.ForceDataPoints, (std::vector<double>{3}));

  // The copy is deep: editing the source's row leaves the target alone.
  Source.GetDataPoints()[0] = 99;
  // Changing the source after the copy leaves the target's points unchanged, so CopyFrom
  // duplicates the tables rather than sharing them.
  EXPECT_EQ(Target.GetDataPoints()[0], 1);
}

TEST(SegmentDataTest, StandardSampleCountIsOnePerMillisecondWithin32To500) {
  const struct {
    double DeltaTime;
    int Expected;
  } Cases[] = {{0.010, 32},  {0.0334, 33}, {0.25, 250}, {0.5, 500},  {3.0, 500},
               {0.0345, 34}, {0.0335, 34}, {0, 32},     {1e300, 500}};
  // The count is the duration in milliseconds, clamped to 32 through 500: 0.25 s gives 250, 0.010
  // s and 0 rise to 32, and 3 s and 1e300 fall to 500. Near a half step, 0.0335 s and 0.0345 s
  // both give 34.
  for (const auto& Case : Cases) {
    TSegmentData Data;
    Data.SetDeltaTime(Case.DeltaTime);
    Data.SetStandardSampleCount();
    EXPECT_EQ(Data.GetSampleCount(), Case.Expected) << "duration " << Case.DeltaTime;
  }
}

TEST(SegmentDataTest, GetValueAnswersTheSpringValuesById) {
  TSegmentData Data;
  Data.SetSpringConstant(100);
  Data.SetSpringStartPosition(0.2);
  Data.SetSpringStartForce(-7);
  EXPECT_EQ(Data.GetValue(0), 100);
  EXPECT_EQ(Data.GetValue(1), 0.2);
  EXPECT_EQ(Data.GetValue(2), -7);
  // Ids other than 0 to 2, including negative ones, read 0.
  EXPECT_EQ(Data.GetValue(3), 0);
  EXPECT_EQ(Data.GetValue(-1), 0);
}

TEST(SegmentDataTest, LocalSettingsFromLoadSpringAndMarkedCustomForces) {
  EXPECT_FALSE(TSegmentData().HasLocalSettings());

  const auto With = [](auto Edit) {
    TSegmentData Data;
    Edit(Data);
    return Data.HasLocalSettings();
  };
  // Any nonzero mass, force or friction counts, and a negative force counts too.
  EXPECT_TRUE(With([](TSegmentData& D) { D.SetMass(1); }));
  EXPECT_TRUE(With([](TSegmentData& D) { D.SetForce(-1); }));
  EXPECT_TRUE(With([](TSegmentData& D) { D.SetDryFriction(1); }));
  EXPECT_TRUE(With([](TSegmentData& D) { D.SetViscousFriction(1); }));
  // A spring counts only when it has a type and a force or rate.
  EXPECT_FALSE(With([](TSegmentData& D) { D.SetSpringConstant(5); }));
  // A spring start position alone does not count, even with a type set.
  EXPECT_FALSE(With([](TSegmentData& D) {
    D.SetSpringType(TSpringType::sptLeft);
    D.SetSpringStartPosition(1);
  }));
  EXPECT_TRUE(With([](TSegmentData& D) {
    D.SetSpringType(TSpringType::sptLeft);
    D.SetSpringStartForce(1);
  }));
  EXPECT_TRUE(With([](TSegmentData& D) {
    D.SetSpringType(TSpringType::sptNormal);
    D.SetSpringConstant(1);
  }));

  TSegmentData Marked;
  Marked.SetCustomForceFlags(1 << 2);
  const TFakeCustomForce ActsOnBit2(true, true, 2);
  const TFakeCustomForce ActsOnBit1(true, true, 1);
  const TFakeCustomForce Disabled(false, true, 2);
  const TFakeCustomForce Everywhere(true, false, 2);
  // The flags have bit 2 set, and a matching element in either argument is enough. A null pointer
  // is allowed.
  EXPECT_TRUE(Marked.HasLocalSettings(&ActsOnBit1, &ActsOnBit2));
  EXPECT_TRUE(Marked.HasLocalSettings(&ActsOnBit2, nullptr));
  EXPECT_FALSE(Marked.HasLocalSettings(&ActsOnBit1, nullptr));
  // Disabled is switched off and Everywhere is not in segment mode, so neither makes bit 2 count.
  EXPECT_FALSE(Marked.HasLocalSettings(&Disabled, &Everywhere));
  EXPECT_FALSE(Marked.HasLocalSettings());
}

TEST(SegmentDataTest, ListCaptionShowsNumberMarkCaptionAndLaw) {
  TSegmentData Data;
  // The format is "<index + 1>: <mark> <caption> (<name>)". Without a caption, "Segment #n" is
  // used, and an empty mark leaves two spaces.
  EXPECT_EQ(Data.GetListCaption(), "1:  Segment #1 (Sine)");

  Data.SetSegmentIndex(1);
  Data.SetMass(2);
  EXPECT_EQ(Data.GetListCaption(), "2: * Segment #2 (Sine)");

  Data.SetCaption("Return");
  Data.SetName("Point to Point");
  EXPECT_EQ(Data.GetListCaption(), "2: * Return (Point to Point)");

  TSegmentData Marked;
  Marked.SetCustomForceFlags(2);
  const TFakeCustomForce Element(true, true, 1);
  // A flags value of 2 sets bit 1, which this element reads, so the custom force alone gives the
  // "*" mark.
  EXPECT_EQ(Marked.GetListCaption(nullptr, &Element), "1: * Segment #1 (Sine)");
}

TEST(SpringTypeTest, IdentifiersRoundTripAndUnknownOnesFail) {
  const struct {
    TSpringType Type;
    const char* Identifier;
  } Cases[] = {{TSpringType::sptNone, "NONE"},
               {TSpringType::sptNormal, "STANDARD"},
               {TSpringType::sptLeft, "LEFT"},
               {TSpringType::sptRight, "RIGHT"}};
  for (const auto& Case : Cases) {
    EXPECT_EQ(SpringTypeIdentifier(Case.Type), Case.Identifier);
    EXPECT_EQ(SpringTypeFromIdentifier(Case.Identifier), Case.Type);
  }
  // Identifiers are matched exactly, so lower-case and empty text are rejected with the text
  // quoted in the message.
  EXPECT_ERROR_MSG(SpringTypeFromIdentifier("left"), "Invalid spring type identifier: left");
  EXPECT_ERROR_MSG(SpringTypeFromIdentifier(""), "Invalid spring type identifier: ");
}

} // namespace
} // namespace strovia
