/*
 * Turns a TEfficiency into the text and numbers of the efficiency page for one currency. The
 * electric table gets a single row from the motor power chain. The pneumatic table gets one row
 * per entry of PneumaticBores, each built from that bore's yearly air consumption. Every numeric
 * cell keeps its value next to its text, and the footnotes quote the factors from the same getters
 * the figures use.
 */
#include "analysis/efficiencytable.h"

#include "analysis/efficiency.h"

#include <charconv>
#include <cmath>

namespace strovia {

namespace {

std::string Fixed(double AValue, int ADecimals) {
  // 400 characters hold the longest fixed text of a finite double: about 309 integer digits plus
  // sign, point and the few decimals used here.
  char Buffer[400];
  const auto Result =
      std::to_chars(Buffer, Buffer + sizeof Buffer, AValue, std::chars_format::fixed, ADecimals);
  return std::string(Buffer, Result.ptr);
}

// The shortest text that reads back as AValue ("0.5", "0.13").
std::string Shortest(double AValue) {
  char Buffer[64];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, AValue);
  return std::string(Buffer, Result.ptr);
}

// Pairs the raw value with FormatEfficiencyNumber's text.
TEfficiencyCell Cell(double AValue) {
  return {AValue, FormatEfficiencyNumber(AValue)};
}

// A footnote percentage: how much a division by AFactor adds.
std::string Surcharge(double AFactor) {
  // For a drive efficiency of 0.91: (1 / 0.91 − 1) × 100 = 9.9, shown as "10"; 0.833 gives "20".
  return Fixed((1.0 / AFactor - 1.0) * 100.0, 0);
}

} // namespace

std::string FormatEfficiencyNumber(double AValue) {
  if (!std::isfinite(AValue))
    return "N/A";
  const int Decimals = AValue < 1 ? 2 : AValue < 10 ? 1 : 0;
  // Zero is written as 0.0 so that a negative zero does not print as "-0.00".
  const std::string Plain = Fixed(AValue == 0 ? 0.0 : AValue, Decimals);
  const std::size_t Sign = Plain.front() == '-' ? 1 : 0;
  const std::size_t Point = Plain.find('.');
  const std::size_t IntegerEnd = Point == std::string::npos ? Plain.size() : Point;
  std::string Result = Plain.substr(0, Sign);
  for (std::size_t Index = Sign; Index < IntegerEnd; ++Index) {
    // A separator goes before each digit that has a multiple of three digits after it, counted
    // after any sign: "12346" becomes "12'346" and "-1234" becomes "-1'234".
    if (Index > Sign && (IntegerEnd - Index) % 3 == 0)
      Result += '\'';
    Result += Plain[Index];
  }
  Result += Plain.substr(IntegerEnd);
  return Result;
}

TEfficiencyDocument BuildEfficiencyDocument(const TEfficiency& AEfficiency, TCurrency ACurrency) {
  using enum TCostFactor;
  const TEfficiency& E = AEfficiency;
  const std::string Currency = CurrencyToIdent(ACurrency);
  // Formatted once because the footnotes of both tables quote them.
  const std::string Hours = Fixed(E.GetOpTimePerYear(), 0);
  const std::string Carbon = Shortest(E.GetCarbonFactEnergy());

  TEfficiencyDocument Doc;
  Doc.Title = "Efficiency and CO2 Emission";
  Doc.MovingDistanceLine =
      "Total Moving Distance per Cycle: " + Fixed(E.GetAbsMovingDist(), 3) + "m";
  Doc.CycleTimeLine = "Total Cycle Time: " + Fixed(E.GetTotCycleTime(), 3) + "s";

  TEfficiencyTable& Electric = Doc.Electric;
  Electric.Caption = "Linear Motor (Kavrel)";
  Electric.Headers = {"Electric\rMotor Power (1)\r[W]", "Electric\rPower (2)\r[W]",
                      "Electricity Consumption\rper Year (3)\r[kWh]",
                      "CO2 Emmission\rper Year (4)\r[kg]",
                      "Electricity Costs\rper Year (5)\r[" + Currency + "]"};
  const double Power = E.CalcMeanLinearMotorElectricPower();
  const double Energy = E.CalcElectricityConsumption(Power);
  const double EnergyCost = E.GetCostFactor(cfElectricalEnergy, ACurrency);
  // Columns: motor power, power taken from the supply, its yearly energy, then that energy times
  // the CO2 factor and times the cost factor.
  Electric.Rows = {{Cell(E.GetMeanMotorPower()), Cell(Power), Cell(Energy),
                    Cell(Energy * E.GetCarbonFactEnergy()), Cell(Energy * EnergyCost)}};
  // The surcharges are stated as the formula applies them: the drive's
  // efficiency and constant power first, then the supply's efficiency.
  Electric.Footnotes = {"1) Mean Supply Value calculated by Kavrel Rerovadu",
                        "2) Linear Motor plus Drive (+" + Surcharge(E.GetEffFactDrive()) + "%,+" +
                            Fixed(E.GetDriveBasePower(), 0) + "W) and Supply (+" +
                            Surcharge(E.GetEffFactSupply()) + "%)",
                        "3) Continuous operation (" + Hours + "h/year)",
                        "4) CO2 Emission Factor: " + Carbon + " kg/kWh",
                        "5) Energy Cost Factor: " + Fixed(EnergyCost, 2) + " " + Currency + "/kWh"};

  TEfficiencyTable& Pneumatic = Doc.Pneumatic;
  Pneumatic.Caption = "Pneumatic Cylinder";
  Pneumatic.Headers = {"Air Piston\rDiameter\r[mm]",
                       "Air Consumption\rper Year (1)\r[Nm3]",
                       "Electric\rPower\r[W]",
                       "Electricity Consumption\rper Year (2)\r[kWh]",
                       "CO2 Emmission\rper Year (3)\r[kg]",
                       "Air Costs\rper Year (4)\r[" + Currency + "]"};
  const double AirCost = E.GetCostFactor(cfCompressedAir, ACurrency);
  for (const double Bore : PneumaticBores) {
    const double Air = E.CalcAirConsumption(Bore);
    // The air column adds the leakage share to Air, while the energy, CO2 and cost columns use Air
    // as computed. For example, 31'667 Nm³ at 0.13 kWh/Nm³ gives 4117 kWh, shown as a mean power
    // of 4117 × 1000 / 8000 ≈ 515 W.
    const double AirEnergy = Air * E.GetEnergyFactComprAir();
    // The bore text uses Fixed, without thousands separators; bores up to 100 need none.
    Pneumatic.Rows.push_back({{Bore, Fixed(Bore, 0)},
                              Cell((1 + E.GetLossFactAirLeak()) * Air),
                              Cell(AirEnergy * 1000.0 / E.GetOpTimePerYear()),
                              Cell(AirEnergy),
                              Cell(AirEnergy * E.GetCarbonFactEnergy()),
                              Cell(Air * AirCost)});
  }
  // The leakage percentage is the factor times 100, so 0.1 shows as 10%.
  Pneumatic.Footnotes = {
      "1) Air Pressure: " + Fixed(TEfficiency::WorkingPressure, 0) +
          " bar, continuous operation (" + Hours + "h/year), leakage and distribution losses: " +
          Fixed(E.GetLossFactAirLeak() * 100.0, 0) + "%",
      "2) Electricity Consumption Factor: " + Shortest(E.GetEnergyFactComprAir()) + " kWh/Nm3",
      "3) CO2 Emission Factor: " + Carbon + " kg/kWh",
      "4) Air Production Cost Factor: " + Fixed(AirCost, 3) + " " + Currency +
          "/Nm3 (According to pneumatic suppliers, including electricity costs)"};

  Doc.ClosingTexts = {
      "The program result may be seen as a recommendation for choice of components.",
      "Neither the authors of Strovia nor the maker of its component catalogue accept liability "
      "for decisions based on it.",
      "The data specified above only serve to describe the product.",
      "No statements concerning a certain condition or suitability for a certain application can "
      "be derived from our information.",
      "The given information does not release the user from the obligation of own judgement and "
      "verification.",
      "This document was produced with Strovia from the user's own design data.",
      "The component data it quotes belong to the catalogue's maker and may be reproduced only "
      "with this notice."};
  return Doc;
}

} // namespace strovia
