/*
 * Builds the curve-law registry and looks entries up by identifier; an entry's place in the vector
 * is its list position, and its curve id is a separate number.
 */
#include "motion/curveregistry.h"

#include "motion/bestehorncurve.h"
#include "motion/customcurve.h"
#include "motion/limitedjerkcurve.h"
#include "motion/minjerkcurve.h"
#include "motion/pointtopointcurve.h"
#include "motion/sinecurve.h"
#include "motion/speedchglincurve.h"
#include "motion/standstillcurve.h"

namespace strovia {

std::vector<TCurveType2> CreateCurveRegistry() {
  std::vector<TCurveType2> Registry;
  Registry.reserve(8);
  Registry.push_back(TCurveType2::Of<TStandstillCurve>("Standstill", 0, "Standstill"));
  Registry.push_back(TCurveType2::Of<TSineCurve>("Sine", 1, "Sine"));
  Registry.push_back(TCurveType2::Of<TPointToPointCurve>("PointToPoint", 2, "Point to Point"));
  Registry.push_back(TCurveType2::Of<TMinJerkCurve>("MinimalJerk", 3, "Minimal Jerk"));
  Registry.push_back(TCurveType2::Of<TLimitedJerkCurve>("LimitedJerk", 4, "Limited Jerk"));
  // The ids do not follow list order: Bestehorn has 6 while Custom, placed last, has 5, so a
  // drive's mask bit must come from GetCurveId and not from the position.
  Registry.push_back(TCurveType2::Of<TBestehornCurve>("Bestehorn", 6, "Bestehorn"));
  Registry.push_back(
      TCurveType2::Of<TSpeedChgLinCurve>("SpeedChangeLinear", 7, "Speed Change Linear"));
  Registry.push_back(TCurveType2::Of<TCustomCurve>("Custom", 5, "Custom"));
  return Registry;
}

// Linear scan in list order, so with duplicate identifiers the first one wins; the result points
// into ARegistry and lives only as long as that vector is neither destroyed nor reallocated.
const TCurveType2* FindCurveType(const std::vector<TCurveType2>& ARegistry,
                                 const std::string& AIdentifier) {
  for (const TCurveType2& Entry : ARegistry) {
    if (Entry.GetIdentifier() == AIdentifier)
      return &Entry;
  }
  return nullptr;
}

} // namespace strovia
