/*
 * Copies the fields of one cable record while holding a counted reference to it; CalcCabRes scales
 * the per-length resistance by length and doubles it for two phases, e.g. 0.02 per metre over 10 m
 * gives 0.2, or 0.4 when APhaseNo is 2.
 */
#include "data/cabledata.h"

#include "data/readhelpers.h"

namespace strovia {

TCableData::TCableData(TSLNamedCollection& Rec, const std::string& ANamePrefix) : FData(&Rec) {
  FCabName = ANamePrefix + Rec.GetStrWithName("CabName");
  FCabNameExt = Rec.GetStrWithName("CabNameExt");
  FCabLenRes = Rec.GetFloatWithName("CabLenRes");
  FProductStatus = ReadInt32Or(Rec, "CabProdStatus", 0);
}

double TCableData::CalcCabRes(double ALength, int APhaseNo) const {
  const double Res = FCabLenRes * ALength;
  return APhaseNo == 2 ? 2 * Res : Res;
}

} // namespace strovia
