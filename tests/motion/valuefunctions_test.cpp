/*
 * Tests the bound-method wrappers and the simple segment functions on a TTestSegment, which holds
 * table functions and returns the index of each added function. The tests add functions, run
 * UpdatePass(1) (the pass that binds references to other functions), and compare values at every
 * sample. The value-array and cached-sum tests call Update directly, to show what a later pass or
 * a changed sample count keeps or resets.
 */
#include "functiontestsupport.h"
#include "motion/boundmethod.h"
#include "motion/cachedsumfunction.h"
#include "motion/constantvaluefunction.h"
#include "motion/functionvaluefunction.h"
#include "motion/negativefunction.h"
#include "motion/parnumsegmentfunction.h"
#include "motion/scaledvaluefunction.h"
#include "motion/valuearrayfunction.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace strovia {
namespace {

using testing::TTestSegment;

struct TSetting {
  double Value = 0;
  int Calls = 0;
  // The comma operator counts the call and then returns Value, so the test can tell how many times
  // Get ran.
  double Get() { return ++Calls, Value; }
  double Scaled(int AId) const { return Value * AId; }
};

TEST(BoundMethodTest, MemberAndClosureBindingsSeeTheCurrentState) {
  TSetting Setting{2.5};
  const auto Getter = TGetValueMethod::Bind<&TSetting::Get>(Setting);
  // std::as_const binds the const member Scaled to a const view of the same object.
  const auto ById = TGetIdValueMethod::Bind<&TSetting::Scaled>(std::as_const(Setting));
  EXPECT_EQ(Getter(), 2.5);
  Setting.Value = -4;
  EXPECT_EQ(Getter(), -4);
  EXPECT_EQ(ById(3), -12);
  // Only Getter goes through Get, and it was called twice. ById calls Scaled, which leaves Calls
  // alone.
  EXPECT_EQ(Setting.Calls, 2);

  int Counter = 0;
  const TGetValueMethod Closure = [&Counter] { return double(++Counter); };
  // Both wrappers share one closure, so the counter continues: the first call gives 1 and the
  // second gives 2.
  const TGetValueMethod Copy = Closure; // shares the stored closure
  EXPECT_EQ(Closure(), 1);
  EXPECT_EQ(Copy(), 2);
  EXPECT_TRUE(static_cast<bool>(Copy));

  const TGetValueMethod Empty;
  EXPECT_FALSE(static_cast<bool>(Empty));
  // Calling an empty wrapper throws std::logic_error instead of returning a value.
  EXPECT_THROW(Empty(), std::logic_error);
}

TEST(SimpleFunctionTest, ConstantGetterAndNegative) {
  // A segment with 2 intervals has 3 samples, hence the three-value vectors.
  TTestSegment S(2);
  double Setting = 7;
  const int Constant = S.Add(std::make_unique<TConstantValueFunction>(-1.0));
  const int Getter = S.Add(std::make_unique<TFunctionValueFunction>([&Setting] { return Setting; }));
  const int Source = S.AddTable({1, -2, 0.5});
  const int Negative = S.Add(std::make_unique<TNegativeFunction>(Source));
  S.UpdatePass(1);
  EXPECT_EQ(S.Values(Constant), (std::vector<double>{-1, -1, -1}));
  EXPECT_EQ(S.Values(Getter), (std::vector<double>{7, 7, 7}));
  EXPECT_EQ(S.Values(Negative), (std::vector<double>{-1, 2, -0.5}));
  // A changed design setting shows without rebuilding or updating.
  Setting = 3;
  // The getter reads Setting on every GetValue call, so the new value shows without another pass.
  EXPECT_EQ(S.F(Getter).GetValue(1), 3);
}

TEST(SimpleFunctionTest, ReadingAReferenceBeforeTheFirstPassIsALogicError) {
  TTestSegment S(1);
  const int Source = S.AddTable({1, 2});
  const int Negative = S.Add(std::make_unique<TNegativeFunction>(Source));
  EXPECT_THROW(S.F(Negative).GetValue(0), std::logic_error);
  // Only the first pass binds.
  S.Segment->UpdateFunction(Negative, 2);
  EXPECT_THROW(S.F(Negative).GetValue(0), std::logic_error);
  S.Segment->UpdateFunction(Negative, 1);
  EXPECT_EQ(S.F(Negative).GetValue(1), -2);
}

TEST(ParNumFunctionTest, ArgumentsComeFromTheReferencedFunctionsInOrder) {
  TTestSegment S(1);
  const int A = S.AddTable({1, 5});
  const int B = S.AddTable({2, 6});
  const int C = S.AddTable({3, 7});
  const int D = S.AddTable({4, 8});
  // Positional weights make any swap of arguments visible.
  const int F1 = S.Add(std::make_unique<TParNum1SegmentFunction>(
      [](double X) { return 10 * X + 1; }, D));
  const int F2 = S.Add(std::make_unique<TParNum2SegmentFunction>(
      [](double X, double Y) { return 10 * X + Y; }, B, A));
  const int F3 = S.Add(std::make_unique<TParNum3SegmentFunction>(
      [](double X, double Y, double Z) { return 100 * X + 10 * Y + Z; }, A, C, B));
  const int F4 = S.Add(std::make_unique<TParNum4SegmentFunction>(
      [](double W, double X, double Y, double Z) { return 1000 * W + 100 * X + 10 * Y + Z; }, D,
      C, B, A));
  S.UpdatePass(1);
  EXPECT_EQ(S.Values(F1), (std::vector<double>{41, 81}));
  EXPECT_EQ(S.Values(F2), (std::vector<double>{21, 65}));
  EXPECT_EQ(S.Values(F3), (std::vector<double>{132, 576}));
  EXPECT_EQ(S.Values(F4), (std::vector<double>{4321, 8765}));
}

TEST(ScaledValueFunctionTest, ScalesAgainstTheLimitOnEachSideOfTheOffset) {
  // Passing None instead of a function index leaves that input out.
  constexpr int None = -1;
  const struct {
    const char* Case;
    double Source, PosScale, NegScale, Offset;
    bool WithNeg, WithOffset;
    double Expected;
  } Cases[] = {
      {"positive against the upper limit", 50, 200, -100, 0, true, false, 0.25},
      {"negative against the lower limit's magnitude", -50, 200, -100, 0, true, false, -0.5},
      {"zero counts as positive", 0, 200, -100, 0, true, false, 0},
      {"negative without a negative scale uses the positive one", -50, 200, 0, 0, false, false,
       -0.25},
      {"upper limit within 1e-6 of zero", 50, 0.9e-6, -100, 0, true, false, 0},
      {"lower limit within 1e-6 of zero", -50, 200, -0.9e-6, 0, true, false, 0},
      {"a limit just beyond 1e-6 still scales", 1e-6, 2e-6, -100, 0, true, false, 0.5},
      // Thermal load: (T - T_amb) / (T_max - T_amb).
      {"offset", 80, 120, 0, 20, false, true, 0.6},
      {"below the offset without a negative scale", 10, 120, 0, 20, false, true, -0.1},
      {"limit equal to the offset", 80, 20, 0, 20, false, true, 0},
      {"offset with a negative scale", 10, 120, -30, 20, true, true, -0.2},
  };
  for (const auto& C : Cases) {
    TTestSegment S(1);
    // Every table holds the same value at both samples, and sample 1 is the one compared.
    const int Source = S.AddTable({C.Source, C.Source});
    const int Pos = S.AddTable({C.PosScale, C.PosScale});
    const int Neg = S.AddTable({C.NegScale, C.NegScale});
    const int Offset = S.AddTable({C.Offset, C.Offset});
    const int Scaled = S.Add(std::make_unique<TScaledValueFunction>(
        Source, Pos, C.WithNeg ? Neg : None, C.WithOffset ? Offset : None));
    S.UpdatePass(1);
    EXPECT_DOUBLE_EQ(S.F(Scaled).GetValue(1), C.Expected) << C.Case;
  }
}

TEST(ValueArrayFunctionTest, SizedOnTheFirstPassKeptWhileTheSampleCountStays) {
  TTestSegment S(3);
  // Add<T> returns the new function itself; it is the segment's only function, so its index is 0.
  auto& Array = S.Add<TValueArrayFunction>();
  Array.Update(1);
  EXPECT_EQ(S.Values(0), (std::vector<double>{0, 0, 0, 0}));
  for (int I = 0; I < 3; ++I)
    Array.SetValue(I, 10.0 + I);
  // The last sample reads as the one before it: the filter never writes it.
  EXPECT_EQ(S.Values(0), (std::vector<double>{10, 11, 12, 12}));
  // Writing the last sample fails through EXPECT_ERROR_MSG's error path. Indices past the end or
  // below zero throw std::out_of_range instead.
  EXPECT_ERROR_MSG(Array.SetValue(3, 1), "test");
  EXPECT_THROW(Array.SetValue(4, 1), std::out_of_range);
  EXPECT_THROW(Array.SetValue(-1, 1), std::out_of_range);
  EXPECT_THROW(Array.GetValue(4), std::out_of_range);

  // Later passes with the same sample count keep the stored values. A new sample count makes the
  // next pass resize the array and reset it to zeros.
  Array.Update(2);
  Array.Update(1);
  EXPECT_EQ(S.Values(0), (std::vector<double>{10, 11, 12, 12}));
  S.Data().SetSampleCount(2);
  Array.Update(1);
  EXPECT_EQ(S.Values(0), (std::vector<double>{0, 0, 0}));
}

// The filter stores a whole segment at once; a run that reaches the last
// sample fails there as single writes would, keeping what came before it.
TEST(ValueArrayFunctionTest, SetValuesWritesARunAndFailsWhereSetValueWould) {
  TTestSegment S(3);
  auto& Array = S.Add<TValueArrayFunction>();
  Array.Update(1);
  const std::vector<double> Run{4, 5, 6};
  Array.SetValues(Run);
  EXPECT_EQ(S.Values(0), (std::vector<double>{4, 5, 6, 6}));
  // The last two values land on samples 0 and 1; sample 2 keeps the 6 from the earlier run.
  Array.SetValues(std::span(Run).last(2));
  EXPECT_EQ(S.Values(0), (std::vector<double>{5, 6, 6, 6}));
  const std::vector<double> TooLong{7, 8, 9, 10};
  EXPECT_ERROR_MSG(Array.SetValues(TooLong), "test");
  // The run of four writes 7, 8 and 9 before failing at the last sample, and those writes stay.
  EXPECT_EQ(S.Values(0), (std::vector<double>{7, 8, 9, 9}));

  // Not sized yet: the first write is already outside.
  TTestSegment Unsized(3);
  auto& Fresh = Unsized.Add<TValueArrayFunction>();
  // Before its first Update the array has no samples, so even index 0 is out of range.
  EXPECT_THROW(Fresh.SetValues(Run), std::out_of_range);
}

TEST(ValueArrayFunctionTest, ASegmentWithoutIntervalsReadsItsOnlySample) {
  // With no intervals the segment has a single sample, which reads as 0 and cannot be written.
  TTestSegment S(0);
  auto& Array = S.Add<TValueArrayFunction>();
  Array.Update(1);
  EXPECT_EQ(Array.GetValue(0), 0);
  EXPECT_ERROR_MSG(Array.SetValue(0, 1), "test");
}

TEST(CachedSumFunctionTest, SumsTheRunOfFunctionsAndCachesItUntilTheNextPass) {
  TTestSegment S(2);
  const int First = S.AddTable({1, 2, 3});
  S.AddTable({10, 20, 30});
  const int Last = S.AddTable({100, 200, 300});
  S.AddTable({1000, 1000, 1000}); // just past both runs
  // The mass sums three consecutive functions from First: 1 + 10 + 100 = 111. The force sums two
  // from First + 1: 10 + 100 = 110. The 1000 table just after them shows that neither run reads
  // past its end.
  auto& Mass = S.Add<TTotalMassFunction>(First, 3);
  auto& Force = S.Add<TTotalForceFunction>(First + 1, 2);
  Mass.Update(1);
  Force.Update(1);
  const int MassIndex = Mass.GetFunctionIndex();
  const int ForceIndex = Force.GetFunctionIndex();
  EXPECT_EQ(S.Values(MassIndex), (std::vector<double>{111, 222, 333}));
  EXPECT_EQ(S.Values(ForceIndex), (std::vector<double>{110, 220, 330}));

  // The cache holds until the next pass, whatever the pass number.
  static_cast<testing::TTableFunction&>(S.F(Last)).Values = {-1, -2, -3};
  EXPECT_EQ(Mass.GetValue(1), 222);
  Mass.Update(2);
  EXPECT_EQ(S.Values(MassIndex), (std::vector<double>{10, 20, 30}));

  // A new sample count resizes the cache.
  S.Data().SetSampleCount(1);
  // One interval gives two samples, so reading index 2 is out of range after the resize.
  Mass.Update(1);
  EXPECT_EQ(S.Values(MassIndex), (std::vector<double>{10, 20}));
  EXPECT_THROW(Mass.GetValue(2), std::out_of_range);
}

} // namespace
} // namespace strovia
