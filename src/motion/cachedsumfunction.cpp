#include "motion/cachedsumfunction.h"

#include "motion/segment.h"

#include <algorithm>
#include <stdexcept>

namespace strovia {

void TCachedSumFunction::AttachStorage(double* ARows, std::size_t AColumns) {
  FValues = ARows;
  FColumns = AColumns;
  FHasValues = false;
}

void TCachedSumFunction::Update(int /*APass*/) {
  TSegment& Owner = GetOwner();
  Owner.PrepareStorage();
  const std::size_t Columns = FColumns;
  // Function by function: each addend is read in one sweep, and every sample
  // still adds its terms in index order. Through a local pointer, so the
  // virtual reads do not make the row's address be loaded again each time.
  // An addend with one value for all samples is read once; a zero one is
  // skipped, which leaves every sum as it is (they start at +0 and never
  // become -0). The first addend added starts the row as 0 + value, which is
  // what adding it to a cleared row gives, so the row is not cleared first.
  double* const Sum = FValues;
  bool Started = false;
  bool Uniform = true;
  double UniformSum = 0.0;
  for (int K = FFirstIndex; K < FFirstIndex + FCount; ++K) {
    const TSegmentFunction& Addend = Owner.GetFunction(K);
    if (const std::optional<double> Value = Addend.GetUniformValue()) {
      UniformSum += *Value;
      if (*Value == 0)
        continue;
      if (Started) {
        for (std::size_t I = 0; I < Columns; ++I)
          Sum[I] += *Value;
      } else {
        std::fill(Sum, Sum + Columns, 0.0 + *Value);
      }
      Started = true;
      continue;
    }
    Uniform = false;
    if (Started) {
      for (std::size_t I = 0; I < Columns; ++I)
        Sum[I] += Addend.GetValue(static_cast<std::int32_t>(I));
    } else {
      for (std::size_t I = 0; I < Columns; ++I)
        Sum[I] = 0.0 + Addend.GetValue(static_cast<std::int32_t>(I));
    }
    Started = true;
  }
  if (!Started)
    std::fill(Sum, Sum + Columns, 0.0);
  FHasValues = true;
  FUniformValue = Uniform ? std::optional<double>(UniformSum) : std::nullopt;
}

std::optional<double> TCachedSumFunction::GetUniformValue() const {
  return FUniformValue;
}

double TCachedSumFunction::GetValue(std::int32_t AIndex) const {
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= FColumns)
    throw std::out_of_range("cached sum read outside its samples");
  return FHasValues ? FValues[static_cast<std::size_t>(AIndex)] : 0.0;
}

} // namespace strovia
