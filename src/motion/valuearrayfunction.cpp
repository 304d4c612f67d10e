/*
 * Stores externally supplied samples in a row of the owner's sample storage. AttachStorage hands
 * over a fresh row and marks it empty. Reads from an empty row give 0, and the first store clears
 * the whole row before writing, so earlier storage contents never show through.
 */
#include "motion/valuearrayfunction.h"

#include "motion/segment.h"
#include "script/error.h"

#include <algorithm>
#include <stdexcept>

namespace strovia {

void TValueArrayFunction::AttachStorage(double* ARows, std::size_t AColumns) {
  FValues = ARows;
  FColumns = AColumns;
  FHasValues = false;
}

void TValueArrayFunction::Update(int APass) {
  if (APass != 1)
    return;
  GetOwner().PrepareStorage();
}

double TValueArrayFunction::GetValue(std::int32_t AIndex) const {
  const std::int32_t N = GetSampleCount();
  // The filter never writes the last sample; a segment without intervals has
  // only its first.
  const std::int32_t Column = AIndex == N && N > 0 ? N - 1 : AIndex;
  // With that mapping, N 4 reads sample 4 from column 3, and N 0 reads sample 0 from column 0.
  if (Column < 0 || static_cast<std::size_t>(Column) >= FColumns)
    throw std::out_of_range("value array read outside its samples");
  return FHasValues ? FValues[static_cast<std::size_t>(Column)] : 0.0;
}

void TValueArrayFunction::ClearIfNew() {
  if (!FHasValues)
    std::fill(FValues, FValues + FColumns, 0.0);
  FHasValues = true;
}

void TValueArrayFunction::SetValue(std::int32_t AIndex, double AValue) {
  if (AIndex == GetSampleCount())
    RaiseError("test");
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= FColumns)
    throw std::out_of_range("value array written outside its samples");
  ClearIfNew();
  FValues[static_cast<std::size_t>(AIndex)] = AValue;
}

void TValueArrayFunction::SetValues(std::span<const double> AValues) {
  const std::int32_t N = GetSampleCount();
  // The bulk copy runs only when every value lands in a column below sample N. Otherwise the
  // per-sample path raises at the first index it cannot write.
  const bool Fits =
      AValues.size() <= FColumns && (N < 0 || AValues.size() <= static_cast<std::size_t>(N));
  if (!Fits) {
    for (std::size_t I = 0; I < AValues.size(); ++I)
      SetValue(static_cast<std::int32_t>(I), AValues[I]);
    return;
  }
  std::copy(AValues.begin(), AValues.end(), FValues);
  // In a new row only what follows the stored values needs clearing.
  if (!FHasValues)
    std::fill(FValues + AValues.size(), FValues + FColumns, 0.0);
  FHasValues = true;
}

} // namespace strovia
