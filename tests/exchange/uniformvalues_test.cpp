// Readers that sweep the samples (the cached sums, the limit checks) read a
// function with one value for all samples once, and leave out element forces
// that cannot act. On every shipped example, with its Levitors, custom force
// and springs, that must not change a single value.

#include "exchange/exchangetestsupport.h"
#include "motion/segment.h"
#include "motion/segmentfactory.h"
#include "motion/segmentfunction.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

std::vector<std::string> ExampleDesigns() {
  std::vector<std::string> Files;
  for (const auto& Entry : std::filesystem::directory_iterator(STROVIA_SOURCE_DIR "/examples"))
    if (Entry.path().extension() == ".qxc")
      Files.push_back(Entry.path().string());
  return Files;
}

struct TExample {
  explicit TExample(const std::string& AFile) {
    W.File().LoadFile(AFile);
    W.Workspace.Recalculate();
  }
  TSegmentFactory& Factory() { return W.Workspace.GetFactory(); }

  TWorkspaceFixture W;
};

// Each example as it is, and one with what none of them has: a module motor
// (built-in Levitor) and friction of its own in one segment.
std::vector<std::unique_ptr<TExample>> Examples() {
  std::vector<std::unique_ptr<TExample>> Result;
  for (const std::string& File : ExampleDesigns())
    Result.push_back(std::make_unique<TExample>(File));
  auto Module = std::make_unique<TExample>(STROVIA_SOURCE_DIR "/examples/pick_and_place.qxc");
  Module->W.Glob().SetMotor("KGL37-180-150");
  TSegmentData Data = Module->Factory().GetSegment(0).GetSegmentData();
  Data.SetDryFriction(5);
  Module->Factory().ModifySegment(0, &Data);
  Module->W.Workspace.Recalculate();
  Result.push_back(std::move(Module));
  return Result;
}

TEST(UniformValues, AgreeWithTheSampledValues) {
  // Per function index: segments where it was uniform, and where it was not.
  std::map<int, int> Uniform;
  std::map<int, int> Sampled;
  for (const auto& Example : Examples()) {
    SCOPED_TRACE(Example->W.File().GetFileName());
    for (int S = 0; S < Example->Factory().GetSegmentCount(); ++S) {
      const TSegment& Segment = Example->Factory().GetSegment(S);
      const std::int32_t N = Segment.GetSegmentData().GetSampleCount();
      for (int F = 0; F < Segment.GetFunctionCount(); ++F) {
        const TSegmentFunction& Function = Segment.GetFunction(F);
        if (!Function.IsDefined())
          continue;
        const std::optional<double> Value = Function.GetUniformValue();
        ++(Value ? Uniform : Sampled)[F];
        if (!Value)
          continue;
        for (std::int32_t I = 0; I <= N; ++I)
          if (Function.GetValue(I) != *Value) {
            ADD_FAILURE() << "segment " << S << ", function " << F << ", sample " << I << ": "
                          << Function.GetValue(I) << " against uniform " << *Value;
            break;
          }
      }
    }
  }
  // Each kind of element is idle somewhere and acts somewhere, so the
  // comparison above covered both cases.
  for (const int F : {11, 14, 19, 20, 22}) {
    SCOPED_TRACE("function " + std::to_string(F));
    EXPECT_GT(Uniform[F], 0);
    EXPECT_GT(Sampled[F], 0);
  }
}

TEST(UniformValues, SumsAreBitwiseTheSumsOfEverySample) {
  struct TSum {
    int Index;
    int First;
    int Count;
  };
  const TSum Sums[] = {{8, 5, 3}, {24, 9, 15}};
  for (const auto& Example : Examples()) {
    SCOPED_TRACE(Example->W.File().GetFileName());
    for (int S = 0; S < Example->Factory().GetSegmentCount(); ++S) {
      const TSegment& Segment = Example->Factory().GetSegment(S);
      const std::int32_t N = Segment.GetSegmentData().GetSampleCount();
      for (const TSum& Sum : Sums)
        for (std::int32_t I = 0; I <= N; ++I) {
          double Plain = 0.0;
          for (int K = Sum.First; K < Sum.First + Sum.Count; ++K)
            Plain += Segment.GetFunction(K).GetValue(I);
          const double Cached = Segment.GetFunction(Sum.Index).GetValue(I);
          if (std::bit_cast<std::uint64_t>(Cached) != std::bit_cast<std::uint64_t>(Plain)) {
            ADD_FAILURE() << "segment " << S << ", sum " << Sum.Index << ", sample " << I << ": "
                          << Cached << " against " << Plain;
            break;
          }
        }
    }
  }
}

} // namespace
} // namespace strovia::test
