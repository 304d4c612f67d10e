#pragma once

#include "selection/filterfunctions.h"
#include "selection/filtermodel.h"
#include "selection/propertyentry.h"
#include "selection/propertygroupentry.h"
#include "selection/specialproperty.h"

#include <memory>
#include <utility>
#include <vector>

namespace strovia {

// A filter that offers values to tick. Every distinct value of the objects
// becomes an entry of the filter's entry class (optionally under group
// entries), after the fixed special entries; an object passes when it
// matches some selected entry, and the filter is enabled while any entry is
// selected.
//
// The entry and group each object matches are looked up when the rows are
// configured, so a filter pass does no searching; special entries are
// evaluated on every pass because their predicates may read state that
// changes between passes. What is selected is noted whenever the selection
// changes, so that a check only looks at the selected entries.
class TPropertyFilter : public TFilterModel {
public:
  // AEntryClass null: special entries only.
  TPropertyFilter(TFilterModelManager& AOwner, TFilterIndex AIndex, std::string ACaption,
                  std::string AIdent, std::unique_ptr<TPropertyEntryClass> AEntryClass);

  // Appended after the earlier special entries.
  TSpecialProperty& AddSpecialProperty(std::string ACaption, TObjToBool AObjToBool, int ASelect,
                                       bool ADefault);
  // Grouping is on when the group id and caption functions are given.
  void SetGrouped(TObjToInt AObjToGrpRefId, TObjToInt AObjToGrpSortId, TIntToStr AGrpToStr);
  bool IsGrouped() const { return FIsGrouped; }

  int GetPropertyCount() const { return static_cast<int>(PropertyList.size()); }
  // Fails with "Invalid property index" outside 0..count-1.
  TPropertyEntry& GetPropertyEntry(int AIndex) const;
  int GetSpecialPropertyCount() const { return SpecialPropertyCount; }

  bool BeginScan() override;
  void ScanObject(const TFilterObject& AObject) override;
  void EndScan() override;
  void Configure() override;
  void ConfigureObject(const TFilterObject& AObject) override;
  bool Check(const TFilterObject& AObject) const override;
  void CheckObjects(std::span<TFilterObject* const> AObjects, std::uint64_t ABit,
                    std::span<std::uint64_t> AFailed) const override;
  void CountObject(const TFilterObject& AObject) override;
  void ResetCounts() override;
  void Reset(bool ADefault) override;
  void ReadFromDict(const TSLDictionary& ADict) override;
  void WriteToDict(TSLDictionary& ADict) const override;

private:
  friend class TPropertyEntry;
  friend class TPropertyGroupEntry;

  // Updates the entry's group and the filter's enabled state.
  void EntrySelectionChanged(TPropertyEntry& AEntry);
  void UpdateGroupState(TPropertyGroupEntry& AGroup);
  // Notes what is selected and enables the filter while anything is.
  void UpdateEnabled();
  // Position of the first entry of [ABegin, AEnd) that does not sort before
  // the object (the entries there are kept in order), and whether that
  // entry matches it.
  std::pair<int, bool> LowerBound(int ABegin, int AEnd, const TFilterItem& AItem) const;
  // Position of the group entry with this group id, or -1.
  int FindGroup(int AGroupId) const;
  // The value entry and group entry the object matches (null when none).
  std::pair<TPropertyEntry*, TPropertyGroupEntry*> FindEntries(const TFilterItem& AItem) const;
  std::pair<TPropertyEntry*, TPropertyGroupEntry*> RowEntries(const TFilterObject& AObject) const;
  std::pair<TPropertyEntry*, TPropertyGroupEntry*> SplitMatch(TPropertyEntry* AMatch) const;
  // Whether the entries found for a row still match its item.
  bool StillMatches(const TFilterItem& AItem, const TPropertyEntry* AEntry,
                    const TPropertyGroupEntry* AGroup) const;

  std::unique_ptr<TPropertyEntryClass> PropertyEntryClass;
  bool FIsGrouped = false;
  TObjToInt FObjToGrpRefId;
  TObjToInt FObjToGrpSortId;
  TIntToStr FGrpToStr;
  std::vector<std::unique_ptr<TPropertyEntry>> PropertyList;
  int SpecialPropertyCount = 0;
  // The selected special entries in list order, and whether any value or
  // group entry is selected.
  std::vector<const TSpecialProperty*> FSelectedSpecials;
  bool FValueEntrySelected = false;

  // Per object (by its index): the value entry it matches, or the group
  // entry when only that matches, or null. Empty without an entry class.
  std::vector<TPropertyEntry*> FRowMatch;
  // The value entry of the previous scanned object: neighbouring rows often
  // share their value.
  TPropertyEntry* FLastScanEntry = nullptr;
};

} // namespace strovia
