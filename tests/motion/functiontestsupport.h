#pragma once

#include "data/segmentdata.h"
#include "motion/curve.h"
#include "motion/segment.h"
#include "motion/segmentfunction.h"
#include "motion/segmentsequence.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace strovia::testing {

// A curve law that plays back tabulated samples, so a test states the motion
// it needs directly. Missing tables read as 0.
class TTableCurve : public TCurve {
public:
  std::vector<double> Times, Strokes, Velocities, Accelerations, Jerks, Forces;
  bool JerkDefined = false;

  bool IsJerkDefined() const override { return JerkDefined; }
  // The tables are this law's solution: a segment reads them again after
  // UpdateCurve when they changed.
  void AddSolution(TStateFingerprint& AFingerprint) const override {
    TCurve::AddSolution(AFingerprint);
    for (const auto* Table : {&Times, &Strokes, &Velocities, &Accelerations, &Jerks, &Forces})
      AFingerprint.Add(*Table);
    AFingerprint.Add(JerkDefined);
  }
  double GetTime(std::int32_t AIndex, bool AAbsTime) const override {
    return At(Times, AIndex) + (AAbsTime ? Data().GetStartTime() : 0.0);
  }
  double GetStroke(std::int32_t AIndex) const override { return At(Strokes, AIndex); }
  double GetVelocity(std::int32_t AIndex) const override { return At(Velocities, AIndex); }
  double GetAcceleration(std::int32_t AIndex) const override { return At(Accelerations, AIndex); }
  double GetJerk(std::int32_t AIndex) const override { return At(Jerks, AIndex); }
  double GetForce(std::int32_t AIndex) const override { return At(Forces, AIndex); }

private:
  static double At(const std::vector<double>& AValues, std::int32_t AIndex) {
    if (AValues.empty())
      return 0;
    return AValues.at(static_cast<std::size_t>(AIndex));
  }
};

// A function whose values a test sets directly.
class TTableFunction : public TSegmentFunction {
public:
  explicit TTableFunction(std::vector<double> AValues) : Values(std::move(AValues)) {}
  double GetValue(std::int32_t AIndex) const override {
    return Values.at(static_cast<std::size_t>(AIndex));
  }
  std::vector<double> Values;
};

// One segment with N = AN, a tabulated law and the functions a test appends.
struct TTestSegment {
  std::unique_ptr<TSegment> Segment;
  TTableCurve* Curve;

  explicit TTestSegment(std::int32_t AN, const TSegmentSequence* ASequence = nullptr)
      : Segment(std::make_unique<TSegment>(ASequence)) {
    auto Law = std::make_unique<TTableCurve>();
    Curve = Law.get();
    Segment->GetSegmentData().SetSampleCount(AN);
    Segment->SetCurve(std::move(Law));
    Segment->UpdateCurve();
  }

  TSegmentData& Data() { return Segment->GetSegmentData(); }
  TSegmentFunction& F(int AIndex) { return Segment->GetFunction(AIndex); }

  // Appends AFunction at the next index and returns that index.
  int Add(std::unique_ptr<TSegmentFunction> AFunction) {
    const int Index = Segment->GetFunctionCount();
    Segment->AddFunction(std::move(AFunction), Index);
    return Index;
  }
  template <class TFunction, class... TArgs> TFunction& Add(TArgs&&... AArgs) {
    auto Function = std::make_unique<TFunction>(std::forward<TArgs>(AArgs)...);
    TFunction& Result = *Function;
    Add(std::move(Function));
    return Result;
  }
  int AddTable(std::vector<double> AValues) {
    return Add(std::make_unique<TTableFunction>(std::move(AValues)));
  }

  // Every function, pass APass, in index order.
  void UpdatePass(int APass) {
    for (int I = 0; I < Segment->GetFunctionCount(); ++I)
      Segment->UpdateFunction(I, APass);
  }
  std::vector<double> Values(int AIndex) {
    std::vector<double> Result;
    for (std::int32_t I = 0; I <= Data().GetSampleCount(); ++I)
      Result.push_back(F(AIndex).GetValue(I));
    return Result;
  }
};

// Segments of a cycle that find their predecessor through it; the test fills
// them and chains them with Setup.
class TTestCycle : public TSegmentSequence {
public:
  std::vector<std::unique_ptr<TTestSegment>> Segments;

  TTestSegment& Append(std::int32_t AN) {
    Segments.push_back(std::make_unique<TTestSegment>(AN, this));
    return *Segments.back();
  }
  // Segment indices, offsets and start times from the sample counts and the
  // given durations (the table curves hold relative times).
  void Chain() {
    std::int32_t Offset = 0;
    for (std::size_t I = 0; I < Segments.size(); ++I) {
      Segments[I]->Segment->Setup(static_cast<std::int32_t>(I), Offset);
      Offset += Segments[I]->Data().GetSampleCount();
    }
  }
  // The factory's order: each function index complete in every segment, a
  // two-pass function's pass 1 everywhere before any pass 2.
  void UpdateFunctions() {
    const int Count = Segments.front()->Segment->GetFunctionCount();
    for (int Index = 0; Index < Count; ++Index) {
      const int Passes = Segments.front()->F(Index).GetUpdatePassCount();
      for (int Pass = 1; Pass <= Passes; ++Pass)
        for (auto& S : Segments)
          S->Segment->UpdateFunction(Index, Pass);
    }
  }

  int GetSegmentCount() const override { return static_cast<int>(Segments.size()); }
  TSegment& GetSegment(int AIndex) const override {
    return *Segments.at(static_cast<std::size_t>(AIndex))->Segment;
  }
};

} // namespace strovia::testing
