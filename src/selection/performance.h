#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace strovia {

// A stopwatch for diagnostic timing of the configuration ranking. Its
// messages go to a log function (none: they are dropped); nothing depends on
// the times it measures.
class TPerformance {
public:
  using TLogFunc = std::function<void(const std::string& AText)>;

  // Logs "Milliseconds per Tick: %g" with the resolution of the clock.
  explicit TPerformance(TLogFunc ALog = {});

  void StartTimer();
  // Milliseconds since StartTimer.
  double StopTimer();
  // Logs "%.6f ms - %s" with the time and AMessage and returns the time.
  double StopTimerAndLogMessage(const std::string& AMessage);
  void LogMessage(const std::string& AMessage) const;

private:
  using TClock = std::chrono::steady_clock;

  TLogFunc FLog;
  TClock::time_point FStart = TClock::now();
};

} // namespace strovia
