#pragma once

#include "motion/warnflag.h"

#include <functional>

namespace strovia {

// A yes/no question a message of the message list (or a row of the global
// values list) asks of the design. Subclasses bind it to a warning flag or to
// a predicate.
class TCheckAction {
public:
  virtual ~TCheckAction() = default;
  virtual bool Check() const = 0;
};

// Produces the union of the warning flags of all segments.
using TWarnFlagSetGetter = std::function<TWarnFlagSet()>;

// True when FWarnFlag is in the design's total flag set.
class TCheckWarnFlag : public TCheckAction {
public:
  TCheckWarnFlag(TWarnFlag AWarnFlag, TWarnFlagSetGetter AGetTotalWarnFlags);
  bool Check() const override;
  TWarnFlag GetWarnFlag() const { return FWarnFlag; }

private:
  TWarnFlag FWarnFlag;
  TWarnFlagSetGetter FGetTotalWarnFlags;
};

// Returns what the bound predicate returns; false when none is bound.
class TCheckBoolMethod : public TCheckAction {
public:
  explicit TCheckBoolMethod(std::function<bool()> ACheckMethod);
  bool Check() const override;

private:
  std::function<bool()> FCheckMethod;
};

} // namespace strovia
