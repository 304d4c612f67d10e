#pragma once

#include <cstdint>

namespace strovia {

// Declared order is kept: tasks report these values as they are.
enum TMxTaskState { tsCreated, tsReady, tsSuspended, tsTerminated };

// Why a suspended task was made ready again.
enum TMxExecuteInfo { eiSuccess, eiTimeout, eiUnavailable, eiReset, eiAbort };

// A time-out that never expires.
inline constexpr std::uint32_t MxInfinite = 0xFFFFFFFF;

inline constexpr int MxMaxPriority = 4;
inline constexpr int MxDefaultPriority = 2;

} // namespace strovia
