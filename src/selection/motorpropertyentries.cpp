/*
 * Gives each property-filter entry for a configuration's finder rows (TSystemData) its caption and
 * its place in the filter's order. Each entry class has a static reader (GetReference or IdOf)
 * that pulls one value from a configuration's motor, cooling, drive or supply. The constructor
 * calls it once on the first configuration with a new value to fix the entry's own value. Compare
 * calls it again on every other configuration and returns the sign of "other minus own" under the
 * class's ordering.
 */
#include "selection/motorpropertyentries.h"

#include "data/coolingdata.h"
#include "data/coolinggroupreferenceentry.h"
#include "data/elecdata.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/productstatus.h"
#include "data/referenceentry.h"
#include "data/supplydata.h"
#include "selection/systemdata.h"

namespace strovia {
namespace {

const TSystemData& SystemOf(const TFilterItem& AItem) {
  return ItemAs<TSystemData>(AItem);
}

// A null reference counts as RefId 0, so null and a RefId-0 row fall on the same entry.
int32_t RefIdOf(const TReferenceEntry* AEntry) {
  return AEntry != nullptr ? AEntry->GetRefId() : 0;
}
int32_t SortIdOf(const TReferenceEntry* AEntry) {
  return AEntry != nullptr ? AEntry->GetSortIndex() : 0;
}

int Sign(int64_t AValue) {
  return AValue < 0 ? -1 : (AValue > 0 ? 1 : 0);
}

// The caption format of a category with its one "%s" argument; "%%" is a
// literal percent sign.
std::string FormatWithOneArgument(const std::string& AFormat, const std::string& AArgument) {
  std::string Result;
  bool Used = false;
  for (std::size_t I = 0; I < AFormat.size(); ++I) {
    if (AFormat[I] == '%' && I + 1 < AFormat.size()) {
      if (AFormat[I + 1] == '%') {
        Result += '%';
        ++I;
        continue;
      }
      if (AFormat[I + 1] == 's' && !Used) {
        Result += AArgument;
        Used = true;
        ++I;
        continue;
      }
    }
    Result += AFormat[I];
  }
  return Result;
}

} // namespace

std::string TReferencePropertyEntry::GetCaption() const {
  return FReferenceEntry != nullptr ? FReferenceEntry->GetCaption() : std::string();
}

int TReferencePropertyEntry::Compare(const TFilterItem& AItem) const {
  const TReferenceEntry* Other = ReferenceOf(AItem);
  // Matching is by RefId alone, so the SortId is only consulted for values that differ.
  if (RefIdOf(Other) == RefIdOf(FReferenceEntry))
    return 0;
  // The difference is taken in 64 bits so that two extreme int32 ids cannot overflow. For example,
  // another SortId of 3 against this entry's 5 gives -2, so -1: the value sorts before this entry.
  const int BySort = Sign(int64_t{SortIdOf(Other)} - SortIdOf(FReferenceEntry));
  return BySort != 0 ? BySort : Sign(int64_t{RefIdOf(Other)} - RefIdOf(FReferenceEntry));
}

const TReferenceEntry*
TMotorCategoryReferencePropertyEntry::GetReference(const TFilterItem& AItem) {
  return SystemOf(AItem).GetMotor().GetMotorCategory();
}

std::string TMotorCategoryReferencePropertyEntry::GetCaption() const {
  // The category captions in the catalogue are formats; this entry always fills them with the
  // motor kind "Linear".
  return FormatWithOneArgument(TReferencePropertyEntry::GetCaption(), "Linear");
}

const TReferenceEntry* TMotorFamilyReferencePropertyEntry::GetReference(const TFilterItem& AItem) {
  return SystemOf(AItem).GetMotor().GetMotorFamily();
}

const TReferenceEntry* TModuleFamilyReferencePropertyEntry::GetReference(const TFilterItem& AItem) {
  return SystemOf(AItem).GetMotor().GetModuleFamily();
}

bool TModuleFamilyReferencePropertyEntry::Accepts(const TFilterItem& AItem) {
  // A missing module family reads as RefId 0, so those configurations get no entry.
  return RefIdOf(GetReference(AItem)) != 0;
}

TCoolingReferencePropertyEntry::TCoolingReferencePropertyEntry(TPropertyFilter& AOwner,
                                                               TPropertyGroupEntry* AGroup,
                                                               const TFilterItem& AItem)
    : TReferencePropertyEntry(AOwner, AGroup, GetReference(AItem)),
      FGroupReference(SystemOf(AItem).GetCooling().GetCoolingGroup()) {}

const TReferenceEntry* TCoolingReferencePropertyEntry::GetReference(const TFilterItem& AItem) {
  return SystemOf(AItem).GetCooling().GetCoolingType();
}

std::string TCoolingReferencePropertyEntry::GetIdent() const {
  return GetReferenceEntry() != nullptr ? GetReferenceEntry()->GetIdent() : std::string();
}

std::string TCoolingReferencePropertyEntry::GetSummary() const {
  // The summary is built on the first call and then kept in the mutable cache. A missing group
  // leaves only "/" before the type caption.
  if (FSummary.empty())
    FSummary = (FGroupReference != nullptr ? FGroupReference->GetCaption() : std::string()) + "/" +
               GetCaption();
  return FSummary;
}

int TEnumPropertyEntry::Compare(const TFilterItem& AItem) const {
  return Sign(int64_t{ObjToId(AItem)} - FId);
}

int32_t TProductStatusEnumPropertyEntry::IdOf(const TFilterItem& AItem) {
  return SystemOf(AItem).GetMotor().GetProductStatus();
}

std::string TProductStatusEnumPropertyEntry::GetCaption() const {
  return GetProductStatusCaption(GetId());
}

int32_t TMovingPartEnumPropertyEntry::IdOf(const TFilterItem& AItem) {
  return static_cast<int32_t>(SystemOf(AItem).GetMovingPart());
}

std::string TMovingPartEnumPropertyEntry::GetCaption() const {
  // Every id other than mpSlider is captioned "Stator".
  return GetId() == mpSlider ? "Slider" : "Stator";
}

int32_t TWindingTypePropertyEntry::IdOf(const TFilterItem& AItem) {
  const std::string& Winding = SystemOf(AItem).GetMotor().GetPar().GetString(parPri_WindingType, 0);
  // A record without a winding letter counts as the standard winding.
  if (Winding.empty() || Winding == "S")
    return 0;
  // Only the first letter counts. It is read as unsigned char so that codes above 127 stay
  // positive; "A" gives 65.
  return static_cast<unsigned char>(Winding.front());
}

std::string TWindingTypePropertyEntry::GetCaption() const {
  if (GetId() == 0)
    return "Standard";
  // Id 65 gives "A-Type".
  return std::string(1, static_cast<char>(GetId())) + "-Type";
}

TDrivePropertyEntry::TDrivePropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                                         const TFilterItem& AItem)
    : TPropertyEntry(AOwner, AGroup), FDrive(&SystemOf(AItem).GetDrive()) {}

void TDrivePropertyEntry::Configure() {
  // Hiding also deselects the entry, so an excluded drive cannot stay ticked.
  SetHidden(!FDrive->GetFilteringEnabled());
}

std::string TDrivePropertyEntry::GetCaption() const {
  return FDrive->GetEloCaption();
}

int TDrivePropertyEntry::Compare(const TFilterItem& AItem) const {
  const TElecData& Other = SystemOf(AItem).GetDrive();
  // The same drive object matches at once. Otherwise the order is by SortId and then RefId, so
  // distinct objects with equal ids also compare 0.
  if (&Other == FDrive)
    return 0;
  const int BySort = Sign(int64_t{Other.GetSortId()} - FDrive->GetSortId());
  return BySort != 0 ? BySort : Sign(int64_t{Other.GetRefId()} - FDrive->GetRefId());
}

TSupplyPropertyEntry::TSupplyPropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                                           const TFilterItem& AItem)
    : TPropertyEntry(AOwner, AGroup), FSupply(&SystemOf(AItem).GetSupply()) {}

void TSupplyPropertyEntry::Configure() {
  SetHidden(!FSupply->GetFilteringEnabled());
}

std::string TSupplyPropertyEntry::GetCaption() const {
  return FSupply->GetCaption();
}

int TSupplyPropertyEntry::Compare(const TFilterItem& AItem) const {
  const TSupplyData& Other = SystemOf(AItem).GetSupply();
  if (&Other == FSupply)
    return 0;
  // Supplies are ordered by RefId only, without a sort index.
  return Sign(int64_t{Other.GetRefId()} - FSupply->GetRefId());
}

} // namespace strovia
