#pragma once

#include "data/supplytype.h"

#include <array>
#include <cstdint>
#include <string>

namespace strovia {

class TComponentCatalog;

// The user's values of the catalogue's custom drive and custom supplies,
// which design files carry along. The global settings dialog writes them
// into the catalogue while the user types; a capture taken before lets the
// dialog put everything back, so that only an accepted dialog changes them.
struct TCustomComponentValues {
  struct TDrive {
    bool Present = false;
    std::string Caption;
    double Current = 0;
    double Gain = 0;
    double Capacitance = 0;
    double LinkVoltMin = 0;
    double LinkVoltMax = 0;
    std::int32_t DefaultSupply = 0; // RefId
    bool FilteringEnabled = false;
    bool ThermModelCalc = false;
    friend bool operator==(const TDrive&, const TDrive&) = default;
  };
  struct TSupply {
    bool Present = false;
    double Voltage = 0;
    std::string Caption;
    bool FilteringEnabled = false;
    friend bool operator==(const TSupply&, const TSupply&) = default;
  };

  TDrive Drive;
  std::array<TSupply, kSupplyTypeCount> Supplies; // by TSupplyType

  static TCustomComponentValues Capture(const TComponentCatalog& ACatalog);
  // Writes every captured value back; records the catalogue lacks are
  // skipped.
  void Restore(TComponentCatalog& ACatalog) const;

  friend bool operator==(const TCustomComponentValues&, const TCustomComponentValues&) = default;
};

} // namespace strovia
