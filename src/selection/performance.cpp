/*
 * Times spans with the steady clock and formats the results with std::to_chars. Each message goes
 * to the optional log function, which TPerformance holds.
 */
#include "selection/performance.h"

#include <array>
#include <charconv>

namespace strovia {
namespace {

std::string NumberText(double AValue, std::chars_format AFormat, int APrecision) {
  std::array<char, 64> Buffer{};
  const auto Result =
      std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), AValue, AFormat, APrecision);
  // Result.ptr marks the end of the written characters, so the string takes exactly the formatted
  // digits.
  return std::string(Buffer.data(), Result.ptr);
}

} // namespace

TPerformance::TPerformance(TLogFunc ALog) : FLog(std::move(ALog)) {
  // The clock's tick is num/den seconds; a nanosecond period (1/1000000000) gives 0.000001 ms.
  const double MillisecondsPerTick = 1000.0 * TClock::period::num / TClock::period::den;
  LogMessage("Milliseconds per Tick: " +
             NumberText(MillisecondsPerTick, std::chars_format::general, 6));
}

void TPerformance::StartTimer() {
  FStart = TClock::now();
}

double TPerformance::StopTimer() {
  // The elapsed ticks are converted to fractional milliseconds. Without a StartTimer call, the
  // time runs from construction.
  return std::chrono::duration<double, std::milli>(TClock::now() - FStart).count();
}

double TPerformance::StopTimerAndLogMessage(const std::string& AMessage) {
  const double Milliseconds = StopTimer();
  LogMessage(NumberText(Milliseconds, std::chars_format::fixed, 6) + " ms - " + AMessage);
  return Milliseconds;
}

void TPerformance::LogMessage(const std::string& AMessage) const {
  if (FLog)
    FLog(AMessage);
}

} // namespace strovia
