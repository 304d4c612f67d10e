#pragma once

#include "selection/dataadaptor.h"

namespace strovia {

// A numeric column: rows agree when their values differ by no more than the
// resolution, so figures that only differ by rounding noise group together.
class TDoubleDataAdaptor : public TDataAdaptor {
public:
  TDoubleDataAdaptor(std::string ACaption, double AResolution)
      : TDataAdaptor(std::move(ACaption)), FResolution(AResolution) {}

  double GetResolution() const { return FResolution; }

  virtual double ObjToVal(const TFilterItem& AItem) const = 0;
  // Plain number text with "." as decimal separator, whatever the locale.
  virtual std::string ValToStr(double AVal) const;
  // Fails with "'<text>' is not a valid floating point value" on text that is
  // not exactly one number.
  virtual double StrToVal(const std::string& AStr) const;

  // -1, 0 or +1 with the resolution as tolerance.
  int CompareValues(double AValue1, double AValue2) const;

  // Final: sorting relies on it agreeing with CompareValues of ObjToVal.
  int Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const final;
  int CompareWithValue(const TFilterItem& AItem, const TDataValue& ADataValue) const override;
  std::unique_ptr<TDataValue> CreateDataValue(const TFilterItem& AItem) const override;
  std::string ObjToStr(const TFilterItem& AItem) const override;

private:
  double FResolution;
};

class TDoubleDataValue : public TDataValue {
public:
  TDoubleDataValue(const TDoubleDataAdaptor& ADataAdaptor, double AValue)
      : TDataValue(ADataAdaptor), FValue(AValue) {}
  double GetValue() const { return FValue; }

private:
  double FValue;
};

} // namespace strovia
