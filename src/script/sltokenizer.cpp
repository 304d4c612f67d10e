/*
 * Implements the token fetch shared by all tokenizers. A raw token from the subclass's
 * GetNextToken is kept as written. An executable name is replaced by what the context resolves it
 * to, and stays executable only for blocks and executable built-ins. The one-shot tokenizer yields
 * its object on the first call only.
 */
#include "script/sltokenizer.h"

#include "script/slblock.h"
#include "script/slcontext.h"
#include "script/slident.h"
#include "script/slinternalprocedure.h"

namespace strovia {

namespace {

// What the interpreter runs when an executable name resolves to it.
bool IsRunnable(TSLObject* Obj) {
  return dynamic_cast<TSLBlock*>(Obj) != nullptr ||
         (dynamic_cast<TSLInternalProcedure*>(Obj) != nullptr && Obj->GetExecutable());
}

} // namespace

bool TSLTokenizer::GetToken(TSLContext& Context) {
  // A held token is handed out again while a built-in's user value is nonzero or the context is
  // continuing.
  if (FHasToken && (FUserValue != 0 || Context.GetState() == isContinuing)) return true;
  TRef<TSLObject> Raw;
  FNoToken = false;
  if (!GetNextToken(Context, Raw)) {
    ClearToken();
    return false;
  }
  if (FNoToken) {
    ClearToken();
    return true;
  }
  FUnresolvedToken = Raw;
  FTokenIsExecutable = Raw && Raw->GetExecutable();
  if (FTokenIsExecutable) {
    if (auto* Name = dynamic_cast<TSLIdent*>(Raw.Get())) {
      TSLObject* Value = Context.ResolveName(Name->GetIdentValue());
      FTokenIsExecutable = Value != nullptr && IsRunnable(Value);
      FToken = TRef<TSLObject>(Value);
      FHasToken = true;
      return true;
    }
  }
  FToken = Raw;
  FHasToken = true;
  return true;
}

void TSLTokenizer::ClearToken() {
  FToken.Reset();
  FUnresolvedToken.Reset();
  FTokenIsExecutable = false;
  FHasToken = false;
}

bool TSLObjectTokenizer::GetNextToken(TSLContext&, TRef<TSLObject>& Token) {
  if (FRun) return false;
  FRun = true;
  Token = FObj;
  return true;
}

} // namespace strovia
