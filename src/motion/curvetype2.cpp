/*
 * Stores one registry entry: the factory, the class key, the identifier, the id and the display
 * name, with both strings moved in.
 */
#include "motion/curvetype2.h"

#include <utility>

namespace strovia {

TCurveType2::TCurveType2(TCreateCurve ACreate, std::type_index ACurveClass, std::string AIdentifier,
                         int ACurveId, std::string AName)
    : FCreate(ACreate), FCurveClass(ACurveClass), FIdentifier(std::move(AIdentifier)),
      FCurveId(ACurveId), FName(std::move(AName)) {}

} // namespace strovia
