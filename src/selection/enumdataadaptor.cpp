/*
 * Implements the named-value column on top of the subclass's ObjToEnum. Rows compare by sort key
 * first and by value second. Comparisons use ObjToKey, which skips the text, while snapshots and
 * cell display ask for the text as well.
 */
#include "selection/enumdataadaptor.h"

namespace strovia {
namespace {

// Three-way comparison with the sort id ahead of the number. For example, (sid 1, num 9) comes
// before (sid 2, num 0), and equal pairs give 0.
int CompareKeys(int ASid1, int ANum1, int ASid2, int ANum2) {
  if (ASid1 != ASid2)
    return ASid1 < ASid2 ? -1 : 1;
  if (ANum1 != ANum2)
    return ANum1 < ANum2 ? -1 : 1;
  return 0;
}

} // namespace

void TEnumDataAdaptor::ObjToKey(const TFilterItem& AItem, int& ANum, int& ASid) const {
  std::string Str;
  // ObjToEnum insists on filling a text, which is thrown away here because comparisons use only
  // the number and the sort key.
  ObjToEnum(AItem, ANum, ASid, Str);
}

int TEnumDataAdaptor::Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const {
  int Num1 = 0, Sid1 = 0, Num2 = 0, Sid2 = 0;
  ObjToKey(AItem1, Num1, Sid1);
  ObjToKey(AItem2, Num2, Sid2);
  return CompareKeys(Sid1, Num1, Sid2, Num2);
}

int TEnumDataAdaptor::CompareWithValue(const TFilterItem& AItem,
                                       const TDataValue& ADataValue) const {
  int Num = 0, Sid = 0;
  ObjToKey(AItem, Num, Sid);
  // The cast presumes that ADataValue was made by an enum adaptor's CreateDataValue.
  const auto& Value = static_cast<const TEnumDataValue&>(ADataValue);
  return CompareKeys(Sid, Num, Value.GetSid(), Value.GetNum());
}

std::unique_ptr<TDataValue> TEnumDataAdaptor::CreateDataValue(const TFilterItem& AItem) const {
  int Num = 0, Sid = 0;
  std::string Str;
  ObjToEnum(AItem, Num, Sid, Str);
  return std::make_unique<TEnumDataValue>(*this, Num, Sid, std::move(Str));
}

std::string TEnumDataAdaptor::ObjToStr(const TFilterItem& AItem) const {
  int Num = 0, Sid = 0;
  std::string Str;
  ObjToEnum(AItem, Num, Sid, Str);
  return Str;
}

} // namespace strovia
