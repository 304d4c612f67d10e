/*
 * Pairs one segment's data with the curve created from the registry entry for a law identifier. A
 * test sets fields on Data, calls Solve to update the curve from them, and reads the concrete law
 * through As.
 */
#pragma once

#include "data/segmentdata.h"
#include "motion/curve.h"
#include "motion/curveregistry.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace strovia::testing {

// One segment's data and its law, solved as the first segment of a cycle.
struct TSolvedLaw {
  TSegmentData Data;
  std::unique_ptr<TCurve> Curve;

  explicit TSolvedLaw(const std::string& AIdentifier) {
    // The registry is built on first use and shared by every instance.
    static const auto Registry = CreateCurveRegistry();
    const TCurveType2* Entry = FindCurveType(Registry, AIdentifier);
    if (Entry == nullptr)
      throw std::invalid_argument("no law " + AIdentifier);
    Data.SetCurveTypeIdentifier(AIdentifier);
    Data.SetName(Entry->GetName());
    Curve = Entry->CreateCurve();
  }

  TSolvedLaw& Solve() {
    Curve->Update(Data);
    return *this;
  }

  // A dynamic_cast to a reference throws std::bad_cast when the curve is not a TLaw.
  template <class TLaw> const TLaw& As() const { return dynamic_cast<const TLaw&>(*Curve); }
  std::int32_t N() const { return Data.GetSampleCount(); }
};

} // namespace strovia::testing
