#pragma once

#include "script/opbase.h"

#include <functional>
#include <string>

namespace strovia {

// → : the terminal bell on standard error.
STROVIA_STACK_PROCEDURE(TSLBeepProcedure)
// → str: local date "yyyy-mm-dd" / time "hh:nn:ss".
STROVIA_STACK_PROCEDURE(TSLDateProcedure)
STROVIA_STACK_PROCEDURE(TSLTimeProcedure)
// fmt → str: the local date and time written with fmt.
STROVIA_STACK_PROCEDURE(TSLDateTimeProcedure)

// Date and time pieces a format is applied to.
struct TDateTimeParts {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};
TDateTimeParts CurrentDateTime();
// Format tokens: yyyy yy m mm d dd h hh n nn s ss z zzz, "m"/"mm" right after
// an hour meaning minutes; text in '…' or "…" is copied; other characters
// are copied as they are.
std::string FormatDateTime(const std::string& Format, const TDateTimeParts& When);

// text type buttons → str: a modal message box. The first character of type
// selects confirmation "C", error "E", information "I" or warning "W"; the
// buttons are letters Y N O C A R I; the result is the letter of the button
// pressed. The dialog itself comes from whoever hosts the runtime; without a
// host the first offered button is the answer (a non-interactive run).
class TSLMessageDialogProcedure : public TSLStackProcedure {
  STROVIA_SL_CLASS(TSLMessageDialogProcedure, TSLStackProcedure)
public:
  using TDialogHandler = std::function<char(const std::string& Text, char Type, const std::string& Buttons)>;

  void Apply(TOperandStack& Ops) override;
  void SetDialogHandler(TDialogHandler Handler) { FHandler = std::move(Handler); }

private:
  TDialogHandler FHandler;
};

} // namespace strovia
