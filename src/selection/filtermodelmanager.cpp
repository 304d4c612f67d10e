/*
 * Drives the filter engine. Objects are added, Setup scans and configures them, and changes run
 * inside modifications whose outermost end runs FilterPass. A pass sorts the objects if they are
 * marked unsorted, lets each enabled filter mark failures in a per-object bit mask, lets the
 * filters count, and rebuilds the result rows. Result groups and the selection hold raw pointers
 * into the object list, so clearing it drops those pointers first.
 */
#include "selection/filtermodelmanager.h"

#include "script/error.h"
#include "script/sldictionary.h"
#include "selection/doubledataadaptor.h"

#include <algorithm>
#include <bit>
#include <span>

namespace strovia {

TFilterModelManager::~TFilterModelManager() = default;

void TFilterModelManager::CheckFilterCapacity() const {
  // The cap of 63 keeps every enabled filter's bit, shifted by at most 62, inside the 64-bit
  // failure mask of FilterPass.
  if (GetFilterCount() >= MaxFilterCount)
    RaiseError("Too many filters");
}

TFilterModel& TFilterModelManager::GetFilter(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetFilterCount())
    RaiseError("Invalid filter index");
  return *FilterList[static_cast<std::size_t>(AIndex)];
}

void TFilterModelManager::AddColumn(std::string ACaption, const TDataAdaptor& ADataAdaptor,
                                    int AWidth, TColumnAlignment AAlignment) {
  ColumnList.emplace_back(std::move(ACaption), ADataAdaptor, AWidth, AAlignment);
  // The new column is the one that FSortColumnIndex already names (it starts at 0), so the list
  // has not yet been sorted by it.
  if (static_cast<int>(ColumnList.size()) - 1 == FSortColumnIndex)
    ObjectListIsSorted = false;
}

const TFilterColumn& TFilterModelManager::GetColumn(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetColumnCount())
    RaiseError("Invalid column index");
  return ColumnList[static_cast<std::size_t>(AIndex)];
}

TFilterObject& TFilterModelManager::AddObject(TFilterItem& AItem, std::string ACaption) {
  ObjectList.push_back(
      std::make_unique<TFilterObject>(AItem, std::move(ACaption), GetObjectCount()));
  ObjectListIsSorted = false;
  ++FObjectListVersion;
  return *ObjectList.back();
}

void TFilterModelManager::ClearObjectList() {
  // Everything that points at the objects goes first.
  FSelectedObject = nullptr;
  ResultList.clear();
  FResultListIsGrouped = false;
  FilteredObjectList.clear();
  FPassObjects.clear();
  ResultGroupList.clear();
  ObjectList.clear();
  FEnabledObjectCount = 0;
  ObjectListIsSorted = false;
  ++FObjectListVersion;
}

TFilterObject& TFilterModelManager::GetObject(int AIndex, bool AFiltered) const {
  // With AFiltered, the range is that of the objects that passed the last filter pass, not the
  // total.
  const int Count = AFiltered ? GetFilteredObjectCount() : GetObjectCount();
  if (AIndex < 0 || AIndex >= Count)
    RaiseError("Invalid object index");
  const auto Index = static_cast<std::size_t>(AIndex);
  return AFiltered ? *FilteredObjectList[Index] : *ObjectList[Index];
}

TResultGroup& TFilterModelManager::CreateResultGroup() {
  ResultGroupList.push_back(std::make_unique<TResultGroup>(*this));
  return *ResultGroupList.back();
}

TResultGroup& TFilterModelManager::GetResultGroup(int AGroup) const {
  if (AGroup < 1 || AGroup > GetResultGroupCount())
    RaiseError("Invalid result group");
  // Group numbers start at 1, so group 1 is element 0; 0 (the flat list) is rejected here.
  return *ResultGroupList[static_cast<std::size_t>(AGroup - 1)];
}

void TFilterModelManager::Setup() {
  // Object by object rather than filter by filter: each row is then read
  // from memory once for all filters. Every filter still sees the objects
  // in list order.
  std::vector<TFilterModel*> Scanning;
  for (const auto& Filter : FilterList) {
    // Only filters that ask for it are offered the objects.
    if (Filter->BeginScan())
      Scanning.push_back(Filter.get());
  }
  for (const auto& Object : ObjectList) {
    for (TFilterModel* Filter : Scanning)
      Filter->ScanObject(*Object);
  }
  // Every filter gets EndScan, including those that declined the scan.
  for (const auto& Filter : FilterList)
    Filter->EndScan();
  Config();
}

void TFilterModelManager::Config() {
  // The version moves up front because the hook may enable or disable any object.
  ++FObjectListVersion;
  Modify([this] {
    for (const auto& Object : ObjectList) {
      // Every object starts enabled, and the hook may clear the flag. Every later pass leaves
      // disabled objects out of checks, counts and results.
      Object->FEnabled = true;
      if (FOnConfigItem)
        FOnConfigItem(*Object->FItem, Object->FEnabled);
    }
    for (const auto& Filter : FilterList)
      Filter->Configure();
    for (const auto& Object : ObjectList) {
      for (const auto& Filter : FilterList)
        Filter->ConfigureObject(*Object);
    }
    // The rows' values may have changed, and with them their order.
    ObjectListIsSorted = false;
  });
}

void TFilterModelManager::Reset(bool ADefault) {
  Modify([this, ADefault] {
    for (const auto& Filter : FilterList)
      Filter->Reset(ADefault);
  });
}

void TFilterModelManager::BeginModification() {
  ++ModifyCounter;
}

void TFilterModelManager::FinishModification() {
  // The guard stops an unmatched call from driving the counter negative; such a call still runs a
  // pass.
  if (ModifyCounter > 0)
    --ModifyCounter;
  if (ModifyCounter == 0)
    FilterPass();
}

void TFilterModelManager::AbandonModification() {
  // Never runs a pass, even at zero, so the next finished modification filters.
  if (ModifyCounter > 0)
    --ModifyCounter;
}

void TFilterModelManager::SortObjectList() {
  using TObjectPtr = std::unique_ptr<TFilterObject>;
  // Any index outside 0..count-1, such as -1, means there is no sort column, and the list goes
  // back to adding order.
  const TDataAdaptor* Adaptor =
      FSortColumnIndex >= 0 && FSortColumnIndex < GetColumnCount()
          ? &ColumnList[static_cast<std::size_t>(FSortColumnIndex)].GetDataAdaptor()
          : nullptr;
  // Values equal within a resolution do not form a strict weak order; a
  // merge sort stays within bounds with such a comparison, a quicksort need
  // not. Rows often arrive in column order already (one group after
  // another), which one sweep confirms.
  if (const auto* Numeric = dynamic_cast<const TDoubleDataAdaptor*>(Adaptor)) {
    // A numeric column is read once per row rather than once per comparison.
    struct TKey {
      double Value;
      int Index;
      std::size_t Position;
    };
    std::vector<TKey> Keys;
    Keys.reserve(ObjectList.size());
    for (std::size_t Position = 0; Position < ObjectList.size(); ++Position) {
      const TFilterObject& Object = *ObjectList[Position];
      // Position records where the owning pointer sits now, so the pointers can be moved in key
      // order afterwards.
      Keys.push_back({Numeric->ObjToVal(*Object.FItem), Object.FIndex, Position});
    }
    const auto Before = [Numeric](const TKey& A, const TKey& B) {
      const int Order = Numeric->CompareValues(A.Value, B.Value);
      // Ties within the resolution fall back to the adding index. With resolution 0.5, values 1.0
      // (index 3) and 1.3 (index 1) put index 1 first.
      return Order != 0 ? Order < 0 : A.Index < B.Index;
    };
    // When the sweep finds the keys already in order, ObjectList is left as it is.
    if (!std::is_sorted(Keys.begin(), Keys.end(), Before)) {
      std::stable_sort(Keys.begin(), Keys.end(), Before);
      std::vector<TObjectPtr> Sorted;
      Sorted.reserve(ObjectList.size());
      for (const TKey& Key : Keys)
        Sorted.push_back(std::move(ObjectList[Key.Position]));
      ObjectList = std::move(Sorted);
    }
  } else if (Adaptor != nullptr) {
    const auto Before = [Adaptor](const TObjectPtr& A, const TObjectPtr& B) {
      const int Order = Adaptor->Compare(*A->FItem, *B->FItem);
      return Order != 0 ? Order < 0 : A->FIndex < B->FIndex;
    };
    if (!std::is_sorted(ObjectList.begin(), ObjectList.end(), Before))
      std::stable_sort(ObjectList.begin(), ObjectList.end(), Before);
  } else {
    // Indexes are unique, so a plain sort yields adding order exactly.
    std::sort(ObjectList.begin(), ObjectList.end(),
              [](const TObjectPtr& A, const TObjectPtr& B) { return A->FIndex < B->FIndex; });
  }
  ObjectListIsSorted = true;
  // The version moves even when nothing was reordered.
  ++FObjectListVersion;
}

void TFilterModelManager::FilterPass() {
  if (!ObjectListIsSorted)
    SortObjectList();

  FEnabledFilters.clear();
  for (const auto& Filter : FilterList) {
    // A filter's position in FEnabledFilters is its bit number. Disabled filters get no bit and
    // block nothing.
    if (Filter->IsEnabled())
      FEnabledFilters.push_back(Filter.get());
  }

  // The filters check a run of objects at a time: each filter then works in
  // its own loop while the run's rows stay in the cache for the next one.
  FPassObjects.clear();
  for (const auto& Object : ObjectList) {
    if (Object->FEnabled)
      FPassObjects.push_back(Object.get());
  }
  FEnabledObjectCount = static_cast<int>(FPassObjects.size());
  // One bit per enabled filter: the manager never holds more than a word's.
  static_assert(MaxFilterCount <= 64);
  // One zeroed mask per enabled object; bit k set later means that FEnabledFilters[k] rejects the
  // object.
  FFailedFilters.assign(FPassObjects.size(), 0);
  constexpr std::size_t RunLength = 256;
  for (std::size_t First = 0; First < FPassObjects.size(); First += RunLength) {
    // The last run may be shorter: 600 objects give runs of 256, 256 and 88.
    const std::size_t Length = std::min(RunLength, FPassObjects.size() - First);
    const std::span<TFilterObject* const> Run(FPassObjects.data() + First, Length);
    const std::span<std::uint64_t> Failed(FFailedFilters.data() + First, Length);
    for (std::size_t Filter = 0; Filter < FEnabledFilters.size(); ++Filter)
      FEnabledFilters[Filter]->CheckObjects(Run, std::uint64_t{1} << Filter, Failed);
  }

  // Each filter counts what passes all the other filters: the passing
  // objects and those that only it holds back.
  for (const auto& Filter : FilterList)
    Filter->ResetCounts();
  FilteredObjectList.clear();
  for (std::size_t Position = 0; Position < FPassObjects.size(); ++Position) {
    TFilterObject& Object = *FPassObjects[Position];
    const std::uint64_t Failed = FFailedFilters[Position];
    // Most objects fail none or one filter; those need no bit count.
    const int BlockingCount =
        Failed == 0 ? 0 : ((Failed & (Failed - 1)) == 0 ? 1 : std::popcount(Failed));
    TFilterModel* const Blocking =
        BlockingCount == 1 ? FEnabledFilters[static_cast<std::size_t>(std::countr_zero(Failed))]
                           : nullptr;
    Object.BlockingCount = BlockingCount;
    Object.SingleBlockingFilter = Blocking;
    // Passing objects enter the filtered list in sort order, and every filter counts them, enabled
    // or not.
    if (BlockingCount == 0) {
      FilteredObjectList.push_back(&Object);
      for (const auto& Filter : FilterList)
        Filter->CountObject(Object);
    } else if (Blocking != nullptr) {
      Blocking->CountObject(Object);
    }
  }
  for (const auto& Filter : FilterList)
    Filter->EndCount();

  UpdateResultList();
  if (FOnUpdate)
    FOnUpdate();
}

void TFilterModelManager::UpdateResultList() {
  ResultList.clear();
  // Grouping applies only while the number names an existing group; any other value, 0 included,
  // gives the flat list.
  FResultListIsGrouped = FCurrentResultGroup >= 1 && FCurrentResultGroup <= GetResultGroupCount();
  if (FResultListIsGrouped) {
    const auto ColumnCount = ColumnList.size();
    const TResultGroup& Group = *ResultGroupList[static_cast<std::size_t>(FCurrentResultGroup - 1)];
    for (int ItemIndex = 0; ItemIndex < Group.GetItemCount(); ++ItemIndex) {
      TResultGroupItem& Item = Group.GetItem(ItemIndex);
      Item.FFilteredCount = 0;
      Item.FirstFilterObject = nullptr;
      // Every column starts at 1 and drops to 0 at the first passing object that compares unequal
      // to the item's first passing object.
      Item.Summary.assign(ColumnCount, 1);
      for (TFilterObject* Object : Item.ObjectList) {
        if (!Object->Passes())
          continue;
        if (Item.FirstFilterObject == nullptr) {
          // The group row appears at the item's first passing object. An item with none gets no
          // row and a count of 0.
          ResultList.push_back({&Item, nullptr});
          Item.FirstFilterObject = Object;
        } else {
          const TFilterItem& First = *Item.FirstFilterObject->FItem;
          for (std::size_t Column = 0; Column < ColumnCount; ++Column) {
            if (Item.Summary[Column] != 0 &&
                ColumnList[Column].GetDataAdaptor().Compare(First, *Object->FItem) != 0)
              Item.Summary[Column] = 0;
          }
        }
        ++Item.FFilteredCount;
        // An expanded item lists its passing objects right after its group row.
        if (Item.FExpanded)
          ResultList.push_back({nullptr, Object});
      }
    }
  }
  if (FOnUpdateResultList)
    FOnUpdateResultList();
}

TResultRow TFilterModelManager::GetResultItem(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetResultItemCount())
    RaiseError("Invalid result item index");
  const auto Index = static_cast<std::size_t>(AIndex);
  if (FResultListIsGrouped)
    return ResultList[Index];
  // The flat list is not stored; its rows map straight onto FilteredObjectList.
  return {nullptr, FilteredObjectList[Index]};
}

int TFilterModelManager::GetResultItemCount() const {
  return FResultListIsGrouped ? static_cast<int>(ResultList.size()) : GetFilteredObjectCount();
}

void TFilterModelManager::SetSortColumnIndex(int AValue) {
  if (AValue == FSortColumnIndex)
    return;
  Modify([this, AValue] {
    // Running inside Modify makes the closing pass re-sort by the new column.
    FSortColumnIndex = AValue;
    ObjectListIsSorted = false;
  });
}

void TFilterModelManager::SetCurrentResultGroup(int AValue) {
  if (AValue == FCurrentResultGroup)
    return;
  FCurrentResultGroup = AValue;
  // Only the result rows are rebuilt; no filter pass runs.
  UpdateResultList();
}

void TFilterModelManager::SetSelectedObject(TFilterObject* AValue) {
  if (AValue == FSelectedObject)
    return;
  FSelectedObject = AValue;
  UpdateResultList();
}

void TFilterModelManager::WriteToDict(TSLDictionary& ARootDict, const std::string& AName) const {
  const auto Settings = MakeRef<TSLDictionary>();
  for (const auto& Filter : FilterList)
    Filter->WriteToDict(*Settings);
  ARootDict.AddObject(AName, Settings.Get());
}

void TFilterModelManager::ReadFromDict(const TSLDictionary& ARootDict, const std::string& AName) {
  if (!ARootDict.NameExists(AName)) {
    // Reset runs its own modification, so this ends in a single pass.
    Reset(true);
    return;
  }
  const TSLDictionary& Settings = *CheckedCast<TSLDictionary>(ARootDict.GetObjWithName(AName));
  Modify([this, &Settings] {
    // Every filter is cleared before reading, so filters missing from Settings stay cleared, and
    // everything ends in one pass.
    for (const auto& Filter : FilterList)
      Filter->Reset(false);
    for (const auto& Filter : FilterList)
      Filter->ReadFromDict(Settings);
  });
}

} // namespace strovia
