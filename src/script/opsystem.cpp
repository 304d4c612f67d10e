/*
 * Provides the system built-ins: the bell, date and time text, and a message dialog. Each date or
 * time call reads the clock once through CurrentDateTime as local broken-down parts.
 * FormatDateTime then renders those parts in a single left-to-right scan that turns letter runs
 * into zero-padded numbers and copies quoted and other text. The dialog checks its type and
 * buttons, then asks the installed handler or, when there is none, takes the first button.
 */
#include "script/opsystem.h"

#include "script/slstring.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace strovia {

namespace {

// Pads on the left with zeros up to Width but never truncates: Digits(7, 2) is '07' and
// Digits(12345, 4) stays '12345'.
std::string Digits(int Value, int Width) {
  std::string Text = std::to_string(Value);
  if (static_cast<int>(Text.size()) < Width) Text.insert(0, static_cast<std::size_t>(Width) - Text.size(), '0');
  return Text;
}

// Length of the run of C starting at Pos, case-insensitive.
std::size_t RunLength(const std::string& Format, std::size_t Pos, char C) {
  std::size_t End = Pos;
  while (End < Format.size() && (Format[End] | 0x20) == C) ++End;
  return End - Pos;
}

char Upper(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C; }

} // namespace

TDateTimeParts CurrentDateTime() {
  const auto Now = std::chrono::system_clock::now();
  const std::time_t Seconds = std::chrono::system_clock::to_time_t(Now);
  std::tm Local{};
  localtime_r(&Seconds, &Local);
  const auto Millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(Now.time_since_epoch()).count() % 1000;
  // tm_year counts from 1900 and tm_mon from 0, hence the adjustments.
  return {Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday, Local.tm_hour,
          Local.tm_min,         Local.tm_sec,     static_cast<int>(Millis)};
}

std::string FormatDateTime(const std::string& Format, const TDateTimeParts& When) {
  std::string Text;
  bool AfterHour = false;
  for (std::size_t Pos = 0; Pos < Format.size();) {
    const char C = static_cast<char>(Format[Pos] | 0x20);
    // A quote copies the text up to the next quote of the same kind; an unclosed quote copies the
    // rest of the format.
    if (Format[Pos] == '\'' || Format[Pos] == '"') {
      const std::size_t Close = Format.find(Format[Pos], Pos + 1);
      const std::size_t End = Close == std::string::npos ? Format.size() : Close;
      Text += Format.substr(Pos + 1, End - Pos - 1);
      Pos = End == Format.size() ? End : End + 1;
      continue;
    }
    // Only letters form runs; any other character gets Run 0 and falls to the default branch,
    // which copies one character.
    const std::size_t Run = (C >= 'a' && C <= 'z') ? RunLength(Format, Pos, C) : 0;
    switch (Run > 0 ? C : '\0') {
    // One or two y give the last two digits; three or more give four digits, so 'yyy' also writes
    // the full year.
    case 'y': Text += Run <= 2 ? Digits(When.Year % 100, 2) : Digits(When.Year, 4); break;
    case 'm':
      Text += AfterHour ? Digits(When.Minute, Run >= 2 ? 2 : 1) : Digits(When.Month, Run >= 2 ? 2 : 1);
      break;
    case 'd': Text += Digits(When.Day, Run >= 2 ? 2 : 1); break;
    case 'h': Text += Digits(When.Hour, Run >= 2 ? 2 : 1); break;
    case 'n': Text += Digits(When.Minute, Run >= 2 ? 2 : 1); break;
    case 's': Text += Digits(When.Second, Run >= 2 ? 2 : 1); break;
    // A short z writes the milliseconds unpadded (5 gives '5'); three or more z pad to three
    // digits ('005').
    case 'z': Text += Run >= 3 ? Digits(When.Millisecond, 3) : std::to_string(When.Millisecond); break;
    default:
      // Letter runs that are not tokens are copied whole, so 'T' in a format stays 'T'.
      Text += Format.substr(Pos, Run > 0 ? Run : 1);
      Pos += Run > 0 ? Run : 1;
      continue;
    }
    // y and d runs and literal characters leave the flag unchanged, and every other token resets
    // it. So in 'hh:mm' the m run still follows the hour and writes minutes, while 'nn:mm' writes
    // the month.
    if (C != 'y' && C != 'd') AfterHour = (C == 'h');
    Pos += Run;
  }
  return Text;
}

void TSLBeepProcedure::Apply(TOperandStack&) {
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

void TSLDateProcedure::Apply(TOperandStack& Ops) { PushString(Ops, FormatDateTime("yyyy-mm-dd", CurrentDateTime())); }

void TSLTimeProcedure::Apply(TOperandStack& Ops) { PushString(Ops, FormatDateTime("hh:nn:ss", CurrentDateTime())); }

void TSLDateTimeProcedure::Apply(TOperandStack& Ops) {
  const std::string Text = FormatDateTime(StringOperand(Ops, 0), CurrentDateTime());
  Ops.Pop(false);
  PushString(Ops, Text);
}

void TSLMessageDialogProcedure::Apply(TOperandStack& Ops) {
  const std::string Buttons = StringOperand(Ops, 0);
  const std::string Type = StringOperand(Ops, 1);
  const std::string Text = StringOperand(Ops, 2);
  // An empty type gives '\0', which then fails the check below.
  const char Kind = Type.empty() ? '\0' : Upper(Type[0]);
  if (Kind != 'C' && Kind != 'E' && Kind != 'I' && Kind != 'W') RaiseScriptError("illegal dialog type AnsiChar");
  std::string Offered;
  for (char B : Buttons) {
    const char Button = Upper(B);
    if (std::string("YNOCARI").find(Button) == std::string::npos) RaiseScriptError("illegal button AnsiChar");
    // Repeated buttons are offered once, in first-seen order, so 'yny' offers 'YN'.
    if (Offered.find(Button) == std::string::npos) Offered += Button;
  }
  // The handler's reply is upper-cased, so it may return 'y'; with no handler and no buttons the
  // answer is '\0'.
  const char Answer = FHandler ? Upper(FHandler(Text, Kind, Offered)) : (Offered.empty() ? '\0' : Offered[0]);
  // Raising here, before the pop, leaves all three operands on the stack.
  if (Answer == '\0' || Offered.find(Answer) == std::string::npos) RaiseScriptError("illegal msgdlg result");
  PopOperands(Ops, 3);
  PushString(Ops, std::string(1, Answer));
}

} // namespace strovia
