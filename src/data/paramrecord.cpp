/*
 * Holds one record's values in four vectors, one per type, sized from the definition's counts when
 * the record is created. Every getter and setter first asks the definition for the slot, which
 * checks the id, type and element index. It then indexes its own vector with that result.
 */
#include "data/paramrecord.h"

namespace strovia {

namespace {
// Only turns an int into the vectors' index type; it checks nothing.
std::size_t At(int Index) {
  return static_cast<std::size_t>(Index);
}
} // namespace

// The counts are read only here, so a definition must be complete before records of it are
// created.
TParamRecord::TParamRecord(const TParamRecDef& AConfiguration)
    : FRecDef(AConfiguration), BooleanParams(At(AConfiguration.GetBooleanCount()), false),
      DoubleParams(At(AConfiguration.GetDoubleCount()), 0.0),
      LongintParams(At(AConfiguration.GetLongintCount()), 0),
      StringParams(At(AConfiguration.GetStringCount())) {}

bool TParamRecord::GetBoolean(TParId AParId, int AIdx) const {
  return BooleanParams[At(FRecDef.GetBooleanIndex(AParId, AIdx))];
}
double TParamRecord::GetDouble(TParId AParId, int AIdx) const {
  return DoubleParams[At(FRecDef.GetDoubleIndex(AParId, AIdx))];
}
int32_t TParamRecord::GetLongint(TParId AParId, int AIdx) const {
  return LongintParams[At(FRecDef.GetLongintIndex(AParId, AIdx))];
}
const std::string& TParamRecord::GetString(TParId AParId, int AIdx) const {
  return StringParams[At(FRecDef.GetStringIndex(AParId, AIdx))];
}

void TParamRecord::SetBoolean(TParId AParId, int AIdx, bool AValue) {
  BooleanParams[At(FRecDef.GetBooleanIndex(AParId, AIdx))] = AValue;
}
void TParamRecord::SetDouble(TParId AParId, int AIdx, double AValue) {
  DoubleParams[At(FRecDef.GetDoubleIndex(AParId, AIdx))] = AValue;
}
void TParamRecord::SetLongint(TParId AParId, int AIdx, int32_t AValue) {
  LongintParams[At(FRecDef.GetLongintIndex(AParId, AIdx))] = AValue;
}
void TParamRecord::SetString(TParId AParId, int AIdx, const std::string& AValue) {
  StringParams[At(FRecDef.GetStringIndex(AParId, AIdx))] = AValue;
}

} // namespace strovia
