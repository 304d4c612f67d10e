#pragma once

#include "data/usergroups.h"
#include "script/ref.h"
#include "script/slnamedcollection.h"

#include <array>
#include <cstdint>
#include <string>

namespace strovia {

class TStateFingerprint;
class TSupplyData;

// Drive property flags; flag f is bit f - 1 of "EloPropFlags".
enum TDrivePropFlag : int {
  dpfUnknown,
  dpfCustom,
  dpfIntegrated,
  dpfExtCapSup,
  dpfBrakingResistorSup,
  dpfBrakingWindingSup,
  dpfSafety2S
};

enum TBrakingMethod : int { bmNone, bmResistor, bmWinding };

constexpr int kElMagFamilyCount = 8;

// One drive (servo controller) of the catalogue, read from an
// "ElectronicData" record. The drive marked custom is the only one whose
// values the user may change; every setter refuses any other drive.
class TElecData {
public:
  // Reads Rec; a missing required key or a value of the wrong kind fails with
  // the runtime's error. The record is retained.
  TElecData(TSLNamedCollection& Rec, const std::string& ANamePrefix);
  TElecData(const TElecData&) = delete;
  TElecData& operator=(const TElecData&) = delete;

  TSLNamedCollection* GetData() const { return FData.Get(); }
  const std::string& GetEloName() const { return FEloName; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AValue) { FVisible = AValue; }
  bool GetIsCustomDrive() const { return FIsCustomDrive; }
  bool GetFilteringEnabled() const { return FFilteringEnabled; }
  int32_t GetRefId() const { return FRefId; }
  int32_t GetSortId() const { return FSortId; }
  int32_t GetEloPropFlags() const { return FEloPropFlags; }
  const std::string& GetEloCaption() const { return FEloCaption; }
  int32_t GetProductStatus() const { return FProductStatus; }
  const TUserGroups& GetUserGroups() const { return FUserGroups; }
  double GetEloDcLinkVoltMin() const { return FEloDcLinkVoltMin; }
  double GetEloDcLinkVoltMax() const { return FEloDcLinkVoltMax; }
  double GetEloDcLinkVoltDef() const { return FEloDcLinkVoltDef; }
  double GetEloGainMax() const { return FEloGainMax; }
  double GetEloPhCurMax() const { return FEloPhCurMax; }
  int32_t GetEloSupportCurve() const { return FEloSupportCurve; }
  int32_t GetEloSupportSup() const { return FEloSupportSup; }
  double GetEloSupVoltDefCust() const { return FEloSupVoltDefCust; }
  int32_t GetEloSupTypeDef() const { return FEloSupTypeDef; }
  int32_t GetEloTempComSup() const { return FEloTempComSup; }
  int32_t GetEloParEditMode() const { return FEloParEditMode; }
  double GetEloZkCapPerAxis() const { return FEloZkCapPerAxis; }
  bool GetEloThermModelCalc() const { return FEloThermModelCalc; }

  // Custom drive only; each fails with its own message on any other drive.
  void SetEloZkCapPerAxis(double AValue);
  void SetEloCaption(const std::string& AValue);
  void SetEloPhCurMax(double AValue);
  void SetEloDcLinkVoltMax(double AValue);
  void SetEloDcLinkVoltMin(double AValue);
  void SetEloSupTypeDef(int32_t AValue);
  void SetFilteringEnabled(bool AValue);
  void SetEloGainMax(double AValue);
  void SetEloThermModelCalc(bool AValue);

  bool IsPropFlagSet(TDrivePropFlag AFlag) const;
  bool IsBrakingMethodSupported(int AMethod) const;
  // The supported sub-index set of an electromagnetic family; 0 outside 0..7.
  int32_t GetSupportMotFam(int AMotFam) const;
  // Whether the drive runs a motor with these values: a motor with an
  // integrated drive (id > 0) takes only that drive; any other needs bit
  // AElMagSubInd in the set of family AElMagMainInd.
  bool IsMotorSupported(int32_t AIntegratedDriveId, int32_t AElMagMainInd,
                        int32_t AElMagSubInd) const;
  // Whether the supply with this RefId is offered for the drive.
  bool IsSupplySupported(int32_t ASupplyRefId) const;
  bool IsSupplySupported(const TSupplyData& ASupply) const;
  void AddUserGroup(TUserGroupIndex AGroup) { FUserGroups.Include(AGroup); }
  // The values a calculation reads (a custom drive's can be edited), for a
  // check that it would read the same as last time.
  void AddCalcState(TStateFingerprint& AFingerprint) const;

private:
  void RequireCustom(const char* AMessage) const;

  TRef<TSLNamedCollection> FData;
  std::string FEloName;
  bool FVisible = true;
  bool FIsCustomDrive = false;
  bool FFilteringEnabled = true;
  int32_t FRefId = 0;
  int32_t FSortId = 0;
  int32_t FEloPropFlags = 0;
  std::string FEloCaption;
  int32_t FProductStatus = 0;
  TUserGroups FUserGroups;
  double FEloDcLinkVoltMin = 0;
  double FEloDcLinkVoltMax = 0;
  double FEloDcLinkVoltDef = 0;
  double FEloGainMax = 0;
  double FEloPhCurMax = 0;
  int32_t FEloSupportCurve = 0;
  std::array<int32_t, kElMagFamilyCount> FEloSupportMotFam{};
  int32_t FEloSupportSup = 0;
  double FEloSupVoltDefCust = 0;
  int32_t FEloSupTypeDef = 0;
  int32_t FEloTempComSup = 0;
  int32_t FEloParEditMode = 0;
  double FEloZkCapPerAxis = 0;
  bool FEloThermModelCalc = false;
};

} // namespace strovia
