#pragma once

#include "data/layoutconfig.h"
#include "data/motorconfig.h"
#include "data/motorenums.h"
#include "data/refdata.h"
#include "data/segmentdataenumerator.h"
#include "data/springtype.h"

#include <array>
#include <memory>
#include <string>

namespace strovia {

class TCableData;
class TComponentCatalog;
class TConvertDataFactory;
class TCoolingData;
class TCustomForceData;
class TElecData;
class TLayoutData;
class TLvtConfig;
class TMotorData;
class TSupplyData;

// Index into the design's seven plain values (GetValue/SetValue).
enum TGlobalDataId : int {
  gdidPartSpring1Constant,
  gdidPartSpring1StartPos,
  gdidPartSpring1StartForce,
  gdidPartSpring2Constant,
  gdidPartSpring2StartPos,
  gdidPartSpring2StartForce,
  gdidExternalCapacity
};

inline constexpr int kGlobalDataIdCount = 7;

// The design object: everything that describes one design except its
// segment list - the mode, the load, the springs, the chosen catalogue
// components (borrowed from the catalogue, which must outlive the design),
// the electrical and thermal settings, the Levitor and custom force elements,
// the per-unit reference values and the layout configuration - and every
// system-level formula of the drive train.
//
// The formulas (Calc...) work on values that Update caches from the chosen
// components, so run Update after changing the motor, drive, supply, cable,
// motor configuration, cable length, ambient temperature or supply
// tolerance, and before sampling. They take and return SI values (rotary
// mode: rad, rad/s, Nm); positions are in the user's coordinates.
//
// The program owns one instance; tests may create any number.
class TGlobData {
public:
  // Picks the catalogue's default motor, drive, supply and cable. ACatalog
  // and AUnits must outlive the design; AUnits formats every value text and
  // holds the significant digits.
  TGlobData(const TComponentCatalog& ACatalog, TConvertDataFactory& AUnits);
  ~TGlobData();
  TGlobData(const TGlobData&) = delete;
  TGlobData& operator=(const TGlobData&) = delete;

  // --- Component selection. An empty or unknown name selects the default;
  // these never fail.
  void SetMotor(const std::string& AName);
  void SetElectronic(const std::string& AName);
  void SetSupplyType(const std::string& AName);
  void SetCable(const std::string& AName);

  // --- Plain settings.
  TGlobalMode GetMode() const { return FMode; }
  void SetMode(TGlobalMode AValue) { FMode = AValue; }
  // NaN for an id outside 0..6; SetValue ignores such an id.
  double GetValue(int AId) const;
  void SetValue(int AId, double AValue);
  double GetAmbTemp() const { return FAmbTemp; }
  void SetAmbTemp(double AValue) { FAmbTemp = AValue; }
  TMotorConfig& GetMotorConfig() { return FMotorConfig; }
  const TMotorConfig& GetMotorConfig() const { return FMotorConfig; }
  TMotorData* GetMotorData() const { return FMotorConfig.MotorData; }
  int GetNoOfMotors() const { return FMotorConfig.NoOfMotors; }
  void SetNoOfMotors(int AValue) { FMotorConfig.NoOfMotors = AValue; }
  TSliderMounting GetSliderMounting() const { return FMotorConfig.SliderMounting; }
  void SetSliderMounting(TSliderMounting AValue) { FMotorConfig.SliderMounting = AValue; }
  int32_t GetCoolingType() const { return FMotorConfig.CoolingType; }
  void SetCoolingType(int32_t AValue) { FMotorConfig.CoolingType = AValue; }
  double GetMotRefPos() const { return FMotorConfig.RefPos; }
  TElecData* GetActEloData() const { return ActEloData; }
  TSupplyData* GetActSupData() const { return ActSupData; }
  TCableData* GetActCabData() const { return ActCabData; }
  bool GetSupTolerance() const { return FSupTolerance; }
  void SetSupTolerance(bool AValue) { FSupTolerance = AValue; }
  bool GetBrakingResistorInstalled() const { return FBrakingResistorInstalled; }
  void SetBrakingResistorInstalled(bool AValue) { FBrakingResistorInstalled = AValue; }
  bool GetWindingBrakingEnabled() const { return FWindingBrakingEnabled; }
  void SetWindingBrakingEnabled(bool AValue) { FWindingBrakingEnabled = AValue; }
  bool GetAddSupCapacitance() const { return FAddSupCapacitance; }
  void SetAddSupCapacitance(bool AValue) { FAddSupCapacitance = AValue; }
  double GetCableLength() const { return FCableLength; }
  void SetCableLength(double AValue) { FCableLength = AValue; }
  TLvtConfig& GetLvtConfig() { return *FLvtConfig; }
  const TLvtConfig& GetLvtConfig() const { return *FLvtConfig; }
  double GetCurveStartPos() const { return FCurveStartPos; }
  void SetCurveStartPos(double AValue) { FCurveStartPos = AValue; }
  double GetLoadMass() const { return FLoadMass; }
  void SetLoadMass(double AValue) { FLoadMass = AValue; }
  double GetLoadDryFriction() const { return FLoadDryFriction; }
  void SetLoadDryFriction(double AValue) { FLoadDryFriction = AValue; }
  double GetLoadViscousFriction() const { return FLoadViscousFriction; }
  void SetLoadViscousFriction(double AValue) { FLoadViscousFriction = AValue; }
  double GetLoadExtForce() const { return FLoadExtForce; }
  void SetLoadExtForce(double AValue) { FLoadExtForce = AValue; }
  double GetLoadAngle() const { return FLoadAngle; }
  void SetLoadAngle(double AValue) { FLoadAngle = AValue; }
  TSpringType GetSpring1Type() const { return FSpring1Type; }
  void SetSpring1Type(TSpringType AValue) { FSpring1Type = AValue; }
  TSpringType GetSpring2Type() const { return FSpring2Type; }
  void SetSpring2Type(TSpringType AValue) { FSpring2Type = AValue; }
  int GetSpring1TypeId() const { return static_cast<int>(FSpring1Type); }
  int GetSpring2TypeId() const { return static_cast<int>(FSpring2Type); }
  double GetExtPower() const { return FExtPower; }
  void SetExtPower(double AValue) { FExtPower = AValue; }
  TCustomForceData& GetCustomForce1() { return *FCustomForce1; }
  const TCustomForceData& GetCustomForce1() const { return *FCustomForce1; }
  TCustomForceData& GetCustomForce2() { return *FCustomForce2; }
  const TCustomForceData& GetCustomForce2() const { return *FCustomForce2; }
  const std::string& GetInfoTitle() const { return FInfoTitle; }
  void SetInfoTitle(const std::string& AValue) { FInfoTitle = AValue; }
  const std::string& GetInfoAuthor() const { return FInfoAuthor; }
  void SetInfoAuthor(const std::string& AValue) { FInfoAuthor = AValue; }
  const std::string& GetInfoCompany() const { return FInfoCompany; }
  void SetInfoCompany(const std::string& AValue) { FInfoCompany = AValue; }
  const std::string& GetInfoComments() const { return FInfoComments; }
  void SetInfoComments(const std::string& AValue) { FInfoComments = AValue; }
  // Significant digits of every value text; kept by the unit system.
  int GetDecimalPlaces() const;
  void SetDecimalPlaces(int AValue);
  bool GetAutoCentering() const { return FAutoCentering; }
  void SetAutoCentering(bool AValue) { FAutoCentering = AValue; }
  const TRefData& GetRefData() const { return FRefData; }
  TLayoutConfig& GetLayoutConfig() { return FLayoutConfig; }
  const TLayoutConfig& GetLayoutConfig() const { return FLayoutConfig; }
  const TComponentCatalog& GetCatalog() const { return FCatalog; }
  TConvertDataFactory& GetUnits() const { return FUnits; }

  // The segment list's visitor, handed on to both custom force elements so
  // that clearing or assigning them reaches every segment's marks.
  void SetSegmentDataEnumerator(TSegmentDataEnumerator AEnumerator);
  // Empty until the segment list's owner hands one in.
  const TSegmentDataEnumerator& GetSegmentDataEnumerator() const { return FSegments; }

  // --- Recalculation.
  // Before every sampling: motor configuration, reference values, the
  // formulas' cached component values and the custom forces.
  void Update();
  // After sampling, with the lowest and highest stroke of the cycle.
  void Update2(double AStrokeMin, double AStrokeMax);
  // After a design is read: a mounting the motor does not support becomes
  // the motor's default one; then Update.
  void CheckSliderMounting();

  // --- Lookups into the chosen components (catalogue units).
  // Null when the motor has no variant of the chosen cooling type.
  const TCoolingData* GetCoolingData() const;
  const TLayoutData* GetLayoutData() const;
  double GetDriveCurrentMax() const;
  double GetDriveGainMax() const;
  bool GetCustomDriveMode() const;
  double GetExternalCapacitance() const { return FValues[gdidExternalCapacity]; }
  double GetSliderMass() const;
  double GetStatorMass() const;
  double GetRotorInertia() const;
  // The motor's limits, read at every sample of the cycle: cached when the
  // motor is chosen and at every Update, 0 without a motor.
  double GetTempMotMax() const { return FMotorConstants.TempMotMax; }
  double GetAcc0PeakMinLimit() const { return FMotorConstants.Acc0PeakMin; }
  double GetAccelMechUpperLimit() const { return FMotorConstants.AccelMech; }
  double GetAccelMechLowerLimit() const { return -FMotorConstants.AccelMech; }
  double GetSpeedMechUpperLimit() const { return FMotorConstants.SpeedMech; }
  double GetSpeedMechLowerLimit() const { return -FMotorConstants.SpeedMech; }
  double GetLinkVoltageNom() const;
  double GetLinkVoltageMin() const;
  double GetLinkVoltageMax() const;

  // --- Texts (code page 1252).
  std::string GetMotName() const;
  std::string GetMotNameWithObsoleteIndication() const;
  std::string GetStatorName() const;
  std::string GetSliderName() const;
  std::string GetGuideName() const;
  std::string GetEloName() const;
  std::string GetEloCaption() const;
  std::string GetEloCaptionWithObsoleteIndication() const;
  std::string GetCableName() const;
  std::string GetMovingPartText() const;
  std::string GetSliderMountingText() const;
  std::string GetFritctionTypeText() const;
  std::string GetNoOfMotorsText() const;
  std::string GetCoolingMethodText() const;
  std::string GetMotorVariantText() const;
  std::string GetAmbTempCaption() const;
  std::string GetBrakingMethodText() const;
  std::string GetSupplyText() const;
  std::string GetSpring1Text() const;
  std::string GetSpring2Text() const;
  std::string GetSdDiameter() const;
  std::string GetStDiameter() const;
  std::string GetSdLength() const;
  std::string GetStLength() const;
  std::string GetPriMassStr() const;
  std::string GetSecMassStr() const;
  std::string GetLvtCaption() const;
  std::string GetLvtKitCaption() const;
  std::string GetCustomForce1Text() const;
  std::string GetCustomForce2Text() const;
  std::string MotorSupportCheckResult() const;

  // --- Status predicates of the warnings and dialogs.
  bool IsDriveNotSupported() const;
  bool IsExtPowerUndefined() const;
  bool WarnDriveCurrentCapability() const;
  bool WarnHasCoolingNote() const;
  std::string WarnGetCoolingNote() const;
  std::string WarnGetCoolingHint() const;
  bool WarnIntLvtNotCompensatingGravity() const;
  bool HasExtAndIntLevitor() const;

  // --- Drive-train formulas (per sample; cheap, values cached by Update).
  double CalcForceFactNorm(double AStroke) const;
  double CalcCurrent(double AStroke, double AForce) const;
  double CalcForceLimit(double AStroke, double AVelocity) const;
  double CalcForceLimit2(double AStroke, double AVelocity, double ALinkVoltage) const;
  double CalcForceUpperLimit(double AStroke, double AVelocity, double AForceOffset,
                             double ALinkVoltage) const;
  double CalcForceLowerLimit(double AStroke, double AVelocity, double AForceOffset,
                             double ALinkVoltage) const;
  double CalcIronForce(double AVelocity) const;
  double CalcPowerIron(double AVelocity) const;
  double CalcPowerFriction(double AVelocity) const;
  double CalcLvtForce(double AStroke) const;
  double CalcLvtKitForce(double AStroke) const;
  double CalcIntLvtForce(double AStroke) const;
  double CalcCustomForce1(int ASegmentIndex, double AStroke) const;
  double CalcCustomForce2(int ASegmentIndex, double AStroke) const;
  // Whether the element forces above can be other than 0, so a sum over the
  // samples may leave out those that cannot.
  bool IsLvtForceActive() const;
  bool IsLvtKitForceActive() const;
  bool IsIntLvtForceActive() const;
  bool IsCustomForce1Active(int ASegmentIndex) const;
  bool IsCustomForce2Active(int ASegmentIndex) const;
  double CalcPowerThermCoil(double AStroke, double AForce, double ALinkBrakePower) const;
  double CalcPowerThermCable(double AStroke, double AForce) const;
  double CalcPowerMech(double AStroke, double AVelocity, double AForce) const;
  double CalcPowerElec(double AStroke, double AVelocity, double AForce) const;
  double CalcPowerRegen(double AStroke, double AVelocity, double AForce) const;
  double CalcPowerThermMotor(double AStroke, double AVelocity, double AForce,
                             double ALinkBrakePower) const;
  double CalcTotalPowerThermMotor(double AStroke, double AVelocity, double AForce,
                                  double ALinkBrakePower) const;
  double CalcExtPowerDerating(const TCoolingData& ACoolingData) const;
  double CalcTempVirtMax(double AMotTemp) const;
  double CalcMinLinkVoltage(double APower) const;

  // --- Design-wide values.
  double CalcLinkRegEnergyLimit() const;
  double Calc2ndMotorRmsForce() const;
  double GetMotorForceMax() const;
  double GetMotorCurrentMax() const;
  double GetMovingMotorMass() const;
  double GetTotalDryFriction() const;
  double GetTotalLinkCapacity() const;
  double GetExtPowerDerating() const;
  double GetZeroPos() const;
  double GetCenterOffset() const;
  double GetShortStroke() const;
  double GetLongStroke() const;
  double GetPosEdgePos() const;
  double GetPosEdgeNeg() const;
  double GetPosMinPos() const;
  double GetPosMaxPos() const;
  // Thermal power allowance of a cooling variant as text: "%s (%s)" with the
  // power and the cooling caption; "" without such a variant.
  std::string GetMaxCoolingStr(const TCoolingData* ACooling) const;
  std::string GetMaxCurrentCooling() const;
  std::string GetMaxDefaultCooling() const;
  std::string GetMaxOptimalCooling() const;

private:
  // Values of the chosen components that the per-sample formulas need,
  // taken once per Update so that no sample reads a parameter record.
  struct TFormulaCache {
    bool Linear = false;
    int Mounting = 0;
    // Motor coordinates for the configured mounting.
    double PosEdge = 1;
    double ActLenMax = 1;
    double LongMin = -1;
    double LongMax = 1;
    double ZeroPos = 0;
    double CenterOffset = 0;
    double N = 1;
    double RefCurrent = 1;
    double RefVelocity = 1;
    double RefForce = 1;
    double RefPower = 0;
    double RefOhmRes = 1;
    double L2 = 0;           // square of the per-unit coil reactance
    double CurrentLimit = 0; // per unit: the smaller of motor and drive
    double LinkVoltageMin = 0;
    double LinkCapacity = 0;
    int SupplyPhases = 0;
    double CoilResMax = 0; // coil resistance at the maximum temperature
    double CableRes = 0;
    double PowerCorrection = 1;
    double LossHyst = 0;
    double LossEddy = 0;
    double FricHeat = 0;
    double ExtPowerDerating = 0;
    bool TempComSup = false; // motor and drive share the compensated limit
    double TempCoMax = 0;
    double TempMax = 0;
    double TempVirtMax = 0;
  };

  // What the per-sample getters need of the motor's record; the moving
  // mass (linear: stator and slider; rotary: rotor inertia) for
  // GetMovingMotorMass.
  struct TMotorConstants {
    double StatorMass = 0;
    double SliderMass = 0;
    double RotorInertia = 0;
    double TempMotMax = 0;
    double Acc0PeakMin = 0;
    double AccelMech = 0;
    double SpeedMech = 0;
  };

  // The motor's own dry friction per friction type, taken on first read: a
  // motor record may lack the entry of a type nobody asks for. Keyed by the
  // motor so a motor set through the configuration is never answered from
  // another's record.
  struct TSystemFrictionCache {
    const TMotorData* Motor = nullptr;
    std::array<double, 3> Value{};
    std::array<bool, 3> Valid{};
  };
  double MotorSystemFriction(const TMotorData& AMotor, TFrictionType AType) const;

  double LinkVoltage(double AFactor) const;
  // The smaller of the motor's and the drive's peak current.
  double MotorCurrentLimit() const;
  double ForceLimitCurrent(double AK, double AX, double AU) const;
  double ForceLimit(double AStroke, double AVelocity, double AU) const;
  // The power terms at a known force factor AK, so that a sum of them finds
  // the factor once.
  double PowerMech(double AK, double AVelocity, double AForce) const;
  double PowerThermCoil(double AK, double AForce, double ALinkBrakePower) const;
  double PowerThermCable(double AK, double AForce) const;
  std::string SpringText(TSpringType AType, int AFirstId) const;
  std::string ObsoleteIndication(const std::string& AText, int32_t AStatus) const;
  void CacheFormulaValues();
  void CacheMotorConstants();
  void UpdateElements();

  const TComponentCatalog& FCatalog;
  TConvertDataFactory& FUnits;

  TGlobalMode FMode = gmodLinear;
  std::array<double, kGlobalDataIdCount> FValues{};
  double FAmbTemp = 0;
  TMotorConfig FMotorConfig;
  TElecData* ActEloData = nullptr;
  TSupplyData* ActSupData = nullptr;
  bool FSupTolerance = false;
  bool FBrakingResistorInstalled = false;
  bool FWindingBrakingEnabled = false;
  bool FAddSupCapacitance = false;
  double FCableLength = 0;
  TCableData* ActCabData = nullptr;
  std::unique_ptr<TLvtConfig> FLvtConfig;
  double FCurveStartPos = 0;
  double FLoadMass = 0;
  double FLoadDryFriction = 0;
  double FLoadViscousFriction = 0;
  double FLoadExtForce = 0;
  double FLoadAngle = 0;
  TSpringType FSpring1Type = TSpringType::sptNone;
  TSpringType FSpring2Type = TSpringType::sptNone;
  double FExtPower = 0;
  std::unique_ptr<TCustomForceData> FCustomForce1;
  std::unique_ptr<TCustomForceData> FCustomForce2;
  TSegmentDataEnumerator FSegments;
  std::string FInfoTitle;
  std::string FInfoAuthor;
  std::string FInfoCompany;
  std::string FInfoComments;
  bool FAutoCentering = false;
  TRefData FRefData;
  TLayoutConfig FLayoutConfig;
  TFormulaCache FCache;
  TMotorConstants FMotorConstants;
  mutable TSystemFrictionCache FSystemFriction;
};

} // namespace strovia
