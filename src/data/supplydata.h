#pragma once

#include "data/supplytype.h"
#include "script/ref.h"
#include "script/slnamedcollection.h"

#include <cstdint>
#include <functional>
#include <string>

namespace strovia {

// Formats a voltage (V) as display text in the current voltage unit.
using TVoltageTextFunc = std::function<std::string(double)>;

// One supply of the base file. A supply with "SupVolt" 0 is the custom
// supply of its type: its voltage and filtering are the user's.
class TSupplyData {
public:
  // Reads Rec (all keys required); the record is retained.
  explicit TSupplyData(TSLNamedCollection& Rec);
  TSupplyData(const TSupplyData&) = delete;
  TSupplyData& operator=(const TSupplyData&) = delete;

  TSLNamedCollection* GetData() const { return FData.Get(); }
  const std::string& GetName() const { return FName; }
  const std::string& GetCaption() const { return FCaption; }
  int32_t GetRefId() const { return FRefId; }
  TSupplyType GetSupType() const { return FSupType; }
  double GetSupVolt() const { return FSupVolt; }
  double GetSupCapacitance() const { return FSupCapacitance; }
  bool GetIsCustomSupply() const { return FIsCustomSupply; }
  bool GetFilteringEnabled() const { return FFilteringEnabled; }

  // Custom supply only (ignored otherwise): stores the voltage and captions
  // the supply with the type's format, the voltage text and " (Custom)".
  // Without AVoltageText the voltage is written in volts.
  void SetSupVolt(double AValue, const TVoltageTextFunc& AVoltageText = {});
  // Fails with "FilteringEnabled can only be set on custom supply" on any
  // other supply.
  void SetFilteringEnabled(bool AValue);
  // Custom supply only (ignored otherwise): voltage, caption and filtering
  // exactly as captured before, so an edit that is cancelled leaves no trace
  // even of the caption the voltage setter made.
  void RestoreCustomState(double AVoltage, const std::string& ACaption, bool AFilteringEnabled);

  int GetNumPh() const;
  double CalcLinkVolt(double AFactor) const;

private:
  TRef<TSLNamedCollection> FData;
  std::string FName;
  std::string FCaption;
  int32_t FRefId = 0;
  TSupplyType FSupType = stDc;
  double FSupVolt = 0;
  double FSupCapacitance = 0;
  bool FIsCustomSupply = false;
  bool FFilteringEnabled = true;
};

} // namespace strovia
