#pragma once

namespace strovia {

// The computing steps of the workspace's full refresh, in the order they
// run. After them the observers are told what changed; the views then
// redraw the lists and diagrams.
enum class TRefreshStep {
  DesignUpdate,      // the design object: motor configuration, reference values, formulas
  CycleUpdate,       // the segment factory: laws, chain, centring, functions, temperatures
  MotorConfigUpdate, // the motor configuration, after centring moved the motor
  CycleUpdateAgain,  // the segment factory once more
  DesignUpdate2,     // the design's layout with the cycle's stroke range
  ModeCheck,         // a mode switch: the motor tree follows the mode
  MotorCalcErrors,   // the motor's calculation errors are reset
  SelectionClamp,    // the segment list's selection clamped to its rows
  GlobalValues,      // rows, visibility, validity and values of the global values list
  Warnings,          // the message table
  MotorFinder,       // the configuration finder's ranking (linear mode, with a finder)
};

// The step's name in English, for test output and traces.
const char* RefreshStepName(TRefreshStep AStep);

} // namespace strovia
