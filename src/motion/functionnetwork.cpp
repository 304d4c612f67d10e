/*
 * Builds a segment's network of 63 sampled functions, one for each global index. BindDesignMethods
 * wraps the design object's getters and calculators in a TDesignMethods. BuildFunctionNetwork then
 * appends every function through TNetworkBuilder, which rejects any index that is not the
 * segment's current function count, so the literal indices also check the order. Functions refer
 * to one another only by index, mostly through the TFunctionIndex names. A reference stores just
 * that number until it is resolved, so a function may name an index added after it.
 */
#include "motion/functionnetwork.h"

#include "data/globdata.h"
#include "data/segmentdata.h"
#include "motion/cachedsumfunction.h"
#include "motion/constantvaluefunction.h"
#include "motion/customforcefunction.h"
#include "motion/designmethods.h"
#include "motion/frictionforcefunction.h"
#include "motion/functionindex.h"
#include "motion/functionvaluefunction.h"
#include "motion/gravityforcefunction.h"
#include "motion/kinematicfunction.h"
#include "motion/limitforcefunction.h"
#include "motion/linkregenergyfunction.h"
#include "motion/linkregenergysubfunction.h"
#include "motion/massforcefunction.h"
#include "motion/negativefunction.h"
#include "motion/parnumsegmentfunction.h"
#include "motion/partialspringforcefunction.h"
#include "motion/scaledvaluefunction.h"
#include "motion/segment.h"
#include "motion/standstillaccelerationfunction.h"
#include "motion/valuearrayfunction.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace strovia {
namespace {

// Passed where a function takes an optional reference: TFunctionReference treats any negative
// index as none, and ValueOr then returns its fallback.
constexpr int None = -1;

// Appends functions and checks that each lands on the index the table gives.
class TNetworkBuilder {
public:
  explicit TNetworkBuilder(TSegment& ASegment) : FSegment(ASegment) {}

  // Checks the index before constructing, so a misplaced call throws with nothing built. For
  // example, with 5 functions present, Add(6, ...) throws and Add(5, ...) appends. Returns the new
  // function so the caller can still configure it, as SetActivity does below. The reference stays
  // valid while the segment keeps the function, because moving the unique_ptr does not move the
  // object.
  template <class TFunction, class... TArgs> TFunction& Add(int AIndex, TArgs&&... AArgs) {
    if (AIndex != FSegment.GetFunctionCount())
      throw std::logic_error("function network: index " + std::to_string(AIndex) +
                             " added out of order");
    auto Function = std::make_unique<TFunction>(std::forward<TArgs>(AArgs)...);
    // Taken before the move, because Function is empty afterwards.
    TFunction& Added = *Function;
    FSegment.AddFunction(std::move(Function), AIndex);
    return Added;
  }

private:
  // A reference, so the builder must not outlive the segment; it exists only inside
  // BuildFunctionNetwork.
  TSegment& FSegment;
};

} // namespace

// Each Bind ties a TGlobalData member function to AGlobData. The returned methods call back into
// AGlobData at each call and do not copy values now.
TDesignMethods BindDesignMethods(TGlobData& AGlobData) {
  using G = TGlobData;
  auto& A = AGlobData;
  TDesignMethods M;
  M.GetMovingMotorMass = TGetValueMethod::Bind<&G::GetMovingMotorMass>(A);
  M.GetLoadMass = TGetValueMethod::Bind<&G::GetLoadMass>(A);
  M.GetLoadExtForce = TGetValueMethod::Bind<&G::GetLoadExtForce>(A);
  M.GetLoadAngle = TGetValueMethod::Bind<&G::GetLoadAngle>(A);
  M.GetTotalDryFriction = TGetValueMethod::Bind<&G::GetTotalDryFriction>(A);
  M.GetLoadViscousFriction = TGetValueMethod::Bind<&G::GetLoadViscousFriction>(A);
  M.GetSpring1TypeId = TGetOrdinalMethod::Bind<&G::GetSpring1TypeId>(A);
  M.GetSpring2TypeId = TGetOrdinalMethod::Bind<&G::GetSpring2TypeId>(A);
  M.GetValue = TGetIdValueMethod::Bind<&G::GetValue>(A);
  M.CalcIronForce = TParNum1Method::Bind<&G::CalcIronForce>(A);
  M.CalcLvtForce = TParNum1Method::Bind<&G::CalcLvtForce>(A);
  M.CalcIntLvtForce = TParNum1Method::Bind<&G::CalcIntLvtForce>(A);
  M.CalcLvtKitForce = TParNum1Method::Bind<&G::CalcLvtKitForce>(A);
  M.CalcCustomForce1 = TCustomForceMethod::Bind<&G::CalcCustomForce1>(A);
  M.CalcCustomForce2 = TCustomForceMethod::Bind<&G::CalcCustomForce2>(A);
  M.IsLvtForceActive = TGetFlagMethod::Bind<&G::IsLvtForceActive>(A);
  M.IsIntLvtForceActive = TGetFlagMethod::Bind<&G::IsIntLvtForceActive>(A);
  M.IsLvtKitForceActive = TGetFlagMethod::Bind<&G::IsLvtKitForceActive>(A);
  M.IsCustomForce1Active = TGetSegmentFlagMethod::Bind<&G::IsCustomForce1Active>(A);
  M.IsCustomForce2Active = TGetSegmentFlagMethod::Bind<&G::IsCustomForce2Active>(A);
  M.GetPosMaxPos = TGetValueMethod::Bind<&G::GetPosMaxPos>(A);
  M.GetPosEdgePos = TGetValueMethod::Bind<&G::GetPosEdgePos>(A);
  M.GetPosMinPos = TGetValueMethod::Bind<&G::GetPosMinPos>(A);
  M.GetPosEdgeNeg = TGetValueMethod::Bind<&G::GetPosEdgeNeg>(A);
  M.CalcCurrent = TParNum2Method::Bind<&G::CalcCurrent>(A);
  M.CalcPowerMech = TParNum3Method::Bind<&G::CalcPowerMech>(A);
  M.CalcPowerElec = TParNum3Method::Bind<&G::CalcPowerElec>(A);
  M.CalcPowerRegen = TParNum3Method::Bind<&G::CalcPowerRegen>(A);
  // The DC-link getters are grouped in M.Link because function 34 takes them as one argument.
  // GetLinkRegEnergyLimit is bound to the design's CalcLinkRegEnergyLimit.
  M.Link.GetLinkRegEnergyLimit = TGetValueMethod::Bind<&G::CalcLinkRegEnergyLimit>(A);
  M.Link.GetLinkVoltageMax = TGetValueMethod::Bind<&G::GetLinkVoltageMax>(A);
  M.Link.GetTotalLinkCapacity = TGetValueMethod::Bind<&G::GetTotalLinkCapacity>(A);
  M.CalcMinLinkVoltage = TParNum1Method::Bind<&G::CalcMinLinkVoltage>(A);
  M.CalcPowerThermMotor = TParNum4Method::Bind<&G::CalcPowerThermMotor>(A);
  M.CalcTotalPowerThermMotor = TParNum4Method::Bind<&G::CalcTotalPowerThermMotor>(A);
  M.CalcForceLowerLimit = TLimitForceMethod::Bind<&G::CalcForceLowerLimit>(A);
  M.CalcForceUpperLimit = TLimitForceMethod::Bind<&G::CalcForceUpperLimit>(A);
  // The design's limits ignore the offset and never have the wrong sign.
  M.ForceLowerLimitTraits = {TLimitForceTraits::sgNeverPositive, false};
  M.ForceUpperLimitTraits = {TLimitForceTraits::sgNeverNegative, false};
  M.CalcTempVirtMax = TParNum1Method::Bind<&G::CalcTempVirtMax>(A);
  M.GetTempMotMax = TGetValueMethod::Bind<&G::GetTempMotMax>(A);
  M.GetAmbTemp = TGetValueMethod::Bind<&G::GetAmbTemp>(A);
  M.GetAcc0PeakMinLimit = TGetValueMethod::Bind<&G::GetAcc0PeakMinLimit>(A);
  M.GetSpeedMechLowerLimit = TGetValueMethod::Bind<&G::GetSpeedMechLowerLimit>(A);
  M.GetSpeedMechUpperLimit = TGetValueMethod::Bind<&G::GetSpeedMechUpperLimit>(A);
  M.GetAccelMechLowerLimit = TGetValueMethod::Bind<&G::GetAccelMechLowerLimit>(A);
  M.GetAccelMechUpperLimit = TGetValueMethod::Bind<&G::GetAccelMechUpperLimit>(A);
  return M;
}

// Binds the design's methods once and builds the network from them.
void BuildFunctionNetwork(TSegment& ASegment, TGlobData& AGlobData) {
  BuildFunctionNetwork(ASegment, BindDesignMethods(AGlobData));
}

// Refused up front: otherwise the first Add(0) would throw its out-of-order error against the
// existing count, and nothing would have been added.
void BuildFunctionNetwork(TSegment& ASegment, const TDesignMethods& G) {
  if (ASegment.GetFunctionCount() != 0)
    throw std::logic_error("BuildFunctionNetwork: the segment already has functions");
  // Segment-specific settings (segment mass, friction, spring) are bound to this segment's data D;
  // everything else comes from the design through G.
  const TSegmentData& D = ASegment.GetSegmentData();
  TNetworkBuilder B(ASegment);

  // Kinematics of the curve law.
  B.Add<TTimeFunction>(0);
  B.Add<TStrokeFunction>(1);
  B.Add<TVelocityFunction>(2);
  B.Add<TAccelerationFunction>(3);
  B.Add<TJerkFunction>(4);
  // Masses.
  B.Add<TFunctionValueFunction>(5, G.GetMovingMotorMass);
  B.Add<TFunctionValueFunction>(6, G.GetLoadMass);
  B.Add<TFunctionValueFunction>(7, TGetValueMethod::Bind<&TSegmentData::GetMass>(D));
  // Start index and count: sums 5, 6 and 7, the three masses added just above. A new mass function
  // needs a higher count here.
  B.Add<TTotalMassFunction>(8, idxMotorMass, 3);
  // Load-side forces 9..23 and their total.
  B.Add<TFunctionValueFunction>(9, G.GetLoadExtForce);
  B.Add<TForceFunction>(10);
  // Gravity, mass force and the friction forces read total mass (8), acceleration (3) and velocity
  // (2), all added earlier.
  B.Add<TGravityForceFunction>(11, G.GetLoadAngle, idxTotalMass);
  B.Add<TMassForceFunction>(12, idxAcceleration, idxTotalMass);
  B.Add<TFrictionForceFunction>(13, G.GetTotalDryFriction, G.GetLoadViscousFriction,
                                idxVelocity);
  B.Add<TFrictionForceFunction>(14, TGetValueMethod::Bind<&TSegmentData::GetDryFriction>(D),
                                TGetValueMethod::Bind<&TSegmentData::GetViscousFriction>(D),
                                idxVelocity);
  // The segment's spring reads three value ids from its own data, and the design's two partial
  // springs read ids 0..2 and 3..5 through the design's getter. Each spring force is computed at
  // the stroke (1).
  B.Add<TPartialSpringForceFunction>(15, TGetOrdinalMethod::Bind<&TSegmentData::GetSpringTypeId>(D),
                                     TGetIdValueMethod::Bind<&TSegmentData::GetValue>(D), 0, 1, 2,
                                     idxStroke);
  B.Add<TPartialSpringForceFunction>(16, G.GetSpring1TypeId, G.GetValue, 0, 1, 2, idxStroke);
  B.Add<TPartialSpringForceFunction>(17, G.GetSpring2TypeId, G.GetValue, 3, 4, 5, idxStroke);
  B.Add<TParNum1SegmentFunction>(18, G.CalcIronForce, idxVelocity);
  // SetActivity is chained on the reference Add returns. The custom forces at 22 and 23 take their
  // flag in the constructor instead, as a per-segment flag method.
  B.Add<TParNum1SegmentFunction>(19, G.CalcLvtForce, idxStroke).SetActivity(G.IsLvtForceActive);
  B.Add<TParNum1SegmentFunction>(20, G.CalcIntLvtForce, idxStroke)
      .SetActivity(G.IsIntLvtForceActive);
  B.Add<TParNum1SegmentFunction>(21, G.CalcLvtKitForce, idxStroke)
      .SetActivity(G.IsLvtKitForceActive);
  B.Add<TCustomForceFunction>(22, G.CalcCustomForce1, idxStroke, G.IsCustomForce1Active);
  B.Add<TCustomForceFunction>(23, G.CalcCustomForce2, idxStroke, G.IsCustomForce2Active);
  // Sums the 15 load-side forces 9..23. Inserting a force would shift every later index and every
  // TFunctionIndex value after it.
  B.Add<TTotalForceFunction>(24, idxLoadForce, 15);
  // Motor force is the total force negated. Current, powers, dissipation and limits below all read
  // it through idxMotorForce.
  B.Add<TNegativeFunction>(25, idxTotalForce);
  // Position edges.
  B.Add<TFunctionValueFunction>(26, G.GetPosMaxPos);
  B.Add<TFunctionValueFunction>(27, G.GetPosEdgePos);
  B.Add<TFunctionValueFunction>(28, G.GetPosMinPos);
  B.Add<TFunctionValueFunction>(29, G.GetPosEdgeNeg);
  // Current and powers.
  B.Add<TParNum2SegmentFunction>(30, G.CalcCurrent, idxStroke, idxMotorForce);
  B.Add<TParNum3SegmentFunction>(31, G.CalcPowerMech, idxStroke, idxVelocity, idxMotorForce);
  B.Add<TParNum3SegmentFunction>(32, G.CalcPowerElec, idxStroke, idxVelocity, idxMotorForce);
  B.Add<TParNum3SegmentFunction>(33, G.CalcPowerRegen, idxStroke, idxVelocity, idxMotorForce);
  // DC link.
  B.Add<TLinkRegEnergyFunction>(34, idxTime, idxElectricalPower, G.Link);
  B.Add<TLinkRegEnergySubFunction>(35, idxLinkEnergy, int{TLinkRegEnergyFunction::rowBrakeEnergy});
  B.Add<TLinkRegEnergySubFunction>(36, idxLinkEnergy,
                                   int{TLinkRegEnergyFunction::rowBrakePulseEnergy});
  B.Add<TLinkRegEnergySubFunction>(37, idxLinkEnergy, int{TLinkRegEnergyFunction::rowBrakePower});
  B.Add<TLinkRegEnergySubFunction>(38, idxLinkEnergy, int{TLinkRegEnergyFunction::rowLinkVoltage});
  B.Add<TLinkRegEnergySubFunction>(39, idxLinkEnergy,
                                   int{TLinkRegEnergyFunction::rowSupplyEnergy});
  B.Add<TLinkRegEnergySubFunction>(40, idxLinkEnergy, int{TLinkRegEnergyFunction::rowSupplyPower});
  // The link voltage lower limit (41) follows from supply power (40). The force limits at 44 and
  // 45 read it together with the iron force (18).
  B.Add<TParNum1SegmentFunction>(41, G.CalcMinLinkVoltage, idxSupplyPower);
  // Dissipation and force limits.
  B.Add<TParNum4SegmentFunction>(42, G.CalcPowerThermMotor, idxStroke, idxVelocity, idxMotorForce,
                                 idxLinkBrakePower);
  B.Add<TParNum4SegmentFunction>(43, G.CalcTotalPowerThermMotor, idxStroke, idxVelocity,
                                 idxMotorForce, idxLinkBrakePower);
  B.Add<TLimitForceFunction>(44, idxStroke, idxVelocity, idxIronForce, idxLinkVoltageLowerLimit,
                             G.CalcForceLowerLimit, G.ForceLowerLimitTraits);
  B.Add<TLimitForceFunction>(45, idxStroke, idxVelocity, idxIronForce, idxLinkVoltageLowerLimit,
                             G.CalcForceUpperLimit, G.ForceUpperLimitTraits);
  // Standardized force relates motor force (25) to the upper (45) and lower (44) limits; its
  // fourth reference is none.
  B.Add<TScaledValueFunction>(46, idxMotorForce, idxUpperForceLimit, idxLowerForceLimit, None);
  // Temperatures; 47 and 50 are filled by the spectral filter.
  B.Add<TValueArrayFunction>(47);
  B.Add<TParNum1SegmentFunction>(48, G.CalcTempVirtMax, idxMotorTemperature);
  // Short-time overload relates the overload temperature (47) to its limit (48). Function 48
  // itself reads motor temperature (50), an index added after it, which works because references
  // resolve only later.
  B.Add<TScaledValueFunction>(49, idxOverloadTemperature, idxOverloadTemperatureLimit, None, None);
  B.Add<TValueArrayFunction>(50);
  B.Add<TFunctionValueFunction>(51, G.GetTempMotMax);
  // Thermal load reads ambient temperature (56), added further down.
  B.Add<TScaledValueFunction>(52, idxMotorTemperature, idxMotorTemperatureLimit, None,
                              idxAmbientTemperature);
  // Constants and limits.
  B.Add<TConstantValueFunction>(53, 1.0);
  B.Add<TConstantValueFunction>(54, -1.0);
  B.Add<TConstantValueFunction>(55, 0.0);
  B.Add<TFunctionValueFunction>(56, G.GetAmbTemp);
  // Calls the upper force limit calculator itself rather than reading function 45. It uses the
  // link voltage (38) where 45 uses the lower limit (41).
  B.Add<TStandstillAccelerationFunction>(57, idxStroke, idxTotalMass, idxLinkVoltage,
                                         G.CalcForceUpperLimit);
  B.Add<TFunctionValueFunction>(58, G.GetAcc0PeakMinLimit);
  B.Add<TFunctionValueFunction>(59, G.GetSpeedMechLowerLimit);
  B.Add<TFunctionValueFunction>(60, G.GetSpeedMechUpperLimit);
  B.Add<TFunctionValueFunction>(61, G.GetAccelMechLowerLimit);
  B.Add<TFunctionValueFunction>(62, G.GetAccelMechUpperLimit);
}

} // namespace strovia
