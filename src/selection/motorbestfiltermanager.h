#pragma once

#include "selection/bestconfigurationsearch.h"

#include <cstdint>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TFilterModel;
class TFilterModelManager;
class TPerformance;
class TSystemData;

// What the current motion cycle asks of a motor, raw SI values: the stroke
// (maximum minus minimum position), and the signed peak speed and
// acceleration.
struct TApplicationRequirements {
  double Stroke = 0;
  double Speed = 0;
  double Acceleration = 0;
};

// The best-motor ranking: marks in every configuration's best flags which
// configurations suit the application: the best choice for the stroke within
// the standard and within the extended stroke, and whether the motor reaches
// the peak speed and the peak acceleration. Each step runs only when its
// input or the number of configurations changed, and rewrites the caption of
// its application filter with the value in the current display unit.
class TMotorBestFilterManager {
public:
  // AEngine (whose objects must be TSystemData) and AUnits must outlive the
  // ranking; AStopwatch (may be null) times the extended-stroke step.
  TMotorBestFilterManager(TFilterModelManager& AEngine, const TConvertDataFactory& AUnits,
                          TPerformance* AStopwatch = nullptr);

  // The filters whose captions the ranking rewrites (may be null).
  void SetStrokeFilter(TFilterModel* AFilter) { StrokeFilter = AFilter; }
  void SetSpeedFilter(TFilterModel* AFilter) { SpeedFilter = AFilter; }
  void SetAccelerationFilter(TFilterModel* AFilter) { AccelerationFilter = AFilter; }

  // Makes the next Update run every step: the configurations were made anew
  // or their figures recomputed.
  void Invalidate() {
    LastObjectCount = -1;
    FReadValid = false;
  }
  // Runs the four steps in order; true when any of them changed something.
  bool Update(const TApplicationRequirements& ARequirements);
  void UpdateBestStroke(double AStroke);
  void UpdateExtendedStroke(double AStroke);
  void UpdatePeakSpeed(double ASpeed);
  void UpdatePeakAcceleration(double AAcceleration);

private:
  bool IsUnchanged(double AValue, double ALastValue) const;
  // Reads the configurations in the engine's order with what the steps use
  // of them, and classifies them for the stroke search. The reading is kept
  // until the engine's objects, their order or their configuration change,
  // or until Invalidate.
  void ReadConfigurations();
  // Sets ABit in FFlags on the best configurations for AStroke by their
  // standard or extended stroke, and clears it on every other one.
  void RankByStroke(double AStroke, int ABit, bool AExtended);
  // Hands the bits of AMask in FFlags to the configurations; within Update
  // once at its end, so that the configurations are written in one sweep.
  void Publish(int AMask);
  void ApplyFlags(int AMask);

  TFilterModelManager& FilterModelManager;
  const TConvertDataFactory& FUnits;
  TPerformance* FStopwatch;
  TBestConfigurationSearch FSearch;
  // Per configuration in the engine's order: the configuration, the figures
  // the steps compare, and the best flags being worked out.
  std::vector<TSystemData*> FSystems;
  std::vector<double> FShortStrokes;
  std::vector<double> FExtendedStrokes;
  std::vector<double> FMaxSpeeds;
  std::vector<double> FMaxAccelerations;
  std::vector<unsigned char> FFlags;
  bool FReadValid = false;
  std::uint64_t FReadVersion = 0;
  bool FInUpdate = false;
  int FPendingMask = 0;
  int LastObjectCount = 0;
  double LastProblemStroke = 0;
  double LastExtendedStroke = 0;
  double LastPeakSpeed = 0;
  double LastPeakAcceleration = 0;
  bool Modified = false;
  TFilterModel* StrokeFilter = nullptr;
  TFilterModel* SpeedFilter = nullptr;
  TFilterModel* AccelerationFilter = nullptr;
};

} // namespace strovia
