#pragma once

#include <string>

namespace strovia {

// Kind of supply feeding the drive; the values are stored in the data files.
enum TSupplyType : int { stDc, stAc1Ph, stAc3Ph };

constexpr int kSupplyTypeCount = 3;

// Constant properties of a supply type: the caption format whose %s receives
// the voltage text, the factor from nominal to peak voltage and the number
// of mains phases.
struct TSupplyTypeInfo {
  const char* CaptionFormat;
  double PeakFactor;
  int PhaseCount;
};

// Fails with "Unknown supply type %d" outside the table.
const TSupplyTypeInfo& GetSupplyTypeInfo(int ASupplyType);

} // namespace strovia
