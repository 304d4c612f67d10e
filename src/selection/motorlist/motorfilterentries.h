#pragma once

#include "data/usergroups.h"
#include "selection/motorlist/filtermanager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TMotDataManager;
class TReferenceEntry;

// An entry standing for one reference entry (a family, a variant): sorted by
// the entry's sort id and captioned with its caption.
class TReferenceEntryFilter : public TFilterEntry {
public:
  TReferenceEntryFilter(TFilterContainer& AOwner, const TReferenceEntry& AReferenceEntry);
  std::string GetCaption() const override;
  const TReferenceEntry& GetReferenceEntry() const { return *FReferenceEntry; }

protected:
  int32_t RefId() const;

private:
  const TReferenceEntry* FReferenceEntry;
};

class TMotorFamilyFilter : public TReferenceEntryFilter {
public:
  using TReferenceEntryFilter::TReferenceEntryFilter;
  bool Check(const TMotorData& AMotor) const override;
};

class TMotorVariantFilter : public TReferenceEntryFilter {
public:
  using TReferenceEntryFilter::TReferenceEntryFilter;
  bool Check(const TMotorData& AMotor) const override;
};

enum TMotorValue { mvForce, mvStroke };
enum TMinMaxValue { mmMinimum, mmMaximum };

// A lower or upper bound on a motor's peak force at 25 °C or its standard
// long stroke; the value is typed by the user in the display unit.
class TMotorMinMaxFilter : public TFilterEntry {
public:
  TMotorMinMaxFilter(TFilterContainer& AOwner, const TConvertDataFactory& AUnits,
                     TMotorValue AMotorValue, TMinMaxValue AMinMaxValue);

  double GetFilterValue() const { return FFilterValue; }
  // SI value; notifies the manager.
  void SetFilterValue(double AValue);

  std::string GetCaption() const override;
  bool HasValue() const override { return true; }
  std::string GetValue() const override;
  // A text that is not a number gives 0.
  void SetValue(const std::string& AText) override;
  // A rotary motor has no stroke and fails a stroke bound. An unknown value
  // kind fails with "unknown filter value", an unknown bound with "unknown
  // filter method".
  bool Check(const TMotorData& AMotor) const override;

private:
  int UnitId() const;

  const TConvertDataFactory* FUnits;
  TMotorValue FMotorValue;
  TMinMaxValue FMinMaxValue;
  double FFilterValue = 0.0;
};

class TProductStatusFilter : public TFilterEntry {
public:
  TProductStatusFilter(TFilterContainer& AOwner, int32_t AProductStatus);
  int32_t GetProductStatus() const { return FProductStatus; }
  std::string GetCaption() const override;
  bool Check(const TMotorData& AMotor) const override;

private:
  int32_t FProductStatus;
};

class TUserGroupFilter : public TFilterEntry {
public:
  TUserGroupFilter(TFilterContainer& AOwner, TUserGroupIndex AUserGroup, std::string ACaption);
  TUserGroupIndex GetUserGroup() const { return FUserGroup; }
  // Never passes for an index above the highest stored user group.
  bool Check(const TMotorData& AMotor) const override;

private:
  TUserGroupIndex FUserGroup;
};

// The motors that suit one application stroke: those whose standard stroke
// range contains it and, per electromagnetic main and sub index, the one
// with the next larger short stroke.
class TBestMotorFilter : public TFilterEntry {
public:
  // Computes the list at once.
  TBestMotorFilter(TFilterContainer& AOwner, const TConvertDataFactory& AUnits,
                   const TMotDataManager& AMotDataManager);

  double GetFilterValue() const { return FFilterValue; }
  // SI length; recomputes the list and notifies the manager.
  void SetFilterValue(double AValue);
  void SetMotDataManager(const TMotDataManager& AMotDataManager) {
    FMotDataManager = &AMotDataManager;
  }
  // Recomputes the list for the current value.
  void Update();
  const std::vector<const TMotorData*>& GetMotList() const { return FMotList; }

  std::string GetCaption() const override;
  bool HasValue() const override { return true; }
  std::string GetValue() const override;
  void SetValue(const std::string& AText) override;
  bool Check(const TMotorData& AMotor) const override;

private:
  const TConvertDataFactory* FUnits;
  const TMotDataManager* FMotDataManager;
  double FFilterValue = 0.0;
  std::vector<const TMotorData*> FMotList;
};

} // namespace strovia
