/*
 * Implements the string built-ins. Each reads its operands by depth, with the last-pushed operand
 * at 0, and replaces them with its result. Most build a fresh string through ReplaceTop. putsubstr
 * instead changes the target string object itself and pushes it back.
 */
#include "script/opstring.h"

#include "script/opcompare.h"
#include "script/slstring.h"

#include <algorithm>

namespace strovia {

namespace {

void ReplaceTop(TOperandStack& Ops, int Consumed, const std::string& Result) {
  PopOperands(Ops, Consumed);
  PushString(Ops, Result);
}

// Returns Text unchanged when Fill is empty or Width does not exceed its length; 'ab' with width 5
// and fill '*-' gives '***ab' on the left.
std::string Padded(const std::string& Text, int64_t Width, const std::string& Fill, bool Left) {
  const auto Length = static_cast<int64_t>(Text.size());
  if (Fill.empty() || Width <= Length) return Text;
  const std::string Padding(static_cast<std::size_t>(Width - Length), Fill[0]);
  return Left ? Padding + Text : Text + Padding;
}

} // namespace

void TSLLengthProcedure::Apply(TOperandStack& Ops) {
  const auto Length = static_cast<int64_t>(StringOperand(Ops, 0).size());
  Ops.Pop(false);
  PushLongint(Ops, Length);
}

void TSLGetSubStringProcedure::Apply(TOperandStack& Ops) {
  const int64_t Count = IntOperand(Ops, 0);
  const int64_t Start = IntOperand(Ops, 1);
  const std::string& Text = StringOperand(Ops, 2);
  const auto Length = static_cast<int64_t>(Text.size());
  // Start is clamped into 0..Length and Count into what remains, so 'hello' 3 10 gives 'lo' and a
  // negative count gives the empty string.
  const int64_t From = std::clamp<int64_t>(Start, 0, Length);
  const int64_t Taken = std::clamp<int64_t>(Count, 0, Length - From);
  const std::string Result = Text.substr(static_cast<std::size_t>(From), static_cast<std::size_t>(Taken));
  ReplaceTop(Ops, 3, Result);
}

void TSLPutSubStringProcedure::Apply(TOperandStack& Ops) {
  const std::string Source = StringOperand(Ops, 0);
  const int64_t Start = IntOperand(Ops, 1);
  TRef<TSLString> Target(OperandAs<TSLString>(Ops, 2));
  std::string Text = Target->GetStringValue();
  const auto Length = static_cast<int64_t>(Text.size());
  // Positions before the target (Start + I < 0) are skipped, but later ones still land: start -1
  // with source 'xyz' writes 'yz' at positions 0 and 1.
  for (int64_t I = 0; I < static_cast<int64_t>(Source.size()); ++I) {
    if (Start > Length - I) break; // Start + I >= Length without overflow
    if (Start + I >= 0) Text[static_cast<std::size_t>(Start + I)] = Source[static_cast<std::size_t>(I)];
  }
  // The same string object is updated and pushed back, so every other reference to it sees the new
  // text.
  Target->SetStringValue(std::move(Text));
  PopOperands(Ops, 3);
  Ops.Push(Target.Get());
}

void TSLSearchProcedure::Apply(TOperandStack& Ops) {
  const std::string Pattern = StringOperand(Ops, 0);
  const std::string Text = StringOperand(Ops, 1);
  PopOperands(Ops, 2);
  // An empty pattern matches at 0, giving an empty prefix and the whole text as the rest; 'a=b'
  // '=' gives 'a' '=' 'b' true.
  const std::size_t At = Text.find(Pattern);
  if (At == std::string::npos) {
    PushBoolean(Ops, false);
    return;
  }
  PushString(Ops, Text.substr(0, At));
  PushString(Ops, Pattern);
  PushString(Ops, Text.substr(At + Pattern.size()));
  PushBoolean(Ops, true);
}

void TSLUpperCaseProcedure::Apply(TOperandStack& Ops) { ReplaceTop(Ops, 1, UpperCase1252(StringOperand(Ops, 0))); }

void TSLPadLeftProcedure::Apply(TOperandStack& Ops) {
  // Fill is the top operand, the width is below it and the text is below that; all three are
  // replaced by the result.
  const std::string& Fill = StringOperand(Ops, 0);
  ReplaceTop(Ops, 3, Padded(StringOperand(Ops, 2), IntOperand(Ops, 1), Fill, true));
}

void TSLPadRightProcedure::Apply(TOperandStack& Ops) {
  const std::string& Fill = StringOperand(Ops, 0);
  ReplaceTop(Ops, 3, Padded(StringOperand(Ops, 2), IntOperand(Ops, 1), Fill, false));
}

void TSLChrProcedure::Apply(TOperandStack& Ops) {
  // Only the low 8 bits are kept, so 321 becomes 65 and -1 becomes 255.
  const auto Code = static_cast<uint64_t>(IntOperand(Ops, 0));
  ReplaceTop(Ops, 1, std::string(1, static_cast<char>(Code & 0xFF)));
}

void TSLOrdProcedure::Apply(TOperandStack& Ops) {
  const std::string& Text = StringOperand(Ops, 0);
  if (Text.size() != 1) RaiseScriptError("operand must be of type AnsiChar (string with length 1)");
  // The byte is read as unsigned, so codes run from 0 to 255 and are never negative.
  const int64_t Code = static_cast<unsigned char>(Text[0]);
  Ops.Pop(false);
  PushLongint(Ops, Code);
}

} // namespace strovia
