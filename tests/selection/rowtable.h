#pragma once

// A small hand-made row table for the filter engine tests: rows with a
// colour (value entries), a family under a family group (grouped entries), a
// flag (yes/no), a number (ranges) and a bit set read by special entries.

#include "selection/doubledataadaptor.h"
#include "selection/enumdataadaptor.h"
#include "selection/filtermodelmanager.h"
#include "selection/propertyentry.h"
#include "selection/propertyfilter.h"

#include <functional>
#include <string>
#include <vector>

namespace strovia::test {

struct TRow : TFilterItem {
  TRow(std::string AName, int AColor, int AFamily, bool AFlag, double AValue, int ABits = 0)
      : Name(std::move(AName)), Color(AColor), Family(AFamily), Flag(AFlag), Value(AValue),
        Bits(ABits) {}
  std::string Name;
  int Color;  // 1 red, 2 green, 3 blue
  int Family; // family id; its group is Family / 10
  bool Flag;
  double Value;
  int Bits;
};

inline const TRow& Row(const TFilterItem& AItem) {
  return ItemAs<TRow>(AItem);
}

inline std::string ColorName(int AColor) {
  switch (AColor) {
  case 1:
    return "Red";
  case 2:
    return "Green";
  case 3:
    return "Blue";
  default:
    return "Colour " + std::to_string(AColor);
  }
}

// One entry per colour, ordered by colour id.
class TColorEntry : public TPropertyEntry {
public:
  TColorEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup, const TFilterItem& AItem)
      : TPropertyEntry(AOwner, AGroup), FColor(Row(AItem).Color) {}
  std::string GetCaption() const override { return ColorName(FColor); }
  std::string GetIdent() const override { return "colour-" + std::to_string(FColor); }
  int Compare(const TFilterItem& AItem) const override {
    const int Color = Row(AItem).Color;
    return Color == FColor ? 0 : (Color < FColor ? -1 : 1);
  }
  // Colour 0 means "no colour": such rows get no entry.
  static bool Accepts(const TFilterItem& AItem) { return Row(AItem).Color != 0; }

private:
  int FColor;
};

// One entry per family; grouped by Family / 10, group sort id 100 - group
// (so higher groups come first).
class TFamilyEntry : public TPropertyEntry {
public:
  TFamilyEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup, const TFilterItem& AItem)
      : TPropertyEntry(AOwner, AGroup), FFamily(Row(AItem).Family) {}
  std::string GetCaption() const override { return "F" + std::to_string(FFamily); }
  int Compare(const TFilterItem& AItem) const override {
    const int Family = Row(AItem).Family;
    return Family == FFamily ? 0 : (Family < FFamily ? -1 : 1);
  }

private:
  int FFamily;
};

inline int FamilyGroup(const TFilterItem& AItem) {
  return Row(AItem).Family / 10;
}
inline int FamilyGroupSort(const TFilterItem& AItem) {
  return 100 - FamilyGroup(AItem);
}
inline std::string FamilyGroupCaption(int AGroup) {
  return "Group " + std::to_string(AGroup);
}

class TValueAdaptor : public TDoubleDataAdaptor {
public:
  TValueAdaptor() : TDoubleDataAdaptor("Value", 0.1) {}
  double ObjToVal(const TFilterItem& AItem) const override { return Row(AItem).Value; }
};

class TColorAdaptor : public TEnumDataAdaptor {
public:
  TColorAdaptor() : TEnumDataAdaptor("Colour") {}
  // Sort key puts blue first, then red, then green.
  void ObjToEnum(const TFilterItem& AItem, int& ANum, int& ASid, std::string& AStr) const override {
    ANum = Row(AItem).Color;
    ASid = ANum == 3 ? 0 : ANum;
    AStr = ColorName(ANum);
  }
};

class TNameAdaptor : public TDataAdaptor {
public:
  TNameAdaptor() : TDataAdaptor("Name") {}
  int Compare(const TFilterItem& A, const TFilterItem& B) const override {
    return Row(A).Name == Row(B).Name ? 0 : (Row(A).Name < Row(B).Name ? -1 : 1);
  }
  int CompareWithValue(const TFilterItem&, const TDataValue&) const override { return 0; }
  std::unique_ptr<TDataValue> CreateDataValue(const TFilterItem&) const override { return nullptr; }
  std::string ObjToStr(const TFilterItem& AItem) const override { return Row(AItem).Name; }
};

// Adds the rows to the manager, in order; the rows must outlive it.
inline void AddRows(TFilterModelManager& AManager, std::vector<TRow>& ARows) {
  for (TRow& R : ARows)
    AManager.AddObject(R, R.Name);
}

// Names of the objects that passed, in result order.
inline std::vector<std::string> PassingNames(const TFilterModelManager& AManager) {
  std::vector<std::string> Names;
  for (int Index = 0; Index < AManager.GetFilteredObjectCount(); ++Index)
    Names.push_back(AManager.GetObject(Index, true).GetCaption());
  return Names;
}

// "caption (count)" of every entry of a property filter, in list order.
inline std::vector<std::string> EntryTexts(const TPropertyFilter& AFilter) {
  std::vector<std::string> Texts;
  for (int Index = 0; Index < AFilter.GetPropertyCount(); ++Index) {
    const TPropertyEntry& Entry = AFilter.GetPropertyEntry(Index);
    Texts.push_back(Entry.GetCaption() + " (" + std::to_string(Entry.GetObjectCount()) + ")");
  }
  return Texts;
}

} // namespace strovia::test
