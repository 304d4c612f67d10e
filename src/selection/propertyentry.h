#pragma once

#include "selection/filteritem.h"

#include <concepts>
#include <memory>
#include <string>

namespace strovia {

class TPropertyFilter;
class TPropertyGroupEntry;

// One tickable entry of a property filter: a value that some objects have,
// a group of such values, or a fixed predicate. Entries of one filter are
// alternatives: an object passes when it matches a selected entry.
class TPropertyEntry {
public:
  TPropertyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup)
      : FOwner(&AOwner), FGroup(AGroup) {}
  virtual ~TPropertyEntry() = default;
  TPropertyEntry(const TPropertyEntry&) = delete;
  TPropertyEntry& operator=(const TPropertyEntry&) = delete;

  TPropertyFilter& GetOwner() const { return *FOwner; }
  TPropertyGroupEntry* GetGroup() const { return FGroup; }
  bool IsHidden() const { return FHidden; }
  bool IsSelected() const { return FSelected; }
  int GetObjectCount() const { return FObjectCount; }
  bool IsDefaultSelected() const { return FDefaultSelected; }
  void SetDefaultSelected(bool AValue) { FDefaultSelected = AValue; }
  virtual bool IsGroupEntry() const { return false; }

  // Called when the rows were configured; an entry may hide itself here.
  virtual void Configure() {}
  virtual std::string GetCaption() const = 0;
  virtual std::string GetHint() const { return {}; }
  // Key of the entry in stored settings.
  virtual std::string GetIdent() const { return GetCaption(); }
  virtual std::string GetSummary() const { return GetCaption(); }
  // A change runs inside one modification of the manager and updates the
  // group's and the filter's state.
  virtual void SetSelected(bool AValue);
  // Hiding also deselects.
  virtual void SetHidden(bool AValue);
  // Where the object's value lies relative to the entry: -1 before, +1
  // after, 0 when the entry matches it.
  virtual int Compare(const TFilterItem& AItem) const = 0;
  // A further condition on a matching object; true here.
  virtual bool CheckConditions(const TFilterItem&) const { return true; }
  void ToggleSelected() { SetSelected(!FSelected); }

private:
  friend class TPropertyFilter;

  TPropertyFilter* FOwner;
  TPropertyGroupEntry* FGroup;
  bool FHidden = false;
  bool FSelected = false;
  int FObjectCount = 0;
  bool FDefaultSelected = false;
};

// The kind of entry a property filter makes from its objects: which objects
// get an entry, and how one is created from the first object with a new
// value.
class TPropertyEntryClass {
public:
  virtual ~TPropertyEntryClass() = default;
  virtual bool Accepts(const TFilterItem&) const { return true; }
  virtual std::unique_ptr<TPropertyEntry>
  Create(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup, const TFilterItem& AItem) const = 0;
};

// The entry class of TEntry, constructed as TEntry(AOwner, AGroup, AItem);
// a static TEntry::Accepts(const TFilterItem&) decides which objects get an
// entry, when present.
template <class TEntry> class TPropertyEntryClassOf : public TPropertyEntryClass {
public:
  bool Accepts(const TFilterItem& AItem) const override {
    if constexpr (requires {
                    { TEntry::Accepts(AItem) } -> std::convertible_to<bool>;
                  })
      return TEntry::Accepts(AItem);
    else
      return true;
  }
  std::unique_ptr<TPropertyEntry> Create(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup,
                                         const TFilterItem& AItem) const override {
    return std::make_unique<TEntry>(AOwner, AGroup, AItem);
  }
};

} // namespace strovia
