/*
 * Works out, for every configuration in the filter engine, which application requirements it
 * suits, and hands these best flags to the configurations. Update runs the standard-stroke,
 * extended-stroke, speed and acceleration steps in that order, and each step skips itself when its
 * input and the engine's object count match the last run. The steps share one reading of the
 * configurations and one flag byte per configuration, in which each step owns one bit. Inside
 * Update, Publish only gathers the changed bits, and ApplyFlags writes them to the configurations
 * once at the end, even when a step throws.
 */
#include "selection/motorbestfiltermanager.h"

#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/moduledata.h"
#include "data/motordata.h"
#include "selection/filtermodelmanager.h"
#include "selection/performance.h"
#include "selection/systemdata.h"

#include <algorithm>
#include <cmath>

namespace strovia {

TMotorBestFilterManager::TMotorBestFilterManager(TFilterModelManager& AEngine,
                                                 const TConvertDataFactory& AUnits,
                                                 TPerformance* AStopwatch)
    : FilterModelManager(AEngine), FUnits(AUnits), FStopwatch(AStopwatch) {}

bool TMotorBestFilterManager::Update(const TApplicationRequirements& ARequirements) {
  // Both start clear for each call, so Modified and the bits written at the end come only from the
  // steps run in this call.
  Modified = false;
  FInUpdate = true;
  FPendingMask = 0;
  try {
    UpdateBestStroke(ARequirements.Stroke);
    UpdateExtendedStroke(ARequirements.Stroke);
    UpdatePeakSpeed(ARequirements.Speed);
    UpdatePeakAcceleration(ARequirements.Acceleration);
  } catch (...) {
    // The steps that ran keep their results, as if each had written them
    // at once.
    FInUpdate = false;
    // FInUpdate is cleared before the pending bits are written, so the bits of the steps that
    // finished still reach the configurations before the exception goes on.
    ApplyFlags(FPendingMask);
    throw;
  }
  FInUpdate = false;
  ApplyFlags(FPendingMask);
  // Recorded only when all steps finished. Invalidate sets it to -1, which no object count equals,
  // so every step runs again on the next call.
  LastObjectCount = FilterModelManager.GetObjectCount();
  return Modified;
}

// The comparison is exact. A stroke of 0.1 against a last 0.1 with 40 objects both times is
// unchanged, but the same stroke with 41 objects runs the step again. With the initial zeros, a
// first call on an empty engine with all-zero requirements runs no step.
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
  // Ranks the configurations by their standard strokes and marks the winners with the
  // standard-stroke bit.
  RankByStroke(AStroke, TSystemData::bfStandardStroke, false);
}

void TMotorBestFilterManager::UpdateExtendedStroke(double AStroke) {
  if (IsUnchanged(AStroke, LastExtendedStroke))
    return;
  Modified = true;
  LastExtendedStroke = AStroke;
  // Only the extended-stroke ranking is timed, and only when a stopwatch was given.
  if (FStopwatch != nullptr)
    FStopwatch->StartTimer();
  RankByStroke(AStroke, TSystemData::bfExtendedStroke, true);
  if (FStopwatch != nullptr)
    FStopwatch->StopTimerAndLogMessage("UpdateExtendedStroke");
}

void TMotorBestFilterManager::ReadConfigurations() {
  const std::uint64_t Version = FilterModelManager.GetObjectListVersion();
  // The reading is reused while the engine's object list version is the one it was made from;
  // Invalidate clears FReadValid to force a new reading.
  if (FReadValid && FReadVersion == Version)
    return;
  // Stays false until classification has succeeded, so a throw partway through leaves the next
  // call to read everything again.
  FReadValid = false;
  const auto Count = static_cast<std::size_t>(FilterModelManager.GetObjectCount());
  FSystems.resize(Count);
  FShortStrokes.resize(Count);
  FExtendedStrokes.resize(Count);
  FMaxSpeeds.resize(Count);
  FMaxAccelerations.resize(Count);
  // Every flag byte starts clear on each new reading; later steps set their own bits in it.
  FFlags.assign(Count, 0);
  std::vector<TRankEntry> Entries(Count);
  for (std::size_t I = 0; I < Count; ++I) {
    // The engine's objects must hold TSystemData, as ItemAs requires.
    TSystemData& System =
        ItemAs<TSystemData>(FilterModelManager.GetObject(static_cast<int>(I), false).GetItem());
    const TMotorData& Motor = System.GetMotor();
    const TModuleData* Module = Motor.GetModuleData();
    FSystems[I] = &System;
    FShortStrokes[I] = System.GetShortStroke();
    FExtendedStrokes[I] = System.GetExtendedStroke();
    FMaxSpeeds[I] = System.GetMaxSpeed();
    FMaxAccelerations[I] = System.GetMaxAccl0();
    // The search gets the motor's node variant, the drive, supply and cooling, the moving part as
    // an int, and whether there is a module along with its Lvt data (null without a module). The
    // last field starts at 0.0.
    Entries[I] = {Motor.GetNodeVariant(),
                  &System.GetDrive(),
                  &System.GetSupply(),
                  &System.GetCooling(),
                  static_cast<int>(System.GetMovingPart()),
                  Module != nullptr,
                  Module != nullptr ? static_cast<const void*>(Module->GetLvtData()) : nullptr,
                  0.0};
  }
  // Classification runs once per reading, and the stroke steps' FindBest calls then reuse it.
  FSearch.Classify(Entries);
  FReadVersion = Version;
  FReadValid = true;
}

void TMotorBestFilterManager::RankByStroke(double AStroke, int ABit, bool AExtended) {
  ReadConfigurations();
  // Only the low eight bits of ABit fit the flag byte.
  const auto Bit = static_cast<unsigned char>(ABit);
  // The bit is first cleared everywhere and then set on the indices FindBest returns. For a bit of
  // 4, a byte of 5 becomes 1, and becomes 5 again if that configuration is among the best.
  for (unsigned char& Flags : FFlags)
    Flags &= static_cast<unsigned char>(~Bit);
  for (const int Best : FSearch.FindBest(AExtended ? FExtendedStrokes : FShortStrokes, AStroke))
    FFlags[static_cast<std::size_t>(Best)] |= Bit;
  Publish(ABit);
}

void TMotorBestFilterManager::Publish(int AMask) {
  // Inside Update the bits wait in FPendingMask; outside it, a single step's result is written at
  // once.
  if (FInUpdate)
    FPendingMask |= AMask;
  else
    ApplyFlags(AMask);
}

void TMotorBestFilterManager::ApplyFlags(int AMask) {
  // An empty mask writes nothing, e.g. when no step of an Update ran.
  if (AMask == 0)
    return;
  // Each configuration gets the mask together with its whole flag byte.
  for (std::size_t I = 0; I < FSystems.size(); ++I)
    FSystems[I]->SetBestFlags(AMask, FFlags[I]);
}

namespace {

// Sets ABit on every configuration whose limit reaches the cycle's signed
// peak in either direction, and clears it on the others.
void FlagReached(std::vector<unsigned char>& AFlags, const std::vector<double>& ALimits,
                 double APeak, int ABit) {
  // The sign is dropped, so peaks of -2.5 and 2.5 are tested alike.
  const double Peak = std::abs(APeak);
  const auto Bit = static_cast<unsigned char>(ABit);
  const auto Keep = static_cast<unsigned char>(~Bit);
  // Plain pointers: the flags' bytes could otherwise alias the vectors
  // themselves, which keeps the loop from being vectorised.
  unsigned char* const Flags = AFlags.data();
  const double* const Limits = ALimits.data();
  // Only the common length is walked; entries beyond the shorter vector are left as they are.
  const std::size_t Count = std::min(AFlags.size(), ALimits.size());
  for (std::size_t I = 0; I < Count; ++I)
    Flags[I] = static_cast<unsigned char>((Flags[I] & Keep) | (Peak > Limits[I] ? 0 : Bit));
}

} // namespace

void TMotorBestFilterManager::UpdatePeakSpeed(double ASpeed) {
  if (IsUnchanged(ASpeed, LastPeakSpeed))
    return;
  Modified = true;
  LastPeakSpeed = ASpeed;
  if (SpeedFilter != nullptr)
    SpeedFilter->SetCaption("Speed (" + FUnits.ToDefaultStr(uidVelocity, ASpeed) + ")");
  // May read the configurations again if the engine changed, which clears the bits of the other
  // steps in FFlags.
  ReadConfigurations();
  FlagReached(FFlags, FMaxSpeeds, ASpeed, TSystemData::bfSpeed);
  Publish(TSystemData::bfSpeed);
}

void TMotorBestFilterManager::UpdatePeakAcceleration(double AAcceleration) {
  if (IsUnchanged(AAcceleration, LastPeakAcceleration))
    return;
  Modified = true;
  LastPeakAcceleration = AAcceleration;
  if (AccelerationFilter != nullptr)
    AccelerationFilter->SetCaption("Acceleration (" +
                                   FUnits.ToDefaultStr(uidAcceleration, AAcceleration) + ")");
  // The same reading and reach test as the speed step, this time against the standstill
  // accelerations read from GetMaxAccl0.
  ReadConfigurations();
  FlagReached(FFlags, FMaxAccelerations, AAcceleration, TSystemData::bfAcceleration);
  Publish(TSystemData::bfAcceleration);
}

} // namespace strovia
