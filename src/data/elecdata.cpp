/*
 * Turns one drive record into a TElecData. The constructor copies each value out of the record
 * once, and the setters change only those copies, never the record. Flag and support sets are bit
 * masks tested through IsBitSet, with one-based ids mapped to zero-based bits. AddCalcState feeds
 * the current copies, edited or not, into a fingerprint.
 */
#include "data/elecdata.h"

#include "data/bitflags.h"
#include "data/productstatus.h"
#include "data/readhelpers.h"
#include "data/statefingerprint.h"
#include "data/supplydata.h"
#include "script/error.h"

namespace strovia {

TElecData::TElecData(TSLNamedCollection& Rec, const std::string& ANamePrefix) : FData(&Rec) {
  // The prefix becomes part of the stored name, so lookups and the duplicate check in
  // TEloDataManager compare prefixed names.
  FEloName = ANamePrefix + Rec.GetStrWithName("EloName");
  FRefId = ReadInt32(Rec, "RefId");
  FSortId = ReadInt32Or(Rec, "EloSortId", 0);
  FEloPropFlags = ReadInt32(Rec, "EloPropFlags");
  FEloDcLinkVoltMin = Rec.GetFloatWithName("EloDcLinkVoltMin");
  FEloDcLinkVoltMax = Rec.GetFloatWithName("EloDcLinkVoltMax");
  // With no "EloDcLinkVoltDef" the default equals the maximum: a max of 750 and no default key
  // gives 750.
  FEloDcLinkVoltDef = ReadFloatOr(Rec, "EloDcLinkVoltDef", FEloDcLinkVoltMax);
  FEloGainMax = Rec.GetFloatWithName("EloGainMax");
  FEloPhCurMax = Rec.GetFloatWithName("EloPhCurMax");
  FProductStatus = ReadInt32Or(Rec, "EloProdStatus", 0);
  FEloSupportCurve = ReadInt32Or(Rec, "EloSupportCurve", 0);
  // Reads "EloSupportMotFam_0" to "EloSupportMotFam_7"; a missing key leaves that family's set at
  // 0.
  for (int I = 0; I < kElMagFamilyCount; ++I)
    FEloSupportMotFam[static_cast<size_t>(I)] =
        ReadInt32Or(Rec, "EloSupportMotFam_" + std::to_string(I), 0);
  FEloSupTypeDef = ReadInt32(Rec, "EloSupTypeDef");
  FEloTempComSup = ReadInt32(Rec, "EloTempComSup");
  FEloParEditMode = ReadInt32(Rec, "EloParEditMode");
  // Only the value 1 turns the flag on; 0, 2 or any other number leaves it off.
  FEloThermModelCalc = ReadInt32(Rec, "EloThermModellCalc") == 1;
  FEloZkCapPerAxis = Rec.GetFloatWithName("EloZkCapPerAxis");
  FEloCaption = Rec.GetStrWithName("EloCaption");
  FEloSupportSup = ReadInt32(Rec, "EloSupportSup");
  FEloSupVoltDefCust = Rec.GetFloatWithName("EloSupVoltDefCust");

  // Derived after all reads: a custom drive starts with filtering off, any other with it on, and
  // since the setters work only on the custom drive, the others keep it on.
  FIsCustomDrive = IsPropFlagSet(dpfCustom);
  FFilteringEnabled = !FIsCustomDrive;
  FVisible = IsProductStatusVisible(FProductStatus);
}

// Raises before the setter assigns, so a refused call leaves the value unchanged.
void TElecData::RequireCustom(const char* AMessage) const {
  if (!FIsCustomDrive)
    RaiseError(AMessage);
}

void TElecData::SetEloZkCapPerAxis(double AValue) {
  RequireCustom("capacitance can only be set on custom drive");
  FEloZkCapPerAxis = AValue;
}

void TElecData::SetEloCaption(const std::string& AValue) {
  RequireCustom("caption can only be set on custom drive");
  FEloCaption = AValue;
}

void TElecData::SetEloPhCurMax(double AValue) {
  RequireCustom("current can only be set on custom drive");
  FEloPhCurMax = AValue;
}

void TElecData::SetEloDcLinkVoltMax(double AValue) {
  RequireCustom("Max link voltage can only be set on custom drive");
  FEloDcLinkVoltMax = AValue;
}

void TElecData::SetEloDcLinkVoltMin(double AValue) {
  RequireCustom("Min link voltage can only be set on custom drive");
  FEloDcLinkVoltMin = AValue;
}

void TElecData::SetEloSupTypeDef(int32_t AValue) {
  RequireCustom("Default supply can only be set on custom drive");
  FEloSupTypeDef = AValue;
}

void TElecData::SetFilteringEnabled(bool AValue) {
  RequireCustom("FilteringEnabled can only be set on custom drive");
  FFilteringEnabled = AValue;
}

void TElecData::SetEloGainMax(double AValue) {
  RequireCustom("gain can only be set on custom drive");
  FEloGainMax = AValue;
}

void TElecData::SetEloThermModelCalc(bool AValue) {
  RequireCustom("therm model calc flag can only be set on custom drive");
  FEloThermModelCalc = AValue;
}

// Flag f is bit f - 1. With EloPropFlags 5 (bits 0 and 2), dpfCustom (1) and dpfExtCapSup (3) are
// set, but dpfIntegrated (2) is not.
bool TElecData::IsPropFlagSet(TDrivePropFlag AFlag) const {
  return IsBitSet(FEloPropFlags, AFlag - 1);
}

// bmNone needs no flag; a method outside the enum is never supported.
bool TElecData::IsBrakingMethodSupported(int AMethod) const {
  switch (AMethod) {
  case bmNone:
    return true;
  case bmResistor:
    return IsPropFlagSet(dpfBrakingResistorSup);
  case bmWinding:
    return IsPropFlagSet(dpfBrakingWindingSup);
  default:
    return false;
  }
}

int32_t TElecData::GetSupportMotFam(int AMotFam) const {
  if (AMotFam < 0 || AMotFam >= kElMagFamilyCount)
    return 0;
  return FEloSupportMotFam[static_cast<size_t>(AMotFam)];
}

bool TElecData::IsMotorSupported(int32_t AIntegratedDriveId, int32_t AElMagMainInd,
                                 int32_t AElMagSubInd) const {
  // A positive integrated-drive id decides alone, and the family bits are not consulted.
  if (AIntegratedDriveId > 0)
    return FRefId == AIntegratedDriveId;
  // Family 2 holding 6 (bits 1 and 2) accepts sub-indexes 1 and 2 and rejects 0.
  return IsBitSet(GetSupportMotFam(AElMagMainInd), AElMagSubInd);
}

bool TElecData::IsSupplySupported(int32_t ASupplyRefId) const {
  // RefId r is bit r - 1, so with EloSupportSup 4 only the supply with RefId 3 is offered.
  return IsBitSet(FEloSupportSup, ASupplyRefId - 1);
}

bool TElecData::IsSupplySupported(const TSupplyData& ASupply) const {
  return IsSupplySupported(ASupply.GetRefId());
}

// Values go in a fixed sequence. A value a calculation reads but that is not added here would go
// unnoticed when edited.
void TElecData::AddCalcState(TStateFingerprint& AFingerprint) const {
  TStateFingerprint& F = AFingerprint;
  F.Add(FIsCustomDrive);
  F.Add(FFilteringEnabled);
  F.Add(FRefId);
  F.Add(FEloPropFlags);
  for (const double Value : {FEloDcLinkVoltMin, FEloDcLinkVoltMax, FEloDcLinkVoltDef, FEloGainMax,
                             FEloPhCurMax, FEloSupVoltDefCust, FEloZkCapPerAxis})
    F.Add(Value);
  F.Add(FEloSupportCurve);
  for (const int32_t Value : FEloSupportMotFam)
    F.Add(Value);
  F.Add(FEloSupportSup);
  F.Add(FEloSupTypeDef);
  F.Add(FEloTempComSup);
  F.Add(FEloParEditMode);
  F.Add(FEloThermModelCalc);
}

} // namespace strovia
