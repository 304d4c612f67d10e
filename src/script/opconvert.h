#pragma once

#include "script/opbase.h"

#include <map>
#include <memory>

namespace strovia {

// dbl → int (toward zero), int → int, str → int (64-bit parse).
STROVIA_POLYMORPH_PROCEDURE(TSLConvertToIntegerProcedure)
// int → dbl, dbl → dbl, str → dbl.
STROVIA_POLYMORPH_PROCEDURE(TSLConvertToRealProcedure)
// int, dbl → their string value; name → its text.
STROVIA_POLYMORPH_PROCEDURE(TSLConvertToStringProcedure)
// str → literal name.
STROVIA_STACK_PROCEDURE(TSLConvertToNameProcedure)
// int base → str; str base → int (bases 2..36).
STROVIA_STACK_PROCEDURE(TSLConvertToRadixStringProcedure)
STROVIA_STACK_PROCEDURE(TSLConvertRadixToIntegerProcedure)
// int ↔ str in the 35-symbol alphabet (digits and letters without "O").
STROVIA_STACK_PROCEDURE(TSLConvertToLetterStringProcedure)
STROVIA_STACK_PROCEDURE(TSLConvertLetterToIntegerProcedure)
// str → bool: does it parse as a 64-bit integer / a double?
STROVIA_STACK_PROCEDURE(TSLCheckIntegerProcedure)
STROVIA_STACK_PROCEDURE(TSLCheckRealProcedure)

// Radix texts: "-" for negatives, digits then letters.
std::string IntToStrBaseX(int64_t Value, int64_t Base);
int64_t StrBaseXToInt(const std::string& Text, int64_t Base);
std::string IntToStrChArr(int64_t Value);
int64_t StrChArrToInt(const std::string& Text);

// The objects that "objtoint" handed out as integers. Each stays retained
// for the life of the table, so a reference never dangles; "inttoobj"
// accepts only references from this table.
class TObjectReferenceTable {
public:
  int64_t Add(TSLObject* Obj);
  // Fails with "invalid object reference <n>" for any other number.
  TSLObject* Find(int64_t Reference) const;

private:
  std::map<int64_t, TRef<TSLObject>> FObjects;
};

// x → int.
class TSLObjectToIntegerProcedure : public TSLStackProcedure {
  STROVIA_SL_CLASS(TSLObjectToIntegerProcedure, TSLStackProcedure)
public:
  explicit TSLObjectToIntegerProcedure(std::shared_ptr<TObjectReferenceTable> Table) : FTable(std::move(Table)) {}
  void Apply(TOperandStack& Ops) override;

private:
  std::shared_ptr<TObjectReferenceTable> FTable;
};

// int → x.
class TSLIntegerToObjectProcedure : public TSLStackProcedure {
  STROVIA_SL_CLASS(TSLIntegerToObjectProcedure, TSLStackProcedure)
public:
  explicit TSLIntegerToObjectProcedure(std::shared_ptr<TObjectReferenceTable> Table) : FTable(std::move(Table)) {}
  void Apply(TOperandStack& Ops) override;

private:
  std::shared_ptr<TObjectReferenceTable> FTable;
};

} // namespace strovia
