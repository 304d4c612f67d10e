/*
 * Builds each dimension's list of display units, keeps one unit per list marked as display unit,
 * and converts values and text between SI base values and those units. The constructor fills the
 * caption and base-unit names from Registry, creates the unit lists and marks index 0 of each;
 * SetDefault, ToggleMeasSettings and ReadFromDict later move the mark. A unit is addressed by its
 * index within its list, and these indices are what WriteToDict stores, so the order in
 * CreateConvList is part of the settings file format. Text is read by splitting a leading number
 * from a trailing unit word in GetDimensionIndex.
 */
#include "data/convertdatafactory.h"

#include "data/convertnumber.h"
#include "script/ref.h"
#include "script/sldictionary.h"
#include "script/slobject.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace strovia {

namespace {

struct TRegistryEntry {
  const char* Caption;
  const char* BaseUnit;
};

// Registry by position. Positions 16 and 17 are named the other way round
// from the unit lists of ids 16 (percentage) and 17 (long length); the
// settings keys and the measurement dialog use these names by position, so
// they must stay as they are for settings files to keep their meaning.
constexpr std::array<TRegistryEntry, UnitListCount> Registry{{
    {"Time", "s"},
    {"Length", "m"},
    {"Mass", "kg"},
    {"Force", "N"},
    {"ForceConstant", "1"},
    {"ViscousFriction", "Ns/m"},
    {"SpringConstant", "N/m"},
    {"Angle", "rad"},
    {"Velocity", "m/s"},
    {"Acceleration", "m/s2"},
    {"Jerk", "m/s3"},
    {"Temperature", "C"},
    {"Voltage", "V"},
    {"Current", "A"},
    {"Resistance", "Ohm"},
    {"Power", "W"},
    {"LengthLarge", "m"},
    {"Factor", "1"},
    {"AngularMass", "kg*m2"},
    {"AngularVelocity", "rad/s"},
    {"AngularAcceleration", "rad/s2"},
    {"AngularJerk", "rad/s3"},
    {"Torque", "Nm"},
    {"TorqueConst", "Nm/A"},
    {"AngularViscousFrict", "Nm*s/rad"},
    {"TorqueSpringConst", "Nm/rad"},
    {"Energy", "J"},
    {"Capacity", "F"},
    {"-", ""},
}};

// KDegPerRad is DegPerRad / 1000 and serves the kdeg units.
constexpr double MetrePerInch = 39.37007874015748;
constexpr double MetrePerFoot = 3.2808398950131235;
constexpr double DegPerRad = 57.29577951308232;
constexpr double KDegPerRad = 0.05729577951308232;

// A StdBoth unit counts as the pick for either system in GetStandardIndex and is used alone in
// ToCombinedStr.
constexpr int StdNone = 0;
constexpr int StdMetric = 1;
constexpr int StdEnglish = 2;
constexpr int StdBoth = 3;

// Keys of the sub-dictionary written by WriteToDict; the per-dimension keys are the Registry
// captions.
constexpr const char* GlobalParameterKey = "GlobalParameter";
constexpr const char* DecimalPlacesKey = "DecimalPlaces";
constexpr const char* MetricSelectedKey = "MetricSelected";

// A stored integer beyond int range is as stale as any other bad index; -1
// keeps it from wrapping into a valid one.
int ToUnitIndex(int64_t AValue) {
  // With a plain cast a stored 4294967296 would become 0 and select the first unit; -1 makes
  // SetDefault ignore it and keep the current display unit.
  return AValue >= 0 && AValue <= INT_MAX ? static_cast<int>(AValue) : -1;
}

// ASCII only and independent of locale; other bytes compare unchanged.
char LowerAscii(char C) {
  return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

// Unit words match case-insensitively, so "MM" and "Mm" both select "mm".
bool SameTextIgnoringCase(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           return LowerAscii(X) == LowerAscii(Y);
         });
}

} // namespace

TConvertDataFactory::TConvertDataFactory() {
  for (const TRegistryEntry& Entry : Registry) {
    FCaptionStrList.emplace_back(Entry.Caption);
    FBaseUnitStrList.emplace_back(Entry.BaseUnit);
  }
  CreateConvList();
  // Index 0 of each list becomes its first display unit, e.g. ms for time, mm for length and g for
  // mass.
  for (int Id = 0; Id < UnitListCount; ++Id) {
    SetDefault(Id, 0);
  }
}

void TConvertDataFactory::AddUnit(int AUnitId, const char* ACaption, double AFactor, int AStandard,
                                  int APrecisionOffset, double AOffset) {
  // Each unit is built in place and gets this factory as owner.
  FConvList[static_cast<std::size_t>(AUnitId)].emplace_back(this, ACaption, AFactor, AOffset,
                                                            AStandard, APrecisionOffset);
}

void TConvertDataFactory::CreateConvList() {
  // assign resets every list, so the AddUnit calls below fix each list's order: index 0 is the
  // initial display unit, GetStandardIndex takes the first unit of a standard, and saved settings
  // refer to units by this index. Factor is unit value per base value: 0.0254 m times MetrePerInch
  // gives 1 in.
  FConvList.assign(UnitListCount, {});

  // Time and length units get one more significant digit through a precision offset of 1; energy
  // and capacity below get one fewer.
  AddUnit(uidTime, "ms", 1000, StdBoth, 1);
  AddUnit(uidTime, "s", 1, StdNone, 1);

  AddUnit(uidLength, "mm", 1000, StdMetric, 1);
  AddUnit(uidLength, "cm", 100, StdNone, 1);
  AddUnit(uidLength, "in", MetrePerInch, StdEnglish, 1);
  AddUnit(uidLength, "m", 1, StdNone, 1);
  AddUnit(uidLength, "km", 0.001, StdNone, 1);
  AddUnit(uidLength, "ft", MetrePerFoot, StdNone, 1);

  AddUnit(uidMass, "g", 1000, StdMetric);
  AddUnit(uidMass, "lb", 2.204634140964307, StdEnglish);
  AddUnit(uidMass, "kg", 1, StdNone);

  AddUnit(uidForce, "N", 1, StdMetric);
  AddUnit(uidForce, "lbf", 0.22424, StdEnglish);

  AddUnit(uidForceConstant, "N/Apk", 1, StdMetric);
  AddUnit(uidForceConstant, "lbf/Apk", 0.22424, StdEnglish);

  AddUnit(uidViscousFriction, "N/(m/s)", 1, StdMetric);
  AddUnit(uidViscousFriction, "lbf/(in/s)", 0.005695696, StdEnglish);

  AddUnit(uidSpringConstant, "N/m", 1, StdMetric);
  AddUnit(uidSpringConstant, "lbf/in", 0.005695696, StdEnglish);

  AddUnit(uidAngle, "deg", DegPerRad, StdBoth);
  AddUnit(uidAngle, "rad", 1, StdNone);

  AddUnit(uidVelocity, "m/s", 1, StdMetric);
  AddUnit(uidVelocity, "in/s", MetrePerInch, StdEnglish);

  AddUnit(uidAcceleration, "m/s2", 1, StdMetric);
  AddUnit(uidAcceleration, "in/s2", MetrePerInch, StdEnglish);

  AddUnit(uidJerk, "m/s3", 1, StdMetric);
  AddUnit(uidJerk, "in/s3", MetrePerInch, StdEnglish);

  AddUnit(uidTemperature, "C", 1, StdMetric);
  // Temperature's base is degrees Celsius and the offset is added before the factor, so 100 C
  // gives (100 + 17.78) * 1.8 = 212 F and 0 C gives 273.15 K.
  AddUnit(uidTemperature, "F", 1.8, StdEnglish, 0, 17.77777777777778);
  AddUnit(uidTemperature, "K", 1, StdNone, 0, 273.15);

  AddUnit(uidVoltage, "V", 1, StdBoth);
  AddUnit(uidCurrent, "Apk", 1, StdBoth);
  AddUnit(uidResistance, "Ohm", 1, StdBoth);
  AddUnit(uidPower, "W", 1, StdBoth);

  // Base fraction times 100: 0.25 shows as 25 %.
  AddUnit(uidPercent, "%", 100, StdBoth);

  AddUnit(uidLongLength, "m", 1, StdMetric, 1);
  AddUnit(uidLongLength, "ft", MetrePerFoot, StdEnglish, 1);
  AddUnit(uidLongLength, "mm", 1000, StdNone, 1);
  AddUnit(uidLongLength, "cm", 100, StdNone, 1);
  AddUnit(uidLongLength, "in", MetrePerInch, StdNone, 1);
  AddUnit(uidLongLength, "km", 0.001, StdNone, 1);

  // lb*in2 is marked English although listed after lb*ft2, so GetStandardIndex takes it for the
  // English system while the index order stays as listed.
  AddUnit(uidAngularMass, "kg*cm2", 10000, StdMetric);
  AddUnit(uidAngularMass, "kg*m2", 1, StdNone);
  AddUnit(uidAngularMass, "lb*ft2", 23.73, StdNone);
  AddUnit(uidAngularMass, "lb*in2", 3417.17, StdEnglish);

  // kdeg/s comes first and is marked for both systems, so toggling the system keeps angular rates
  // in kdeg/s.
  AddUnit(uidAngularVelocity, "kdeg/s", KDegPerRad, StdBoth);
  AddUnit(uidAngularVelocity, "deg/s", DegPerRad, StdNone);
  AddUnit(uidAngularVelocity, "rad/s", 1, StdNone);
  AddUnit(uidAngularVelocity, "rpm", 9.54929658551372, StdNone);

  AddUnit(uidAngularAcceleration, "kdeg/s2", KDegPerRad, StdBoth);
  AddUnit(uidAngularAcceleration, "deg/s2", DegPerRad, StdNone);
  AddUnit(uidAngularAcceleration, "rad/s2", 1, StdNone);

  AddUnit(uidAngularJerk, "kdeg/s3", KDegPerRad, StdBoth);
  AddUnit(uidAngularJerk, "deg/s3", DegPerRad, StdNone);
  AddUnit(uidAngularJerk, "rad/s3", 1, StdNone);

  AddUnit(uidTorque, "Nm", 1, StdMetric);
  AddUnit(uidTorque, "lbf*in", 8.8507458, StdEnglish);
  AddUnit(uidTorque, "lbf*ft", 0.7375621, StdNone);

  AddUnit(uidTorqueConst, "Nm/Apk", 1, StdMetric);
  AddUnit(uidTorqueConst, "lbf*in/Apk", 8.8507458, StdEnglish);
  AddUnit(uidTorqueConst, "lbf*ft/Apk", 0.7375621, StdNone);

  // These factors convert from per-radian base units: 1 Nm*s/rad shows as 0.01745 Nm/(deg/s).
  AddUnit(uidAngularViscousFrict, "Nm/(deg/s)", 0.017453292519943295, StdMetric);
  AddUnit(uidAngularViscousFrict, "lbf*in/(deg/s)", 0.15447465546705955, StdEnglish);
  AddUnit(uidAngularViscousFrict, "lbf*ft/(deg/s)", 0.01287288708292367, StdNone);

  AddUnit(uidTorqueSpringConst, "Nm/deg", 0.017453292519943295, StdMetric);
  AddUnit(uidTorqueSpringConst, "lbf*in/deg", 0.15447465546705955, StdEnglish);
  AddUnit(uidTorqueSpringConst, "lbf*ft/deg", 0.01287288708292367, StdNone);

  AddUnit(uidEnergy, "J", 1, StdBoth, -1);

  AddUnit(uidCapacity, "uF", 1000000, StdBoth, -1);
  AddUnit(uidCapacity, "mF", 1000, StdNone, -1);
  AddUnit(uidCapacity, "F", 1, StdNone, -1);

  AddUnit(uidDimensionless, " ", 1, StdBoth);
}

// The lookups below go through this check, so an out-of-range id yields null, 0, -1 or empty text
// instead of an out-of-bounds access.
bool TConvertDataFactory::IsValidId(int AUnitId) const {
  return AUnitId >= 0 && AUnitId < static_cast<int>(FConvList.size());
}

int TConvertDataFactory::UnitCount(int AUnitId) const {
  return IsValidId(AUnitId) ? static_cast<int>(FConvList[static_cast<std::size_t>(AUnitId)].size())
                            : 0;
}

const TConvertData* TConvertDataFactory::GetData(int AUnitId, int AIndex) const {
  if (AIndex < 0 || AIndex >= UnitCount(AUnitId)) {
    return nullptr;
  }
  return &FConvList[static_cast<std::size_t>(AUnitId)][static_cast<std::size_t>(AIndex)];
}

// -1 for an invalid id or a list without a marked unit; after construction each non-empty list has
// one mark, since SetDefault marks every unit it accepts.
int TConvertDataFactory::GetDefault(int AUnitId) const {
  for (int Index = 0; Index < UnitCount(AUnitId); ++Index) {
    if (GetData(AUnitId, Index)->GetIsDefault()) {
      return Index;
    }
  }
  return -1;
}

const TConvertData* TConvertDataFactory::GetDefaultData(int AUnitId) const {
  return GetData(AUnitId, GetDefault(AUnitId));
}

void TConvertDataFactory::SetDefault(int AUnitId, int AIndex) {
  // A stale index (say from an edited settings file) must not leave a
  // dimension without display unit.
  if (GetData(AUnitId, AIndex) == nullptr) {
    return;
  }
  auto& Units = FConvList[static_cast<std::size_t>(AUnitId)];
  // Exactly one unit of the list is marked afterwards; the previous mark is cleared in the same
  // pass.
  for (std::size_t Index = 0; Index < Units.size(); ++Index) {
    Units[Index].SetIsDefault(static_cast<int>(Index) == AIndex);
  }
}

std::string TConvertDataFactory::ToStr(int AUnitId, double AValue) const {
  const TConvertData* Unit = GetDefaultData(AUnitId);
  // Empty text when the dimension has no display unit; FDecimalPlaces sets the rounding of the
  // formatted strings.
  return Unit != nullptr ? Unit->ConvertToStr(AValue, FDecimalPlaces) : std::string();
}

std::string TConvertDataFactory::ToDefaultStr(int AUnitId, double AValue) const {
  return ToStr(AUnitId, AValue);
}

std::string TConvertDataFactory::ToDefaultStrNotZero(int AUnitId, double AValue) const {
  // Exactly 0.0 (or -0.0) prints "N/A"; tiny non-zero values are still formatted.
  return AValue == 0.0 ? std::string("N/A") : ToDefaultStr(AUnitId, AValue);
}

std::string TConvertDataFactory::ToCombinedStr(int AUnitId, double AValue) const {
  // Picks the first metric and the first English unit of the list; a StdBoth unit, met before or
  // after them, ends the search at once and is used alone. For length, 0.0254 m shows the mm value
  // followed by the in value in parentheses. Without both standards the display unit is used.
  const TConvertData* Metric = nullptr;
  const TConvertData* English = nullptr;
  for (int Index = 0; Index < UnitCount(AUnitId); ++Index) {
    const TConvertData* Unit = GetData(AUnitId, Index);
    switch (Unit->GetStandard()) {
    case StdBoth:
      return Unit->ConvertToStr(AValue, FDecimalPlaces);
    case StdMetric:
      Metric = Metric != nullptr ? Metric : Unit;
      break;
    case StdEnglish:
      English = English != nullptr ? English : Unit;
      break;
    default:
      break;
    }
  }
  if (Metric == nullptr || English == nullptr) {
    return ToStr(AUnitId, AValue);
  }
  return Metric->ConvertToStr(AValue, FDecimalPlaces) + " (" +
         English->ConvertToStr(AValue, FDecimalPlaces) + ")";
}

std::string TConvertDataFactory::ToRawStr(int AUnitId, double AValue) const {
  const TConvertData* Unit = GetDefaultData(AUnitId);
  return Unit != nullptr ? Unit->ConvertToRawStr(AValue) : std::string();
}

int TConvertDataFactory::GetDimensionIndex(int AUnitId, std::string& AText) const {
  if (!IsValidId(AUnitId)) {
    return -1;
  }
  // Splits trimmed text into a leading number and a unit word: for length, " 3 in " gives index 2
  // and AText "3", "3" gives the display unit's index and AText "3", while "in" or "3 yd" give -1
  // and leave AText unchanged.
  const std::string_view Trimmed = TrimText(AText);
  const std::size_t NumberLength = LeadingNumberLength(Trimmed);
  // A unit word without a number is no value; accepting it would read as 0.
  if (NumberLength == 0) {
    return -1;
  }
  if (NumberLength == Trimmed.size()) {
    const int Index = GetDefault(AUnitId);
    AText = std::string(Trimmed);
    return Index;
  }
  const std::string_view UnitWord = TrimText(Trimmed.substr(NumberLength));
  for (int Index = 0; Index < UnitCount(AUnitId); ++Index) {
    if (SameTextIgnoringCase(UnitWord, GetData(AUnitId, Index)->GetCaption())) {
      AText = std::string(Trimmed.substr(0, NumberLength));
      return Index;
    }
  }
  return -1;
}

double TConvertDataFactory::ToFloat(int AUnitId, std::string_view AText) const {
  if (!IsValidId(AUnitId)) {
    return 0.0;
  }
  std::string Text(AText);
  int Index = GetDimensionIndex(AUnitId, Text);
  // Unlike SafeToFloat, an unknown or missing unit word does not fail: the leading number is read
  // in unit index 0 of the list, not the display unit, so "3 yd" for length reads as 3 mm, i.e.
  // 0.003 m. Text without a leading number leaves an empty string, which ConvertToFloat turns into
  // 0.
  if (Index < 0) {
    Index = 0;
    const std::string_view Trimmed = TrimText(Text);
    Text = std::string(Trimmed.substr(0, LeadingNumberLength(Trimmed)));
  }
  return GetData(AUnitId, Index)->ConvertToFloat(Text);
}

double TConvertDataFactory::SafeToFloat(int AUnitId, std::string_view AText, bool& ConvOk) const {
  std::string Text(AText);
  const int Index = GetDimensionIndex(AUnitId, Text);
  // ConvOk is false for an invalid id, a missing number, an unknown unit word or a number
  // ParseNumber rejects; the result is then 0, with no fallback unit.
  const auto Number = Index >= 0 ? ParseNumber(Text) : std::nullopt;
  ConvOk = Number.has_value();
  return ConvOk ? GetData(AUnitId, Index)->ToBaseValue(*Number) : 0.0;
}

std::string TConvertDataFactory::GetUnitString(int AUnitId, int AIndex) const {
  // -1 asks for the display unit; any other out-of-range index gives empty text.
  const TConvertData* Unit = AIndex == -1 ? GetDefaultData(AUnitId) : GetData(AUnitId, AIndex);
  return Unit != nullptr ? Unit->GetCaption() : std::string();
}

int TConvertDataFactory::GetUnitIndex(int AUnitId, std::string_view AUnitString) const {
  for (int Index = 0; Index < UnitCount(AUnitId); ++Index) {
    // Exact, case-sensitive comparison, unlike the unit-word match of GetDimensionIndex.
    if (GetData(AUnitId, Index)->GetCaption() == AUnitString) {
      return Index;
    }
  }
  return -1;
}

int TConvertDataFactory::GetStandardIndex(int AUnitId, int AStandardIndex) const {
  for (int Index = 0; Index < UnitCount(AUnitId); ++Index) {
    const int Standard = GetData(AUnitId, Index)->GetStandard();
    // The first unit of the requested standard or of both wins: for mass, metric gives g (index 0)
    // and English lb (index 1); angle gives deg for either.
    if (Standard == AStandardIndex || Standard == StdBoth) {
      return Index;
    }
  }
  return -1;
}

std::string TConvertDataFactory::GetStandardString(int AUnitId, int AStandardIndex) const {
  return GetUnitString(AUnitId, GetStandardIndex(AUnitId, AStandardIndex));
}

std::string TConvertDataFactory::GetBaseUnit(int AIndex) const {
  return IsValidId(AIndex) ? FBaseUnitStrList[static_cast<std::size_t>(AIndex)] : std::string();
}

std::string TConvertDataFactory::GetCaption(int AIndex) const {
  return IsValidId(AIndex) ? FCaptionStrList[static_cast<std::size_t>(AIndex)] : std::string();
}

double TConvertDataFactory::ToDefaultValue(int AUnitId, double ABaseValue) const {
  const TConvertData* Unit = GetDefaultData(AUnitId);
  // Scales by the factor only; the offset is not added, so for F a base value of 100 gives 180.
  return Unit != nullptr ? ABaseValue * Unit->GetFactor() : ABaseValue;
}

void TConvertDataFactory::ToggleMeasSettings() {
  // Flipping the flag moves each dimension's display unit to the first unit of the new system,
  // replacing any per-dimension choice; a dimension with no unit of that system gets -1 from
  // GetStandardIndex and keeps its unit, since SetDefault ignores it.
  FMetricSelected = FMetricSelected != 0 ? 0 : 1;
  const int System = FMetricSelected != 0 ? StdMetric : StdEnglish;
  for (int Id = 0; Id < UnitListCount; ++Id) {
    SetDefault(Id, GetStandardIndex(Id, System));
  }
}

std::string TConvertDataFactory::GetMeasurString() const {
  return FMetricSelected != 0 ? "Metric" : "English";
}

void TConvertDataFactory::SetDecimalPlaces(int AValue) {
  // Values outside MinDecimalPlaces..MaxDecimalPlaces are clamped, not rejected.
  FDecimalPlaces = std::clamp(AValue, MinDecimalPlaces, MaxDecimalPlaces);
}

void TConvertDataFactory::WriteToDict(TSLDictionary& Dict) const {
  const auto Settings = MakeRef<TSLDictionary>();
  // Only the first ListedUnitCount positions are saved, each under its Registry caption with the
  // index of its display unit (-1 if none); everything goes into a sub-dictionary under
  // "GlobalParameter".
  for (int Position = 0; Position < ListedUnitCount; ++Position) {
    Settings->SetIntWithName(GetCaption(Position), GetDefault(Position));
  }
  Settings->SetIntWithName(DecimalPlacesKey, FDecimalPlaces);
  Settings->SetIntWithName(MetricSelectedKey, FMetricSelected);
  Dict.SetObjWithName(GlobalParameterKey, Settings.Get());
}

void TConvertDataFactory::ReadFromDict(const TSLDictionary& Dict) {
  const TSLDictionary& Settings =
      *CheckedCast<TSLDictionary>(Dict.GetObjWithName(GlobalParameterKey));
  // Everything is read before anything changes, so a settings file that
  // fails leaves the unit system as it was.
  std::array<int, ListedUnitCount> Defaults{};
  for (int Position = 0; Position < ListedUnitCount; ++Position) {
    Defaults[static_cast<std::size_t>(Position)] =
        ToUnitIndex(Settings.GetIntWithName(GetCaption(Position)));
  }
  const int64_t DecimalPlaces = Settings.GetIntWithName(DecimalPlacesKey);
  const int64_t MetricSelected = Settings.GetIntWithName(MetricSelectedKey);

  for (int Position = 0; Position < ListedUnitCount; ++Position) {
    // Stale indices, now -1 or out of range, leave their dimension's display unit as it was.
    SetDefault(Position, Defaults[static_cast<std::size_t>(Position)]);
  }
  // DecimalPlaces is clamped while still 64-bit so a value beyond int range cannot wrap before
  // SetDecimalPlaces clamps it again; any non-zero MetricSelected counts as 1.
  SetDecimalPlaces(
      static_cast<int>(std::clamp<int64_t>(DecimalPlaces, MinDecimalPlaces, MaxDecimalPlaces)));
  SetMetricSelected(MetricSelected != 0 ? 1 : 0);
}

} // namespace strovia
