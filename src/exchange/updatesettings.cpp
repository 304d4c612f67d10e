/*
 * Keeps the update check's settings in the "Update" sub-dictionary of the settings root and
 * decides when the timed automatic check runs. ReadUpdateSettings and WriteUpdateSettings share
 * the same three key names, and TUpdateTrigger compares the stored last check date with its clock.
 */
#include "exchange/updatesettings.h"

#include "script/ref.h"
#include "script/sldictionary.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace strovia {

namespace {

constexpr const char* UpdateKey = "Update";
constexpr const char* LastCheckDateKey = "LastCheckDate";
constexpr const char* NoAutoUpdateCheckKey = "NoAutoUpdateCheck";
constexpr const char* UpdateIsAvailableKey = "UpdateIsAvailable";

} // namespace

void ReadUpdateSettings(const TSLDictionary& ARoot, TUpdateSettings& ASettings) {
  if (!ARoot.NameExists(UpdateKey))
    return;
  const auto* Dict = CheckedCast<TSLDictionary>(ARoot.GetObjWithName(UpdateKey));
  // Reading into a copy means a getter that throws leaves ASettings untouched.
  TUpdateSettings Read = ASettings;
  if (Dict->NameExists(LastCheckDateKey))
    Read.LastCheckDate = Dict->GetStrWithName(LastCheckDateKey);
  if (Dict->NameExists(NoAutoUpdateCheckKey))
    Read.NoAutoUpdateCheck = Dict->GetBoolWithName(NoAutoUpdateCheckKey);
  if (Dict->NameExists(UpdateIsAvailableKey))
    Read.UpdateIsAvailable = Dict->GetBoolWithName(UpdateIsAvailableKey);
  ASettings = std::move(Read);
}

void WriteUpdateSettings(TSLDictionary& ARoot, const TUpdateSettings& ASettings) {
  TSLDictionary* Dict = nullptr;
  if (ARoot.NameExists(UpdateKey)) {
    // An "Update" entry that is not a dictionary is removed and replaced by a fresh one below.
    Dict = dynamic_cast<TSLDictionary*>(ARoot.GetObjWithName(UpdateKey));
    if (Dict == nullptr)
      ARoot.RemoveObject(UpdateKey);
  }
  if (Dict == nullptr) {
    const auto Fresh = MakeRef<TSLDictionary>();
    ARoot.SetObjWithName(UpdateKey, Fresh.Get());
    Dict = Fresh.Get();
  }
  Dict->SetStrWithName(LastCheckDateKey, ASettings.LastCheckDate);
  Dict->SetBoolWithName(NoAutoUpdateCheckKey, ASettings.NoAutoUpdateCheck);
  Dict->SetBoolWithName(UpdateIsAvailableKey, ASettings.UpdateIsAvailable);
}

std::string TodayIsoDate() {
  const std::time_t Now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm Local{};
  localtime_r(&Now, &Local);
  char Text[48];
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
  std::snprintf(Text, sizeof Text, "%04d-%02d-%02d", Local.tm_year + 1900, Local.tm_mon + 1,
                Local.tm_mday);
  return Text;
}

// Ticks 1 and 2 return false and tick 3 consults the settings. Tick 4 moves the counter to 4, and
// every later tick returns at once.
bool TUpdateTrigger::Tick(const TUpdateSettings& ASettings) {
  // The counter stops past the due tick, so it never wraps in a long run.
  if (FSeconds > DueTick)
    return false;
  ++FSeconds;
  if (FSeconds != DueTick)
    return false;
  return !ASettings.NoAutoUpdateCheck && FToday() != ASettings.LastCheckDate;
}

} // namespace strovia
