#pragma once

namespace strovia {

// Value type of a parameter; the numbers are fixed.
enum TParamType : int {
  paramTypeDouble = 0,
  paramTypeLongint = 1, // 32-bit signed
  paramTypeString = 2,  // 8-bit string
  paramTypeBoolean = 3
};

// Record kind of a parameter record definition.
enum TRecId : int { recMotLin = 0, recMotRot = 1 };

} // namespace strovia
