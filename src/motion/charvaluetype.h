#pragma once

namespace strovia {

// Characteristic values asked of a sampled function over one segment or the
// whole cycle, in their declared order.
enum class TCharValueType {
  cvtMin,
  cvtMax,
  cvtAbsMax,  // the extreme of larger magnitude, signed; a tie gives the maximum
  cvtDiff,    // max - min
  cvtMean,    // trapezoidal time-weighted mean
  cvtRms,     // root of the time-weighted squares of the interval means
  cvtPosMean, // mean of the positive part
  cvtNegMean, // mean of the negative part
  cvtAbsSum,  // total variation
  cvtFirst,
  cvtLast,
  cvtDelta, // last - first
};

} // namespace strovia
