#pragma once

namespace strovia {

// The states of a script context; the declared order is the published one.
enum TContextState {
  isIdle,
  isExecuting,
  isWaiting,
  isContinuing,
  isBreakpoint,
  isWaitZero,
  isFinished,
};

} // namespace strovia
