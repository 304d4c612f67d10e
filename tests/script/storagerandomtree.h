#pragma once

#include "script/ref.h"
#include "script/slarray.h"
#include "script/slboolean.h"
#include "script/sldictionary.h"
#include "script/sldouble.h"
#include "script/sllongint.h"
#include "script/slstring.h"

#include <random>
#include <string>

namespace strovia::testing {

// Random object trees of the kinds files hold: dictionaries and arrays of
// integers, doubles, strings of any byte, Booleans and nil, a few levels
// deep. Doubles are multiples of 1/64 so the text form is exact.
class TRandomTree {
public:
  explicit TRandomTree(uint32_t Seed) : FRandom(Seed) {}

  TRef<TSLDictionary> Dictionary(int Depth) {
    auto Dict = MakeRef<TSLDictionary>();
    const int Count = Pick(0, 8);
    for (int I = 0; I < Count; ++I) {
      TRef<TSLObject> Value = Value_(Depth);
      Dict->AddObject(Key(I), Value.Get() ? Value.Get() : TSLLongint::Create(false, 0));
    }
    return Dict;
  }

private:
  TRef<TSLArray> Array(int Depth) {
    auto Arr = MakeRef<TSLArray>();
    const int Count = Pick(0, 8);
    for (int I = 0; I < Count; ++I)
      Arr->AddObject(Value_(Depth).Get());
    return Arr;
  }

  TRef<TSLObject> Value_(int Depth) {
    switch (Pick(0, Depth > 0 ? 7 : 5)) {
    case 0:
      return TRef<TSLObject>(TSLLongint::Create(false, static_cast<int64_t>(FRandom()) -
                                                           (int64_t{1} << 31)));
    case 1:
      return TRef<TSLObject>(TSLDouble::Create(false, (Pick(-100000, 100000)) / 64.0));
    case 2:
      return TRef<TSLObject>(TSLString::Create(false, Text()));
    case 3:
      return TRef<TSLObject>(TSLBoolean::Create(false, Pick(0, 1) == 1));
    case 4:
      return TRef<TSLObject>();
    case 5:
      return TRef<TSLObject>(TSLLongint::Create(false, Pick(-9, 9)));
    case 6:
      return Dictionary(Depth - 1);
    default:
      return Array(Depth - 1);
    }
  }

  std::string Text() {
    std::string S;
    const int Length = Pick(0, 20);
    for (int I = 0; I < Length; ++I) {
      // Mostly the bytes the notation escapes, so every escape is exercised.
      static const std::string Special = "'@\r\n\t ";
      S += Pick(0, 3) == 0 ? Special[static_cast<std::size_t>(Pick(0, 5))]
                           : static_cast<char>(Pick(0, 255));
    }
    return S;
  }

  std::string Key(int Index) {
    static const std::string Start = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    return std::string(1, Start[static_cast<std::size_t>(Pick(0, 52))]) + "k" +
           std::to_string(Index);
  }

  int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }

  std::mt19937 FRandom;
};

} // namespace strovia::testing
