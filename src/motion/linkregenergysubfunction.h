#pragma once

#include "motion/functionreference.h"
#include "motion/linkregenergyfunction.h"
#include "motion/segmentfunction.h"

#include <cstdint>

namespace strovia {

// One row of the segment's DC-link table (braking energy, braking power, link
// voltage, ...). It re-resolves the table at every update and raises the
// runtime's type-mismatch error when the index does not name a link table.
class TLinkRegEnergySubFunction final : public TSegmentFunction {
public:
  TLinkRegEnergySubFunction(int ALinkRegEnergySfid, int ASubId)
      : FLinkRegEnergyFunction(ALinkRegEnergySfid), FSubId(ASubId) {}
  void Update(int APass) override;
  double GetValue(std::int32_t AIndex) const override {
    return FLinkRegEnergyFunction.Get().GetSubValue(FSubId, AIndex);
  }

private:
  TFunctionReference<TLinkRegEnergyFunction> FLinkRegEnergyFunction;
  int FSubId;
};

} // namespace strovia
