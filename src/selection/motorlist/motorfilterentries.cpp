/*
 * Implements the motor list's concrete entries: matches on a family or variant reference, a lower
 * or upper bound on force or stroke, a product status, a user group, and a best-motor list for one
 * stroke. Entries with a typed value convert between display text and SI values through the unit
 * factory. After storing a new value, they call the manager's FilterChanged so the list refills.
 * The best-motor entry builds its motor list in Update, so its Check is only a lookup.
 */
#include "selection/motorlist/motorfilterentries.h"

#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/motdatamanager.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/productstatus.h"
#include "data/referenceentry.h"
#include "script/error.h"

#include <algorithm>
#include <utility>

namespace strovia {
namespace {

// A missing reference counts as 0, so a motor without a family or variant matches only an entry
// whose ref id is 0.
int32_t RefIdOf(const TReferenceEntry* AEntry) {
  return AEntry != nullptr ? AEntry->GetRefId() : 0;
}

} // namespace

TReferenceEntryFilter::TReferenceEntryFilter(TFilterContainer& AOwner,
                                             const TReferenceEntry& AReferenceEntry)
    : TFilterEntry(AOwner, AReferenceEntry.GetSortIndex()), FReferenceEntry(&AReferenceEntry) {}

std::string TReferenceEntryFilter::GetCaption() const {
  return FReferenceEntry->GetCaption();
}

int32_t TReferenceEntryFilter::RefId() const {
  return FReferenceEntry->GetRefId();
}

bool TMotorFamilyFilter::Check(const TMotorData& AMotor) const {
  return RefIdOf(AMotor.GetMotorFamily()) == RefId();
}

bool TMotorVariantFilter::Check(const TMotorData& AMotor) const {
  return RefIdOf(AMotor.GetMotorVariant()) == RefId();
}

// Every bound gets sort index 0, so bounds in one container keep the order they were added in.
TMotorMinMaxFilter::TMotorMinMaxFilter(TFilterContainer& AOwner, const TConvertDataFactory& AUnits,
                                       TMotorValue AMotorValue, TMinMaxValue AMinMaxValue)
    : TFilterEntry(AOwner, 0), FUnits(&AUnits), FMotorValue(AMotorValue),
      FMinMaxValue(AMinMaxValue) {}

int TMotorMinMaxFilter::UnitId() const {
  // Every value kind other than force is a stroke and uses the length unit.
  return FMotorValue == mvForce ? uidForce : uidLength;
}

void TMotorMinMaxFilter::SetFilterValue(double AValue) {
  FFilterValue = AValue;
  GetManager().FilterChanged();
}

std::string TMotorMinMaxFilter::GetCaption() const {
  // The caption reads, for example, "Min: " followed by the value in display units and " [edit]".
  return std::string(FMinMaxValue == mmMinimum ? "Min: " : "Max: ") + GetValue() + " [edit]";
}

std::string TMotorMinMaxFilter::GetValue() const {
  return FUnits->ToDefaultStr(UnitId(), FFilterValue);
}

void TMotorMinMaxFilter::SetValue(const std::string& AText) {
  SetFilterValue(FUnits->ToFloat(UnitId(), AText));
}

bool TMotorMinMaxFilter::Check(const TMotorData& AMotor) const {
  double Value = 0.0;
  switch (FMotorValue) {
  case mvForce:
    Value = AMotor.CalcForceMaxAt25C();
    break;
  case mvStroke:
    // A rotary motor returns false before any bound is compared.
    if (!AMotor.IsLinear())
      return false;
    Value = AMotor.CalcDefaultLongStroke();
    break;
  default:
    RaiseError("unknown filter value");
  }
  switch (FMinMaxValue) {
  case mmMinimum:
    // An equal value passes: with a minimum of 0.1 and a long stroke of 0.1, !(0.1 > 0.1) is true.
    // If either number is NaN both comparisons are false, so the motor passes.
    return !(FFilterValue > Value);
  case mmMaximum:
    return !(FFilterValue < Value);
  default:
    RaiseError("unknown filter method");
  }
}

TProductStatusFilter::TProductStatusFilter(TFilterContainer& AOwner, int32_t AProductStatus)
    : TFilterEntry(AOwner, AProductStatus), FProductStatus(AProductStatus) {}

std::string TProductStatusFilter::GetCaption() const {
  return GetProductStatusCaption(FProductStatus);
}

bool TProductStatusFilter::Check(const TMotorData& AMotor) const {
  return AMotor.GetProductStatus() == FProductStatus;
}

TUserGroupFilter::TUserGroupFilter(TFilterContainer& AOwner, TUserGroupIndex AUserGroup,
                                   std::string ACaption)
    : TFilterEntry(AOwner, AUserGroup), FUserGroup(AUserGroup) {
  SetCaption(std::move(ACaption));
}

bool TUserGroupFilter::Check(const TMotorData& AMotor) const {
  // Indexes above kMaxUserGroupIndex are rejected before the motor's group set is queried.
  return FUserGroup <= kMaxUserGroupIndex && AMotor.GetUserGroups().Contains(FUserGroup);
}

TBestMotorFilter::TBestMotorFilter(TFilterContainer& AOwner, const TConvertDataFactory& AUnits,
                                   const TMotDataManager& AMotDataManager)
    : TFilterEntry(AOwner, 0), FUnits(&AUnits), FMotDataManager(&AMotDataManager) {
  // The list is built at once for the initial value 0, so the manager passed in must already be
  // valid.
  Update();
}

void TBestMotorFilter::SetFilterValue(double AValue) {
  FFilterValue = AValue;
  // The list is rebuilt before notifying, so the refill triggered by FilterChanged checks against
  // the new list.
  Update();
  GetManager().FilterChanged();
}

// SetMotDataManager alone does not rebuild the list; a caller switching managers must call Update.
void TBestMotorFilter::Update() {
  const double Stroke = FFilterValue;
  // Example for a stroke of 0.1: a motor with strokes 0.05..0.2 is in range. Of two motors sharing
  // key (1,2) with short strokes 0.15 and 0.12, the 0.12 one wins. A motor with key (3,0) and
  // short stroke 0.3 is the only one for its key. The list is the in-range motor, then the 0.12
  // motor, then the 0.3 motor.
  FMotList.clear();
  // Per electromagnetic (main, sub) index: the motor with the smallest short
  // stroke above the value, in the order the pairs were first seen.
  std::vector<std::pair<std::pair<int32_t, int32_t>, const TMotorData*>> Candidates;
  for (int I = 0; I < FMotDataManager->LinearMotorCount(); ++I) {
    const TMotorData& Motor = *FMotDataManager->GetLinearMotorAtIndex(I);
    const double ShortStroke = Motor.CalcDefaultShortStroke();
    // Both ends are inclusive. A motor in range has a short stroke no greater than the value, so
    // it can never also be a candidate, and no motor is listed twice.
    if (ShortStroke <= Stroke && Stroke <= Motor.CalcDefaultLongStroke())
      FMotList.push_back(&Motor);
    if (ShortStroke > Stroke) {
      const std::pair<int32_t, int32_t> Key{Motor.GetPar().GetLongint(parMot_ElMagMainInd, 0),
                                            Motor.GetPar().GetLongint(parMot_ElMagSubInd, 0)};
      const auto Found = std::find_if(Candidates.begin(), Candidates.end(),
                                      [&Key](const auto& AEntry) { return AEntry.first == Key; });
      if (Found == Candidates.end())
        Candidates.emplace_back(Key, &Motor);
      else if (Found->second->CalcDefaultShortStroke() > ShortStroke)
        Found->second = &Motor;
    }
  }
  // Candidates are appended after the in-range motors, in the order their keys first appeared.
  for (const auto& Candidate : Candidates)
    FMotList.push_back(Candidate.second);
}

std::string TBestMotorFilter::GetCaption() const {
  return "Best for " + GetValue() + " [edit]";
}

std::string TBestMotorFilter::GetValue() const {
  return FUnits->ToDefaultStr(uidLength, FFilterValue);
}

void TBestMotorFilter::SetValue(const std::string& AText) {
  SetFilterValue(FUnits->ToFloat(uidLength, AText));
}

bool TBestMotorFilter::Check(const TMotorData& AMotor) const {
  // Matching is by pointer identity against the precomputed list.
  return std::find(FMotList.begin(), FMotList.end(), &AMotor) != FMotList.end();
}

} // namespace strovia
