/*
 * Tests the text notation through TNotation. Sample texts must read and write back byte for byte,
 * shared and cyclic objects must come back as references to one object, and numbers, strings,
 * names and constants must read as the right kind and value. Error cases check each syntax message
 * with its file name and line, including line counting across CR, LF and CR LF and tokens that
 * meet a block end of the stream. Random doubles, and random trees from TTreeBuilder with shared,
 * named and cyclic composites, must survive a write and a read unchanged.
 */
#include "notation_support.h"
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/slblock.h"
#include "script/slboolean.h"
#include "script/sldictionary.h"
#include "script/sldismantle.h"
#include "script/sldouble.h"
#include "script/slident.h"
#include "script/sllongint.h"
#include "script/slnumtext.h"
#include "script/slprocedure.h"
#include "script/slrecord.h"
#include "script/slscanner.h"
#include "script/slstack.h"
#include "script/slstring.h"
#include "support/expect_error.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace strovia {
namespace {

using test::TNotation;

class NotationTest : public ::testing::Test {
protected:
  // Objects released during a test wait in the auto-release pool; purging here frees them before
  // the next test.
  void TearDown() override { PurgeAutoReleasePool(); }
  TNotation Notation;
};

TEST_F(NotationTest, ExampleTextsReadAndWriteBackByteForByte) {
  for (const char* Text : {
           "[D /FileVersion 10 /LastFileName 'Test.qxc' /WindowPosition [D /Left 100 /Top 50 "
           "/Width 1024 /Height 768 ] ] ",
           "[D /a 1.5 /b 'it@'s@n@lok' /c #1 /d [D /x 0.0 ] /e [A @2 ] ] ",
           "[A [D /x 1 ] @2 ] ",
           "[A @0 ] ",
           "[A [R [D:Point /x 0.0 /y 0.0 ] [A 1.0 2.0 ] ] [R @3 [A 3.0 -4.5 ] ] ] ",
           "[A [D:CONST /Max 10 ] @2 /k x.y #0 [S 1 2 ] [B ] [P [A ] [A ] ] ] ",
       }) {
    // Every text ends in a space because the encoder writes one after each object, so the written
    // form can match the input exactly.
    TRef<TSLObject> Root = Notation.Decode(Text);
    EXPECT_EQ(Notation.Encode(Root), Text);
  }
}

TEST_F(NotationTest, ReferencesInsertTheSameObject) {
  // @n counts composites in the order they open, from 1 for the root. Here the root dictionary is
  // 1 and /d's dictionary is 2, so @2 puts the very same object under /e.
  TRef<TSLDictionary> Root = RefCast<TSLDictionary>(
      Notation.Decode("[D /a 1.5 /b 'it@'s@n@lok' /c #1 /d [D /x 0.0 ] /e [A @2 ] ] "));
  ASSERT_TRUE(Root);
  // @' gives a quote, @n a carriage return and @l a line feed.
  EXPECT_EQ(Root->GetStrWithName("b"), "it's\r\nok");
  auto* E = static_cast<TSLArray*>(Root->GetObjWithName("e"));
  EXPECT_EQ(E->GetObjAtIndex(0), Root->GetObjWithName("d"));

  // In this array the root is 1 and the inner dictionary is 2, so both elements are one object; @0
  // stands for nil.
  TRef<TSLArray> Arr = RefCast<TSLArray>(Notation.Decode("[A [D /x 1 ] @2 ] "));
  EXPECT_EQ(Arr->GetObjAtIndex(0), Arr->GetObjAtIndex(1));
  TRef<TSLArray> Nil = RefCast<TSLArray>(Notation.Decode("[A @0 ] "));
  ASSERT_EQ(Nil->GetCount(), 1);
  EXPECT_EQ(Nil->GetObjAtIndex(0), nullptr);
}

TEST_F(NotationTest, RecordsShareTheirDefinition) {
  // A record is a definition dictionary plus an array of values. @Point refers to the named
  // dictionary, so both records hold one definition.
  TRef<TSLArray> Arr = RefCast<TSLArray>(Notation.Decode(
      "[A [R [D:Point /x 0.0 /y 0.0 ] [A 1.0 2.0 ] ] [R @Point [A 3.0 -4.5 ] ] ] "));
  auto* First = dynamic_cast<TSLRecord*>(Arr->GetObjAtIndex(0));
  auto* Second = dynamic_cast<TSLRecord*>(Arr->GetObjAtIndex(1));
  ASSERT_TRUE(First && Second);
  EXPECT_EQ(First->GetRecDef(), Second->GetRecDef());
  EXPECT_EQ(Second->GetTypeName(), "Point");
  // Values match the definition's keys by position, and a lookup of Y finds the key y, since
  // dictionary names ignore case (see the duplicate /a and /A case below).
  EXPECT_EQ(Second->GetFloatWithName("Y"), -4.5);
  // Writing uses numeric references only: the array is 1, the first record 2 and the definition 3,
  // hence @3.
  EXPECT_EQ(Notation.Encode(Arr.Get()),
            "[A [R [D:Point /x 0.0 /y 0.0 ] [A 1.0 2.0 ] ] [R @3 [A 3.0 -4.5 ] ] ] ");
}

TEST_F(NotationTest, NumbersReadAsTheirKind) {
  struct TCase {
    const char* Text;
    bool IsDouble;
    double Value;
  };
  // $ marks hex, and $ffffffffffffffff sets all 64 bits, so it reads as -1. A dot or an exponent
  // makes a double even without fraction digits; 1e-400 underflows to 0 and -1e400 overflows to
  // minus infinity.
  for (const TCase& Case : {TCase{"$1F", false, 31},
                            {"1e3", true, 1000},
                            {"-7", false, -7},
                            {"5", false, 5},
                            {"5.0", true, 5},
                            {"1.", true, 1},
                            {"+2", false, 2},
                            {"2.5E-1", true, 0.25},
                            {"$ffffffffffffffff", false, -1},
                            {"1e-400", true, 0},
                            {"-1e400", true, -INFINITY}}) {
    TRef<TSLObject> Obj = Notation.Decode(Case.Text);
    if (Case.IsDouble) {
      auto* D = dynamic_cast<TSLDouble*>(Obj.Get());
      ASSERT_NE(D, nullptr) << Case.Text;
      EXPECT_EQ(D->GetDoubleValue(), Case.Value) << Case.Text;
    } else {
      auto* L = dynamic_cast<TSLLongint*>(Obj.Get());
      ASSERT_NE(L, nullptr) << Case.Text;
      EXPECT_EQ(L->GetLongintValue(), static_cast<int64_t>(Case.Value)) << Case.Text;
    }
  }
  // A token longer than the scanner's fixed buffer, alone and inside text.
  const std::string LongToken = "0." + std::string(80, '0') + "5e81";
  // 0. followed by 80 zeros and a 5 is 5e-81, and e81 scales it back to exactly 5.0.
  EXPECT_EQ(CheckedCast<TSLDouble>(Notation.Decode(LongToken).Get())->GetDoubleValue(), 5.0);
  TRef<TSLArray> InText = RefCast<TSLArray>(Notation.Decode("[A " + LongToken + " 1 ]"));
  ASSERT_TRUE(InText);
  EXPECT_EQ(CheckedCast<TSLDouble>(InText->GetObjAtIndex(0))->GetDoubleValue(), 5.0);
  // A lone sign is dropped; the next token is the root.
  TRef<TSLObject> AfterSign = Notation.Decode("- 4");
  EXPECT_EQ(static_cast<TSLLongint*>(AfterSign.Get())->GetLongintValue(), 4);
}

// Decimal tokens are mostly converted as their digits are read; whatever
// the length of the integer and fraction parts, the value and kind must be
// those the full text conversion gives.
TEST_F(NotationTest, DecimalTokensReadAsTheFullConversionGivesThem) {
  // Hand-picked edges: 2^53 and the integers just past it that a double cannot hold, fractions
  // with over twenty digits, signed zeros, leading zeros, and the int64 limits with one past the
  // maximum.
  std::vector<std::string> Tokens = {
      "9007199254740992.0",       "9007199254740993.0",      "-9007199254740993.5",
      "0.0000000000000000000001", "0.00000000000000000000011", "1.0000000000000000000001",
      "-0.0",                     "+0.5",                    "0000000000000000000001.5",
      "999999999999999999",       "9223372036854775807",     "-9223372036854775808",
      "9223372036854775808",      "-0",                      "1234567890123456789.0",
      "0.1",                      "4503599627370497.5",      "17976931348623157.0"};
  // A fixed seed gives the same 4000 tokens on every run.
  std::mt19937_64 Random(77);
  for (int I = 0; I < 4000; ++I) {
    // Every third token gets a minus, and some of the others a plus.
    std::string Token = I % 3 == 0 ? "-" : (I % 7 == 0 ? "+" : "");
    const auto IntegerDigits = 1 + Random() % 21;
    for (uint64_t D = 0; D < IntegerDigits; ++D)
      Token.push_back(static_cast<char>('0' + (D == 0 && I % 5 != 0 ? 0 : Random() % 10)));
    // Three tokens in four get a fraction of 0 to 24 digits, so forms like "12." with nothing
    // after the dot occur too.
    if (I % 4 != 0) {
      Token.push_back('.');
      const auto FractionDigits = Random() % 25;
      for (uint64_t D = 0; D < FractionDigits; ++D)
        Token.push_back(static_cast<char>('0' + Random() % 10));
    }
    Tokens.push_back(Token);
  }
  for (const std::string& Token : Tokens) {
    const std::string Text = "[A " + Token + " ]";
    // from_chars does not accept a leading plus, so the reference conversion starts after it.
    const char* Begin = Token.data() + (Token.front() == '+' ? 1 : 0);
    const char* End = Token.data() + Token.size();
    if (Token.find('.') != std::string::npos) {
      double Expected = 0;
      // from_chars gives the correctly rounded value the decoder must match.
      ASSERT_EQ(std::from_chars(Begin, End, Expected).ptr, End) << Token;
      TRef<TSLArray> Arr = RefCast<TSLArray>(Notation.Decode(Text));
      ASSERT_TRUE(Arr) << Token;
      const double Value = CheckedCast<TSLDouble>(Arr->GetObjAtIndex(0))->GetDoubleValue();
      EXPECT_EQ(Value, Expected) << Token;
      // An equality test treats -0.0 and 0.0 alike, so the sign is checked separately.
      EXPECT_EQ(std::signbit(Value), std::signbit(Expected)) << Token;
      continue;
    }
    int64_t Expected = 0;
    const auto [Ptr, Ec] = std::from_chars(Begin, End, Expected);
    // Integers outside the int64 range, such as 9223372036854775808, must fail with the syntax
    // error that names the token.
    if (Ec == std::errc::result_out_of_range) {
      EXPECT_ERROR_MSG(Notation.Decode(Text),
                       ("[test.dat, 1] Syntax error: '" + Token + "' is not a valid integer value")
                           .c_str());
      continue;
    }
    ASSERT_EQ(Ptr, End) << Token;
    TRef<TSLArray> Arr = RefCast<TSLArray>(Notation.Decode(Text));
    ASSERT_TRUE(Arr) << Token;
    EXPECT_EQ(CheckedCast<TSLLongint>(Arr->GetObjAtIndex(0))->GetLongintValue(), Expected)
        << Token;
  }
}

// Turns every "7" into the string '7'; it cannot tell in advance which
// characters it takes, so the decoder must try it wherever it stands in
// the list.
class TSevenScanner : public TSLScanner {
public:
  // Reads one character. If it is not 7, the character is unread so the next scanner starts at the
  // same place, and returning false passes the turn on.
  bool ScanStream(TDecoderInterface& Decoder, bool) override {
    TSLLookaheadStream& Stream = Decoder.GetStream();
    if (Stream.ReadChar() == '7') {
      Decoder.PushElement(MakeRef<TSLString>("7").Get());
      return true;
    }
    Stream.UnreadChar();
    return false;
  }
};

TEST_F(NotationTest, ScannersAreTriedInListOrder) {
  // First in the list, it wins over the number scanner; last, it only sees
  // what no standard scanner takes.
  TRef<TSLStreamDecoder> SevenFirst = MakeRef<TSLStreamDecoder>();
  // Added before the standard scanners, it is asked first.
  SevenFirst->AddScanner(MakeRef<TSevenScanner>());
  SevenFirst->AddStandardScanners();
  SevenFirst->RegisterStandardComposites();
  TRef<TSLStreamDecoder> SevenLast = MakeRef<TSLStreamDecoder>();
  SevenLast->AddStandardScanners();
  // Added after them, it only sees input none of them took.
  SevenLast->AddScanner(MakeRef<TSevenScanner>());
  SevenLast->RegisterStandardComposites();
  auto Read = [](TSLStreamDecoder& Decoder, const std::string& Text) {
    TRef<TSLStringStream> Stream = MakeRef<TSLStringStream>();
    Stream->SetBuffer(Text);
    return RefCast<TSLArray>(Decoder.ReadSingleObject(*Stream, false));
  };
  TRef<TSLArray> First = Read(*SevenFirst, "[A 7 8 ]");
  ASSERT_TRUE(First);
  EXPECT_EQ(CheckedCast<TSLString>(First->GetObjAtIndex(0))->GetStringValue(), "7");
  EXPECT_EQ(CheckedCast<TSLLongint>(First->GetObjAtIndex(1))->GetLongintValue(), 8);
  TRef<TSLArray> Last = Read(*SevenLast, "[A 7 8 ]");
  ASSERT_TRUE(Last);
  // The number scanner takes 7 before the added scanner is asked, so it reads as the integer 7.
  EXPECT_EQ(CheckedCast<TSLLongint>(Last->GetObjAtIndex(0))->GetLongintValue(), 7);
  EXPECT_EQ(Notation.Encode(Last.Get()), "[A 7 8 ] ");
}

TEST_F(NotationTest, ScalarsAreWrittenInTheirNotation) {
  struct TCase {
    TRef<TSLObject> Obj;
    const char* Text;
  };
  // Doubles keep a .0 on whole values and as many digits as reading back needs, for example
  // 0.30000000000000004. Infinities and NaN use e9999 forms. Strings escape a quote as @', @ as
  // @@, CR as @n and LF as @l. A non-executable name gets a slash.
  const TCase Cases[] = {
      {MakeRef<TSLDouble>(2.0), "2.0 "},
      {MakeRef<TSLDouble>(0.1), "0.1 "},
      {MakeRef<TSLDouble>(-0.25), "-0.25 "},
      {MakeRef<TSLDouble>(1.0 / 3.0), "0.3333333333333333 "},
      {MakeRef<TSLDouble>(0.1 + 0.2), "0.30000000000000004 "},
      {MakeRef<TSLDouble>(1e-20), "1e-20 "},
      {MakeRef<TSLDouble>(123456.75), "123456.75 "},
      {MakeRef<TSLDouble>(std::numeric_limits<double>::infinity()), "1.0e9999 "},
      {MakeRef<TSLDouble>(-std::numeric_limits<double>::infinity()), "-1.0e9999 "},
      {MakeRef<TSLDouble>(std::numeric_limits<double>::quiet_NaN()), "0.0e9999 "},
      {MakeRef<TSLLongint>(2), "2 "},
      {MakeRef<TSLLongint>(std::numeric_limits<int64_t>::min()), "-9223372036854775808 "},
      {MakeRef<TSLString>("'@\r\n"), "'@'@@@n@l' "},
      {MakeRef<TSLBoolean>(true), "#1 "},
      {MakeRef<TSLIdent>("a.b", false), "/a.b "},
      {MakeRef<TSLIdent>("run", true), "run "},
      {TRef<TSLObject>(), "@0 "},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(Notation.Encode(Case.Obj), Case.Text);
}

TEST_F(NotationTest, EveryDoubleReadsBackExactly) {
  // A fixed seed; the hand-picked list covers both zeros, the smallest subnormal, the largest
  // finite value and small powers of ten.
  std::mt19937_64 Random(20261212);
  std::vector<double> Values = {
      0.0, -0.0, 1e-300, 5e-324, 1.7976931348623157e308, 1e22,   123456789012345678.0,
      0.1, 1e-5, 1e-15,  1e-16,  9.999999999999999e-5,   2.5e-7, -3.3e-10};
  for (int I = 0; I < 20000; ++I) {
    // Random bit patterns reach every exponent; non-finite values are left out because their own
    // texts are checked below.
    uint64_t Bits = Random();
    double Value;
    std::memcpy(&Value, &Bits, sizeof Value);
    if (std::isfinite(Value))
      Values.push_back(Value);
    // Thousandths scaled by a power of two from 2^-60 to 2^59 give values with short decimal
    // forms.
    Values.push_back(std::ldexp(static_cast<double>(Random() % 1000000) / 1000.0,
                                static_cast<int>(Random() % 120) - 60));
  }
  for (double Value : Values) {
    const std::string Text = FormatNotationDouble(Value);
    TRef<TSLObject> Back = Notation.Decode(Text);
    auto* D = dynamic_cast<TSLDouble*>(Back.Get());
    ASSERT_NE(D, nullptr) << Text;
    ASSERT_EQ(D->GetDoubleValue(), Value) << Text;
    // The sign check keeps -0.0 from passing as 0.0.
    ASSERT_EQ(std::signbit(D->GetDoubleValue()), std::signbit(Value)) << Text;
  }
  TRef<TSLObject> Inf = Notation.Decode("-1.0e9999");
  EXPECT_EQ(static_cast<TSLDouble*>(Inf.Get())->GetDoubleValue(),
            -std::numeric_limits<double>::infinity());
  TRef<TSLObject> NaN = Notation.Decode("0.0e9999");
  EXPECT_TRUE(std::isnan(static_cast<TSLDouble*>(NaN.Get())->GetDoubleValue()));
}

TEST_F(NotationTest, StringEscapesAndRawBytes) {
  // Two hex digits after @ give a byte, so @41 is A and @7a is z. @@ is @, @' is a quote and @x is
  // a plain x, and a raw byte above 127 is kept as it is.
  TRef<TSLObject> Obj = Notation.Decode("'@41@7a@@@'@x@l@n\xE9'");
  EXPECT_EQ(static_cast<TSLString*>(Obj.Get())->GetStringValue(), "Az@'x\n\r\xE9");
  std::string AllBytes;
  for (int C = 0; C < 256; ++C)
    AllBytes.push_back(static_cast<char>(C));
  // Also longer than the buffer strings are first decoded into.
  for (const std::string& Text : {AllBytes, AllBytes + AllBytes + AllBytes}) {
    TRef<TSLString> Str = MakeRef<TSLString>(Text);
    TRef<TSLObject> Back = Notation.Decode(Notation.Encode(Str.Get()));
    EXPECT_EQ(static_cast<TSLString*>(Back.Get())->GetStringValue(), Text);
  }
}

TEST_F(NotationTest, NamesAndSeparators) {
  // Dots and colons may sit inside names, and a read name may even end in a dot, though the
  // encoder refuses "a." when writing. A leading slash makes the name a literal.
  TRef<TSLArray> Arr = RefCast<TSLArray>(Notation.Decode("[A a.b:c /x.y end. _u1 ] "));
  ASSERT_EQ(Arr->GetCount(), 4);
  auto Name = [&Arr](int I) { return static_cast<TSLIdent*>(Arr->GetObjAtIndex(I)); };
  EXPECT_EQ(Name(0)->GetIdentValue(), "a.b:c");
  EXPECT_TRUE(Name(0)->GetExecutable());
  EXPECT_EQ(Name(1)->GetIdentValue(), "x.y");
  EXPECT_FALSE(Name(1)->GetExecutable());
  EXPECT_EQ(Name(2)->GetIdentValue(), "end.");
  EXPECT_EQ(Name(3)->GetIdentValue(), "_u1");
}

TEST_F(NotationTest, OnlyTheFirstRootObjectIsRead) {
  // A % comment runs to the line end, here a lone CR. Only the first dictionary is read, and the
  // rest of the text is ignored.
  TRef<TSLDictionary> Dict =
      RefCast<TSLDictionary>(Notation.Decode("  % leading comment\r[D /a 1 ] [D /b 2 ] "));
  ASSERT_TRUE(Dict);
  EXPECT_TRUE(Dict->NameExists("a"));
  EXPECT_FALSE(Dict->NameExists("b"));
  // Text holding no object yields nil, not an error.
  EXPECT_EQ(Notation.Decode("  % nothing here"), nullptr);
}

TEST_F(NotationTest, ConstantsInsertFreshCopies) {
  // A dictionary named CONST is the constant table, and *Name inserts a copy of its entry rather
  // than the entry itself.
  TRef<TSLArray> Arr = RefCast<TSLArray>(
      Notation.Decode("[A [D:CONST /Max 10 /Name 'n' /Sub [A ] ] *Max *Name *Sub *M%ax\r\n ] "));
  ASSERT_EQ(Arr->GetCount(), 4);
  auto* Constants = static_cast<TSLDictionary*>(Arr->GetObjAtIndex(0));
  EXPECT_EQ(Arr->GetIntAtIndex(1), 10);
  EXPECT_NE(Arr->GetObjAtIndex(1), Constants->GetObjWithName("Max"));
  EXPECT_EQ(Arr->GetStrAtIndex(2), "n");
  EXPECT_EQ(Arr->GetIntAtIndex(3), 10); // "%" is skipped inside a constant name
}

TEST_F(NotationTest, CyclesAreWrittenAsBackReferences) {
  // @1 inside the inner array refers to the root, so the tree holds a cycle.
  TRef<TSLArray> Arr = RefCast<TSLArray>(Notation.Decode("[A 1 [A @1 ] ] "));
  auto* Inner = static_cast<TSLArray*>(Arr->GetObjAtIndex(1));
  EXPECT_EQ(Inner->GetObjAtIndex(0), Arr.Get());
  EXPECT_EQ(Notation.Encode(Arr.Get()), "[A 1 [A @1 ] ] ");
  // The copy keeps the cycle, with its inner array pointing back at the copy.
  TRef<TSLArray> Copy = Arr->CopyArray();
  EXPECT_TRUE(Copy->IsEqual(Arr.Get()));
  EXPECT_EQ(Notation.Encode(Copy.Get()), "[A 1 [A @1 ] ] ");
  const int64_t Live = TRefObjManager::Instance().GetObjCount();
  // The objects in the cycle reference one another, so the tree is taken apart before the last
  // outside reference goes and the pool is purged.
  DismantleObjectTree(Copy.Get());
  Copy.Reset();
  PurgeAutoReleasePool();
  EXPECT_EQ(TRefObjManager::Instance().GetObjCount(), Live - 3); // both arrays and the integer
  // The decoded tree has the same cycle and is taken apart too.
  DismantleObjectTree(Arr.Get());
}

TEST_F(NotationTest, CompositeNamesAreWrittenBackAndChecked) {
  TRef<TSLArray> Arr = MakeRef<TSLArray>();
  Arr->SetIdent("List");
  // A composite's ident is written after its type letter and a colon.
  EXPECT_EQ(Notation.Encode(Arr.Get()), "[A:List ] ");
  Arr->SetIdent("a.b");
  // Names read in may hold dots, but a composite ident with one is refused when writing.
  EXPECT_ERROR_MSG(Notation.Encode(Arr.Get()), "TSLStreamEncoder.CheckIdent: illegal ident 'a.b'");
}

TEST_F(NotationTest, IllegalNamesCannotBeWritten) {
  // Keys with a space, a leading digit, nothing at all, a trailing dot, two dots in a row or a
  // digit after a dot are each refused when the dictionary is written.
  for (const char* Key : {"two words", "1st", "", "a.", "a..b", "a.1"}) {
    TRef<TSLDictionary> Dict = MakeRef<TSLDictionary>();
    Dict->SetIntWithName(Key, 1);
    EXPECT_ERROR_MSG(Notation.Encode(Dict.Get()),
                     std::string("TSLStreamEncoder.CheckIdent: illegal ident '") + Key + "'");
  }
}

TEST_F(NotationTest, LinesAreCountedByCarriageReturnsAndLoneLineFeeds) {
  struct TCase {
    const char* Text;
    const char* Message;
  };
  const TCase Cases[] = {
      {"[A\r\n1\r\n!", "[test.dat, 3] Syntax error: illegal AnsiCharacter '!'"},
      {"[A\n1\n!", "[test.dat, 3] Syntax error: illegal AnsiCharacter '!'"},
      {"[A\r1\r!", "[test.dat, 3] Syntax error: illegal AnsiCharacter '!'"},
      {"% comment\n!", "[test.dat, 2] Syntax error: illegal AnsiCharacter '!'"},
      {"% comment\n[A 1 \n!", "[test.dat, 3] Syntax error: illegal AnsiCharacter '!'"},
      {"% comment\r\n[A\r\n% x\r\n!", "[test.dat, 4] Syntax error: illegal AnsiCharacter '!'"},
  };
  for (const TCase& Case : Cases)
    EXPECT_ERROR_MSG(Notation.Decode(Case.Text), Case.Message);
  // A comment ended by a lone line feed does not swallow the next line.
  TRef<TSLObject> Obj = Notation.Decode("% comment\n[A 1 ]");
  EXPECT_NE(dynamic_cast<TSLArray*>(Obj.Get()), nullptr);
}

// The stream is pulled in blocks and scanners take whole tokens from a
// block when they can: a token or a line end split by a block end must read
// the same as one inside a block.
TEST_F(NotationTest, TokensAcrossBlockEndsReadAlike) {
  // Seven tokens: a double with exponent, a plain and an escaped string, hex, a long integer, a
  // literal name and an executable name ending in a colon.
  const std::string Tokens =
      "-1234.5678e2 'plain text' 'esc@41@'q@l' $1F 987654321 /Key.Sub_2 run.exe: ";
  // Leads from 4036 to 4100 shift every part of the text past offset 4096, one character at a
  // time.
  for (std::size_t Lead = 4096 - 60; Lead <= 4096 + 4; ++Lead) {
    // Lead characters of blank lines ending in CR LF pairs, then the tokens
    // and the same again, so a pair, a blank run and every token position
    // meet a block end at some Lead.
    std::string Padding;
    // Whole " \r\n" units of one line each, then spaces to make exactly Lead characters.
    while (Padding.size() + 3 <= Lead)
      Padding += " \r\n";
    Padding.append(Lead - Padding.size(), ' ');
    const std::string Text = "[A " + Padding + Tokens + Padding + Tokens + "\r\n!";
    // One line per whole unit: Lead 4096 gives 1365 units plus one space, so 1365 lines.
    const int32_t PaddingLines = static_cast<int32_t>((Lead / 3));
    const std::string Message = "[test.dat, " + std::to_string(2 * PaddingLines + 2) +
                                "] Syntax error: illegal AnsiCharacter '!'";
    EXPECT_ERROR_MSG(Notation.Decode(Text), Message.c_str());
    TRef<TSLArray> Arr = RefCast<TSLArray>(Notation.Decode(
        "[A " + Padding + Tokens + Padding + Tokens + Padding + "]", true));
    ASSERT_TRUE(Arr) << Lead;
    // Two runs of seven tokens.
    ASSERT_EQ(Arr->GetCount(), 14) << Lead;
    for (int Half = 0; Half < 2; ++Half) {
      const int I = Half * 7;
      // -1234.5678e2 is -123456.78.
      EXPECT_EQ(CheckedCast<TSLDouble>(Arr->GetObjAtIndex(I))->GetDoubleValue(), -123456.78);
      EXPECT_EQ(CheckedCast<TSLString>(Arr->GetObjAtIndex(I + 1))->GetStringValue(),
                "plain text");
      // @41 gives A, @' a quote and @l a line feed.
      EXPECT_EQ(CheckedCast<TSLString>(Arr->GetObjAtIndex(I + 2))->GetStringValue(), "escA'q\n");
      EXPECT_EQ(CheckedCast<TSLLongint>(Arr->GetObjAtIndex(I + 3))->GetLongintValue(), 31);
      EXPECT_EQ(CheckedCast<TSLLongint>(Arr->GetObjAtIndex(I + 4))->GetLongintValue(),
                987654321);
      auto* Key = CheckedCast<TSLIdent>(Arr->GetObjAtIndex(I + 5));
      EXPECT_EQ(Key->GetIdentValue(), "Key.Sub_2");
      EXPECT_FALSE(Key->GetExecutable());
      auto* Run = CheckedCast<TSLIdent>(Arr->GetObjAtIndex(I + 6));
      EXPECT_EQ(Run->GetIdentValue(), "run.exe:");
      EXPECT_TRUE(Run->GetExecutable());
      EXPECT_EQ(Run->GetDbgInfo()->GetTokLength(), 8) << Lead;
      TDbgInfo* Last = Arr->GetObjAtIndex(I + 4)->GetDbgInfo();
      // The integer comes after one padding in the first half and two in the second, so it is on
      // line P + 1 or 2P + 1.
      EXPECT_EQ(Last->GetTokLine(), (Half + 1) * PaddingLines + 1) << Lead;
      // The offset counts characters from the start of the text: "[A ", then the paddings and
      // token runs before the integer, then its place within Tokens.
      const std::size_t Offset = 3 + Padding.size() + Tokens.size() * static_cast<std::size_t>(Half) +
                                 Padding.size() * static_cast<std::size_t>(Half) +
                                 Tokens.rfind("987");
      EXPECT_EQ(Last->GetTokPos(), static_cast<int32_t>(Offset)) << Lead;
      EXPECT_EQ(Last->GetTokLength(), 9) << Lead;
    }
  }
}

TEST_F(NotationTest, DebugReadingAttachesPositions) {
  // Passing true attaches position information to each decoded object.
  TRef<TSLArray> Arr = RefCast<TSLArray>(Notation.Decode("[A 12\r /ab 'x' ]", true));
  ASSERT_TRUE(Arr);
  ASSERT_NE(Arr->GetDbgInfo(), nullptr);
  EXPECT_EQ(Arr->GetDbgInfo()->GetTokPos(), 0);
  // The array's token is its opening "[A": two characters at offset 0.
  EXPECT_EQ(Arr->GetDbgInfo()->GetTokLength(), 2);
  TDbgInfo* Number = Arr->GetObjAtIndex(0)->GetDbgInfo();
  EXPECT_EQ(Number->GetTokPos(), 3);
  EXPECT_EQ(Number->GetTokLength(), 2);
  EXPECT_EQ(Number->GetTokLine(), 1);
  TDbgInfo* Name = Arr->GetObjAtIndex(1)->GetDbgInfo();
  EXPECT_EQ(Name->GetTokLine(), 2);
  EXPECT_EQ(Name->GetTokPos(), 7 - 2 + 1);
  EXPECT_EQ(Name->GetTokLength(), 3);
  EXPECT_FALSE(Name->GetBreakpoint());
  // Objects read without positions carry no debug information.
  EXPECT_EQ(Notation.Decode("[A 1 ]", false)->GetDbgInfo(), nullptr);
}

TEST_F(NotationTest, DictionaryErrorsNameTheLineWhenReadWithPositions) {
  EXPECT_ERROR_MSG(
      Notation.Decode("[D\r/a 1\r2 3 ]", true),
      "[test.dat, 3] Syntax error: illegal key (TSLLongint) in dictionary at line 3 and index 2");
  EXPECT_ERROR_MSG(
      Notation.Decode("[D\r/a ]", true),
      "[test.dat, 2] Syntax error: odd number of objects in dictionary starting at line 2 ");
}

TEST_F(NotationTest, BadInputsFailWithTheirMessages) {
  struct TCase {
    std::string Text;
    std::string Message;
  };
  const std::string P = "[test.dat, 1] Syntax error: ";
  // The pointer bound is one more than the composites opened so far: 1 with none, 2 inside one
  // array, and an index too large for int64 is shown clamped. Strings in messages are cut after
  // ten characters with "...". The duplicate dictionary keys differ only in case.
  const TCase Cases[] = {
      {"[D /a 1 /A 2 ] ", P + "TSLDictionary.AddObject: object with name 'A' already exists"},
      {"[D /a ] ", P + "odd number of objects in dictionary "},
      {"[D a 1 ] ", P + "executable key 'a' in dictionary "},
      {"[D 1 2 ] ", P + "illegal key (TSLLongint) in dictionary "},
      {"[D @0 2 ] ", P + "illegal key (nil) in dictionary "},
      {"[A @5 ] ", P + "pointer index (5) is out of bounds (2)"},
      {"@1", P + "pointer index (1) is out of bounds (1)"},
      {"[A @99999999999999999999999 ]",
       P + "pointer index (9223372036854775807) is out of bounds (2)"},
      {"[A 1 2", P + "illegal nesting (check number of opening and closing square brackets)"},
      {"[A", P + "illegal nesting (check number of opening and closing square brackets)"},
      {"[A]", P + "illegal nesting (check number of opening and closing square brackets)"},
      {"]", P + "composite not opened"},
      {"'abc", P + "missing AnsiString termination in AnsiString 'abc'"},
      {"'abcdefghijklmnop", P + "missing AnsiString termination in AnsiString 'abcdefghij...'"},
      {"'abc@", P + "missing AnsiString termination in AnsiString 'abc'"},
      {"'ab@4x'", P + "illegal escape sequence in AnsiString 'ab@...'"},
      {"'abcdefghijklm@4'", P + "illegal escape sequence in AnsiString 'abcdefghij...@...'"},
      {"/1", P + "invalid ident AnsiCharacter '1' after '/'"},
      {"/", P + "invalid ident AnsiCharacter '' after '/'"},
      {"/a.1", P + "invalid ident AnsiCharacter '1' after '/'"},
      {"[a ]", P + "invalid composite type 'a'"},
      {"[", P + "invalid composite type ''"},
      {"[D:1 ]", P + "invalid composite ident '1'"},
      {"[Q ]", P + "unknown composite type 'Q'"},
      {"#2", P + "invalid boolean '#2'"},
      {"@-", P + "invalid pointer '@-'"},
      {"@nope", P + "no composite object named 'nope' found"},
      {"[A [A:X ] [D:x ] ]",
       P + "TSLDictionary.SetObjWithName: object with name 'x' already exists"},
      {"*x ", P + "Constant dictionary doesn't exist"},
      {"[A [D:CONST /Max 10 ] *Min ]", P + "Object with name Min doesn't exist"},
      {"!", P + "illegal AnsiCharacter '!'"},
      {std::string("\x01", 1), P + "illegal AnsiCharacter '\x01'"},
      {"99999999999999999999", P + "'99999999999999999999' is not a valid integer value"},
      {"$12345678901234567", P + "'$12345678901234567' is not a valid integer value"},
      {"1e5-3", P + "'1e5-3' is not a valid floating point value"},
      {"[R 1 2 ]", P + "TSLRecord.InitComposite: first element is not a dictionary"},
      {"[R [D ] 1 ]", P + "TSLRecord.InitComposite: second element is not an array"},
      {"[R [D ] ]", P + "Internal error: no more objects on stack"},
  };
  for (const TCase& Case : Cases)
    EXPECT_ERROR_MSG(Notation.Decode(Case.Text), Case.Message);
}

TEST_F(NotationTest, TheFileNameInThePrefixComesFromTheStorageName) {
  // Only the last part of the stream name's path appears in the prefix.
  EXPECT_ERROR_MSG(Notation.Decode("!", false, "C:\\Data\\DEFAULT.DAT"),
                   "[DEFAULT.DAT, 1] Syntax error: illegal AnsiCharacter '!'");
  // For a stream with a storage ID, the resolver supplies the name; here ID 7 maps to a path, and
  // only its last part is shown.
  Notation.Decoder().SetStorageNameResolver(
      [](uint16_t ID) { return ID == 7 ? std::string("/x/Kavrel_1.dat") : std::string(); });
  TRef<TSLStringStream> Stream = MakeRef<TSLStringStream>();
  Stream->SetStorageID(7);
  Stream->SetBuffer("[A\r!");
  EXPECT_ERROR_MSG(Notation.Decoder().ReadSingleObject(*Stream, false),
                   "[Kavrel_1.dat, 2] Syntax error: illegal AnsiCharacter '!'");
}

TEST_F(NotationTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  std::string Deep;
  // A million unclosed openings; the read must stop with the depth error rather than exhaust the
  // call stack.
  for (int I = 0; I < 1000000; ++I)
    Deep += "[A";
  EXPECT_ERROR_MSG(Notation.Decode(Deep),
                   "[test.dat, 1] Syntax error: composite nesting deeper than 1000 levels");
  std::string Allowed;
  // Exactly kMaxNestingDepth levels still read, write back, copy and compare equal.
  for (std::size_t I = 0; I < TSLStreamDecoder::kMaxNestingDepth; ++I)
    Allowed += "[A ";
  for (std::size_t I = 0; I < TSLStreamDecoder::kMaxNestingDepth; ++I)
    Allowed += "] ";
  TRef<TSLObject> Root = Notation.Decode(Allowed);
  EXPECT_EQ(Notation.Encode(Root), Allowed);
  EXPECT_TRUE(Root->IsEqual(Root->CopyObject().Get()));
}

TEST_F(NotationTest, ADecoderIsReusableAfterAFailure) {
  // The failed read leaves an open array and a named dictionary N behind.
  EXPECT_THROW(Notation.Decode("[A [D:N ] [A 1"), EStroviaError);
  // The new [D:N ] is accepted and @N finds it, so nothing remains from the failed read; a
  // leftover N would have clashed as a duplicate name.
  TRef<TSLObject> Root = Notation.Decode("[A [D:N ] @N ]");
  auto* Arr = static_cast<TSLArray*>(Root.Get());
  EXPECT_EQ(Arr->GetObjAtIndex(0), Arr->GetObjAtIndex(1));
}

TEST_F(NotationTest, RegistryRejectsBadAndDuplicateLetters) {
  TSLCompositeClass Bad = CompositeClassOf<TSLArray>();
  // A lowercase type letter is refused at registration.
  Bad.TypeLetter = 'a';
  EXPECT_ERROR_MSG(Notation.Decoder().RegisterComposite(Bad),
                   "Internal error: illegal composite type 'a'");
  // RegisterStandardComposites already registered D, so a second registration fails.
  EXPECT_ERROR_MSG(Notation.Decoder().RegisterComposite(CompositeClassOf<TSLDictionary>()),
                   "Internal error: composite of type 'D' is already registered");
}

TEST_F(NotationTest, StringStreamMessages) {
  TRef<TSLStringStream> Stream = MakeRef<TSLStringStream>();
  // Rewrite puts the stream in write mode, where Read is refused.
  Stream->Rewrite();
  Stream->WriteString("abc");
  EXPECT_ERROR_MSG(Stream->Read(), "TSLStringStream.Read: stream not in read mode");
  // The buffer holds 3 characters, so Seek(4) is out of range.
  EXPECT_ERROR_MSG(Stream->Seek(4), "TSLStringStream.Seek: position not in stream range");
  Stream->Seek(1);
  // Writing at position 1 overwrites the b instead of inserting.
  Stream->Write('X');
  EXPECT_EQ(Stream->GetBuffer(), "aXc");
  // SetBuffer switches the stream to reading, where Write is refused.
  Stream->SetBuffer("z");
  EXPECT_ERROR_MSG(Stream->Write('q'), "TSLStringStream.Read: stream not in write mode");
  EXPECT_EQ(Stream->Read(), 'z');
  EXPECT_TRUE(Stream->Eof());
  EXPECT_ERROR_MSG(Stream->Read(), "TSLStringStream.Read: end of stream reached");
  // The lookahead stream holds one character of pushback, so unreading twice in a row fails.
  TRef<TSLLookaheadStream> Lookahead = MakeRef<TSLLookaheadStream>(Stream.Get());
  Stream->SetBuffer("ab");
  Lookahead->ReadChar();
  Lookahead->UnreadChar();
  EXPECT_ERROR_MSG(Lookahead->UnreadChar(),
                   "TSLLookaheadStream.UnreadChar: Only one AnsiCharacter can be unread!");
}

// ---- random trees --------------------------------------------------------

class TTreeBuilder {
public:
  // Builds random composite trees from a seeded generator, so each seed always gives the same
  // tree; every composite built is remembered so later children can refer back to it.
  explicit TTreeBuilder(uint32_t Seed) : FRandom(Seed) {}

  TRef<TSLObject> Build() { return Composite(0); }

private:
  int Pick(int N) { return static_cast<int>(FRandom() % static_cast<uint32_t>(N)); }

  // Names start with a letter or underscore, and a dot or colon is always followed by another
  // start character, so the names keep to the rules the encoder checks.
  std::string Name() {
    static const char Start[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    static const char Rest[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789";
    // sizeof - 1 leaves out the table's terminating zero.
    std::string Result(1, Start[Pick(sizeof Start - 1)]);
    const int Length = Pick(12);
    for (int I = 0; I < Length; ++I) {
      if (Pick(8) == 0)
        Result += Pick(2) ? "." : ":", Result += Start[Pick(sizeof Start - 1)];
      else
        Result += Rest[Pick(sizeof Rest - 1)];
    }
    return Result;
  }

  TRef<TSLObject> Scalar() {
    switch (Pick(7)) {
    case 0:
      // 32-bit values, half of them lowered by INT32_MAX to reach negatives.
      return MakeRef<TSLLongint>(static_cast<int64_t>(FRandom()) - (Pick(2) ? 0 : INT32_MAX));
    case 1: {
      double Value;
      // Any bit pattern except NaN, infinities included; half of the values are rounded to
      // thousandths.
      do {
        const uint64_t Bits = (static_cast<uint64_t>(FRandom()) << 32) | FRandom();
        std::memcpy(&Value, &Bits, sizeof Value);
      } while (std::isnan(Value));
      return MakeRef<TSLDouble>(Pick(2) ? Value : std::round(Value * 1000) / 1000);
    }
    case 2: {
      std::string Text;
      // 0 to 19 characters of any byte value.
      const int Length = Pick(20);
      for (int I = 0; I < Length; ++I)
        Text.push_back(static_cast<char>(Pick(256)));
      return MakeRef<TSLString>(Text);
    }
    case 3:
      return MakeRef<TSLBoolean>(Pick(2) == 1);
    case 4:
      return MakeRef<TSLIdent>(Name(), Pick(2) == 1);
    case 5:
      return TRef<TSLObject>();
    default:
      // Eighths are exact in binary, for example 5 / 8.0 = 0.625.
      return MakeRef<TSLDouble>(Pick(1000) / 8.0);
    }
  }

  TRef<TSLObject> Composite(int Depth) {
    TRef<TSLCollection> Result;
    // Dictionaries take two of the six choices and arrays two, with stacks and blocks one each.
    switch (Pick(6)) {
    case 0:
      Result = MakeRef<TSLDictionary>();
      break;
    case 1:
      Result = MakeRef<TSLStack>();
      break;
    case 2:
      Result = MakeRef<TSLBlock>();
      break;
    case 3:
      Result = MakeRef<TSLDictionary>();
      break;
    default:
      Result = MakeRef<TSLArray>();
      break;
    }
    // One in five composites gets a name C0, C1 and so on, unique within the builder.
    if (Pick(5) == 0)
      Result->SetIdent("C" + std::to_string(FNamed++));
    // Registered before its children, so a child can refer back to this composite or an ancestor
    // and form a cycle.
    FComposites.push_back(Result);
    const int Count = Pick(8);
    auto* Dict = dynamic_cast<TSLDictionary*>(Result.Get());
    for (int I = 0; I < Count; ++I) {
      TRef<TSLObject> Child;
      // While Depth is below 6, three children in ten are nested composites and one in ten is a
      // reference to any composite built so far; the rest are scalars.
      const int Kind = Pick(10);
      if (Kind < 3 && Depth < 6)
        Child = Composite(Depth + 1);
      else if (Kind == 3 && !FComposites.empty())
        Child = FComposites[static_cast<std::size_t>(Pick(static_cast<int>(FComposites.size())))];
      else
        Child = Scalar();
      if (Dict) {
        // The index suffix keeps the keys apart.
        const std::string Key = Name() + std::to_string(I);
        if (!Dict->NameExists(Key))
          Dict->AddObject(Key, Child.Get());
      } else {
        Result->AddObject(Child.Get());
      }
    }
    return Result;
  }

  std::mt19937 FRandom;
  std::vector<TRef<TSLCollection>> FComposites;
  int FNamed = 0;
};

TEST_F(NotationTest, RandomTreesSurviveAWriteAndARead) {
  // Each seed's tree must equal its decoded copy, and both must write to the same text.
  for (uint32_t Seed = 1; Seed <= 300; ++Seed) {
    TRef<TSLObject> Tree = TTreeBuilder(Seed).Build();
    const std::string Text = Notation.Encode(Tree);
    TRef<TSLObject> Back = Notation.Decode(Text);
    ASSERT_TRUE(Tree->IsEqual(Back.Get())) << "seed " << Seed << ": " << Text;
    ASSERT_EQ(Notation.Encode(Back), Text) << "seed " << Seed;
    // Back references can form cycles, so both trees are taken apart before the pool is purged.
    DismantleObjectTree(Tree.Get());
    DismantleObjectTree(Back.Get());
    PurgeAutoReleasePool();
  }
}

} // namespace
} // namespace strovia
