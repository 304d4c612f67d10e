/*
 * Tests the collection, dictionary, string, conversion and object-reference built-ins with the
 * same fixture and the same input and expected stack text. Collections are written in bracket
 * notation: A is an array, D a dictionary (optionally typed, as D:Point), R a record. Several
 * tests hold their own reference to an operand before applying a built-in. The built-in pops that
 * operand, and pushing it back shows whether it was changed in place. The object-reference test
 * checks that a shared table alone keeps an object alive across clearing the stack and purging the
 * auto-release pool.
 */
#include "script/opcollection.h"
#include "script/opconvert.h"
#include "script/opdictionary.h"
#include "script/opstring.h"

#include "optesthelpers.h"
#include "script/sllongint.h"

namespace strovia {
namespace {

using testing::OperatorTest;

// Get with /Y returns 2 from the array, so a record field is found by name in the dictionary and
// read from the array at that name's position.
constexpr const char* kRecord = "[R [D:Point /X 0 /Y 0 ] [A 1 2 ] ]";

TEST_F(OperatorTest, CollectionAccess) {
  TSLGetProcedure Get;
  // /b finds /B, so dictionary names match regardless of case.
  CheckCases(Get, {{"[A 10 20] 1", "20"},
                   {"[D /a 1 /B 'x'] /b", "'x'"},
                   {std::string(kRecord) + " /Y", "2"},
                   {"[S 1 2] 0", "1"}});
  TSLPutProcedure Put;
  CheckCases(Put, {{"[A 10] 1 20", ""}, {"[D ] /a 1", ""}});
  TSLCountProcedure Count;
  CheckCases(Count, {{"[A 1 2 3]", "3"}, {"[D /a 1]", "1"}, {"[B ]", "0"}});
  TSLGetSubArrayProcedure GetSub;
  // GetSub takes a start and a count. A count of 0 starting at the element count is allowed and
  // gives an empty array.
  CheckCases(GetSub, {{"[A 1 2 3 4] 1 2", "[A 2 3 ]"}, {"[A 1] 1 0", "[A ]"}});
  TSLPutSubArrayProcedure PutSub;
  // PutSub grows the array when the source runs past the end: three items written at index 1 of a
  // three-element array give four elements.
  CheckCases(PutSub, {{"[A 1 2 3] 1 [A 8 9 7]", "[A 1 8 9 7 ]"}, {"[A 1 2] 2 [A ]", "[A 1 2 ]"}});
  TSLGetCompositeIdentProcedure GetIdent;
  CheckCases(GetIdent, {{"[D:Motor /a 1]", "/Motor"}, {"[A:Axis 1]", "/Axis"}});
  TSLGetRecordTypeProcedure GetType;
  CheckCases(GetType, {{kRecord, "/Point"}});
}

TEST_F(OperatorTest, CollectionsChangeInPlace) {
  struct TChange {
    std::string Input;
    std::string Expected; // the collection after the built-in
  };
  TSLPutProcedure Put;
  TSLPutReplaceProcedure Puts;
  TSLDelProcedure Del;
  TSLInsProcedure Ins;
  // Exactly one of Stack and Poly is non-null, and that one is applied.
  const auto Check = [&](TSLStackProcedure* Stack, TSLPolymorphProcedure* Poly, const std::vector<TChange>& Cases) {
    for (const TChange& Case : Cases) {
      SCOPED_TRACE(Case.Input);
      TContextStackInterface Ops = StackOf(Case.Input);
      // Index 0 is the top, so this walks upward from the bottom to the lowest collection. The
      // loop has no lower bound, so every case must contain a collection.
      int Depth = Ops.GetCount() - 1;
      while (dynamic_cast<TSLCollection*>(Ops.GetObjAtIndex(Depth)) == nullptr) --Depth;
      TRef<TSLObject> Collection(Ops.GetObjAtIndex(Depth));
      if (Stack) Stack->Apply(Ops);
      else Poly->Apply(Ops);
      // Every built-in here consumes all of its operands and pushes nothing.
      EXPECT_EQ(Ops.GetCount(), 0);
      Ops.Push(Collection.Get());
      EXPECT_EQ(TextOf(Ops), Case.Expected);
    }
  };
  // An index equal to the count appends, and index 0 replaces. A record Put by name writes the
  // array slot (/X becomes position 0).
  Check(nullptr, &Put, {{"[A 10] 1 20", "[A 10 20 ]"}, {"[A 10] 0 20", "[A 20 ]"}, {"[D /a 1] /b 2", "[D /a 1 /b 2 ]"},
                        {std::string(kRecord) + " /X 5", "[R [D:Point /X 0 /Y 0 ] [A 5 2 ] ]"}});
  // PutReplace drops the case-insensitive match /a and adds /A at the end. On an empty dictionary
  // it only adds.
  Check(&Puts, nullptr, {{"[D /a 1 /b 2] /A 3", "[D /b 2 /A 3 ]"}, {"[D ] /a 1", "[D /a 1 ]"}});
  // A string key 'B' deletes /b here, although Get rejects a string key.
  Check(nullptr, &Del, {{"[A 1 2 3] 1", "[A 1 3 ]"}, {"[D /a 1 /b 2] /a", "[D /b 2 ]"}, {"[D /a 1 /b 2] 'B'", "[D /a 1 ]"}});
  Check(&Ins, nullptr, {{"[A 1 3] 1 2", "[A 1 2 3 ]"}, {"[A 1] 1 2", "[A 1 2 ]"}});
}

TEST_F(OperatorTest, CollectionErrors) {
  TSLGetProcedure Get;
  CheckErrors(Get, {{"[A 1] 1", "TSLArray.ObjectAtIndex: no object to fetch at index 1"},
                    {"[D /a 1] /b", "TSLDictionary error: no object named b"},
                    {"[D /a 1] 'a'", kTypeMismatchMessage},
                    {"5 1", "Procedure 'TSLGetProcedure' doesn't work on object with class TSLLongint"}});
  TSLPutProcedure Put;
  CheckErrors(Put, {{"[D /a 1] /a 2", "TSLDictionary.SetObjWithName: object with name 'a' already exists"},
                    {"[A ] 2 1", "TSLArray.SetObjAtIndex: index (2) out of bounds (0)"}});
  TSLDelProcedure Del;
  CheckErrors(Del, {{"[D /a 1] /b", "TSLDictionary.RemoveObject: object with name 'b' not found"}});
  TSLCountProcedure Count;
  CheckErrors(Count, {{"'abc'", "Procedure 'TSLCountProcedure' doesn't work on object with class TSLString"}});
  TSLGetSubArrayProcedure GetSub;
  CheckErrors(GetSub, {{"[A 1 2] 1 2", "TSLArray.ObjectAtIndex: no object to fetch at index 2"}});
}

TEST_F(OperatorTest, Strings) {
  TSLLengthProcedure Length;
  CheckCases(Length, {{"'abc'", "3"}, {"''", "0"}});
  TSLGetSubStringProcedure GetSub;
  // A start past the end gives an empty string and an overlong count is trimmed. A negative start
  // acts as 0 with the count kept ('abc' -1 2 gives 'ab').
  CheckCases(GetSub, {{"'abcdef' 1 3", "'bcd'"}, {"'abc' 2 10", "'c'"}, {"'abc' 5 1", "''"}, {"'abc' -1 2", "'ab'"}});
  TSLPutSubStringProcedure PutSub;
  // PutSub never lengthens the target: 'XYZ' at 2 in 'abc' gives 'abX', and a start past the end
  // changes nothing.
  CheckCases(PutSub, {{"'abcdef' 2 'XY'", "'abXYef'"}, {"'abc' 2 'XYZ'", "'abX'"}, {"'abc' 5 'X'", "'abc'"}});
  TSLSearchProcedure Search;
  // With no match, only #0 is left and both strings are consumed.
  CheckCases(Search, {{"'abcbc' 'bc'", "'a' 'bc' 'bc' #1"}, {"'abc' 'x'", "#0"}});
  TSLUpperCaseProcedure Upper;
  CheckCases(Upper, {{"'abc@E9x'", "'ABC\xC9X'"}});
  TSLPadLeftProcedure Pad;
  // Longer strings and an empty pad string leave the input unchanged. PadR repeats only the first
  // pad character ('.-' gives '..').
  CheckCases(Pad, {{"'7' 3 '0'", "'007'"}, {"'1234' 3 '0'", "'1234'"}, {"'a' 3 ''", "'a'"}});
  TSLPadRightProcedure PadR;
  CheckCases(PadR, {{"'ab' 4 '.-'", "'ab..'"}});
  TSLChrProcedure Chr;
  // 321 minus 256 is 65, so Chr wraps the code into one byte.
  CheckCases(Chr, {{"65", "'A'"}, {"321", "'A'"}});
  TSLOrdProcedure Ord;
  CheckCases(Ord, {{"'A'", "65"}, {"'@FF'", "255"}});
  CheckErrors(Ord, {{"'ab'", "operand must be of type AnsiChar (string with length 1)"},
                    {"''", "operand must be of type AnsiChar (string with length 1)"}});
}

TEST_F(OperatorTest, PutSubStringChangesTheTargetItself) {
  TSLPutSubStringProcedure PutSub;
  TContextStackInterface Ops = StackOf("'hello' 0 'J'");
  TRef<TSLObject> Target(Ops.GetObjAtIndex(2));
  PutSub.Apply(Ops);
  // PutSub leaves the same string object on the stack, written in place.
  EXPECT_EQ(Ops.GetObjAtIndex(0), Target.Get());
  EXPECT_EQ(TextOf(Ops), "'Jello'");
}

TEST_F(OperatorTest, Conversions) {
  TSLConvertToIntegerProcedure Cvi;
  // Doubles truncate toward zero, and '$FF' is read as hexadecimal 255.
  CheckCases(Cvi, {{"2.9", "2"}, {"-2.9", "-2"}, {"7", "7"}, {"'-42'", "-42"}, {"'$FF'", "255"}});
  TSLConvertToRealProcedure Cvr;
  CheckCases(Cvr, {{"3", "3.0"}, {"2.5", "2.5"}, {"'1.25'", "1.25"}});
  TSLConvertToStringProcedure Cvs;
  CheckCases(Cvs, {{"42", "'42'"}, {"0.1", "'0.1'"}, {"/abc", "'abc'"}});
  TSLConvertToNameProcedure Cvn;
  CheckCases(Cvn, {{"'abc'", "/abc"}});
  TSLConvertToRadixStringProcedure Cvrs;
  CheckCases(Cvrs, {{"255 16", "'FF'"}, {"-5 2", "'-101'"}, {"0 36", "'0'"}, {"35 36", "'Z'"}});
  TSLConvertRadixToIntegerProcedure Cvri;
  // Digits are read in either case: 'zZ' in base 36 is 35*36+35 = 1295.
  CheckCases(Cvri, {{"'ff' 16", "255"}, {"'-101' 2", "-5"}, {"'zZ' 36", "1295"}});
  TSLConvertToLetterStringProcedure Cvrls;
  CheckCases(Cvrls, {{"35", "'10'"}, {"24", "'P'"}, {"-36", "'-11'"}});
  TSLConvertLetterToIntegerProcedure Cvrli;
  // Cvrli maps each letter string back to the integer that Cvrls made from it, keeping the leading
  // minus.
  CheckCases(Cvrli, {{"'10'", "35"}, {"'P'", "24"}, {"'-11'", "-36"}});
  TSLCheckIntegerProcedure Chki;
  // Twenty digits overflow 64 bits, so Chki answers #0. Chkr accepts integer text but not a comma
  // decimal.
  CheckCases(Chki, {{"'12'", "#1"}, {"'1.5'", "#0"}, {"'99999999999999999999'", "#0"}});
  TSLCheckRealProcedure Chkr;
  CheckCases(Chkr, {{"'1.5'", "#1"}, {"'1,5'", "#0"}, {"'12'", "#1"}});
}

TEST_F(OperatorTest, ConversionErrors) {
  TSLConvertToIntegerProcedure Cvi;
  CheckErrors(Cvi, {{"'x'", "'x' is not a valid integer value"},
                    {"#1", "Procedure 'TSLConvertToIntegerProcedure' doesn't work on object with class TSLBoolean"}});
  TSLConvertToRealProcedure Cvr;
  CheckErrors(Cvr, {{"'1,5'", "'1,5' is not a valid floating point value"}});
  TSLConvertToRadixStringProcedure Cvrs;
  CheckErrors(Cvrs, {{"5 1", "IntToStrBaseX: Base must between 2 and 36"}, {"5 37", "IntToStrBaseX: Base must between 2 and 36"}});
  TSLConvertRadixToIntegerProcedure Cvri;
  // '2' is a valid character but not a base-2 digit, while '.' is no base-36 character at all, so
  // the two fail with different messages. Base 0 reports the same message as the radix-string
  // conversion.
  CheckErrors(Cvri, {{"'12' 2", "StrBaseXToInt: Invalid AnsiChar '2' in AnsiString"},
                     {"'1.' 10", "Char36ToInt: Value has to be '0'..'9', 'A'..'Z' or 'a'..'z'"},
                     {"'1' 0", "IntToStrBaseX: Base must between 2 and 36"}});
  TSLConvertLetterToIntegerProcedure Cvrli;
  CheckErrors(Cvrli, {{"'O'", "StrChArrToInt: Invalid AnsiChar 'O' in AnsiString"},
                      {"'a'", "StrChArrToInt: Invalid AnsiChar 'a' in AnsiString"}});
}

TEST_F(OperatorTest, ObjectReferencesRoundTripAndRejectOtherNumbers) {
  // Both built-ins share one table, so a reference made by ToInt resolves in ToObj.
  auto Table = std::make_shared<TObjectReferenceTable>();
  TSLObjectToIntegerProcedure ToInt(Table);
  TSLIntegerToObjectProcedure ToObj(Table);
  TContextStackInterface Ops = StackOf("[A 1 2 ]");
  TSLObject* const Arr = Ops.GetObjAtIndex(0);
  ToInt.Apply(Ops);
  const int64_t Reference = CheckedCast<TSLLongint>(Ops.GetObjAtIndex(0))->GetLongintValue();
  // Nothing but the table holds the array now.
  Ops.Clear();
  // Purging runs any pending releases, so if the table did not hold the array, the lookup below
  // would find no live object.
  PurgeAutoReleasePool();
  PushLongint(Ops, Reference);
  ToObj.Apply(Ops);
  EXPECT_EQ(Ops.GetObjAtIndex(0), Arr);
  EXPECT_EQ(TextOf(Ops), "[A 1 2 ]");
  // Neither an offset reference nor 0 was issued by the table, so both are rejected.
  CheckErrors(ToObj, {{std::to_string(Reference + 8), "invalid object reference " + std::to_string(Reference + 8)},
                      {"0", "invalid object reference 0"}});
}

TEST_F(OperatorTest, DictionaryMakers) {
  TSLCreateDictProcedure CDict;
  // The top integer is the number of name/value pairs. Items below those pairs stay on the stack,
  // as the 7 shows.
  CheckCases(CDict, {{"/a 1 /b 'x' 2", "[D /a 1 /b 'x' ]"}, {"7 0", "7 [D ]"}});
  TSLCreateArrayProcedure CArr;
  CheckCases(CArr, {{"1 2 3 3", "[A 1 2 3 ]"}, {"9 1 2 2", "9 [A 1 2 ]"}});
  TSLCreateRecordProcedure CRec;
  // The template dictionary is on top with a pair count below it. Fields not given take the
  // template's value, so X stays 0.
  CheckCases(CRec, {{"/Y 5 1 [D:Point /X 0 /Y 0]", "[R [D:Point /X 0 /Y 0 ] [A 0 5 ] ]"}});
  TSLDictProcedure Dict;
  CheckCases(Dict, {{"10", "[D ]"}});
  TSLKnownProcedure Known;
  // Known matches names regardless of case.
  CheckCases(Known, {{"[D /Abc 1] /aBC", "#1"}, {"[D ] /a", "#0"}});
  TSLUndefProcedure Undef;
  CheckCases(Undef, {{"[D /a 1] /b", ""}});
  CheckErrors(CDict, {{"/a 1 /a 2 2", "TSLDictionary.SetObjWithName: object with name 'a' already exists"},
                      {"1 /a 1", kTypeMismatchMessage},
                      {"/a 1", "TSLStack.ObjectAtIndex: no object to fetch at index 2"}});
  CheckErrors(CRec, {{"/Z 5 1 [D /X 0]", "TSLRecord.GetObjWithName: object with name 'Z' not found"}});
}

} // namespace
} // namespace strovia
