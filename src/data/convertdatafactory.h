#pragma once

#include "data/convertdata.h"
#include "data/convertunitid.h"

#include <string>
#include <string_view>
#include <vector>

namespace strovia {

class TSLDictionary;

// The unit system: for every dimension (unit id, see convertunitid.h) the
// list of units a user may see and type, one of them marked as the display
// unit, and the conversions between SI base values and text. One instance
// lives for the whole program; every list, dialog and report formats and
// parses values through it. It also keeps the number of significant digits
// and whether the metric or the English system is chosen.
//
// Unit ids and indices out of range never fail: queries give -1, an empty
// text or no unit, and setters leave the state unchanged.
class TConvertDataFactory {
public:
  TConvertDataFactory();
  TConvertDataFactory(const TConvertDataFactory&) = delete;
  TConvertDataFactory& operator=(const TConvertDataFactory&) = delete;

  // Index of the display unit; -1 for an id out of range.
  int GetDefault(int AUnitId) const;
  // The unit, or nullptr when id or index is out of range.
  const TConvertData* GetData(int AUnitId, int AIndex) const;
  // Makes that unit the display unit; an index out of range changes nothing.
  void SetDefault(int AUnitId, int AIndex);

  // Value in the display unit, rounded, " " and the caption; "" for a bad id.
  std::string ToStr(int AUnitId, double AValue) const;
  std::string ToDefaultStr(int AUnitId, double AValue) const;
  // "N/A" for exactly 0, else ToDefaultStr.
  std::string ToDefaultStrNotZero(int AUnitId, double AValue) const;
  // Text in the unit shown in both systems, or "metric (English)".
  std::string ToCombinedStr(int AUnitId, double AValue) const;
  // Display-unit number without rounding and without caption.
  std::string ToRawStr(int AUnitId, double AValue) const;

  // Base value of a typed text: a bare number is in the display unit, a
  // number followed by a unit caption (any case) in that unit, a number with
  // an unknown word in the first unit of the list. Text without a leading
  // number gives 0. Never fails.
  double ToFloat(int AUnitId, std::string_view AText) const;
  // As ToFloat, but ConvOk is false (and the result 0) unless the text is a
  // bare number or a number followed by a unit of the dimension.
  double SafeToFloat(int AUnitId, std::string_view AText, bool& ConvOk) const;
  // Index of the unit the text names (the display unit for a bare number)
  // and cuts AText down to its number; -1 and AText unchanged when the text
  // does not start with a number or names no unit of the dimension.
  int GetDimensionIndex(int AUnitId, std::string& AText) const;

  int UnitCount(int AUnitId) const;
  // Caption of unit AIndex, of the display unit for -1; "" when out of range.
  std::string GetUnitString(int AUnitId, int AIndex = -1) const;
  // Index of the unit with exactly this caption; -1 if none.
  int GetUnitIndex(int AUnitId, std::string_view AUnitString) const;
  // First unit whose standard is AStandardIndex (1 metric, 2 English) or 3;
  // -1 / "" if none.
  int GetStandardIndex(int AUnitId, int AStandardIndex) const;
  std::string GetStandardString(int AUnitId, int AStandardIndex) const;
  // Registry: base-unit text and caption of position AIndex ("" outside).
  std::string GetBaseUnit(int AIndex) const;
  std::string GetCaption(int AIndex) const;

  // Base value times the display unit's factor; the offset is not applied.
  double ToDefaultValue(int AUnitId, double ABaseValue) const;

  // Flips between metric and English and shows every dimension in the
  // standard unit of the new system.
  void ToggleMeasSettings();
  // "Metric" or "English".
  std::string GetMeasurString() const;
  // 1 metric, 0 English.
  int GetMetricSelected() const { return FMetricSelected; }
  void SetMetricSelected(int AValue) { FMetricSelected = AValue != 0 ? 1 : 0; }

  // Significant digits of every value text, kept within 3..8.
  int GetDecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(int AValue);

  // The settings of the application settings file: a dictionary
  // "GlobalParameter" with the display-unit index of every listed registry
  // position under its caption, "DecimalPlaces" and "MetricSelected".
  // Writing fails with the runtime's error when Dict already holds
  // "GlobalParameter". Reading requires every key (the runtime's errors for a
  // missing key or a wrong kind) and then changes nothing on failure; a stale
  // unit index keeps that dimension's display unit, and the digits are kept
  // within 3..8.
  void WriteToDict(TSLDictionary& Dict) const;
  void ReadFromDict(const TSLDictionary& Dict);

  static constexpr int MinDecimalPlaces = 3;
  static constexpr int MaxDecimalPlaces = 8;

private:
  void CreateConvList();
  void AddUnit(int AUnitId, const char* ACaption, double AFactor, int AStandard,
               int APrecisionOffset = 0, double AOffset = 0.0);
  const TConvertData* GetDefaultData(int AUnitId) const;
  bool IsValidId(int AUnitId) const;

  std::vector<std::vector<TConvertData>> FConvList;
  std::vector<std::string> FCaptionStrList;
  std::vector<std::string> FBaseUnitStrList;
  int FMetricSelected = 1;
  int FDecimalPlaces = 3;
};

} // namespace strovia
