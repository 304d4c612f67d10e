/*
 * Implements the column adaptors that show, filter and sort the configurations of the
 * configuration table. Each adaptor reads a filter item as a TSystemData and takes its value
 * through the configuration's getters. Numeric columns keep values as the getters return them and
 * convert only when formatting or parsing, through the unit factory and the column's unit id. The
 * drive and supply columns compare by reference id, and freeze an item's id in a TRefIdDataValue
 * so that CompareWithValue can later compare other items against it. The motor column reports
 * every pair as equal.
 */
#include "selection/systemdataadaptor.h"

#include "data/convertdatafactory.h"
#include "data/elecdata.h"
#include "data/motordata.h"
#include "data/supplydata.h"
#include "selection/systemdata.h"

namespace strovia {
namespace {

// Every row of these columns is a TSystemData, so each adaptor goes through this one view of the
// item.
const TSystemData& System(const TFilterItem& AItem) {
  return ItemAs<TSystemData>(AItem);
}

// Three-way comparison by relational operators rather than subtraction, which could overflow
// int32_t for ids far apart; ids 7 and 3 give 1, ids 3 and 7 give -1.
int CompareIds(int32_t AId1, int32_t AId2) {
  return AId1 == AId2 ? 0 : (AId1 < AId2 ? -1 : 1);
}

// The frozen id of a drive or supply.
class TRefIdDataValue : public TDataValue {
public:
  // Holds the id read when the value was created, so later comparisons no longer need the item it
  // came from.
  TRefIdDataValue(const TDataAdaptor& AAdaptor, int32_t ARefId)
      : TDataValue(AAdaptor), FRefId(ARefId) {}
  int32_t GetRefId() const { return FRefId; }

private:
  int32_t FRefId;
};

// Expects a value made by the drive or supply adaptors' CreateDataValue, which always create a
// TRefIdDataValue; the static_cast does not check this.
int32_t FrozenRefId(const TDataValue& AValue) {
  return static_cast<const TRefIdDataValue&>(AValue).GetRefId();
}

} // namespace

TSystemDoubleDataAdaptor::TSystemDoubleDataAdaptor(std::string ACaption, TSysToVal ASysToVal,
                                                   double AResolution, int AUnitId,
                                                   const TConvertDataFactory& AUnits)
    : TDoubleDataAdaptor(std::move(ACaption), AResolution), FSysToVal(ASysToVal), FUnitId(AUnitId),
      FUnits(AUnits) {}

// The getter given to the constructor supplies the figure; conversion to the display unit happens
// only in ValToStr and StrToVal.
double TSystemDoubleDataAdaptor::ObjToVal(const TFilterItem& AItem) const {
  return FSysToVal(System(AItem));
}

std::string TSystemDoubleDataAdaptor::ValToStr(double AVal) const {
  return FUnits.ToDefaultStr(FUnitId, AVal);
}

// Parsing and unit conversion are both left to the unit factory for dimension FUnitId.
double TSystemDoubleDataAdaptor::StrToVal(const std::string& AStr) const {
  bool ConvOk = false;
  return FUnits.SafeToFloat(FUnitId, AStr, ConvOk);
}

// Passes no getter, because ObjToVal is overridden below to read the motor parameter instead.
TSystemMotorDoubleParameterDataAdaptor::TSystemMotorDoubleParameterDataAdaptor(
    std::string ACaption, TParId AParId, double AResolution, int AUnitId,
    const TConvertDataFactory& AUnits)
    : TSystemDoubleDataAdaptor(std::move(ACaption), nullptr, AResolution, AUnitId, AUnits),
      FParId(AParId) {}

double TSystemMotorDoubleParameterDataAdaptor::ObjToVal(const TFilterItem& AItem) const {
  return System(AItem).GetMotor().GetPar().GetDouble(FParId, 0);
}

TSystemEnumDataAdaptor::TSystemEnumDataAdaptor(std::string ACaption, TSysToEnum ASysToEnum,
                                               int ASelect, TSysToKey ASysToKey, bool AOfMotorOnly)
    : TEnumDataAdaptor(std::move(ACaption)), FSysToEnum(ASysToEnum), FSysToKey(ASysToKey),
      FSelect(ASelect), FOfMotorOnly(AOfMotorOnly) {}

void TSystemEnumDataAdaptor::ObjToEnum(const TFilterItem& AItem, int& ANum, int& ASid,
                                       std::string& AStr) const {
  // FSelect is passed on so that one callback can serve several columns, e.g. one column per motor
  // flag.
  FSysToEnum(System(AItem), FSelect, ANum, ASid, AStr);
}

void TSystemEnumDataAdaptor::ObjToKey(const TFilterItem& AItem, int& ANum, int& ASid) const {
  // Without a key callback, the base class derives value and sort key itself.
  if (FSysToKey != nullptr)
    FSysToKey(System(AItem), FSelect, ANum, ASid);
  else
    TEnumDataAdaptor::ObjToKey(AItem, ANum, ASid);
}

int TSystemEnumDataAdaptor::Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const {
  // Two configurations sharing one motor object are equal without reading their values; this holds
  // only for columns whose value depends on the motor alone.
  if (FOfMotorOnly && &System(AItem1).GetMotor() == &System(AItem2).GetMotor())
    return 0;
  return TEnumDataAdaptor::Compare(AItem1, AItem2);
}

// A constant 0 keeps this column from splitting or reordering a motor's group; the name is only
// shown.
int TSystemMotorDataAdaptor::Compare(const TFilterItem&, const TFilterItem&) const {
  return 0;
}

int TSystemMotorDataAdaptor::CompareWithValue(const TFilterItem&, const TDataValue&) const {
  return 0;
}

// A plain TDataValue is enough, since CompareWithValue here never reads it.
std::unique_ptr<TDataValue> TSystemMotorDataAdaptor::CreateDataValue(const TFilterItem&) const {
  return std::make_unique<TDataValue>(*this);
}

std::string TSystemMotorDataAdaptor::ObjToStr(const TFilterItem& AItem) const {
  return System(AItem).GetMotor().GetName();
}

// Orders by drive reference id rather than by caption, so two drives with the same caption stay
// apart.
int TSystemDriveDataAdaptor::Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const {
  return CompareIds(System(AItem1).GetDrive().GetRefId(), System(AItem2).GetDrive().GetRefId());
}

int TSystemDriveDataAdaptor::CompareWithValue(const TFilterItem& AItem,
                                              const TDataValue& ADataValue) const {
  return CompareIds(System(AItem).GetDrive().GetRefId(), FrozenRefId(ADataValue));
}

std::unique_ptr<TDataValue>
TSystemDriveDataAdaptor::CreateDataValue(const TFilterItem& AItem) const {
  return std::make_unique<TRefIdDataValue>(*this, System(AItem).GetDrive().GetRefId());
}

std::string TSystemDriveDataAdaptor::ObjToStr(const TFilterItem& AItem) const {
  return System(AItem).GetDrive().GetEloCaption();
}

// Config can move a custom-drive configuration to another supply; after that its supply id
// changes, and so do its comparisons against frozen ids.
int TSystemSupplyDataAdaptor::Compare(const TFilterItem& AItem1, const TFilterItem& AItem2) const {
  return CompareIds(System(AItem1).GetSupply().GetRefId(), System(AItem2).GetSupply().GetRefId());
}

int TSystemSupplyDataAdaptor::CompareWithValue(const TFilterItem& AItem,
                                               const TDataValue& ADataValue) const {
  return CompareIds(System(AItem).GetSupply().GetRefId(), FrozenRefId(ADataValue));
}

std::unique_ptr<TDataValue>
TSystemSupplyDataAdaptor::CreateDataValue(const TFilterItem& AItem) const {
  return std::make_unique<TRefIdDataValue>(*this, System(AItem).GetSupply().GetRefId());
}

std::string TSystemSupplyDataAdaptor::ObjToStr(const TFilterItem& AItem) const {
  return System(AItem).GetSupply().GetCaption();
}

} // namespace strovia
