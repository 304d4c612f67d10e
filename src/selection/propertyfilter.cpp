/*
 * Builds and evaluates a tick-list filter whose entry list holds the special entries first, then
 * value entries in sorted order; when grouped, the value part is a run of group entries, each
 * directly followed by its own sorted value entries. A scan (BeginScan, ScanObject per object,
 * EndScan) rebuilds the value entries and records which entry each object row matched. Configure
 * and ConfigureObject then revalidate those row matches. Check, CheckObjects and CountObject read
 * the row matches instead of searching. Selection changes go through the manager's Modify, then
 * EntrySelectionChanged, which refreshes group states and the cached selection used by checks.
 */
#include "selection/propertyfilter.h"

#include "script/error.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "selection/filtermodelmanager.h"

#include <algorithm>
#include <unordered_set>

namespace strovia {

TPropertyFilter::TPropertyFilter(TFilterModelManager& AOwner, TFilterIndex AIndex,
                                 std::string ACaption, std::string AIdent,
                                 std::unique_ptr<TPropertyEntryClass> AEntryClass)
    : TFilterModel(AOwner, AIndex, std::move(ACaption), std::move(AIdent)),
      PropertyEntryClass(std::move(AEntryClass)) {}

// The new entry goes at index SpecialPropertyCount, after the earlier specials and before any
// value entry. The returned reference stays valid across later inserts because the list holds
// unique_ptrs.
TSpecialProperty& TPropertyFilter::AddSpecialProperty(std::string ACaption, TObjToBool AObjToBool,
                                                      int ASelect, bool ADefault) {
  auto Entry = std::make_unique<TSpecialProperty>(*this, std::move(ACaption), std::move(AObjToBool),
                                                  ASelect);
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
  // The sort id function is optional; without it every group sorts with id 0, so groups are
  // ordered by group id alone.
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
  FRowMatch.clear();
  // FRowMatch is cleared before the value entries are erased, so no row is left pointing at a
  // destroyed entry.
  FLastScanEntry = nullptr;
  if (PropertyEntryClass)
    FRowMatch.assign(static_cast<std::size_t>(GetOwner().GetObjectCount()), nullptr);
  // Only the value and group entries are dropped; specials survive every rescan.
  PropertyList.erase(PropertyList.begin() + SpecialPropertyCount, PropertyList.end());
  return true;
}

std::pair<int, bool> TPropertyFilter::LowerBound(int ABegin, int AEnd,
                                                 const TFilterItem& AItem) const {
  // A binary search that keeps the comparison of the entry ending the
  // range, so the match needs no comparison of its own.
  int First = ABegin;
  int Count = AEnd - ABegin;
  bool EndMatches = false;
  while (Count > 0) {
    const int Step = Count / 2;
    const int Middle = First + Step;
    // A positive result means the entry sorts before the item. With results +1,+1,0,-1 at
    // positions 3..6 (begin 3, end 7), Middle 5 gives 0 (Count 2, EndMatches true), then Middle 4
    // gives +1 (First 5, Count 0), so the result is {5, true}.
    const int Order = PropertyList[static_cast<std::size_t>(Middle)]->Compare(AItem);
    if (Order > 0) {
      First = Middle + 1;
      Count -= Step + 1;
    } else {
      Count = Step;
      EndMatches = Order == 0;
    }
  }
  // If no step ever took the else branch, First equals AEnd and EndMatches is still false.
  return {First, First < AEnd && EndMatches};
}

int TPropertyFilter::FindGroup(int AGroupId) const {
  // The walk hops from one group entry to the next by skipping the group's value entries. It does
  // not stop early on sort order, so a missing id costs a walk over every group.
  int Position = SpecialPropertyCount;
  while (Position < GetPropertyCount()) {
    const auto& Group =
        static_cast<const TPropertyGroupEntry&>(*PropertyList[static_cast<std::size_t>(Position)]);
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
  const auto Row = static_cast<std::size_t>(AObject.GetIndex());
  // A cheap repeat check: when this row has the same value and group as the previous one, no
  // search or insert is needed.
  if (FLastScanEntry != nullptr && StillMatches(Item, FLastScanEntry, FLastScanEntry->FGroup)) {
    if (Row < FRowMatch.size())
      FRowMatch[Row] = FLastScanEntry;
    return;
  }
  TPropertyGroupEntry* Group = nullptr;
  int Begin = SpecialPropertyCount;
  int End = GetPropertyCount();
  if (FIsGrouped) {
    const int GroupId = FObjToGrpRefId(Item);
    const int SortId = FObjToGrpSortId ? FObjToGrpSortId(Item) : 0;
    int Position = SpecialPropertyCount;
    while (Position < GetPropertyCount()) {
      auto& Candidate =
          static_cast<TPropertyGroupEntry&>(*PropertyList[static_cast<std::size_t>(Position)]);
      if (Candidate.GetGroupId() == GroupId) {
        Group = &Candidate;
        break;
      }
      // The new group sorts before this candidate, so it is inserted here. For example, with
      // groups of sort ids 1 and 3 and a new sort id 2, the candidate with 1 gives +1 and the walk
      // continues; the candidate with 3 gives -1 and the walk stops in front of it.
      if (Candidate.CompareGroup(GroupId, SortId) < 0)
        break;
      Position += 1 + Candidate.GetEntryCount();
    }
    if (Group == nullptr) {
      auto NewGroup =
          std::make_unique<TPropertyGroupEntry>(*this, GroupId, SortId, FGrpToStr(GroupId));
      Group = NewGroup.get();
      PropertyList.insert(PropertyList.begin() + Position, std::move(NewGroup));
    }
    // In grouped mode the search is limited to the group's own value entries, which directly
    // follow the group entry.
    Begin = Position + 1;
    End = Begin + Group->FEntryCount;
  }
  const auto [Position, Matches] = LowerBound(Begin, End, Item);
  TPropertyEntry* Entry = nullptr;
  if (Matches) {
    Entry = PropertyList[static_cast<std::size_t>(Position)].get();
  } else {
    // Inserting at the lower-bound position keeps the range sorted. Earlier row matches stay valid
    // because only the unique_ptrs move.
    Entry =
        PropertyList
            .insert(PropertyList.begin() + Position, PropertyEntryClass->Create(*this, Group, Item))
            ->get();
    // Raising the count keeps the skip arithmetic of later group walks pointing at the next group
    // entry.
    if (Group != nullptr)
      ++Group->FEntryCount;
  }
  // Remembered so that the configuration that follows setup mostly only
  // confirms it.
  if (Row < FRowMatch.size())
    FRowMatch[Row] = Entry;
  FLastScanEntry = Entry;
}

void TPropertyFilter::EndScan() {
  // Scanning does not change any selection flag, but the set of value entries may now differ, so
  // the cached selection is rebuilt.
  UpdateEnabled();
}

std::pair<TPropertyEntry*, TPropertyGroupEntry*>
TPropertyFilter::FindEntries(const TFilterItem& AItem) const {
  if (!PropertyEntryClass)
    return {nullptr, nullptr};
  TPropertyGroupEntry* Group = nullptr;
  int Begin = SpecialPropertyCount;
  int End = GetPropertyCount();
  if (FIsGrouped) {
    // A group that no scan created yields no match at all, not even a group match.
    const int Position = FindGroup(FObjToGrpRefId(AItem));
    if (Position < 0)
      return {nullptr, nullptr};
    Group =
        static_cast<TPropertyGroupEntry*>(PropertyList[static_cast<std::size_t>(Position)].get());
    Begin = Position + 1;
    End = Begin + Group->FEntryCount;
  }
  const auto [Position, Matches] = LowerBound(Begin, End, AItem);
  return {Matches ? PropertyList[static_cast<std::size_t>(Position)].get() : nullptr, Group};
}

std::pair<TPropertyEntry*, TPropertyGroupEntry*>
TPropertyFilter::RowEntries(const TFilterObject& AObject) const {
  const auto Index = static_cast<std::size_t>(AObject.GetIndex());
  // Rows covered by the last scan or configuration use the stored match; SplitMatch turns it back
  // into its entry and group.
  if (Index < FRowMatch.size())
    return SplitMatch(FRowMatch[Index]);
  if (!PropertyEntryClass)
    return {nullptr, nullptr};
  // An object added after the last configuration: look it up directly.
  return FindEntries(AObject.GetItem());
}

std::pair<TPropertyEntry*, TPropertyGroupEntry*>
TPropertyFilter::SplitMatch(TPropertyEntry* AMatch) const {
  if (AMatch == nullptr || !FIsGrouped)
    return {AMatch, nullptr};
  // In a grouped filter only group entries have no group.
  if (AMatch->FGroup == nullptr)
    return {nullptr, static_cast<TPropertyGroupEntry*>(AMatch)};
  return {AMatch, AMatch->FGroup};
}

bool TPropertyFilter::StillMatches(const TFilterItem& AItem, const TPropertyEntry* AEntry,
                                   const TPropertyGroupEntry* AGroup) const {
  if (AEntry == nullptr || AEntry->Compare(AItem) != 0)
    return false;
  // The group id is compared only when a group was found, which happens only in grouped mode, so
  // FObjToGrpRefId is never called ungrouped.
  return AGroup == nullptr || FObjToGrpRefId(AItem) == AGroup->GetGroupId();
}

void TPropertyFilter::Configure() {
  for (const auto& Entry : PropertyList)
    Entry->Configure();
  if (PropertyEntryClass)
    FRowMatch.resize(static_cast<std::size_t>(GetOwner().GetObjectCount()), nullptr);
}

void TPropertyFilter::ConfigureObject(const TFilterObject& AObject) {
  const auto Row = static_cast<std::size_t>(AObject.GetIndex());
  if (Row >= FRowMatch.size())
    return;
  const TFilterItem& Item = AObject.GetItem();
  // The row's item may have changed since its entries were found.
  const auto [OldEntry, OldGroup] = SplitMatch(FRowMatch[Row]);
  // A row whose stored match is only a group has no old entry, so StillMatches fails and it is
  // looked up again on every configuration.
  if (!StillMatches(Item, OldEntry, OldGroup)) {
    const auto [Entry, Group] = FindEntries(Item);
    // When neither a value entry nor a group matches, both are null and the row stores null.
    FRowMatch[Row] = Entry != nullptr ? Entry : Group;
  }
}

bool TPropertyFilter::Check(const TFilterObject& AObject) const {
  const TFilterItem& Item = AObject.GetItem();
  // The flag is set by UpdateEnabled. It skips the row lookup entirely when no value or group
  // entry is ticked.
  if (FValueEntrySelected) {
    const auto [Entry, Group] = RowEntries(AObject);
    if (Entry != nullptr && Entry->IsSelected() && Entry->CheckConditions(Item))
      return true;
    if (Group != nullptr && Group->IsSelected() && Group->CheckConditions(Item))
      return true;
  }
  for (const TSpecialProperty* Special : FSelectedSpecials) {
    // IsSelected is asked again because FSelectedSpecials is only refreshed by UpdateEnabled.
    if (Special->IsSelected() && Special->Matches(Item) && Special->CheckConditions(Item))
      return true;
  }
  return false;
}

void TPropertyFilter::CheckObjects(std::span<TFilterObject* const> AObjects, std::uint64_t ABit,
                                   std::span<std::uint64_t> AFailed) const {
  // Entry by entry rather than object by object, each entry asked only for
  // the objects no earlier entry let pass: the same questions as Check asks.
  for (std::uint64_t& Failed : AFailed)
    Failed |= ABit;
  if (FValueEntrySelected) {
    for (std::size_t I = 0; I < AObjects.size(); ++I) {
      const TFilterObject& Object = *AObjects[I];
      const auto [Entry, Group] = RowEntries(Object);
      if ((Entry != nullptr && Entry->IsSelected() && Entry->CheckConditions(Object.GetItem())) ||
          (Group != nullptr && Group->IsSelected() && Group->CheckConditions(Object.GetItem())))
        AFailed[I] &= ~ABit;
    }
  }
  for (const TSpecialProperty* Special : FSelectedSpecials) {
    if (!Special->IsSelected())
      continue;
    for (std::size_t I = 0; I < AObjects.size(); ++I) {
      // Objects already passed by a value, group or earlier special entry are not asked again.
      if ((AFailed[I] & ABit) == 0)
        continue;
      const TFilterItem& Item = AObjects[I]->GetItem();
      if (Special->Matches(Item) && Special->CheckConditions(Item))
        AFailed[I] &= ~ABit;
    }
  }
}

void TPropertyFilter::CountObject(const TFilterObject& AObject) {
  const auto [Entry, Group] = RowEntries(AObject);
  if (Entry != nullptr)
    ++Entry->FObjectCount;
  if (Group != nullptr)
    ++Group->FObjectCount;
  // Special counts come from each special's predicate, not from the row matches, because specials
  // are never stored in FRowMatch.
  for (int Position = 0; Position < SpecialPropertyCount; ++Position) {
    auto& Special =
        static_cast<TSpecialProperty&>(*PropertyList[static_cast<std::size_t>(Position)]);
    if (Special.Matches(AObject.GetItem()))
      ++Special.FObjectCount;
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
  // A group with no value entries is never selected, even though All stays true for it.
  AGroup.FSelected = All && AGroup.FEntryCount > 0;
  AGroup.FChildrenSelected = Any;
}

void TPropertyFilter::UpdateEnabled() {
  FSelectedSpecials.clear();
  FValueEntrySelected = false;
  for (std::size_t Position = 0; Position < PropertyList.size(); ++Position) {
    const TPropertyEntry& Entry = *PropertyList[Position];
    if (!Entry.FSelected)
      continue;
    // Positions below SpecialPropertyCount always hold TSpecialProperty objects, which makes the
    // cast valid.
    if (Position < static_cast<std::size_t>(SpecialPropertyCount))
      FSelectedSpecials.push_back(static_cast<const TSpecialProperty*>(&Entry));
    else
      FValueEntrySelected = true;
  }
  SetEnabled(FValueEntrySelected || !FSelectedSpecials.empty());
}

void TPropertyFilter::EntrySelectionChanged(TPropertyEntry& AEntry) {
  if (AEntry.FGroup != nullptr)
    UpdateGroupState(*AEntry.FGroup);
  UpdateEnabled();
}

void TPropertyFilter::Reset(bool ADefault) {
  GetOwner().Modify([this, ADefault] {
    for (const auto& Entry : PropertyList) {
      // Flags are set directly rather than through SetSelected, so there are no per-entry
      // notifications. Group flags are derived afterwards, in a second pass, from their entries.
      if (!Entry->IsGroupEntry())
        Entry->FSelected = ADefault && Entry->FDefaultSelected;
    }
    for (const auto& Entry : PropertyList) {
      if (Entry->IsGroupEntry())
        UpdateGroupState(static_cast<TPropertyGroupEntry&>(*Entry));
    }
    UpdateEnabled();
  });
}

void TPropertyFilter::WriteToDict(TSLDictionary& ADict) const {
  // A disabled filter writes nothing, so a later ReadFromDict on that dictionary leaves the
  // selection unchanged.
  if (!IsEnabled())
    return;
  const auto Idents = MakeRef<TSLArray>();
  for (const auto& Entry : PropertyList) {
    // Group entries are written as well, since UpdateGroupState sets their FSelected flag.
    if (Entry->FSelected)
      Idents->SetStrAtIndex(Idents->GetCount(), Entry->GetIdent());
  }
  ADict.AddObject(GetIdent(), Idents.Get());
}

void TPropertyFilter::ReadFromDict(const TSLDictionary& ADict) {
  if (!ADict.NameExists(GetIdent()))
    return;
  const TSLArray& Stored = *CheckedCast<TSLArray>(ADict.GetObjWithName(GetIdent()));
  // The stored idents are collected into a set so each entry is tested with one lookup.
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
  // An unchanged value returns before Modify, so no change is reported.
  if (FSelected == AValue)
    return;
  FOwner->GetOwner().Modify([this, AValue] {
    FSelected = AValue;
    FOwner->EntrySelectionChanged(*this);
  });
}

void TPropertyEntry::SetHidden(bool AValue) {
  FHidden = AValue;
  // A hidden entry can't stay selected; it is cleared through the normal path, which also updates
  // its group and the enabled state.
  if (AValue)
    SetSelected(false);
}

// There is no early return here. The group's own flag is not set directly; it follows from its
// entries through EntrySelectionChanged and UpdateGroupState.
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
  return CompareGroup(Filter.FObjToGrpRefId(AItem),
                      Filter.FObjToGrpSortId ? Filter.FObjToGrpSortId(AItem) : 0);
}

} // namespace strovia
