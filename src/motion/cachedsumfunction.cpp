#include "motion/cachedsumfunction.h"

#include "motion/segment.h"

#include <algorithm>
#include <stdexcept>

namespace strovia {

void TCachedSumFunction::Update(int /*APass*/) {
  const TSegment& Owner = GetOwner();
  const std::int32_t N = GetSampleCount();
  const std::size_t Columns = N >= 0 ? static_cast<std::size_t>(N) + 1 : 0;
  if (FlexArray.size() != Columns)
    FlexArray.assign(Columns, 0.0);
  else
    std::fill(FlexArray.begin(), FlexArray.end(), 0.0);
  // Function by function: each addend is read in one sweep, and every sample
  // still adds its terms in index order. Through a local pointer, so the
  // virtual reads do not make the array's address be loaded again each time.
  // An addend with one value for all samples is read once; a zero one is
  // skipped, which leaves every sum as it is (they start at +0 and never
  // become -0).
  double* const Sum = FlexArray.data();
  bool Uniform = true;
  double UniformSum = 0.0;
  for (int K = FFirstIndex; K < FFirstIndex + FCount; ++K) {
    const TSegmentFunction& Addend = Owner.GetFunction(K);
    if (const std::optional<double> Value = Addend.GetUniformValue()) {
      UniformSum += *Value;
      if (*Value != 0)
        for (std::size_t I = 0; I < Columns; ++I)
          Sum[I] += *Value;
      continue;
    }
    Uniform = false;
    for (std::size_t I = 0; I < Columns; ++I)
      Sum[I] += Addend.GetValue(static_cast<std::int32_t>(I));
  }
  FUniformValue = Uniform ? std::optional<double>(UniformSum) : std::nullopt;
}

std::optional<double> TCachedSumFunction::GetUniformValue() const {
  return FUniformValue;
}

double TCachedSumFunction::GetValue(std::int32_t AIndex) const {
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= FlexArray.size())
    throw std::out_of_range("cached sum read outside its samples");
  return FlexArray[static_cast<std::size_t>(AIndex)];
}

} // namespace strovia
