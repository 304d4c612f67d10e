#pragma once

#include "selection/dataadaptor.h"

namespace strovia {

// A column of named values: rows are ordered by sort key, then by value, and
// agree when both are equal.
class TEnumDataAdaptor : public TDataAdaptor {
public:
  using TDataAdaptor::TDataAdaptor;

  // The row's value, sort key and text.
  virtual void ObjToEnum(const TFilterItem& AItem, int& ANum, int& ASid,
                         std::string& AStr) const = 0;
  // Value and sort key alone, for comparisons; adaptors whose text is
  // costly to build override it.
  virtual void ObjToKey(const TFilterItem& AItem, int& ANum, int& ASid) const;

  int Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const override;
  int CompareWithValue(const TFilterItem& AItem, const TDataValue& ADataValue) const override;
  std::unique_ptr<TDataValue> CreateDataValue(const TFilterItem& AItem) const override;
  std::string ObjToStr(const TFilterItem& AItem) const override;
};

class TEnumDataValue : public TDataValue {
public:
  TEnumDataValue(const TEnumDataAdaptor& ADataAdaptor, int ANum, int ASid, std::string AStr)
      : TDataValue(ADataAdaptor), FNum(ANum), FSid(ASid), FStr(std::move(AStr)) {}
  int GetNum() const { return FNum; }
  int GetSid() const { return FSid; }
  const std::string& GetStr() const { return FStr; }

private:
  int FNum;
  int FSid;
  std::string FStr;
};

} // namespace strovia
