#pragma once

// A small catalogue for the configuration table: the motor lists of the
// motor fixture, a cooling interface "CI2" with two variants, five supplies
// (three DC, the custom DC supply and a one-phase mains supply), one cable,
// and drives written per test.

#include "data/cabdatamanager.h"
#include "data/elodatamanager.h"
#include "data/motor_fixture.h"
#include "data/supdatamanager.h"
#include "selection/systemcomponents.h"

#include <map>
#include <string>
#include <vector>

namespace strovia::test {

class SystemDataFixture : public MotorFixture {
protected:
  SystemDataFixture() {
    // Group "Flange" (sort 0) already holds the types 1 to 3; "Water" sorts
    // after it and has one type.
    Cooling.Load(
        *Text.Dict("[D /RefCoolingGroup [A [D /RefId 2 /SortId 5 /Caption 'Water'] ]"
                   " /RefCoolingType [A [D /RefId 7 /SortId 1 /Caption 'Jacket' /GroupId 2] ]"
                   " /CoolingData [A " +
                   VariantText("CI2", 3, 2.0, 1) + VariantText("CI2", 7, 1.0, 0) + " ] ]"));
    Supplies.ReadFromArray(*Text.Array("[A [D /Name 'DC24V' /Caption '24 V DC' /RefId 1 /SupType 0 "
                                       "/SupVolt 24.0 /SupCapacitance 0.005]"
                                       " [D /Name 'DC48V' /Caption '48 V DC' /RefId 2 /SupType 0 "
                                       "/SupVolt 48.0 /SupCapacitance 0.01]"
                                       " [D /Name 'DC72V' /Caption '72 V DC' /RefId 3 /SupType 0 "
                                       "/SupVolt 72.0 /SupCapacitance 0.015]"
                                       " [D /Name 'CustomDC' /Caption 'Custom DC' /RefId 4 "
                                       "/SupType 0 /SupVolt 0.0 /SupCapacitance 0.01]"
                                       " [D /Name 'AC1x230V' /Caption '1 x 230 V AC' /RefId 5 "
                                       "/SupType 1 /SupVolt 230.0 /SupCapacitance 0.001] ]"));
    Cables.ReadFromArray(*Text.Array("[A [D /CabName 'C1' /CabNameExt 'Cable' /CabLenRes 0.02] ]"),
                         "", 0);
  }

  static std::string VariantText(const std::string& AInterface, int AType, double AThermRes,
                                 int ADefault) {
    return "[D /CoolingInterface '" + AInterface + "' /CoolingType " + std::to_string(AType) +
           " /ThermRes " + FormatNotationDouble(AThermRes) +
           " /ThermTimeConst 600.0 /DefaultCooling " + std::to_string(ADefault) +
           " /LegacyCoolingFlag 0 /AddFlangeMass 0.0 /Hint_Description '' /Hint_ImgId 0 "
           "/MotConstAtTCalc2nd 0.0"
           " /MotPowCoupFact 1.0 /MotPowCoupFact2nd 0.0 /MotTempMax2nd 0.0 /ThermRes2nd 0.0 ]";
  }

  // A drive record: a 72 V drive of 10 A on the supplies 1 to 3 (default 3)
  // that runs electromagnetic family 0, sub-index 0; AValues (notation text
  // of each value) on top.
  static std::string DriveText(const TValues& AValues) {
    TValues Values = {{"EloName", "'D'"},
                      {"RefId", "1"},
                      {"EloPropFlags", "0"},
                      {"EloDcLinkVoltMin", "24.0"},
                      {"EloDcLinkVoltMax", "85.0"},
                      {"EloGainMax", "0.9"},
                      {"EloPhCurMax", "10.0"},
                      {"EloSupTypeDef", "3"},
                      {"EloTempComSup", "0"},
                      {"EloParEditMode", "0"},
                      {"EloThermModellCalc", "1"},
                      {"EloZkCapPerAxis", "0.001"},
                      {"EloCaption", "'Drive'"},
                      {"EloSupportSup", "7"},
                      {"EloSupVoltDefCust", "72.0"},
                      {"EloSupportMotFam_0", "1"}};
    for (const auto& [Key, Value] : AValues)
      Values[Key] = Value;
    std::string Result = "[D";
    for (const auto& [Key, Value] : Values)
      Result += " /" + Key + " " + Value;
    return Result + " ]";
  }

  void ReadDrives(const std::vector<TValues>& ADrives) {
    std::string Text_ = "[A";
    for (const TValues& Values : ADrives)
      Text_ += " " + DriveText(Values);
    Drives.ReadFromArray(*Text.Array(Text_ + " ]"), "", 0);
  }

  TSystemComponents Components() const { return {&MotorList, &Drives, &Supplies, &Cables}; }

  TEloDataManager Drives;
  TSupDataManager Supplies;
  TCabDataManager Cables;
};

} // namespace strovia::test
