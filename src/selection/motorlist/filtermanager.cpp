/*
 * Implements the motor list's check-list filters. Containers keep their entries sorted by sort
 * index, and the manager passes a motor only when every container lets it pass. A changed entry
 * calls FilterChanged on the manager. FilterChanged either fires OnFilterChanged at once or,
 * inside a BeginUpdate/EndUpdate bracket, records a request that the outermost EndUpdate fires
 * once. AutoSetup and ResetFilter each run inside such a bracket, so a burst of changes yields one
 * notification.
 */
#include "selection/motorlist/filtermanager.h"

#include "script/error.h"

#include <algorithm>

namespace strovia {

void TFilter::SetEnabled(bool AValue) {
  // Setting the same state again returns here without notifying, so nothing refills needlessly.
  if (AValue == FEnabled)
    return;
  FEnabled = AValue;
  FManager->FilterChanged();
}

TFilterEntry::TFilterEntry(TFilterContainer& AOwner, int ASortIndex)
    : TFilter(AOwner.GetManager(), {}), FOwner(&AOwner), FSortIndex(ASortIndex) {}

void TFilterContainer::InsertEntry(std::unique_ptr<TFilterEntry> AEntry) {
  const int SortIndex = AEntry->GetSortIndex();
  // The search finds the first entry with a strictly greater sort index, so a new entry goes after
  // any equal ones: inserting 3 into 1,3,3,5 places it between the second 3 and the 5.
  const auto Position =
      std::find_if(EntryList.begin(), EntryList.end(),
                   [SortIndex](const auto& AOther) { return AOther->GetSortIndex() > SortIndex; });
  EntryList.insert(Position, std::move(AEntry));
}

TFilterEntry& TFilterContainer::GetFilterEntry(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseError("Invalid filter entry index");
  return *EntryList[static_cast<std::size_t>(AIndex)];
}

bool TFilterContainer::Check(const TMotorData& AObject, bool ACheckEntries) const {
  bool AnyEvaluated = false;
  for (const auto& Entry : EntryList) {
    if (!Entry->IsEnabled() && !ACheckEntries)
      continue;
    AnyEvaluated = true;
    const bool Passed = Entry->Check(AObject);
    // A result differing from FMatchAll decides at once: under match-all the first failing entry
    // gives false, and under match-any the first passing entry gives true.
    if (Passed != FMatchAll)
      return Passed;
  }
  // Without a deciding entry the result is FMatchAll. With ACheckEntries this includes an empty
  // container, so an empty match-any container rejects every motor. That rejection is what lets
  // auto-setup add its first entry.
  return AnyEvaluated || ACheckEntries ? FMatchAll : true;
}

void TFilterContainer::ResetFilter() {
  for (const auto& Entry : EntryList)
    Entry->SetEnabled(false);
}

TFilterManager::~TFilterManager() = default;

TFilterContainer& TFilterManager::AddFilter(bool AMatchAll) {
  FilterList.push_back(std::make_unique<TFilterContainer>(*this, AMatchAll));
  return *FilterList.back();
}

TFilterContainer& TFilterManager::GetFilterContainer(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseError("Invalid filter index");
  return *FilterList[static_cast<std::size_t>(AIndex)];
}

void TFilterManager::AutoSetup(const TMotorData& AObject) {
  BeginUpdate();
  try {
    for (const auto& Container : FilterList) {
      if (Container->GetOnAutoSetup())
        Container->GetOnAutoSetup()(*Container, AObject);
    }
  } catch (...) {
    // If a handler throws, the bracket is closed before rethrowing so the defer count stays
    // balanced; this may fire a pending notification.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TFilterManager::BeginUpdate() {
  ++DeferUpdateCount;
}

void TFilterManager::EndUpdate() {
  // The check runs before the decrement, so an unmatched call leaves the count at 0 instead of
  // going negative.
  if (DeferUpdateCount <= 0)
    RaiseError("Begin/End update missmatch");
  --DeferUpdateCount;
  if (DeferUpdateCount == 0 && UpdateRequest) {
    // The request is cleared before the callback, so it is consumed once, and changes made by the
    // callback notify directly because the count is already 0.
    UpdateRequest = false;
    if (FOnFilterChanged)
      FOnFilterChanged();
  }
}

bool TFilterManager::Check(const TMotorData& AObject) const {
  return std::all_of(FilterList.begin(), FilterList.end(), [&AObject](const auto& AContainer) {
    // Passing false skips disabled entries, and all_of stops at the first container that rejects.
    return AContainer->Check(AObject, false);
  });
}

void TFilterManager::ResetFilter() {
  BeginUpdate();
  for (const auto& Container : FilterList)
    Container->ResetFilter();
  EndUpdate();
}

void TFilterManager::FilterChanged() {
  if (DeferUpdateCount > 0) {
    UpdateRequest = true;
    return;
  }
  if (FOnFilterChanged)
    FOnFilterChanged();
}

} // namespace strovia
