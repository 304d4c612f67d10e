#include "selection/motorbestfiltermanager.h"

#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/moduledata.h"
#include "data/motordata.h"
#include "selection/filtermodelmanager.h"
#include "selection/performance.h"
#include "selection/systemdata.h"

#include <cmath>

namespace strovia {

TMotorBestFilterManager::TMotorBestFilterManager(TFilterModelManager& AEngine,
                                                 const TConvertDataFactory& AUnits,
                                                 TPerformance* AStopwatch)
    : FilterModelManager(AEngine), FUnits(AUnits), FStopwatch(AStopwatch) {}

bool TMotorBestFilterManager::Update(const TApplicationRequirements& ARequirements) {
  Modified = false;
  FInUpdate = true;
  FPrepared = false;
  FSystemsRead = false;
  try {
    UpdateBestStroke(ARequirements.Stroke);
    UpdateExtendedStroke(ARequirements.Stroke);
    UpdatePeakSpeed(ARequirements.Speed);
    UpdatePeakAcceleration(ARequirements.Acceleration);
  } catch (...) {
    FInUpdate = false;
    throw;
  }
  FInUpdate = false;
  LastObjectCount = FilterModelManager.GetObjectCount();
  return Modified;
}

bool TMotorBestFilterManager::IsUnchanged(double AValue, double ALastValue) const {
  return AValue == ALastValue && FilterModelManager.GetObjectCount() == LastObjectCount;
}

void TMotorBestFilterManager::UpdateBestStroke(double AStroke) {
  if (IsUnchanged(AStroke, LastProblemStroke))
    return;
  Modified = true;
  LastProblemStroke = AStroke;
  if (StrokeFilter != nullptr)
    StrokeFilter->SetCaption("Stroke (" + FUnits.ToDefaultStr(uidLength, AStroke) + ")");
  RankByStroke(AStroke, TSystemData::bfStandardStroke, false);
}

void TMotorBestFilterManager::UpdateExtendedStroke(double AStroke) {
  if (IsUnchanged(AStroke, LastExtendedStroke))
    return;
  Modified = true;
  LastExtendedStroke = AStroke;
  if (FStopwatch != nullptr)
    FStopwatch->StartTimer();
  RankByStroke(AStroke, TSystemData::bfExtendedStroke, true);
  if (FStopwatch != nullptr)
    FStopwatch->StopTimerAndLogMessage("UpdateExtendedStroke");
}

const std::vector<TSystemData*>& TMotorBestFilterManager::Systems() {
  if (FInUpdate && FSystemsRead)
    return FSystems;
  const int Count = FilterModelManager.GetObjectCount();
  FSystems.resize(static_cast<std::size_t>(Count));
  for (int I = 0; I < Count; ++I)
    FSystems[static_cast<std::size_t>(I)] =
        &ItemAs<TSystemData>(FilterModelManager.GetObject(I, false).GetItem());
  FSystemsRead = true;
  return FSystems;
}

void TMotorBestFilterManager::PrepareRanking() {
  const std::vector<TSystemData*>& Configurations = Systems();
  FRankEntries.resize(Configurations.size());
  for (std::size_t I = 0; I < Configurations.size(); ++I) {
    const TSystemData& System = *Configurations[I];
    const TMotorData& Motor = System.GetMotor();
    const TModuleData* Module = Motor.GetModuleData();
    FRankEntries[I] = {Motor.GetNodeVariant(),
                       &System.GetDrive(),
                       &System.GetSupply(),
                       &System.GetCooling(),
                       static_cast<int>(System.GetMovingPart()),
                       Module != nullptr,
                       Module != nullptr ? static_cast<const void*>(Module->GetLvtData()) : nullptr,
                       0.0};
  }
  FSearch.Classify(FRankEntries);
  FPrepared = true;
}

void TMotorBestFilterManager::RankByStroke(double AStroke, int ABit, bool AExtended) {
  if (!FInUpdate || !FPrepared)
    PrepareRanking();
  for (std::size_t I = 0; I < FSystems.size(); ++I) {
    TSystemData& System = *FSystems[I];
    System.SetBestFlags(ABit, 0);
    FRankEntries[I].Stroke = AExtended ? System.GetExtendedStroke() : System.GetShortStroke();
  }
  for (const int Best : FSearch.FindBest(FRankEntries, AStroke))
    FSystems[static_cast<std::size_t>(Best)]->SetBestFlags(ABit, ABit);
}

void TMotorBestFilterManager::UpdatePeakSpeed(double ASpeed) {
  if (IsUnchanged(ASpeed, LastPeakSpeed))
    return;
  Modified = true;
  LastPeakSpeed = ASpeed;
  if (SpeedFilter != nullptr)
    SpeedFilter->SetCaption("Speed (" + FUnits.ToDefaultStr(uidVelocity, ASpeed) + ")");
  // The cycle's peak is signed; a motor reaches it in either direction.
  for (TSystemData* System : Systems()) {
    System->SetBestFlags(TSystemData::bfSpeed,
                         std::abs(ASpeed) > System->GetMaxSpeed() ? 0 : TSystemData::bfSpeed);
  }
}

void TMotorBestFilterManager::UpdatePeakAcceleration(double AAcceleration) {
  if (IsUnchanged(AAcceleration, LastPeakAcceleration))
    return;
  Modified = true;
  LastPeakAcceleration = AAcceleration;
  if (AccelerationFilter != nullptr)
    AccelerationFilter->SetCaption("Acceleration (" +
                                   FUnits.ToDefaultStr(uidAcceleration, AAcceleration) + ")");
  for (TSystemData* System : Systems()) {
    System->SetBestFlags(
        TSystemData::bfAcceleration,
        std::abs(AAcceleration) > System->GetMaxAccl0() ? 0 : TSystemData::bfAcceleration);
  }
}

} // namespace strovia
