#pragma once

// The entry classes of the configuration finder's property filters: one
// entry per distinct value of a configuration's motor, cooling, drive or
// supply. Their rows are TSystemData. An entry compares a configuration's
// value with its own: -1 when the value sorts before the entry, +1 after, 0
// when the entry matches.

#include "selection/propertyentry.h"

#include <cstdint>
#include <string>

namespace strovia {

class TCoolingGroupReferenceEntry;
class TElecData;
class TReferenceEntry;
class TSupplyData;

// An entry for one row of a catalogue reference table; entries are ordered
// by the reference's SortId, then RefId.
class TReferencePropertyEntry : public TPropertyEntry {
public:
  TReferencePropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                          const TReferenceEntry* AReference)
      : TPropertyEntry(AOwner, AGroup), FReferenceEntry(AReference) {}

  const TReferenceEntry* GetReferenceEntry() const { return FReferenceEntry; }
  std::string GetCaption() const override;
  int Compare(const TFilterItem& AItem) const override;

protected:
  // The reference a configuration has in this filter (may be null: the
  // undefined entry).
  virtual const TReferenceEntry* ReferenceOf(const TFilterItem& AItem) const = 0;

private:
  const TReferenceEntry* FReferenceEntry;
};

// The motor's category; its caption is a format with the motor kind.
class TMotorCategoryReferencePropertyEntry : public TReferencePropertyEntry {
public:
  TMotorCategoryReferencePropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                                       const TFilterItem& AItem)
      : TReferencePropertyEntry(AOwner, AGroup, GetReference(AItem)) {}
  static const TReferenceEntry* GetReference(const TFilterItem& AItem);
  std::string GetCaption() const override;

protected:
  const TReferenceEntry* ReferenceOf(const TFilterItem& AItem) const override {
    return GetReference(AItem);
  }
};

class TMotorFamilyReferencePropertyEntry : public TReferencePropertyEntry {
public:
  TMotorFamilyReferencePropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                                     const TFilterItem& AItem)
      : TReferencePropertyEntry(AOwner, AGroup, GetReference(AItem)) {}
  static const TReferenceEntry* GetReference(const TFilterItem& AItem);

protected:
  const TReferenceEntry* ReferenceOf(const TFilterItem& AItem) const override {
    return GetReference(AItem);
  }
};

// The module family; plain motors (undefined family, RefId 0) get no entry.
class TModuleFamilyReferencePropertyEntry : public TReferencePropertyEntry {
public:
  TModuleFamilyReferencePropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                                      const TFilterItem& AItem)
      : TReferencePropertyEntry(AOwner, AGroup, GetReference(AItem)) {}
  static const TReferenceEntry* GetReference(const TFilterItem& AItem);
  static bool Accepts(const TFilterItem& AItem);

protected:
  const TReferenceEntry* ReferenceOf(const TFilterItem& AItem) const override {
    return GetReference(AItem);
  }
};

// The cooling type of the configuration's cooling variant. Stored by the
// type's "Ident", so a stored choice survives a new caption.
class TCoolingReferencePropertyEntry : public TReferencePropertyEntry {
public:
  TCoolingReferencePropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                                 const TFilterItem& AItem);
  static const TReferenceEntry* GetReference(const TFilterItem& AItem);
  std::string GetIdent() const override;
  // "group/type".
  std::string GetSummary() const override;

protected:
  const TReferenceEntry* ReferenceOf(const TFilterItem& AItem) const override {
    return GetReference(AItem);
  }

private:
  const TCoolingGroupReferenceEntry* FGroupReference;
  mutable std::string FSummary;
};

// An entry for one integer value of the configurations, ordered by value.
class TEnumPropertyEntry : public TPropertyEntry {
public:
  TEnumPropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup, int32_t AId)
      : TPropertyEntry(AOwner, AGroup), FId(AId) {}
  int32_t GetId() const { return FId; }
  int Compare(const TFilterItem& AItem) const override;

protected:
  virtual int32_t ObjToId(const TFilterItem& AItem) const = 0;

private:
  int32_t FId;
};

// An enumeration entry whose id is read by the static IdOf of TSelf.
template <typename TSelf>
class TEnumPropertyEntryOf : public TEnumPropertyEntry {
public:
  TEnumPropertyEntryOf(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                       const TFilterItem& AItem)
      : TEnumPropertyEntry(AOwner, AGroup, TSelf::IdOf(AItem)) {}

protected:
  int32_t ObjToId(const TFilterItem& AItem) const override { return TSelf::IdOf(AItem); }
};

class TProductStatusEnumPropertyEntry : public TEnumPropertyEntryOf<TProductStatusEnumPropertyEntry> {
public:
  using TEnumPropertyEntryOf::TEnumPropertyEntryOf;
  static int32_t IdOf(const TFilterItem& AItem);
  std::string GetCaption() const override;
};

class TMovingPartEnumPropertyEntry : public TEnumPropertyEntryOf<TMovingPartEnumPropertyEntry> {
public:
  using TEnumPropertyEntryOf::TEnumPropertyEntryOf;
  static int32_t IdOf(const TFilterItem& AItem);
  std::string GetCaption() const override;
};

// The winding: 0 for the standard winding "S" (listed first), else the
// character code of the winding letter.
class TWindingTypePropertyEntry : public TEnumPropertyEntryOf<TWindingTypePropertyEntry> {
public:
  using TEnumPropertyEntryOf::TEnumPropertyEntryOf;
  static int32_t IdOf(const TFilterItem& AItem);
  std::string GetCaption() const override;
};

// The drive, ordered by "EloSortId", then RefId; hidden while the drive is
// left out of filtering (the custom drive).
class TDrivePropertyEntry : public TPropertyEntry {
public:
  TDrivePropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                      const TFilterItem& AItem);
  const TElecData& GetDrive() const { return *FDrive; }
  void Configure() override;
  std::string GetCaption() const override;
  int Compare(const TFilterItem& AItem) const override;

private:
  const TElecData* FDrive;
};

// The supply, ordered by RefId; hidden while the supply is left out of
// filtering (a custom supply).
class TSupplyPropertyEntry : public TPropertyEntry {
public:
  TSupplyPropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                       const TFilterItem& AItem);
  const TSupplyData& GetSupply() const { return *FSupply; }
  void Configure() override;
  std::string GetCaption() const override;
  int Compare(const TFilterItem& AItem) const override;

private:
  const TSupplyData* FSupply;
};

} // namespace strovia
