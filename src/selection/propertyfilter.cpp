#include "selection/propertyfilter.h"

#include "script/error.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "selection/filtermodelmanager.h"

#include <algorithm>
#include <unordered_set>

namespace strovia {

TPropertyFilter::TPropertyFilter(TFilterModelManager& AOwner, TFilterIndex AIndex, std::string ACaption,
                                 std::string AIdent, std::unique_ptr<TPropertyEntryClass> AEntryClass)
    : TFilterModel(AOwner, AIndex, std::move(ACaption), std::move(AIdent)),
      PropertyEntryClass(std::move(AEntryClass)) {}

TSpecialProperty& TPropertyFilter::AddSpecialProperty(std::string ACaption, TObjToBool AObjToBool,
                                                      int ASelect, bool ADefault) {
  auto Entry = std::make_unique<TSpecialProperty>(*this, std::move(ACaption), std::move(AObjToBool), ASelect);
  Entry->SetDefaultSelected(ADefault);
  TSpecialProperty& Result = *Entry;
  PropertyList.insert(PropertyList.begin() + SpecialPropertyCount, std::move(Entry));
  ++SpecialPropertyCount;
  return Result;
}

void TPropertyFilter::SetGrouped(TObjToInt AObjToGrpRefId, TObjToInt AObjToGrpSortId,
                                 TIntToStr AGrpToStr) {
  FObjToGrpRefId = std::move(AObjToGrpRefId);
  FObjToGrpSortId = std::move(AObjToGrpSortId);
  FGrpToStr = std::move(AGrpToStr);
  FIsGrouped = FObjToGrpRefId && FGrpToStr;
}

TPropertyEntry& TPropertyFilter::GetPropertyEntry(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetPropertyCount())
    RaiseError("Invalid property index");
  return *PropertyList[static_cast<std::size_t>(AIndex)];
}

bool TPropertyFilter::BeginScan() {
  // A new scan builds the value entries afresh; the lookups pointing at the
  // old ones go with them.
  FRowEntry.clear();
  FRowGroup.clear();
  PropertyList.erase(PropertyList.begin() + SpecialPropertyCount, PropertyList.end());
  return true;
}

int TPropertyFilter::LowerBound(int ABegin, int AEnd, const TFilterItem& AItem) const {
  const auto Begin = PropertyList.begin() + ABegin;
  const auto End = PropertyList.begin() + AEnd;
  const auto Found = std::partition_point(
      Begin, End, [&AItem](const std::unique_ptr<TPropertyEntry>& Entry) { return Entry->Compare(AItem) > 0; });
  return static_cast<int>(Found - PropertyList.begin());
}

int TPropertyFilter::FindGroup(int AGroupId) const {
  int Position = SpecialPropertyCount;
  while (Position < GetPropertyCount()) {
    const auto& Group = static_cast<const TPropertyGroupEntry&>(*PropertyList[static_cast<std::size_t>(Position)]);
    if (Group.GetGroupId() == AGroupId)
      return Position;
    Position += 1 + Group.GetEntryCount();
  }
  return -1;
}

void TPropertyFilter::ScanObject(const TFilterObject& AObject) {
  const TFilterItem& Item = AObject.GetItem();
  if (!PropertyEntryClass || !PropertyEntryClass->Accepts(Item))
    return;
  TPropertyGroupEntry* Group = nullptr;
  int Begin = SpecialPropertyCount;
  int End = GetPropertyCount();
  if (FIsGrouped) {
    const int GroupId = FObjToGrpRefId(Item);
    const int SortId = FObjToGrpSortId ? FObjToGrpSortId(Item) : 0;
    int Position = SpecialPropertyCount;
    while (Position < GetPropertyCount()) {
      auto& Candidate = static_cast<TPropertyGroupEntry&>(*PropertyList[static_cast<std::size_t>(Position)]);
      if (Candidate.GetGroupId() == GroupId) {
        Group = &Candidate;
        break;
      }
      if (Candidate.CompareGroup(GroupId, SortId) < 0)
        break;
      Position += 1 + Candidate.GetEntryCount();
    }
    if (Group == nullptr) {
      auto NewGroup = std::make_unique<TPropertyGroupEntry>(*this, GroupId, SortId, FGrpToStr(GroupId));
      Group = NewGroup.get();
      PropertyList.insert(PropertyList.begin() + Position, std::move(NewGroup));
    }
    Begin = Position + 1;
    End = Begin + Group->FEntryCount;
  }
  const int Position = LowerBound(Begin, End, Item);
  if (Position < End && PropertyList[static_cast<std::size_t>(Position)]->Compare(Item) == 0)
    return;
  PropertyList.insert(PropertyList.begin() + Position, PropertyEntryClass->Create(*this, Group, Item));
  if (Group != nullptr)
    ++Group->FEntryCount;
}

void TPropertyFilter::EndScan() { UpdateEnabled(); }

std::pair<TPropertyEntry*, TPropertyGroupEntry*>
TPropertyFilter::FindEntries(const TFilterItem& AItem) const {
  if (!PropertyEntryClass)
    return {nullptr, nullptr};
  TPropertyGroupEntry* Group = nullptr;
  int Begin = SpecialPropertyCount;
  int End = GetPropertyCount();
  if (FIsGrouped) {
    const int Position = FindGroup(FObjToGrpRefId(AItem));
    if (Position < 0)
      return {nullptr, nullptr};
    Group = static_cast<TPropertyGroupEntry*>(PropertyList[static_cast<std::size_t>(Position)].get());
    Begin = Position + 1;
    End = Begin + Group->FEntryCount;
  }
  const int Position = LowerBound(Begin, End, AItem);
  TPropertyEntry* Entry = nullptr;
  if (Position < End && PropertyList[static_cast<std::size_t>(Position)]->Compare(AItem) == 0)
    Entry = PropertyList[static_cast<std::size_t>(Position)].get();
  return {Entry, Group};
}

std::pair<TPropertyEntry*, TPropertyGroupEntry*>
TPropertyFilter::RowEntries(const TFilterObject& AObject) const {
  const auto Index = static_cast<std::size_t>(AObject.GetIndex());
  if (Index < FRowEntry.size())
    return {FRowEntry[Index], FRowGroup[Index]};
  // An object added after the last configuration: look it up directly.
  return FindEntries(AObject.GetItem());
}

void TPropertyFilter::Configure() {
  for (const auto& Entry : PropertyList)
    Entry->Configure();
  const TFilterModelManager& Manager = GetOwner();
  const int Count = Manager.GetObjectCount();
  FRowEntry.assign(static_cast<std::size_t>(Count), nullptr);
  FRowGroup.assign(static_cast<std::size_t>(Count), nullptr);
  if (GetPropertyCount() == SpecialPropertyCount)
    return;
  for (int Index = 0; Index < Count; ++Index) {
    const TFilterObject& Object = Manager.GetObject(Index, false);
    const auto [Entry, Group] = FindEntries(Object.GetItem());
    const auto Row = static_cast<std::size_t>(Object.GetIndex());
    if (Row < FRowEntry.size()) {
      FRowEntry[Row] = Entry;
      FRowGroup[Row] = Group;
    }
  }
}

bool TPropertyFilter::Check(const TFilterObject& AObject) const {
  const TFilterItem& Item = AObject.GetItem();
  const auto [Entry, Group] = RowEntries(AObject);
  if (Entry != nullptr && Entry->IsSelected() && Entry->CheckConditions(Item))
    return true;
  if (Group != nullptr && Group->IsSelected() && Group->CheckConditions(Item))
    return true;
  for (int Position = 0; Position < SpecialPropertyCount; ++Position) {
    const auto& Special = static_cast<const TSpecialProperty&>(*PropertyList[static_cast<std::size_t>(Position)]);
    if (Special.IsSelected() && Special.Matches(Item) && Special.CheckConditions(Item))
      return true;
  }
  return false;
}

void TPropertyFilter::CountObject(const TFilterObject& AObject) {
  const auto [Entry, Group] = RowEntries(AObject);
  if (Entry != nullptr)
    ++Entry->FObjectCount;
  if (Group != nullptr)
    ++Group->FObjectCount;
  for (int Position = 0; Position < SpecialPropertyCount; ++Position) {
    auto& Special = static_cast<TSpecialProperty&>(*PropertyList[static_cast<std::size_t>(Position)]);
    if (Special.Matches(AObject.GetItem()))
      ++Special.FObjectCount;
  }
}

void TPropertyFilter::CountObjects(std::span<TFilterObject* const> AObjects) {
  if (GetPropertyCount() > SpecialPropertyCount) {
    for (const TFilterObject* Object : AObjects) {
      const auto [Entry, Group] = RowEntries(*Object);
      if (Entry != nullptr)
        ++Entry->FObjectCount;
      if (Group != nullptr)
        ++Group->FObjectCount;
    }
  }
  for (int Position = 0; Position < SpecialPropertyCount; ++Position) {
    auto& Special = static_cast<TSpecialProperty&>(*PropertyList[static_cast<std::size_t>(Position)]);
    for (const TFilterObject* Object : AObjects) {
      if (Special.Matches(Object->GetItem()))
        ++Special.FObjectCount;
    }
  }
}

void TPropertyFilter::ResetCounts() {
  for (const auto& Entry : PropertyList)
    Entry->FObjectCount = 0;
}

void TPropertyFilter::UpdateGroupState(TPropertyGroupEntry& AGroup) {
  bool All = true;
  bool Any = false;
  for (const auto& Entry : PropertyList) {
    if (Entry->FGroup != &AGroup)
      continue;
    All = All && Entry->FSelected;
    Any = Any || Entry->FSelected;
  }
  AGroup.FSelected = All && AGroup.FEntryCount > 0;
  AGroup.FChildrenSelected = Any;
}

void TPropertyFilter::UpdateEnabled() {
  SetEnabled(std::any_of(PropertyList.begin(), PropertyList.end(),
                         [](const std::unique_ptr<TPropertyEntry>& Entry) { return Entry->FSelected; }));
}

void TPropertyFilter::EntrySelectionChanged(TPropertyEntry& AEntry) {
  if (AEntry.FGroup != nullptr)
    UpdateGroupState(*AEntry.FGroup);
  UpdateEnabled();
}

void TPropertyFilter::Reset(bool ADefault) {
  GetOwner().Modify([this, ADefault] {
    for (const auto& Entry : PropertyList) {
      if (!Entry->IsGroupEntry())
        Entry->FSelected = ADefault && Entry->FDefaultSelected;
    }
    for (const auto& Entry : PropertyList) {
      if (Entry->IsGroupEntry())
        UpdateGroupState(static_cast<TPropertyGroupEntry&>(*Entry));
    }
    if (ADefault)
      UpdateEnabled();
    else
      SetEnabled(false);
  });
}

void TPropertyFilter::WriteToDict(TSLDictionary& ADict) const {
  if (!IsEnabled())
    return;
  const auto Idents = MakeRef<TSLArray>();
  for (const auto& Entry : PropertyList) {
    if (Entry->FSelected)
      Idents->SetStrAtIndex(Idents->GetCount(), Entry->GetIdent());
  }
  ADict.AddObject(GetIdent(), Idents.Get());
}

void TPropertyFilter::ReadFromDict(const TSLDictionary& ADict) {
  if (!ADict.NameExists(GetIdent()))
    return;
  const TSLArray& Stored = *CheckedCast<TSLArray>(ADict.GetObjWithName(GetIdent()));
  std::unordered_set<std::string> Idents;
  for (int Index = 0; Index < Stored.GetCount(); ++Index)
    Idents.insert(Stored.GetStrAtIndex(Index));
  GetOwner().Modify([this, &Idents] {
    for (const auto& Entry : PropertyList) {
      if (Idents.contains(Entry->GetIdent()))
        Entry->SetSelected(true);
    }
  });
}

void TPropertyEntry::SetSelected(bool AValue) {
  if (FSelected == AValue)
    return;
  FOwner->GetOwner().Modify([this, AValue] {
    FSelected = AValue;
    FOwner->EntrySelectionChanged(*this);
  });
}

void TPropertyEntry::SetHidden(bool AValue) {
  FHidden = AValue;
  if (AValue)
    SetSelected(false);
}

void TPropertyGroupEntry::SetSelected(bool AValue) {
  TPropertyFilter& Filter = GetOwner();
  Filter.GetOwner().Modify([&Filter, this, AValue] {
    for (int Index = 0; Index < Filter.GetPropertyCount(); ++Index) {
      TPropertyEntry& Entry = Filter.GetPropertyEntry(Index);
      if (Entry.GetGroup() == this)
        Entry.SetSelected(AValue);
    }
  });
}

int TPropertyGroupEntry::CompareGroup(int AGroupId, int ASortId) const {
  // Where a group lies relative to this one: -1 before, +1 after.
  if (AGroupId == FGroupId)
    return 0;
  if (ASortId != FSortId)
    return ASortId < FSortId ? -1 : 1;
  return AGroupId < FGroupId ? -1 : 1;
}

int TPropertyGroupEntry::Compare(const TFilterItem& AItem) const {
  const TPropertyFilter& Filter = GetOwner();
  return CompareGroup(Filter.FObjToGrpRefId(AItem), Filter.FObjToGrpSortId ? Filter.FObjToGrpSortId(AItem) : 0);
}

} // namespace strovia
