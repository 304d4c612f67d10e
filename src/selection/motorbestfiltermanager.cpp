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

TMotorBestFilterManager::TMotorBestFilterManager(TFilterModelManager& AEngine, const TConvertDataFactory& AUnits,
                                                 TPerformance* AStopwatch)
    : FilterModelManager(AEngine), FUnits(AUnits), FStopwatch(AStopwatch) {}

bool TMotorBestFilterManager::Update(const TApplicationRequirements& ARequirements) {
  Modified = false;
  UpdateBestStroke(ARequirements.Stroke);
  UpdateExtendedStroke(ARequirements.Stroke);
  UpdatePeakSpeed(ARequirements.Speed);
  UpdatePeakAcceleration(ARequirements.Acceleration);
  LastObjectCount = FilterModelManager.GetObjectCount();
  return Modified;
}

bool TMotorBestFilterManager::IsUnchanged(double AValue, double ALastValue) const {
  return AValue == ALastValue && FilterModelManager.GetObjectCount() == LastObjectCount;
}

void TMotorBestFilterManager::UpdateBestStroke(double AStroke) {
  if (IsUnchanged(AStroke, LastProblemStroke)) return;
  Modified = true;
  LastProblemStroke = AStroke;
  if (StrokeFilter != nullptr) StrokeFilter->SetCaption("Stroke (" + FUnits.ToDefaultStr(uidLength, AStroke) + ")");
  RankByStroke(AStroke, TSystemData::bfStandardStroke, false);
}

void TMotorBestFilterManager::UpdateExtendedStroke(double AStroke) {
  if (IsUnchanged(AStroke, LastExtendedStroke)) return;
  Modified = true;
  LastExtendedStroke = AStroke;
  if (FStopwatch != nullptr) FStopwatch->StartTimer();
  RankByStroke(AStroke, TSystemData::bfExtendedStroke, true);
  if (FStopwatch != nullptr) FStopwatch->StopTimerAndLogMessage("UpdateExtendedStroke");
}

void TMotorBestFilterManager::RankByStroke(double AStroke, int ABit, bool AExtended) {
  const int Count = FilterModelManager.GetObjectCount();
  FRankEntries.resize(static_cast<std::size_t>(Count));
  for (int I = 0; I < Count; ++I) {
    TSystemData& System = ItemAs<TSystemData>(FilterModelManager.GetObject(I, false).GetItem());
    System.SetBestFlags(ABit, 0);
    const TMotorData& Motor = System.GetMotor();
    const TModuleData* Module = Motor.GetModuleData();
    FRankEntries[static_cast<std::size_t>(I)] = {
        Motor.GetNodeVariant(), &System.GetDrive(), &System.GetSupply(), &System.GetCooling(),
        static_cast<int>(System.GetMovingPart()), Module != nullptr,
        Module != nullptr ? static_cast<const void*>(Module->GetLvtData()) : nullptr,
        AExtended ? System.GetExtendedStroke() : System.GetShortStroke()};
  }
  for (const int Best : FSearch.FindBestByKey(FRankEntries, AStroke))
    ItemAs<TSystemData>(FilterModelManager.GetObject(Best, false).GetItem()).SetBestFlags(ABit, ABit);
}

void TMotorBestFilterManager::UpdatePeakSpeed(double ASpeed) {
  if (IsUnchanged(ASpeed, LastPeakSpeed)) return;
  Modified = true;
  LastPeakSpeed = ASpeed;
  if (SpeedFilter != nullptr) SpeedFilter->SetCaption("Speed (" + FUnits.ToDefaultStr(uidVelocity, ASpeed) + ")");
  // The cycle's peak is signed; a motor reaches it in either direction.
  for (int I = 0; I < FilterModelManager.GetObjectCount(); ++I) {
    TSystemData& System = ItemAs<TSystemData>(FilterModelManager.GetObject(I, false).GetItem());
    System.SetBestFlags(TSystemData::bfSpeed, std::abs(ASpeed) > System.GetMaxSpeed() ? 0 : TSystemData::bfSpeed);
  }
}

void TMotorBestFilterManager::UpdatePeakAcceleration(double AAcceleration) {
  if (IsUnchanged(AAcceleration, LastPeakAcceleration)) return;
  Modified = true;
  LastPeakAcceleration = AAcceleration;
  if (AccelerationFilter != nullptr)
    AccelerationFilter->SetCaption("Acceleration (" + FUnits.ToDefaultStr(uidAcceleration, AAcceleration) + ")");
  for (int I = 0; I < FilterModelManager.GetObjectCount(); ++I) {
    TSystemData& System = ItemAs<TSystemData>(FilterModelManager.GetObject(I, false).GetItem());
    System.SetBestFlags(TSystemData::bfAcceleration,
                        std::abs(AAcceleration) > System.GetMaxAccl0() ? 0 : TSystemData::bfAcceleration);
  }
}

} // namespace strovia
