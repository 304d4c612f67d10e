#pragma once

#include "selection/filtercolumn.h"
#include "selection/filtermodel.h"
#include "selection/filterobject.h"
#include "selection/resultgroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace strovia {

class TSLDictionary;

// A faceted filter over a list of borrowed rows. It owns the filters, the
// filter objects wrapping the rows, the result columns and the result
// groups. All enabled filters are applied at the end of the outermost
// modification (one "filter pass"): the objects that pass are kept in sort
// order, every filter counts the objects that pass all the other filters,
// and the result list (flat, or grouped with per-column agreement) is
// rebuilt. Filters read their rows through functions given at creation, so
// nothing here knows the row type.
class TFilterModelManager {
public:
  static constexpr int MaxFilterCount = 63;

  using TConfigItemEvent = std::function<void(TFilterItem& AItem, bool& AEnabled)>;
  using TNotifyEvent = std::function<void()>;

  TFilterModelManager() = default;
  ~TFilterModelManager();
  TFilterModelManager(const TFilterModelManager&) = delete;
  TFilterModelManager& operator=(const TFilterModelManager&) = delete;

  // Creates a filter of type T (constructed with this manager, its index and
  // AArgs) and keeps it. Fails with "Too many filters" beyond 63.
  template <class T, class... TArgs> T& CreateFilter(TArgs&&... AArgs) {
    CheckFilterCapacity();
    auto Filter = std::make_unique<T>(*this, GetFilterCount(), std::forward<TArgs>(AArgs)...);
    T& Result = *Filter;
    FilterList.push_back(std::move(Filter));
    return Result;
  }
  // Fails with "Invalid filter index" outside 0..count-1.
  TFilterModel& GetFilter(int AIndex) const;
  int GetFilterCount() const { return static_cast<int>(FilterList.size()); }

  void AddColumn(std::string ACaption, const TDataAdaptor& ADataAdaptor, int AWidth,
                 TColumnAlignment AAlignment);
  // Fails with "Invalid column index" outside 0..count-1.
  const TFilterColumn& GetColumn(int AIndex) const;
  int GetColumnCount() const { return static_cast<int>(ColumnList.size()); }

  // Wraps AItem (borrowed; it must outlive the object list).
  TFilterObject& AddObject(TFilterItem& AItem, std::string ACaption);
  // Frees the filter objects (not the items) and the result groups, which
  // refer to them.
  void ClearObjectList();
  // Fails with "Invalid object index" outside the list asked for.
  TFilterObject& GetObject(int AIndex, bool AFiltered) const;
  int GetObjectCount() const { return static_cast<int>(ObjectList.size()); }
  int GetFilteredObjectCount() const { return static_cast<int>(FilteredObjectList.size()); }
  int GetEnabledObjectCount() const { return FEnabledObjectCount; }
  // Changes whenever the objects, their order or what the configuration
  // hook made of them may have changed, so that whoever derives data from
  // the objects knows when to derive it again.
  std::uint64_t GetObjectListVersion() const { return FObjectListVersion; }

  // The groups are numbered from 1 in creation order (0 = flat list).
  TResultGroup& CreateResultGroup();
  int GetResultGroupCount() const { return static_cast<int>(ResultGroupList.size()); }
  TResultGroup& GetResultGroup(int AGroup) const;

  // Lets every filter scan the objects, then runs Config.
  void Setup();
  // Enables every object, offers it to the configuration hook, lets every
  // filter configure itself and runs one filter pass.
  void Config();
  void Reset(bool ADefault);

  // Modifications nest; the filter pass runs when the outermost one ends.
  void BeginModification();
  void FinishModification();
  // Ends a modification that failed half-way: no pass runs for it.
  void AbandonModification();
  // Runs AChange inside one modification; on an exception the modification
  // is abandoned and the exception passed on.
  template <class TChange> void Modify(TChange&& AChange) {
    BeginModification();
    try {
      std::forward<TChange>(AChange)();
    } catch (...) {
      AbandonModification();
      throw;
    }
    FinishModification();
  }
  bool IsModifying() const { return ModifyCounter > 0; }

  // Rows of the result view: the passing objects in sort order when the
  // current result group is 0, else group rows each followed (when
  // expanded) by its passing objects. Fails with "Invalid result item index".
  TResultRow GetResultItem(int AIndex) const;
  int GetResultItemCount() const;

  int GetSortColumnIndex() const { return FSortColumnIndex; }
  void SetSortColumnIndex(int AValue);
  int GetCurrentResultGroup() const { return FCurrentResultGroup; }
  void SetCurrentResultGroup(int AValue);
  TFilterObject* GetSelectedObject() const { return FSelectedObject; }
  void SetSelectedObject(TFilterObject* AValue);

  void SetOnConfigItem(TConfigItemEvent AEvent) { FOnConfigItem = std::move(AEvent); }
  void SetOnUpdate(TNotifyEvent AEvent) { FOnUpdate = std::move(AEvent); }
  void SetOnUpdateResultList(TNotifyEvent AEvent) { FOnUpdateResultList = std::move(AEvent); }

  // Adds a dictionary named AName to ARootDict, filled by every filter.
  void WriteToDict(TSLDictionary& ARootDict, const std::string& AName) const;
  // With AName present: clears every filter and lets each read its
  // settings; without it: every filter back to its defaults.
  void ReadFromDict(const TSLDictionary& ARootDict, const std::string& AName);

  // Rebuilds the result rows and tells the listener; the manager calls it
  // itself whenever the grouping, a group's expansion or the selection
  // changes.
  void UpdateResultList();

private:
  void CheckFilterCapacity() const;
  void FilterPass();
  void SortObjectList();

  std::vector<std::unique_ptr<TFilterModel>> FilterList;
  std::vector<std::unique_ptr<TFilterObject>> ObjectList;
  int FEnabledObjectCount = 0;
  std::uint64_t FObjectListVersion = 0;
  std::vector<TFilterObject*> FilteredObjectList;
  std::vector<TFilterColumn> ColumnList;
  int FSortColumnIndex = 0;
  bool ObjectListIsSorted = false;
  std::vector<std::unique_ptr<TResultGroup>> ResultGroupList;
  int FCurrentResultGroup = 0;
  std::vector<TResultRow> ResultList;
  bool FResultListIsGrouped = false;
  int ModifyCounter = 0;
  TFilterObject* FSelectedObject = nullptr;
  TConfigItemEvent FOnConfigItem;
  TNotifyEvent FOnUpdate;
  TNotifyEvent FOnUpdateResultList;

  // Working lists of a pass, kept to reuse their memory: the enabled
  // filters, the enabled objects in order and, per such object, one bit per
  // enabled filter it fails.
  std::vector<TFilterModel*> FEnabledFilters;
  std::vector<TFilterObject*> FPassObjects;
  std::vector<std::uint64_t> FFailedFilters;
};

} // namespace strovia
