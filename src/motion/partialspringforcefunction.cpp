/*
 * Computes a spring force at each sample from a spring type and three values, all read through
 * bound methods at every call, and from the stroke function, which is looked up from the owning
 * segment on first use. Only the three spring kinds give a nonzero force.
 */
#include "motion/partialspringforcefunction.h"

#include "data/springtype.h"
#include "motion/segment.h"

#include <utility>

namespace strovia {

// The stroke reference is built from an index only. It is resolved against the owning segment on
// the first GetValue call, because the segment sets itself as owner only when the function is
// added to it.
TPartialSpringForceFunction::TPartialSpringForceFunction(TGetOrdinalMethod AGetSpringType,
                                                         TGetIdValueMethod AGetValue,
                                                         int ASpConstantId, int AStartPosId,
                                                         int AStartForceId, int AStrokeIndex)
    : FStroke(AStrokeIndex), FGetSpringType(std::move(AGetSpringType)),
      FGetValue(std::move(AGetValue)), FSpConstantId(ASpConstantId), FStartPosId(AStartPosId),
      FStartForceId(AStartForceId) {}

namespace {
// Only these three ordinals count as a spring. Any other value, including one the enum does not
// name, is treated as no spring.
bool IsSpring(int AType) {
  return AType == static_cast<int>(TSpringType::sptNormal) ||
         AType == static_cast<int>(TSpringType::sptLeft) ||
         AType == static_cast<int>(TSpringType::sptRight);
}
} // namespace

std::optional<double> TPartialSpringForceFunction::GetUniformValue() const {
  // Without a spring every sample is 0, so a uniform value is offered and limit checks can read it
  // once. With a spring the force follows the stroke, so no uniform value is given.
  return IsSpring(FGetSpringType()) ? std::nullopt : std::optional<double>(0.0);
}

double TPartialSpringForceFunction::GetValue(std::int32_t AIndex) const {
  const int Type = FGetSpringType();
  if (!IsSpring(Type))
    return 0;
  if (!FStroke.IsResolved())
    FStroke.Resolve(GetOwner());
  const double X = FStroke.Value(AIndex);
  const double X0 = FGetValue(FStartPosId);
  // The left type acts only where X is at or below X0, and the right type only where X is at or
  // above X0. At X equal to X0 both act.
  const bool Acts = Type == static_cast<int>(TSpringType::sptNormal) ||
                    (Type == static_cast<int>(TSpringType::sptLeft) && X0 >= X) ||
                    (Type == static_cast<int>(TSpringType::sptRight) && X0 <= X);
  if (!Acts)
    return 0;
  // Example: X0 10, X 8, constant 2 and start force 5 give (10 - 8) * 2 + 5 = 9. With the right
  // type the same inputs give 0, since 10 > 8.
  return (X0 - X) * FGetValue(FSpConstantId) + FGetValue(FStartForceId);
}

} // namespace strovia
