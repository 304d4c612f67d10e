#pragma once

#include "data/paramid.h"
#include "selection/doubledataadaptor.h"
#include "selection/enumdataadaptor.h"

#include <string>

namespace strovia {

class TConvertDataFactory;
class TSystemData;

// The column adaptors of the configuration table. Their rows are
// TSystemData; the numeric ones show and read values in the current display
// unit of their dimension.

// A figure of the configuration in the unit of dimension AUnitId.
class TSystemDoubleDataAdaptor : public TDoubleDataAdaptor {
public:
  using TSysToVal = double (*)(const TSystemData& ASystemData);

  // AUnits must outlive the adaptor.
  TSystemDoubleDataAdaptor(std::string ACaption, TSysToVal ASysToVal, double AResolution,
                           int AUnitId, const TConvertDataFactory& AUnits);

  double ObjToVal(const TFilterItem& AItem) const override;
  // The value in the display unit with the unit's caption.
  std::string ValToStr(double AVal) const override;
  // A bare number is in the display unit, a number with a unit caption in
  // that unit; text that is neither gives 0 (the range filters clamp it).
  double StrToVal(const std::string& AStr) const override;

  int GetUnitId() const { return FUnitId; }

private:
  TSysToVal FSysToVal;
  int FUnitId;
  const TConvertDataFactory& FUnits;
};

// A double parameter of the configuration's motor.
class TSystemMotorDoubleParameterDataAdaptor : public TSystemDoubleDataAdaptor {
public:
  TSystemMotorDoubleParameterDataAdaptor(std::string ACaption, TParId AParId, double AResolution,
                                         int AUnitId, const TConvertDataFactory& AUnits);

  double ObjToVal(const TFilterItem& AItem) const override;

private:
  TParId FParId;
};

// A named value of the configuration: value, sort key and text come from
// ASysToEnum, which also receives ASelect (a motor property flag for the
// flag columns).
class TSystemEnumDataAdaptor : public TEnumDataAdaptor {
public:
  using TSysToEnum = void (*)(const TSystemData& ASystemData, int ASelect, int& ANum, int& ASid,
                              std::string& AStr);
  // Value and sort key alone; they must agree with those of TSysToEnum.
  using TSysToKey = void (*)(const TSystemData& ASystemData, int ASelect, int& ANum, int& ASid);

  // Without ASysToKey comparisons go through ASysToEnum. AOfMotorOnly: the
  // value depends on the configuration's motor alone, so configurations of
  // one motor agree without reading it.
  TSystemEnumDataAdaptor(std::string ACaption, TSysToEnum ASysToEnum, int ASelect,
                         TSysToKey ASysToKey = nullptr, bool AOfMotorOnly = false);

  void ObjToEnum(const TFilterItem& AItem, int& ANum, int& ASid, std::string& AStr) const override;
  void ObjToKey(const TFilterItem& AItem, int& ANum, int& ASid) const override;
  int Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const override;

private:
  TSysToEnum FSysToEnum;
  TSysToKey FSysToKey;
  int FSelect;
  bool FOfMotorOnly;
};

// The motor column: its name; every motor agrees with every other, so the
// column never splits or orders a motor's group.
class TSystemMotorDataAdaptor : public TDataAdaptor {
public:
  TSystemMotorDataAdaptor() : TDataAdaptor("Motor") {}

  int Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const override;
  int CompareWithValue(const TFilterItem& AItem, const TDataValue& ADataValue) const override;
  std::unique_ptr<TDataValue> CreateDataValue(const TFilterItem& AItem) const override;
  std::string ObjToStr(const TFilterItem& AItem) const override;
};

// The drive column: its caption, ordered by drive id.
class TSystemDriveDataAdaptor : public TDataAdaptor {
public:
  TSystemDriveDataAdaptor() : TDataAdaptor("Drive") {}

  int Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const override;
  int CompareWithValue(const TFilterItem& AItem, const TDataValue& ADataValue) const override;
  std::unique_ptr<TDataValue> CreateDataValue(const TFilterItem& AItem) const override;
  std::string ObjToStr(const TFilterItem& AItem) const override;
};

// The supply column: its caption, ordered by supply id.
class TSystemSupplyDataAdaptor : public TDataAdaptor {
public:
  TSystemSupplyDataAdaptor() : TDataAdaptor("Supply") {}

  int Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const override;
  int CompareWithValue(const TFilterItem& AItem, const TDataValue& ADataValue) const override;
  std::unique_ptr<TDataValue> CreateDataValue(const TFilterItem& AItem) const override;
  std::string ObjToStr(const TFilterItem& AItem) const override;
};

} // namespace strovia
