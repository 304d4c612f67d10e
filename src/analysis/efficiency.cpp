/*
 * Computes TEfficiency's comparison figures from fixed factors and three cycle values, which
 * Update takes from the segment factory or SetCycleValues sets directly. Cost factors per currency
 * are read from and written to the settings root's "EnergyCosts". A copy of what was read lets its
 * other entries survive writing.
 */
#include "analysis/efficiency.h"

#include "motion/charvaluetype.h"
#include "motion/functionindex.h"
#include "motion/segmentfactory.h"
#include "script/slobject.h"

#include <numbers>

namespace strovia {

namespace {

constexpr const char* EnergyCostsKey = "EnergyCosts";
constexpr const char* ElectricalKey = "Electrical";
constexpr const char* CompressedAirKey = "CompressedAir";

const TSLDictionary* FindDictionary(const TSLDictionary& ADict, const char* AName) {
  if (!ADict.NameExists(AName))
    return nullptr;
  return CheckedCast<TSLDictionary>(ADict.GetObjWithName(AName));
}

void ReadCosts(const TSLDictionary* ADict, TEnergyCosts& ACosts) {
  if (ADict == nullptr)
    return;
  for (std::size_t Index = 0; Index < CurrencyCount; ++Index) {
    const std::string Ident = CurrencyToIdent(static_cast<TCurrency>(Index));
    if (ADict->NameExists(Ident))
      ACosts[Index] = ADict->GetFloatWithName(Ident);
  }
}

// The dictionary AName of AParent, made (or replacing a value of another
// kind) when there is none.
TSLDictionary& SubDictionary(TSLDictionary& AParent, const char* AName) {
  if (AParent.NameExists(AName)) {
    if (auto* Existing = dynamic_cast<TSLDictionary*>(AParent.GetObjWithName(AName)))
      return *Existing;
    AParent.RemoveObject(AName);
  }
  const auto Fresh = MakeRef<TSLDictionary>();
  AParent.SetObjWithName(AName, Fresh.Get());
  return *Fresh;
}

void WriteCosts(TSLDictionary& ADict, const TEnergyCosts& ACosts) {
  for (std::size_t Index = 0; Index < CurrencyCount; ++Index)
    ADict.SetFloatWithName(CurrencyToIdent(static_cast<TCurrency>(Index)), ACosts[Index]);
}

} // namespace

TEfficiency::TEfficiency() = default;

void TEfficiency::Update(const TSegmentFactory& AFactory) {
  SetCycleValues(AFactory.GetCharValue(idxSupplyPower, TCharValueType::cvtPosMean, true),
                 AFactory.GetCharValue(idxStroke, TCharValueType::cvtAbsSum, true),
                 AFactory.GetCycleTime());
}

void TEfficiency::SetCycleValues(double AMeanMotorPower, double AAbsMovingDist,
                                 double ATotCycleTime) {
  FMeanMotorPower = AMeanMotorPower;
  FAbsMovingDist = AAbsMovingDist;
  FTotCycleTime = ATotCycleTime;
}

// With 100 W at the motor: 100 / 0.91 = 109.9, plus 15 gives 124.9, and dividing by 0.833 gives
// about 150 W.
double TEfficiency::CalcMeanLinearMotorElectricPower() const {
  return (FMeanMotorPower / FEffFactDrive + FDriveBasePower) / FEffFactSupply;
}

// Watts to kilowatts times hours a year: 150 W over 8000 h gives 1200 kWh.
double TEfficiency::CalcElectricityConsumption(double APower) const {
  return APower / 1000.0 * FOpTimePerYear;
}

double TEfficiency::CalcAirConsumption(double ADiameter) const {
  if (!(FTotCycleTime > 0))
    return 0;
  // The bore in mm becomes a radius in m, so the area is in m² and the volume per cycle in m³.
  const double Radius = ADiameter / 2000.0;
  const double Area = std::numbers::pi * Radius * Radius;
  // The factor WorkingPressure / FComprAirNorm + 1 is 7 with the defaults. A 20 mm bore moving 1 m
  // per cycle then takes 7 × 3.14e-4 × 1 ≈ 2.2e-3 m³.
  const double VolumePerCycle = (WorkingPressure / FComprAirNorm + 1) * FAbsMovingDist * Area;
  // Cycles a year times volume: a 2 s cycle gives 8000 × 3600 / 2 = 14.4 million cycles, about
  // 31'700 Nm³ for the example above.
  return FOpTimePerYear * 3600.0 / FTotCycleTime * VolumePerCycle;
}

void TEfficiency::ReadCostFactors(const TSLDictionary& ARoot) {
  const TSLDictionary* Costs = FindDictionary(ARoot, EnergyCostsKey);
  if (Costs == nullptr)
    return;
  // Values are read into copies and stored only after both reads, so a failing read leaves both
  // cost sets unchanged.
  TEnergyCosts Energy = FCostFactEnergy;
  TEnergyCosts Air = FCostFactComprAir;
  ReadCosts(FindDictionary(*Costs, ElectricalKey), Energy);
  ReadCosts(FindDictionary(*Costs, CompressedAirKey), Air);
  FCostFactEnergy = Energy;
  FCostFactComprAir = Air;
  FReadCosts = const_cast<TSLDictionary*>(Costs)->CopyDictionary();
}

void TEfficiency::WriteCostFactors(TSLDictionary& ARoot) const {
  // When ARoot has no "EnergyCosts", the copy last read is put back first, so its other keys are
  // written out together with the cost factors.
  if (!ARoot.NameExists(EnergyCostsKey) && FReadCosts.Get() != nullptr)
    ARoot.SetObjWithName(EnergyCostsKey, FReadCosts->CopyDictionary().Get());
  TSLDictionary& Costs = SubDictionary(ARoot, EnergyCostsKey);
  WriteCosts(SubDictionary(Costs, ElectricalKey), FCostFactEnergy);
  WriteCosts(SubDictionary(Costs, CompressedAirKey), FCostFactComprAir);
}

// Any factor other than cfElectricalEnergy selects the compressed-air costs.
void TEfficiency::SetCostFactor(TCostFactor ACostFactor, TCurrency ACurrency, double AValue) {
  TEnergyCosts& Costs =
      ACostFactor == TCostFactor::cfElectricalEnergy ? FCostFactEnergy : FCostFactComprAir;
  Costs[CurrencyIndex(ACurrency)] = AValue;
}

double TEfficiency::GetCostFactor(TCostFactor ACostFactor, TCurrency ACurrency) const {
  const TEnergyCosts& Costs =
      ACostFactor == TCostFactor::cfElectricalEnergy ? FCostFactEnergy : FCostFactComprAir;
  return Costs[CurrencyIndex(ACurrency)];
}

} // namespace strovia
