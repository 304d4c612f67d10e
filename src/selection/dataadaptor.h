#pragma once

#include "selection/filteritem.h"

#include <memory>
#include <string>

namespace strovia {

class TDataAdaptor;

// The value of one row in one column, frozen for later comparisons with
// other rows (for instance "the configuration chosen before").
class TDataValue {
public:
  explicit TDataValue(const TDataAdaptor& ADataAdaptor) : FDataAdaptor(&ADataAdaptor) {}
  virtual ~TDataValue() = default;
  TDataValue(const TDataValue&) = delete;
  TDataValue& operator=(const TDataValue&) = delete;

  const TDataAdaptor& GetDataAdaptor() const { return *FDataAdaptor; }
  // Where AItem lies relative to this value: -1, 0 or +1.
  int Compare(const TFilterItem& AItem) const;

private:
  const TDataAdaptor* FDataAdaptor;
};

// Uniform access to one column of a row table: comparison of two rows, a
// frozen value and the display text. Result columns and sorting of the
// filter engine go through it, so the engine never knows the row type.
class TDataAdaptor {
public:
  explicit TDataAdaptor(std::string ACaption, std::string AHint = {})
      : FCaption(std::move(ACaption)), FHint(std::move(AHint)) {}
  virtual ~TDataAdaptor() = default;
  TDataAdaptor(const TDataAdaptor&) = delete;
  TDataAdaptor& operator=(const TDataAdaptor&) = delete;

  const std::string& GetCaption() const { return FCaption; }
  const std::string& GetHint() const { return FHint; }
  void SetHint(std::string AHint) { FHint = std::move(AHint); }

  // -1, 0 or +1; 0 means the rows agree in this column.
  virtual int Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const = 0;
  virtual int CompareWithValue(const TFilterItem& AItem, const TDataValue& ADataValue) const = 0;
  virtual std::unique_ptr<TDataValue> CreateDataValue(const TFilterItem& AItem) const = 0;
  virtual std::string ObjToStr(const TFilterItem& AItem) const = 0;

private:
  std::string FCaption;
  std::string FHint;
};

inline int TDataValue::Compare(const TFilterItem& AItem) const {
  return FDataAdaptor->CompareWithValue(AItem, *this);
}

} // namespace strovia
