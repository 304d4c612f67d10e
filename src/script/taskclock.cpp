#include "script/taskclock.h"

#include <chrono>

namespace strovia {

// Converts steady_clock's time since its epoch to whole milliseconds, truncating.
std::int64_t TMxSteadyClock::GetTickCount() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace strovia
