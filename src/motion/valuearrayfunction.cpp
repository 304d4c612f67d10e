#include "motion/valuearrayfunction.h"

#include "script/error.h"

#include <algorithm>
#include <stdexcept>

namespace strovia {

void TValueArrayFunction::Update(int APass) {
  if (APass != 1)
    return;
  const std::int32_t N = GetSampleCount();
  const std::size_t Columns = N >= 0 ? static_cast<std::size_t>(N) + 1 : 0;
  if (FlexArray.size() != Columns)
    FlexArray.assign(Columns, 0.0);
}

double TValueArrayFunction::GetValue(std::int32_t AIndex) const {
  const std::int32_t N = GetSampleCount();
  // The filter never writes the last sample; a segment without intervals has
  // only its first.
  const std::int32_t Column = AIndex == N && N > 0 ? N - 1 : AIndex;
  if (Column < 0 || static_cast<std::size_t>(Column) >= FlexArray.size())
    throw std::out_of_range("value array read outside its samples");
  return FlexArray[static_cast<std::size_t>(Column)];
}

void TValueArrayFunction::SetValue(std::int32_t AIndex, double AValue) {
  if (AIndex == GetSampleCount())
    RaiseError("test");
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= FlexArray.size())
    throw std::out_of_range("value array written outside its samples");
  FlexArray[static_cast<std::size_t>(AIndex)] = AValue;
}

void TValueArrayFunction::SetValues(std::span<const double> AValues) {
  const std::int32_t N = GetSampleCount();
  const bool Fits = AValues.size() <= FlexArray.size() &&
                    (N < 0 || AValues.size() <= static_cast<std::size_t>(N));
  if (!Fits) {
    for (std::size_t I = 0; I < AValues.size(); ++I)
      SetValue(static_cast<std::int32_t>(I), AValues[I]);
    return;
  }
  std::copy(AValues.begin(), AValues.end(), FlexArray.begin());
}

} // namespace strovia
