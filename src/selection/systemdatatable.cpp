/*
 * Enumerates the drive configurations in two passes and hands them to the filter engine, grouped
 * by motor. The first pass picks the drive-supply pairs of each motor and counts the
 * configurations, so that the vector can be reserved and never reallocates while it is filled; the
 * engine's objects point into it. The second pass computes each motor figure, cooling force and
 * drive figure once and builds one configuration per moving part, cooling variant and pair.
 * Enumerate clears the engine before the vector, and if building fails it empties the table before
 * rethrowing.
 */
#include "selection/systemdatatable.h"

#include "data/coolinginterface.h"
#include "data/paramid.h"
#include "script/error.h"
#include "selection/filtermodelmanager.h"

#include <string>

namespace strovia {
namespace {

// A drive and a supply, given by their indices in the components' lists.
struct TDriveSupply {
  int Drive;
  int Supply;
};

} // namespace

TSystemDataTable::TSystemDataTable(const TSystemComponents& AComponents, TWarningSink AWarningSink)
    : FComponents(AComponents), FWarningSink(std::move(AWarningSink)) {}

// Any index outside 0..count-1 is rejected before the vector is accessed.
const TSystemData& TSystemDataTable::GetConfiguration(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount())
    RaiseError("Invalid configuration index");
  return FConfigurations[static_cast<std::size_t>(AIndex)];
}

// Static so it can be registered as the engine's hook; it only forwards to the item's own Config.
void TSystemDataTable::ConfigItem(TFilterItem& AItem, bool& AItemEnabled) {
  ItemAs<TSystemData>(AItem).Config(AItemEnabled);
}

void TSystemDataTable::Enumerate(TFilterModelManager& AEngine) {
  // The engine's objects point at the configurations: they go first.
  AEngine.ClearObjectList();
  FConfigurations.clear();
  FMotorRanges.clear();
  // If Build throws, for instance on an unsupported phase count, the partial table is dropped, so
  // that the table and the already-cleared engine stay empty together.
  try {
    Build();
  } catch (...) {
    FConfigurations.clear();
    FMotorRanges.clear();
    throw;
  }
  // Creates a single group with one item per motor in plan order. A motor with an empty range, for
  // lack of coolings or pairs, still gets an item without objects.
  TResultGroup& Group = AEngine.CreateResultGroup();
  for (const TMotorRange& Range : FMotorRanges) {
    const std::string& Name = Range.Motor->GetName();
    TResultGroupItem& Item = Group.AddItem(Name);
    // The engine receives the stored configurations themselves, found through the motor's range,
    // each captioned with the motor's name.
    for (std::size_t I = Range.First; I < Range.First + Range.Count; ++I)
      Item.AddObject(AEngine.AddObject(FConfigurations[I], Name));
  }
}

void TSystemDataTable::Build() {
  const TMotDataManager& Motors = *FComponents.Motors;
  const TEloDataManager& Drives = *FComponents.Drives;
  const TSupDataManager& Supplies = *FComponents.Supplies;
  // Without a cable list, the drive figures are computed with a null cable.
  const TCableData* Cable =
      FComponents.Cables != nullptr ? FComponents.Cables->GetDefaultCable() : nullptr;

  // The supplies each drive is combined with, as supply indices in list
  // order: those whose bit the drive's supported set holds, and for the
  // custom drive only its default supply (the one the user is editing).
  const int DriveCount = Drives.GetCount();
  // Both tables are built once per drive, so that the motor loop below does not search the supply
  // list again.
  const int SupplyCount = Supplies.GetSupplyCount();
  std::vector<std::vector<int>> SupportedSupplies(static_cast<std::size_t>(DriveCount));
  std::vector<std::vector<int>> OfferedSupplies(static_cast<std::size_t>(DriveCount));
  for (int D = 0; D < DriveCount; ++D) {
    const TElecData& Drive = *Drives.GetElectronicAtIndex(D);
    for (int S = 0; S < SupplyCount; ++S) {
      const int32_t RefId = Supplies.GetSupplyAtIndex(S)->GetRefId();
      if (Drive.IsSupplySupported(RefId))
        SupportedSupplies[static_cast<std::size_t>(D)].push_back(S);
      // A custom drive is offered only its current default supply; other drives are offered every
      // supported supply. SupportedSupplies ignores this distinction.
      if (Drive.GetIsCustomDrive() ? RefId == Drive.GetEloSupTypeDef()
                                   : Drive.IsSupplySupported(RefId))
        OfferedSupplies[static_cast<std::size_t>(D)].push_back(S);
    }
  }

  // First pass: the motors taking part and their drive-supply pairs, so the
  // configurations can be stored without ever moving.
  struct TMotorPlan {
    const TMotorData* Motor;
    std::size_t FirstPair;
    std::size_t PairCount;
  };
  std::vector<TMotorPlan> Plans;
  std::vector<TDriveSupply> Pairs;
  std::size_t Total = 0;
  // Hidden motors, semifinished motors and motors that are not linear are skipped and get no
  // range.
  for (int M = 0; M < Motors.LinearMotorCount(); ++M) {
    const TMotorData& Motor = *Motors.GetLinearMotorAtIndex(M);
    if (!Motor.GetVisible() || Motor.HasPropFlag(mpfSemifinished) || !Motor.IsLinear())
      continue;
    const std::size_t FirstPair = Pairs.size();
    // A positive id means the motor has a built-in drive; 0 or less means it is combined with
    // every visible drive it supports.
    const int32_t IntegratedDriveId = Motor.GetPar().GetLongint(parMot_IntegratedDriveId, 0);
    if (IntegratedDriveId > 0) {
      // The built-in drive is the only one, whatever its visibility.
      const int D = Drives.GetIndexOfElectronicWithRefId(IntegratedDriveId);
      // The missing drive is reported, and the motor is left out without a range, so it gets no
      // result-group item either.
      if (D < 0) {
        if (FWarningSink)
          FWarningSink("Integrated drive " + std::to_string(IntegratedDriveId) + " of motor " +
                       Motor.GetName() +
                       " not found; the motor is left out of the system configurations");
        continue;
      }
      // Uses the supported supplies, not the offered ones, so even a custom drive as integrated
      // drive gets all its supported supplies.
      for (const int S : SupportedSupplies[static_cast<std::size_t>(D)])
        Pairs.push_back({D, S});
    } else {
      for (int D = 0; D < DriveCount; ++D) {
        const TElecData& Drive = *Drives.GetElectronicAtIndex(D);
        // Only visible drives that the motor accepts are paired.
        if (Drive.GetVisible() && Motor.IsDriveSupported(Drive))
          for (const int S : OfferedSupplies[static_cast<std::size_t>(D)])
            Pairs.push_back({D, S});
      }
    }
    const TCoolingInterface* Interface = Motor.GetCoolingInterface();
    // A motor without a cooling interface counts as 0 variants and yields no configurations.
    const std::size_t CoolingCount =
        Interface != nullptr ? static_cast<std::size_t>(Interface->GetCount()) : 0;
    const std::size_t PairCount = Pairs.size() - FirstPair;
    Plans.push_back({&Motor, FirstPair, PairCount});
    // The 2 stands for the slider and stator moving parts: 3 cooling variants and 4 pairs give 2 ×
    // 3 × 4 = 24 configurations.
    Total += 2 * CoolingCount * PairCount;
  }

  // Second pass: the figures. Each depends on the motor alone, on motor and
  // cooling, or on motor, drive and supply, so each is computed once for
  // all configurations sharing those parts.
  FConfigurations.reserve(Total);
  // FConfigurations was reserved to Total above, so the pushes below never move stored
  // configurations.
  FMotorRanges.reserve(Plans.size());
  std::vector<TSystemData::TDriveFigures> DriveFigures;
  std::vector<double> RmsForces;
  for (const TMotorPlan& Plan : Plans) {
    const TMotorData& Motor = *Plan.Motor;
    const TCoolingInterface* Interface = Motor.GetCoolingInterface();
    const int CoolingCount = Interface != nullptr ? Interface->GetCount() : 0;
    const std::size_t First = FConfigurations.size();
    // With no cooling or no pair, nothing is computed, and the motor gets an empty range.
    if (CoolingCount > 0 && Plan.PairCount > 0) {
      const TSystemData::TMotorFigures MotorFigures = TSystemData::CalcMotorFigures(Motor);
      DriveFigures.clear();
      // DriveFigures is indexed by the pair's offset from Plan.FirstPair, which matches the index
      // P used in the loop below.
      for (std::size_t P = Plan.FirstPair; P < Plan.FirstPair + Plan.PairCount; ++P)
        DriveFigures.push_back(TSystemData::CalcDriveFigures(
            Motor, MotorFigures, *Drives.GetElectronicAtIndex(Pairs[P].Drive),
            *Supplies.GetSupplyAtIndex(Pairs[P].Supply), Cable));
      RmsForces.clear();
      for (int C = 0; C < CoolingCount; ++C)
        RmsForces.push_back(TSystemData::CalcMaxRmsForce(Motor, *Interface->GetCoolingAtIndex(C)));
      // Slider comes first, then stator, and within each, cooling then pair. For 3 coolings and 4
      // pairs, stator, cooling 1, pair 2 sits at offset 12 + 4 + 2 = 18 in the range.
      for (const TMovingPart MovingPart : {mpSlider, mpStator})
        for (int C = 0; C < CoolingCount; ++C)
          for (std::size_t P = 0; P < Plan.PairCount; ++P) {
            const TDriveSupply& Pair = Pairs[Plan.FirstPair + P];
            FConfigurations.push_back(
                TSystemData(FComponents, Motor, MovingPart, *Interface->GetCoolingAtIndex(C),
                            Pair.Drive, *Drives.GetElectronicAtIndex(Pair.Drive), Pair.Supply,
                            *Supplies.GetSupplyAtIndex(Pair.Supply), MotorFigures,
                            RmsForces[static_cast<std::size_t>(C)], DriveFigures[P]));
          }
    }
    // The range is recorded even when it is empty, keeping one entry per planned motor.
    FMotorRanges.push_back({&Motor, First, FConfigurations.size() - First});
  }
}

} // namespace strovia
