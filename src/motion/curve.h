#pragma once

#include "data/segmentdata.h"
#include "data/statefingerprint.h"

#include <cstdint>

namespace strovia {

// Abstract curve law of a segment. Update solves the law from the segment's
// data (writing its derived values back into that data) and remembers the
// data; the evaluation functions then give the motion at sample 0..N of the
// segment and are valid only after that call. The data is not owned.
class TCurve {
public:
  virtual ~TCurve() = default;
  TCurve(const TCurve&) = delete;
  TCurve& operator=(const TCurve&) = delete;

  // Whether GetJerk gives a meaningful jerk.
  virtual bool IsJerkDefined() const { return false; }
  virtual void Update(TSegmentData& ASegmentData);
  // Whether the law can start at a non-zero velocity.
  virtual bool SupportsStartVelocity() const { return false; }
  // Time of a sample, relative to the segment start or absolute.
  virtual double GetTime(std::int32_t AIndex, bool AAbsTime) const {
    const double Time = EvenGridTime(AIndex);
    return AAbsTime ? Time + Data().GetStartTime() : Time;
  }
  // Absolute position at a sample.
  virtual double GetStroke(std::int32_t AIndex) const = 0;
  virtual double GetVelocity(std::int32_t AIndex) const = 0;
  virtual double GetAcceleration(std::int32_t AIndex) const = 0;
  virtual double GetJerk(std::int32_t AIndex) const;
  // Extra force the law itself adds at a sample, and whether it can be other
  // than 0.
  virtual double GetForce(std::int32_t AIndex) const;
  virtual bool AddsForce() const { return false; }

  const TSegmentData* GetSegmentData() const { return FSegmentData; }
  // Everything Update solved that the evaluation reads besides the data:
  // equal solutions of the same data give equal values at every sample.
  // A law with fields of its own adds every one of them.
  virtual void AddSolution(TStateFingerprint& AFingerprint) const {
    AFingerprint.Add(FSegmentData);
  }

protected:
  TCurve() = default;

  // The data of the last Update; raises a logic error before the first one.
  const TSegmentData& Data() const {
    if (FSegmentData == nullptr) [[unlikely]]
      RaiseNotUpdated();
    return *FSegmentData;
  }
  // Time of a sample on the even grid, relative to the segment start.
  double EvenGridTime(std::int32_t AIndex) const {
    const TSegmentData& D = Data();
    // A segment without intervals has only its start sample.
    if (D.GetSampleCount() <= 0)
      return 0;
    return D.GetDeltaTime() / D.GetSampleCount() * AIndex;
  }
  // Whether the solved duration is not positive; such a segment rests at its
  // start position, whatever its formulas would give.
  bool HasNoDuration() const { return !(Data().GetDeltaTime() > 0); }

  TSegmentData* FSegmentData = nullptr;

private:
  [[noreturn]] static void RaiseNotUpdated();
};

} // namespace strovia
