#include "data/motorenums.h"

#include "script/error.h"

#include <array>

namespace strovia {

namespace {

template <size_t N>
const std::string& Row(const std::array<std::string, N>& ATable, int AValue) {
  static const std::string Empty;
  return AValue >= 0 && AValue < static_cast<int>(N) ? ATable[static_cast<size_t>(AValue)] : Empty;
}

const std::array<std::string, 2> kMovingPartCaptions = {"Slider", "Stator"};
const std::array<std::string, 2> kMovingPartIdents = {"Slider", "Stator"};
const std::array<std::string, 2> kMovingPartLongTexts = {"Slider (fixed cable)", "Stator (moving cable)"};
const std::array<std::string, 2> kSliderMountingCaptions = {"Regular", "Reversed"};
const std::array<std::string, 3> kFrictionTypeCaptions = {"No Wipers", "1 Wiper", "2 Wipers"};
const std::array<std::string, 3> kFrictionTypeIdents = {"Wiper0", "Wiper1", "Wiper2"};

} // namespace

const std::string& GetMovingPartCaption(int AValue) { return Row(kMovingPartCaptions, AValue); }
const std::string& GetMovingPartIdent(int AValue) { return Row(kMovingPartIdents, AValue); }
const std::string& GetMovingPartLongText(int AValue) { return Row(kMovingPartLongTexts, AValue); }
const std::string& GetSliderMountingCaption(int AValue) { return Row(kSliderMountingCaptions, AValue); }
const std::string& GetSliderMountingIdent(int AValue) { return Row(kSliderMountingCaptions, AValue); }
const std::string& GetFrictionTypeCaption(int AValue) { return Row(kFrictionTypeCaptions, AValue); }
const std::string& GetFrictionTypeIdent(int AValue) { return Row(kFrictionTypeIdents, AValue); }

TMovingPart MovingPartFromIdent(const std::string& AIdent) {
  for (size_t I = 0; I < kMovingPartIdents.size(); ++I)
    if (kMovingPartIdents[I] == AIdent) return static_cast<TMovingPart>(I);
  RaiseError("Invalid moving part identifier: " + AIdent);
}

TFrictionType FrictionTypeFromIdent(const std::string& AIdent) {
  for (size_t I = 0; I < kFrictionTypeIdents.size(); ++I)
    if (kFrictionTypeIdents[I] == AIdent) return static_cast<TFrictionType>(I);
  RaiseError("Invalid friction type identifier: " + AIdent);
}

} // namespace strovia
