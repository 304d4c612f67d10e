#pragma once

#include "data/springtype.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace strovia {

class TCustomForceInfo;
class TStateFingerprint;

// What one cycle may hold. Memory and computing time grow with the samples
// (a little over 100 bytes per sample), so a design beyond these limits is
// refused when it is read, before anything is allocated for it.
inline constexpr std::int32_t kMaxCycleSampleCount = 10'000'000;
inline constexpr int kMaxSegmentCount = 10'000;
// The most sample intervals a law sets by itself (Limited Jerk, from the
// duration), whatever the segment's own count.
inline constexpr std::int32_t kMaxStandardSampleCount = 500;

// The persistent parameters of one segment of the motion cycle: the curve law
// and its inputs, the results the law writes back, the chaining values the
// segment factory fills in, and the load settings local to the segment.
// A segment owns one; editors work on a copy and hand it back through CopyFrom.
// All values are SI (rotary mode: the rotary quantities in the same fields).
class TSegmentData {
public:
  // Defaults of a new record: a 0.5 s Sine segment of 0.01 m, 100 samples.
  TSegmentData() = default;

  // Back to the defaults, except that Par4 becomes 0.75 and the tabulated
  // positions of the Custom law are kept.
  void Reset();
  // Copies every field, the tabulated positions and forces included.
  void CopyFrom(const TSegmentData& ASource);

  // "<n>: <*> <caption> (<law name>)" for the segment list; the custom force
  // elements (either may be null) decide whether the local-settings mark shows.
  std::string GetListCaption(const TCustomForceInfo* ACustomForce1 = nullptr,
                             const TCustomForceInfo* ACustomForce2 = nullptr) const;
  // True when the segment adds anything to the global load: mass, force,
  // friction, an effective spring, or a custom force element marked for it.
  bool HasLocalSettings(const TCustomForceInfo* ACustomForce1 = nullptr,
                        const TCustomForceInfo* ACustomForce2 = nullptr) const;
  // Spring values by id for the segment's spring function: 0 constant,
  // 1 start position, 2 start force; any other id gives 0.
  double GetValue(int AId) const;
  // Sample count from the duration: one interval per millisecond, 32..500.
  void SetStandardSampleCount();

  const std::string& GetName() const { return FName; }
  void SetName(const std::string& AValue) { Assign(FName, AValue); }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { Assign(FCaption, AValue); }
  const std::string& GetComment() const { return FComment; }
  void SetComment(const std::string& AValue) { Assign(FComment, AValue); }
  std::int32_t GetSegmentIndex() const { return FSegmentIndex; }
  void SetSegmentIndex(std::int32_t AValue) { Assign(FSegmentIndex, AValue); }
  const std::string& GetCurveTypeIdentifier() const { return FCurveTypeIdentifier; }
  void SetCurveTypeIdentifier(const std::string& AValue) { Assign(FCurveTypeIdentifier, AValue); }
  double GetStartTime() const { return FStartTime; }
  void SetStartTime(double AValue) { Assign(FStartTime, AValue); }
  double GetStartStroke() const { return FStartStroke; }
  void SetStartStroke(double AValue) { Assign(FStartStroke, AValue); }
  double GetStartVelocity() const { return FStartVelocity; }
  void SetStartVelocity(double AValue) { Assign(FStartVelocity, AValue); }
  double GetDeltaTime() const { return FDeltaTime; }
  void SetDeltaTime(double AValue) { Assign(FDeltaTime, AValue); }
  double GetDeltaStroke() const { return FDeltaStroke; }
  void SetDeltaStroke(double AValue) { Assign(FDeltaStroke, AValue); }
  double GetEndVelocity() const { return FEndVelocity; }
  void SetEndVelocity(double AValue) { Assign(FEndVelocity, AValue); }
  double GetMass() const { return FMass; }
  void SetMass(double AValue) { Assign(FMass, AValue); }
  double GetForce() const { return FForce; }
  void SetForce(double AValue) { Assign(FForce, AValue); }
  double GetDryFriction() const { return FDryFriction; }
  void SetDryFriction(double AValue) { Assign(FDryFriction, AValue); }
  double GetViscousFriction() const { return FViscousFriction; }
  void SetViscousFriction(double AValue) { Assign(FViscousFriction, AValue); }
  TSpringType GetSpringType() const { return FSpringType; }
  void SetSpringType(TSpringType AValue) { Assign(FSpringType, AValue); }
  int GetSpringTypeId() const { return static_cast<int>(FSpringType); }
  double GetSpringStartPosition() const { return FSpringStartPosition; }
  void SetSpringStartPosition(double AValue) { Assign(FSpringStartPosition, AValue); }
  double GetSpringStartForce() const { return FSpringStartForce; }
  void SetSpringStartForce(double AValue) { Assign(FSpringStartForce, AValue); }
  double GetSpringConstant() const { return FSpringConstant; }
  void SetSpringConstant(double AValue) { Assign(FSpringConstant, AValue); }
  double GetPar1() const { return FPar1; }
  void SetPar1(double AValue) { Assign(FPar1, AValue); }
  double GetPar2() const { return FPar2; }
  void SetPar2(double AValue) { Assign(FPar2, AValue); }
  double GetPar3() const { return FPar3; }
  void SetPar3(double AValue) { Assign(FPar3, AValue); }
  double GetPar4() const { return FPar4; }
  void SetPar4(double AValue) { Assign(FPar4, AValue); }
  std::int32_t GetSampleCount() const { return FSampleCount; }
  void SetSampleCount(std::int32_t AValue) { Assign(FSampleCount, AValue); }
  // The Custom law's positions of the N+1 samples before scaling (one row);
  // the record keeps the row, callers edit its contents in place.
  std::vector<double>& GetDataPoints() {
    Touch();
    return FDataPoints;
  }
  const std::vector<double>& GetDataPoints() const { return FDataPoints; }
  std::int32_t GetCustomForceFlags() const { return FCustomForceFlags; }
  void SetCustomForceFlags(std::int32_t AValue) { Assign(FCustomForceFlags, AValue); }

  // Custom law: extra force per sample (N).
  std::vector<double> ForceDataPoints;

  // Changes with every change of a value through the setters, with Reset and
  // with every mutable access to DataPoints (not with ForceDataPoints); a
  // copy keeps the original's. Two records with the same revision hold the
  // same values, so a reader may keep what it derived from a revision until
  // it changes.
  std::uint64_t GetRevision() const { return FRevision.Value; }
  // Every value (ForceDataPoints included), for a check that a calculation
  // reads the same record as last time.
  void AddCalcState(TStateFingerprint& AFingerprint) const;

private:
  void Touch() { FRevision.Value = NextRevision(); }
  // A value stored again as it is leaves the revision alone (the factory
  // and the laws write their results back at every update).
  template <class T> void Assign(T& AField, const T& AValue) {
    if (!Same(AField, AValue)) {
      AField = AValue;
      Touch();
    }
  }
  static bool Same(double A, double B) {
    return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B);
  }
  template <class T> static bool Same(const T& A, const T& B) { return A == B; }
  static std::uint64_t NextRevision() noexcept;

  // Copied with the values; a record moved from has lost its values and
  // takes a new revision.
  struct TRevision {
    std::uint64_t Value = NextRevision();
    TRevision() = default;
    TRevision(const TRevision&) = default;
    TRevision& operator=(const TRevision&) = default;
    TRevision(TRevision&& AOther) noexcept : Value(AOther.Value) { AOther.Value = NextRevision(); }
    TRevision& operator=(TRevision&& AOther) noexcept {
      Value = AOther.Value;
      AOther.Value = NextRevision();
      return *this;
    }
    ~TRevision() = default;
  };
  TRevision FRevision;
  std::string FName = "Sine";
  std::string FCaption;
  std::string FComment;
  std::int32_t FSegmentIndex = 0;
  std::string FCurveTypeIdentifier = "Sine";
  double FStartTime = 0;
  double FStartStroke = 0;
  double FStartVelocity = 0;
  double FDeltaTime = 0.5;
  double FDeltaStroke = 0.01;
  double FEndVelocity = 0;
  double FMass = 0;
  double FForce = 0;
  double FDryFriction = 0;
  double FViscousFriction = 0;
  TSpringType FSpringType = TSpringType::sptNone;
  double FSpringStartPosition = 0;
  double FSpringStartForce = 0;
  double FSpringConstant = 0;
  double FPar1 = 0;
  double FPar2 = 0;
  double FPar3 = 0;
  double FPar4 = 0;
  std::int32_t FSampleCount = 100;
  std::vector<double> FDataPoints;
  std::int32_t FCustomForceFlags = 0;
};

} // namespace strovia
