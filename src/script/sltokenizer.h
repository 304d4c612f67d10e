#pragma once

#include "script/slobject.h"

#include <cstdint>

namespace strovia {

class TSLContext;

// An entry of a context's execution stack: yields the tokens of whatever it
// iterates (which it holds retained) and remembers the current one.
class TSLTokenizer : public TSLObject {
  STROVIA_SL_CLASS(TSLTokenizer, TSLObject)
public:
  // Scratch value of the built-in that is running from this tokenizer; a
  // value other than 0 makes the next fetch hand out the same token again
  // (built-ins that work in several phases).
  int32_t GetUserValue() const { return FUserValue; }
  void SetUserValue(int32_t Value) { FUserValue = Value; }

  // The current token after name resolution (may be null), whether the
  // interpreter runs it, and the token as written.
  TSLObject* GetToken() const { return FToken.Get(); }
  bool GetTokenIsExecutable() const { return FTokenIsExecutable; }
  TSLObject* GetUnresolvedToken() const { return FUnresolvedToken.Get(); }
  // False after ClearToken and for a step that yielded nothing (an empty
  // loop pass); a nil element of a block is a token.
  bool HasToken() const { return FHasToken; }

  // Fetches the next token into Token, resolving executable names through
  // the context; false when this tokenizer is exhausted. Fails with the
  // context's not-found error for an unknown executable name.
  bool GetToken(TSLContext& Context);
  void ClearToken();

  // The next raw token (null is a token too: a nil element); false when
  // exhausted.
  virtual bool GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) = 0;

protected:
  // Called by GetNextToken before answering true: this step yields no token.
  void MarkNoToken() { FNoToken = true; }

private:
  bool FNoToken = false;
  int32_t FUserValue = 0;
  TRef<TSLObject> FToken;
  TRef<TSLObject> FUnresolvedToken;
  bool FTokenIsExecutable = false;
  bool FHasToken = false;
};

// Yields one object once (a scheduled name or a built-in).
class TSLObjectTokenizer : public TSLTokenizer {
  STROVIA_SL_CLASS(TSLObjectTokenizer, TSLTokenizer)
public:
  explicit TSLObjectTokenizer(TSLObject* Obj) : FObj(Obj) {}

  TSLObject* GetObj() const { return FObj.Get(); }
  bool GetRun() const { return FRun; }
  bool GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) override;

private:
  TRef<TSLObject> FObj;
  bool FRun = false;
};

} // namespace strovia
