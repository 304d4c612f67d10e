/*
 * Maps the motor mounting enumerations to display captions and stored identifiers through fixed
 * string tables indexed by enum value, and maps stored identifiers back to moving-part and
 * friction-type values.
 */
#include "data/motorenums.h"

#include "data/identtable.h"

namespace strovia {

namespace {

// Row i of each table belongs to enum value i, so the row order must follow the declaration order
// in motorenums.h; e.g. row 1 of this table is mpStator.
const std::array<std::string, 2> kMovingPartCaptions = {"Slider", "Stator"};
const std::array<std::string, 2> kMovingPartIdents = {"Slider", "Stator"};
const std::array<std::string, 2> kMovingPartLongTexts = {"Slider (fixed cable)", "Stator (moving cable)"};
const std::array<std::string, 2> kSliderMountingCaptions = {"Regular", "Reversed"};
const std::array<std::string, 3> kFrictionTypeCaptions = {"No Wipers", "1 Wiper", "2 Wipers"};
// The ident tables are what the FromIdent lookups match against, so changing a string here changes
// which stored identifiers are accepted.
const std::array<std::string, 3> kFrictionTypeIdents = {"Wiper0", "Wiper1", "Wiper2"};

} // namespace

const std::string& GetMovingPartCaption(int AValue) { return TableRow(kMovingPartCaptions, AValue); }
const std::string& GetMovingPartIdent(int AValue) { return TableRow(kMovingPartIdents, AValue); }
const std::string& GetMovingPartLongText(int AValue) { return TableRow(kMovingPartLongTexts, AValue); }
const std::string& GetSliderMountingCaption(int AValue) { return TableRow(kSliderMountingCaptions, AValue); }
const std::string& GetSliderMountingIdent(int AValue) { return TableRow(kSliderMountingCaptions, AValue); }
const std::string& GetFrictionTypeCaption(int AValue) { return TableRow(kFrictionTypeCaptions, AValue); }
const std::string& GetFrictionTypeIdent(int AValue) { return TableRow(kFrictionTypeIdents, AValue); }

TMovingPart MovingPartFromIdent(const std::string& AIdent) {
  return EnumFromIdent<TMovingPart>(kMovingPartIdents, AIdent, "Invalid moving part identifier: ");
}

TFrictionType FrictionTypeFromIdent(const std::string& AIdent) {
  return EnumFromIdent<TFrictionType>(kFrictionTypeIdents, AIdent, "Invalid friction type identifier: ");
}

} // namespace strovia
