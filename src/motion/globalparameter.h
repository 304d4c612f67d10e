#pragma once

#include <string>
#include <utility>

namespace strovia {

// Descriptor of one global function index: its dimension in the unit system,
// its display caption and whether the current mode uses it.
class TGlobalParameter {
public:
  TGlobalParameter() = default;
  TGlobalParameter(int AUnitIndex, std::string ACaption, bool AEnabled = true)
      : FUnitIndex(AUnitIndex), FCaption(std::move(ACaption)), FEnabled(AEnabled) {}

  // Sets the dimension and the enabled flag; the caption only when ACaption
  // is not empty, so a mode can keep the created caption.
  void Config(int AUnitIndex, const std::string& ACaption, bool AEnabled);

  int GetUnitIndex() const { return FUnitIndex; }
  bool GetEnabled() const { return FEnabled; }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }

private:
  int FUnitIndex = 0;
  std::string FCaption;
  bool FEnabled = true;
};

} // namespace strovia
