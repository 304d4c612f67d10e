#pragma once

#include <functional>
#include <string>

namespace strovia {

class TSLDictionary;

// What the update check keeps between runs: the sub-dictionary "Update" of
// the application settings file.
struct TUpdateSettings {
  std::string LastCheckDate; // "yyyy-mm-dd" of the last successful check; empty at first
  bool NoAutoUpdateCheck = false;
  bool UpdateIsAvailable = false; // kept unchanged; nothing uses it
  friend bool operator==(const TUpdateSettings&, const TUpdateSettings&) = default;
};

// Reads "Update" of the settings root ARoot into ASettings: each key only
// when present, so absent keys keep what ASettings held. A value of the
// wrong kind fails with the runtime's error before anything is changed.
void ReadUpdateSettings(const TSLDictionary& ARoot, TUpdateSettings& ASettings);

// Writes "Update" into ARoot with all three keys. Other keys an existing
// "Update" holds are kept.
void WriteUpdateSettings(TSLDictionary& ARoot, const TUpdateSettings& ASettings);

// Today's local date as "yyyy-mm-dd".
std::string TodayIsoDate();

// The automatic check of the main window's one-second timer: exactly at the
// third tick after start, when automatic checks are on and the last check
// was not today, one automatic check is due. So there is at most one per
// program start and at most one per calendar day.
class TUpdateTrigger {
public:
  using TDateSource = std::function<std::string()>;

  // AToday gives the local date as "yyyy-mm-dd" (TodayIsoDate unless a test
  // passes its own clock).
  explicit TUpdateTrigger(TDateSource AToday = TodayIsoDate) : FToday(std::move(AToday)) {}

  // Counts one second; true when the automatic check is due now.
  bool Tick(const TUpdateSettings& ASettings);
  // The date the trigger's clock gives now.
  std::string Today() const { return FToday(); }
  int GetSeconds() const { return FSeconds; }

  static constexpr int DueTick = 3;

private:
  TDateSource FToday;
  int FSeconds = 0;
};

} // namespace strovia
