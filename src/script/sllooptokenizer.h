#pragma once

#include "script/slblocktokenizer.h"
#include "script/slcollection.h"

#include <cstdint>

namespace strovia {

// Base of the loops: yields its block once per pass. A pass over an empty
// block still yields one nil token, so that every pass counts as a step of
// the interpreter (an empty endless loop stays interruptible).
class TSLLoopTokenizer : public TSLBlockTokenizer {
  STROVIA_SL_CLASS(TSLLoopTokenizer, TSLBlockTokenizer)
public:
  bool GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) override;

protected:
  // Starts a pass; false ends the loop.
  virtual bool BeginPass(TSLContext& Context) = 0;
  virtual void EndPass(TSLContext& Context) = 0;

private:
  bool FInPass = false;
};

// Runs its block RepeatCount times; -1 runs it until an exit, any other
// negative count not at all.
class TSLRepeatTokenizer : public TSLLoopTokenizer {
  STROVIA_SL_CLASS(TSLRepeatTokenizer, TSLLoopTokenizer)
public:
  int64_t GetRepeatCount() const { return FRepeatCount; }
  void SetRepeatCount(int64_t Count) { FRepeatCount = Count; }

protected:
  bool BeginPass(TSLContext& Context) override;
  void EndPass(TSLContext&) override {}

private:
  int64_t FRepeatCount = 1;
  int64_t FPassCount = 0;
};

// The counting loop: pushes the control value before each pass. It ends when
// the value passes the limit in the direction of the increment (a zero
// increment never ends) or when the next value would leave the 64-bit range.
class TSLForTokenizer : public TSLLoopTokenizer {
  STROVIA_SL_CLASS(TSLForTokenizer, TSLLoopTokenizer)
public:
  enum TForMode { fmLongint, fmDouble };

  void InitLongint(int64_t Initial, int64_t Increment, int64_t Limit, TSLArray* AArray);
  void InitDouble(double Initial, double Increment, double Limit, TSLArray* AArray);

  TForMode GetMode() const { return FMode; }
  bool GetPushDone() const { return FPushDone; }
  int64_t GetIntActual() const { return FIntActual; }
  int64_t GetIntIncrement() const { return FIntIncrement; }
  int64_t GetIntLimit() const { return FIntLimit; }
  double GetRealActual() const { return FRealActual; }
  double GetRealIncrement() const { return FRealIncrement; }
  double GetRealLimit() const { return FRealLimit; }

protected:
  bool BeginPass(TSLContext& Context) override;
  void EndPass(TSLContext& Context) override;

private:
  TForMode FMode = fmLongint;
  bool FPushDone = false;
  bool FOverflow = false;
  int64_t FIntActual = 0;
  int64_t FIntIncrement = 0;
  int64_t FIntLimit = 0;
  double FRealActual = 0;
  double FRealIncrement = 0;
  double FRealLimit = 0;
};

// Runs its block once per entry of a collection, pushing the element (plain
// collections) or its name as a literal name (named collections) first.
class TSLForallTokenizer : public TSLLoopTokenizer {
  STROVIA_SL_CLASS(TSLForallTokenizer, TSLLoopTokenizer)
public:
  void Init(TSLCollection* Coll, TSLArray* Proc);

  TSLCollection* GetCollection() const { return FCollection.Get(); }
  int GetIndex() const { return FIndex; }
  bool GetPushDone() const { return FPushDone; }

protected:
  bool BeginPass(TSLContext& Context) override;
  void EndPass(TSLContext& Context) override;

private:
  TRef<TSLCollection> FCollection;
  int FIndex = 0;
  bool FPushDone = false;
};

} // namespace strovia
