#pragma once

#include "data/refmotor.h"
#include "data/usergroups.h"
#include "script/ref.h"
#include "script/slnamedcollection.h"

#include <cstdint>
#include <string>

namespace strovia {

// One motor cable of the catalogue, read from a "CableData" record.
class TCableData : public IRefCable {
public:
  // Reads Rec; the record is retained.
  TCableData(TSLNamedCollection& Rec, const std::string& ANamePrefix);
  TCableData(const TCableData&) = delete;
  TCableData& operator=(const TCableData&) = delete;

  TSLNamedCollection* GetData() const { return FData.Get(); }
  const std::string& GetCabName() const { return FCabName; }
  int32_t GetProductStatus() const { return FProductStatus; }
  const TUserGroups& GetUserGroups() const { return FUserGroups; }
  const std::string& GetCabNameExt() const { return FCabNameExt; }
  double GetCabLenRes() const { return FCabLenRes; }

  // Resistance of the cable in the motor's circuit: one conductor, both for
  // a two-phase motor (its phases have separate return conductors).
  double CalcCabRes(double ALength, int APhaseNo) const override;
  void AddUserGroup(TUserGroupIndex AGroup) { FUserGroups.Include(AGroup); }

private:
  TRef<TSLNamedCollection> FData;
  std::string FCabName;
  int32_t FProductStatus = 0;
  TUserGroups FUserGroups;
  std::string FCabNameExt;
  double FCabLenRes = 0;
};

} // namespace strovia
