/*
 * Checks the characteristic values of a segment's functions, its valid index range, function
 * ownership, limit checks and the wrap-around link to the previous segment, and also checks global
 * parameters and warn flag sets. MakeSegment builds a segment from two array-backed functions:
 * absolute sample times as function 0 and values as function 1. It sets the sample count to one
 * less than the number of times, so N intervals span N + 1 samples. MakeLimitSegment adds lower
 * and upper limit functions at indices 2 and 3. TVectorSequence owns its segments so that
 * GetPrevious can be checked across a cycle.
 */
#include "data/segmentdata.h"
#include "motion/charvaluetype.h"
#include "motion/globalparameter.h"
#include "motion/segment.h"
#include "motion/segmentfunction.h"
#include "motion/segmentsequence.h"
#include "motion/warnflag.h"
#include "support/expect_error.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace strovia {
namespace {

// A function that stores its values, as the value-array functions do.
class TArrayFunction : public TSegmentFunction {
public:
  explicit TArrayFunction(std::vector<double> AValues) : FValues(std::move(AValues)) {}
  // at() throws std::out_of_range for an index past the stored samples, so a reader that asks for
  // sample N of a function holding N samples fails loudly.
  double GetValue(std::int32_t AIndex) const override {
    return FValues.at(static_cast<std::size_t>(AIndex));
  }
  void SetValue(std::int32_t AIndex, double AValue) override {
    FValues.at(static_cast<std::size_t>(AIndex)) = AValue;
  }

private:
  std::vector<double> FValues;
};

// The same, telling readers its value when all samples have one.
class TUniformArrayFunction final : public TArrayFunction {
public:
  // The base's copy is private, so this class keeps its own. The base subobject is built before
  // the member, so AValues is copied into the base before the member moves from it.
  explicit TUniformArrayFunction(std::vector<double> AValues)
      : TArrayFunction(AValues), FValues(std::move(AValues)) {}
  std::optional<double> GetUniformValue() const override {
    // With not_equal_to, adjacent_find stops at the first pair of differing neighbours. For {3, 0,
    // 3} it finds one and the limit is not uniform; for {3, 3, 3} it finds none and 3 is returned.
    if (std::adjacent_find(FValues.begin(), FValues.end(), std::not_equal_to<>()) != FValues.end())
      return std::nullopt;
    return FValues.front();
  }

private:
  std::vector<double> FValues;
};

// A segment with absolute times as function 0 and AValues as function 1.
std::unique_ptr<TSegment> MakeSegment(const std::vector<double>& ATimes,
                                      const std::vector<double>& AValues) {
  auto Segment = std::make_unique<TSegment>();
  // The sample count is the number of intervals. EvenTimes(2) gives three times, so the count is
  // 2.
  Segment->GetSegmentData().SetSampleCount(static_cast<std::int32_t>(ATimes.size()) - 1);
  Segment->AddFunction(std::make_unique<TArrayFunction>(ATimes), 0);
  Segment->AddFunction(std::make_unique<TArrayFunction>(AValues), 1);
  return Segment;
}

// Returns N + 1 evenly spaced times, so EvenTimes(2) is {0, 0.1, 0.2}.
std::vector<double> EvenTimes(int N, double AStart = 0, double AStep = 0.1) {
  std::vector<double> Times;
  for (int I = 0; I <= N; ++I)
    Times.push_back(AStart + AStep * I);
  return Times;
}

double Char(const TSegment& S, TCharValueType AType) {
  return S.GetFunction(1).GetCharValue(AType);
}

TEST(CharValueTest, ExtremesAbsMaxTieAndSign) {
  const auto Symmetric = MakeSegment(EvenTimes(2), {-3, 0, 3});
  // -3 and 3 tie in magnitude here, and the expected answer is 3.
  EXPECT_EQ(Char(*Symmetric, TCharValueType::cvtAbsMax), 3);
  const auto Negative = MakeSegment(EvenTimes(2), {3, -4, 0});
  EXPECT_EQ(Char(*Negative, TCharValueType::cvtMin), -4);
  EXPECT_EQ(Char(*Negative, TCharValueType::cvtMax), 3);
  // AbsMax keeps the sign of the largest magnitude, so -4 wins over 3.
  EXPECT_EQ(Char(*Negative, TCharValueType::cvtAbsMax), -4);
  // Diff is max minus min: 3 - (-4) = 7.
  EXPECT_EQ(Char(*Negative, TCharValueType::cvtDiff), 7);
  EXPECT_EQ(Char(*Negative, TCharValueType::cvtFirst), 3);
  EXPECT_EQ(Char(*Negative, TCharValueType::cvtLast), 0);
  // Delta is last minus first: 0 - 3 = -3.
  EXPECT_EQ(Char(*Negative, TCharValueType::cvtDelta), -3);
  // AbsSum adds the absolute steps between neighbours: |-4 - 3| + |0 - (-4)| = 7 + 4.
  EXPECT_EQ(Char(*Negative, TCharValueType::cvtAbsSum), 11);
}

TEST(CharValueTest, RmsUsesIntervalMeansSoAnAlternatingFunctionHasNone) {
  // Each interval's trapezoid mean of 1 and -1 is 0, so the mean and RMS are 0 even though the
  // samples never are. AbsSum still counts four steps of 2.
  const auto Alternating = MakeSegment(EvenTimes(4), {1, -1, 1, -1, 1});
  EXPECT_EQ(Char(*Alternating, TCharValueType::cvtRms), 0);
  EXPECT_EQ(Char(*Alternating, TCharValueType::cvtMean), 0);
  EXPECT_EQ(Char(*Alternating, TCharValueType::cvtAbsSum), 8);
}

TEST(CharValueTest, MeansAreTrapezoidalAndTimeWeighted) {
  // Uneven intervals starting at an absolute time of 2 s: 0.5 s and 1.5 s.
  const auto Segment = MakeSegment({2, 2.5, 4}, {2, -2, -4});
  // Interval means 0 and -3: mean = (0*0.5 - 3*1.5) / 2.
  EXPECT_DOUBLE_EQ(Char(*Segment, TCharValueType::cvtMean), -2.25);
  // RMS squares the interval means and weights them by duration: (0 * 0.5 + 9 * 1.5) / 2, then
  // takes the square root.
  EXPECT_DOUBLE_EQ(Char(*Segment, TCharValueType::cvtRms), std::sqrt(9 * 1.5 / 2));
  // Positive part (2, 0, 0): interval means 1 and 0.
  EXPECT_DOUBLE_EQ(Char(*Segment, TCharValueType::cvtPosMean), 0.25);
  // Negative part (0, -2, -4): interval means -1 and -3.
  EXPECT_DOUBLE_EQ(Char(*Segment, TCharValueType::cvtNegMean), (-0.5 - 4.5) / 2);
}

TEST(CharValueTest, ZeroDurationSegmentHasZeroMeansAndRms) {
  // All times are equal, so the total duration is zero. The mean-type values must come back as 0
  // rather than dividing by it.
  const auto Segment = MakeSegment({1, 1, 1}, {5, 6, 7});
  for (const TCharValueType Type : {TCharValueType::cvtMean, TCharValueType::cvtRms,
                                    TCharValueType::cvtPosMean, TCharValueType::cvtNegMean}) {
    EXPECT_EQ(Char(*Segment, Type), 0) << static_cast<int>(Type);
  }
  // The extremes come from the samples alone, so they still work without duration.
  EXPECT_EQ(Char(*Segment, TCharValueType::cvtMax), 7);

  // A segment without intervals has only its start sample.
  const auto Single = MakeSegment({0}, {4});
  EXPECT_EQ(Char(*Single, TCharValueType::cvtMean), 0);
  // With one sample, first and last coincide and Delta is 0.
  EXPECT_EQ(Char(*Single, TCharValueType::cvtDelta), 0);
  EXPECT_EQ(Char(*Single, TCharValueType::cvtAbsMax), 4);
}

TEST(CharValueTest, UnknownTypeRaisesTheInternalError) {
  const auto Segment = MakeSegment(EvenTimes(1), {0, 1});
  // A value cast to TCharValueType that the evaluator does not handle must raise this message.
  EXPECT_ERROR_MSG(Char(*Segment, static_cast<TCharValueType>(12)),
                   "Internal error: undefined CharValueType");
}

TEST(SegmentTest, ValidIndexCoversOffsetUpToButExcludingOffsetPlusN) {
  TSegment Segment;
  Segment.GetSegmentData().SetSampleCount(10);
  // Setup takes the segment index and then the global offset of its first sample.
  Segment.Setup(2, 100);
  EXPECT_EQ(Segment.GetSegmentIndex(), 2);
  EXPECT_EQ(Segment.GetSegmentOffset(), 100);
  EXPECT_FALSE(Segment.ValidIndex(99));
  EXPECT_TRUE(Segment.ValidIndex(100));
  // With offset 100 and N = 10, valid indices are 100 through 109.
  EXPECT_TRUE(Segment.ValidIndex(109));
  EXPECT_FALSE(Segment.ValidIndex(110));
}

TEST(SegmentTest, AddFunctionSetsOwnerAndIndex) {
  const auto Segment = MakeSegment(EvenTimes(2), {1, 2, 3});
  EXPECT_EQ(Segment->GetFunctionCount(), 2);
  EXPECT_EQ(&Segment->GetFunction(1).GetOwner(), Segment.get());
  EXPECT_EQ(Segment->GetFunction(1).GetFunctionIndex(), 1);
  EXPECT_EQ(&Segment->GetTimeFunction(), &Segment->GetFunction(0));
  // A function takes its sample count from the owning segment's data, which MakeSegment set to 2.
  EXPECT_EQ(Segment->GetFunction(1).GetSampleCount(), 2);
  // Asking for a function index that was never added throws.
  EXPECT_THROW(Segment->GetFunction(2), std::out_of_range);
}

// Three-valued test cycle: f, a lower and an upper limit function. Limits
// that report a uniform value take the checks' shortcut.
std::unique_ptr<TSegment> MakeLimitSegment(const std::vector<double>& AValues,
                                           const std::vector<double>& ALower,
                                           const std::vector<double>& AUpper,
                                           bool AUniformLimits = false) {
  // The times are derived from the value count, so each value gets one sample time.
  auto Segment = MakeSegment(EvenTimes(static_cast<int>(AValues.size()) - 1), AValues);
  const auto Limit = [&](const std::vector<double>& ALimit) -> std::unique_ptr<TSegmentFunction> {
    if (AUniformLimits)
      return std::make_unique<TUniformArrayFunction>(ALimit);
    return std::make_unique<TArrayFunction>(ALimit);
  };
  // Indices 2 and 3 are the ones the tests pass to IsValueInLimits as lower and upper.
  Segment->AddFunction(Limit(ALower), 2);
  Segment->AddFunction(Limit(AUpper), 3);
  return Segment;
}

TEST(SegmentTest, LimitTestWithToleranceLastSampleAndZeroMeaningNoLimit) {
  const struct {
    const char* Name;
    std::vector<double> Values, Lower, Upper;
    // Plain is the expected IsValueInLimits result; CondZero is the result of
    // IsValueInLimitsCondZero with its flag set, where a zero limit sample counts as no limit. The
    // cases pin the tolerance between 5e-10 and 2e-9, and they show that the last sample and NaN
    // limits are not checked.
    bool Plain, CondZero;
  } Cases[] = {
      {"inside", {0, 1, 2}, {-1, -1, -1}, {3, 3, 3}, true, true},
      {"above by less than tolerance", {0, 3 + 5e-10, 0}, {-1, -1, -1}, {3, 3, 3}, true, true},
      {"above by more than tolerance", {0, 3 + 2e-9, 0}, {-1, -1, -1}, {3, 3, 3}, false, false},
      {"below", {0, -1.1, 0}, {-1, -1, -1}, {3, 3, 3}, false, false},
      {"last sample is not tested", {0, 0, 99}, {-1, -1, -1}, {3, 3, 3}, true, true},
      {"zero upper limit", {0, 1, 0}, {-1, -1, -1}, {3, 0, 3}, false, true},
      {"zero lower limit", {0, -1, 0}, {-1, 0, -1}, {3, 3, 3}, false, true},
      {"zero upper limit throughout", {0, 1, 0}, {-1, -1, -1}, {0, 0, 0}, false, true},
      {"zero lower limit throughout", {0, -1, 0}, {0, 0, 0}, {3, 3, 3}, false, true},
      {"undefined limit", {0, 9, 0}, {NAN, NAN, NAN}, {NAN, NAN, NAN}, true, true},
  };
  // Every case runs with both kinds of limit function, so the uniform-value shortcut must agree
  // with the per-sample check.
  for (const bool Uniform : {false, true})
    for (const auto& Case : Cases) {
      SCOPED_TRACE(Uniform ? "uniform limits" : "sampled limits");
      const auto Segment = MakeLimitSegment(Case.Values, Case.Lower, Case.Upper, Uniform);
      EXPECT_EQ(Segment->IsValueInLimits(1, 2, 3), Case.Plain) << Case.Name;
      EXPECT_EQ(Segment->IsValueInLimitsCondZero(1, 2, 3, true), Case.CondZero) << Case.Name;
    }
  // Negative indices: no limit on that side.
  for (const bool Uniform : {false, true}) {
    const auto Segment = MakeLimitSegment({0, 50, 0}, {-1, -1, -1}, {3, 3, 3}, Uniform);
    // An index of -1 disables that side, so 50 passes without an upper limit but fails the upper
    // limit of 3.
    EXPECT_TRUE(Segment->IsValueInLimits(1, 2, -1));
    EXPECT_FALSE(Segment->IsValueInLimits(1, -1, 3));
    EXPECT_TRUE(Segment->IsValueInLimits(1, -1, -1));
  }
}

// Segments are created with this sequence as their owner so that GetPrevious can find their
// neighbours. Add gives each one its position as index, offset 0 and a one-sample time function.
class TVectorSequence : public TSegmentSequence {
public:
  std::vector<std::unique_ptr<TSegment>> Segments;
  int GetSegmentCount() const override { return static_cast<int>(Segments.size()); }
  TSegment& GetSegment(int AIndex) const override {
    return *Segments.at(static_cast<std::size_t>(AIndex));
  }
  void Add() {
    auto Segment = std::make_unique<TSegment>(this);
    Segment->Setup(GetSegmentCount(), 0);
    Segment->AddFunction(std::make_unique<TArrayFunction>(std::vector<double>{0}), 0);
    Segments.push_back(std::move(Segment));
  }
};

TEST(SegmentTest, PreviousWrapsAroundTheCycle) {
  TVectorSequence Cycle;
  Cycle.Add();
  // A cycle of one segment is its own predecessor.
  EXPECT_EQ(&Cycle.GetSegment(0).GetPrevious(), &Cycle.GetSegment(0));
  Cycle.Add();
  Cycle.Add();
  EXPECT_EQ(&Cycle.GetSegment(0).GetPrevious(), &Cycle.GetSegment(2));
  EXPECT_EQ(&Cycle.GetSegment(2).GetPrevious(), &Cycle.GetSegment(1));
  // A function's predecessor is the function with the same index in the previous segment.
  EXPECT_EQ(&Cycle.GetSegment(0).GetFunction(0).GetPrevious(), &Cycle.GetSegment(2).GetFunction(0));

  TSegment Alone;
  // A segment without a sequence also answers with itself.
  EXPECT_EQ(&Alone.GetPrevious(), &Alone);
}

TEST(SegmentTest, UpdateCurveWithoutLawIsAProgrammingError) {
  TSegment Segment;
  EXPECT_EQ(Segment.GetCurve(), nullptr);
  // With no curve attached, UpdateCurve throws std::logic_error.
  EXPECT_THROW(Segment.UpdateCurve(), std::logic_error);
}

TEST(GlobalParameterTest, ConfigKeepsTheCaptionWhenGivenNone) {
  TGlobalParameter Global(3, "Motor Force");
  EXPECT_TRUE(Global.GetEnabled());
  Global.Config(22, "Motor Torque", true);
  EXPECT_EQ(Global.GetCaption(), "Motor Torque");
  EXPECT_EQ(Global.GetUnitIndex(), 22);
  // An empty caption leaves the old one, while the unit index and the enabled flag still change.
  Global.Config(7, "", false);
  EXPECT_EQ(Global.GetCaption(), "Motor Torque");
  EXPECT_EQ(Global.GetUnitIndex(), 7);
  EXPECT_FALSE(Global.GetEnabled());
}

TEST(WarnFlagSetTest, FlagsAreBitsInDeclaredOrder) {
  TWarnFlagSet Set{TWarnFlag::wfStroke, TWarnFlag::wfAccelMech};
  // The test fixes wfStroke at bit 0 and wfAccelMech at bit 10.
  EXPECT_EQ(Set.GetBits(), (1U << 0) | (1U << 10));
  EXPECT_TRUE(Set.Contains(TWarnFlag::wfAccelMech));
  EXPECT_FALSE(Set.Contains(TWarnFlag::wfEndPos));
  Set.Exclude(TWarnFlag::wfStroke);
  Set |= TWarnFlagSet{TWarnFlag::wfEndPos};
  EXPECT_EQ(Set, (TWarnFlagSet{TWarnFlag::wfEndPos, TWarnFlag::wfAccelMech}));
  Set.Clear();
  EXPECT_TRUE(Set.IsEmpty());
}

} // namespace
} // namespace strovia
