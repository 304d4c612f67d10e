/*
 * Drives loop blocks pass by pass. GetNextToken starts a pass with BeginPass, yields the block's
 * elements, and ends the pass with EndPass before it starts the next one. The repeat loop counts
 * passes, the for loop pushes its control value, and the forall loop pushes each entry of a
 * collection.
 */
#include "script/sllooptokenizer.h"

#include "script/slcontext.h"
#include "script/slident.h"
#include "script/slnamedcollection.h"

namespace strovia {

bool TSLLoopTokenizer::GetNextToken(TSLContext& Context, TRef<TSLObject>& Token) {
  CheckInitialized();
  // In the middle of a pass the block's next element is handed out; a used-up block closes the
  // pass before the next BeginPass.
  if (FInPass) {
    if (NextElement(Token)) return true;
    FInPass = false;
    EndPass(Context);
  }
  if (!BeginPass(Context)) return false;
  FInPass = true;
  // Each pass restarts the block at its first element.
  SetExecuteItem(0);
  if (NextElement(Token)) return true;
  // An empty block: the pass is over at once, but it still takes a step.
  FInPass = false;
  EndPass(Context);
  MarkNoToken();
  return true;
}

// With RepeatCount 3, BeginPass succeeds three times and then fails. A count of 0 or -2 fails at
// once, and -1 never fails.
bool TSLRepeatTokenizer::BeginPass(TSLContext&) {
  if (FRepeatCount == -1) return true;
  if (FPassCount >= FRepeatCount) return false;
  ++FPassCount;
  return true;
}

void TSLForTokenizer::InitLongint(int64_t Initial, int64_t Increment, int64_t Limit, TSLArray* AArray) {
  InitWithBlock(AArray);
  FMode = fmLongint;
  FIntActual = Initial;
  FIntIncrement = Increment;
  FIntLimit = Limit;
}

void TSLForTokenizer::InitDouble(double Initial, double Increment, double Limit, TSLArray* AArray) {
  InitWithBlock(AArray);
  FMode = fmDouble;
  FRealActual = Initial;
  FRealIncrement = Increment;
  FRealLimit = Limit;
}

bool TSLForTokenizer::BeginPass(TSLContext& Context) {
  FPushDone = false;
  if (FOverflow) return false;
  if (FMode == fmLongint) {
    // The limit itself is included. Initial 1, increment 2 and limit 5 push 1, 3 and 5; then 7 > 5
    // ends the loop. An increment of 0 matches neither test, so it never ends.
    if ((FIntIncrement > 0 && FIntActual > FIntLimit) || (FIntIncrement < 0 && FIntActual < FIntLimit))
      return false;
    Context.PushLongint(FIntActual);
  } else {
    if ((FRealIncrement > 0 && FRealActual > FRealLimit) || (FRealIncrement < 0 && FRealActual < FRealLimit))
      return false;
    Context.PushDouble(FRealActual);
  }
  FPushDone = true;
  return true;
}

void TSLForTokenizer::EndPass(TSLContext&) {
  if (FMode == fmLongint) {
    // A value that would leave the 64-bit range is past any limit.
    if (__builtin_add_overflow(FIntActual, FIntIncrement, &FIntActual)) FOverflow = true;
  } else {
    FRealActual += FRealIncrement;
  }
}

void TSLForallTokenizer::Init(TSLCollection* Coll, TSLArray* Proc) {
  InitWithBlock(Proc);
  FCollection = TRef<TSLCollection>(Coll);
  FIndex = 0;
}

bool TSLForallTokenizer::BeginPass(TSLContext& Context) {
  FPushDone = false;
  // The body may change the collection; the count is read every pass.
  if (FIndex >= FCollection->GetCount()) return false;
  if (auto* Named = dynamic_cast<TSLNamedCollection*>(FCollection.Get()))
    Context.PushIdent(Named->NameAtIndex(FIndex), false);
  else
    Context.PushObject(FCollection->GetObjAtIndex(FIndex));
  FPushDone = true;
  return true;
}

void TSLForallTokenizer::EndPass(TSLContext&) { ++FIndex; }

} // namespace strovia
