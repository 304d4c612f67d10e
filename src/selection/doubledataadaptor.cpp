/*
 * Implements the numeric column on top of the subclass's ObjToVal. Row-to-row comparison,
 * row-to-snapshot comparison, snapshots and cell text all go through that one reading, so every
 * comparison uses the same tolerance.
 */
#include "selection/doubledataadaptor.h"

#include "data/convertnumber.h"
#include "script/error.h"

#include <cmath>

namespace strovia {

std::string TDoubleDataAdaptor::ValToStr(double AVal) const {
  return FormatGeneral(AVal);
}

double TDoubleDataAdaptor::StrToVal(const std::string& AStr) const {
  const std::optional<double> Value = ParseNumber(AStr);
  if (!Value)
    RaiseError("'" + AStr + "' is not a valid floating point value");
  return *Value;
}

int TDoubleDataAdaptor::CompareValues(double AValue1, double AValue2) const {
  // A difference up to FResolution counts as equal. With resolution 0.01, 1.004 and 1.012 give 0,
  // while 1.0 and 1.02 give -1. The tolerance is not transitive: 1.0 ~ 1.008 and 1.008 ~ 1.016,
  // yet 1.0 < 1.016.
  if (std::fabs(AValue1 - AValue2) <= FResolution)
    return 0;
  return AValue1 < AValue2 ? -1 : 1;
}

int TDoubleDataAdaptor::Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const {
  return CompareValues(ObjToVal(AItem1), ObjToVal(AItem2));
}

int TDoubleDataAdaptor::CompareWithValue(const TFilterItem& AItem,
                                         const TDataValue& ADataValue) const {
  // The cast presumes that ADataValue is a TDoubleDataValue, which is what this adaptor's
  // CreateDataValue makes.
  return CompareValues(ObjToVal(AItem),
                       static_cast<const TDoubleDataValue&>(ADataValue).GetValue());
}

std::unique_ptr<TDataValue> TDoubleDataAdaptor::CreateDataValue(const TFilterItem& AItem) const {
  return std::make_unique<TDoubleDataValue>(*this, ObjToVal(AItem));
}

std::string TDoubleDataAdaptor::ObjToStr(const TFilterItem& AItem) const {
  return ValToStr(ObjToVal(AItem));
}

} // namespace strovia
