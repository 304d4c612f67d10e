/*
 * Implements the script context. The constructor builds the operand, execution and dictionary
 * stacks behind limit-checking interfaces and registers the System, Create and Global namespaces.
 * The interpreter drives it through NextToken and ExecuteCurrentToken, which work on the tokenizer
 * on top of the execution stack. An error raised while a token runs is mapped to a script
 * exception through "raisese", and RaiseScriptException unwinds to the innermost try tokenizer;
 * FExceptionMapped and FExceptToken carry that state between the two.
 */
#include "script/slcontextimplementation.h"

#include "script/error.h"
#include "script/slblock.h"
#include "script/slblocktokenizer.h"
#include "script/slinternalprocedure.h"
#include "script/sllooptokenizer.h"
#include "script/slproctokenizer.h"
#include "script/slstring.h"

#include <vector>

namespace strovia {

namespace {

TSLObject* EntryOf(TSLDictionary& Dict, const std::string& Name) {
  // Deep recursion leaves many empty local dictionaries on the stack.
  if (Dict.GetCount() == 0) return nullptr;
  const int Index = Dict.IndexOfName(Name);
  return Index < 0 ? nullptr : Dict.GetObjAtIndex(Index);
}

} // namespace

TSLContextImplementation::TSLContextImplementation(TSLDictionary& SystemDict, TSLDictionary& ScriptClassDict,
                                                   TStorageManager* Storage)
    : FOperandStack(MakeRef<TSLStack>()), FExecutionStack(MakeRef<TSLStack>()), FDictStack(MakeRef<TSLStack>()),
      FOperandStackInterface(FOperandStack.Get(), kDefaultMaxOperands, "operand stack", "objects"),
      FExecutionStackInterface(FExecutionStack.Get(), kDefaultMaxExecutionDepth, "execution stack",
                               "nested blocks, loops and procedure calls"),
      FDictStackInterface(FDictStack.Get(), kDefaultMaxDictDepth, "dictionary stack", "dictionaries"),
      FContextInterface(*this), FNameSpaceDict(MakeRef<TSLDictionary>()), FStorage(Storage) {
  // Each dictionary is pushed as it is named, so Global ends on top and name lookup tries Global,
  // then Create, then System.
  AddNamedDict("System", &SystemDict);
  AddNamedDict("Create", &ScriptClassDict);
  AddNamedDict("Global", MakeRef<TSLDictionary>().Get());
}

TSLContextImplementation::~TSLContextImplementation() {
  // Tokenizers first: they may hold local dictionaries of procedures.
  FExecutionStack->Clear();
  FOperandStack->Clear();
  FDictStack->Clear();
}

// The scratch value lives in the top tokenizer; with an empty execution stack, reads give 0 and
// writes are dropped.
int32_t TSLContextImplementation::GetUserValue() const {
  if (FExecutionStack->GetCount() == 0) return 0;
  return CheckedCast<TSLTokenizer>(FExecutionStack->GetObjAtIndex(0))->GetUserValue();
}

void TSLContextImplementation::SetUserValue(int32_t Value) {
  if (FExecutionStack->GetCount() == 0) return;
  CheckedCast<TSLTokenizer>(FExecutionStack->GetObjAtIndex(0))->SetUserValue(Value);
}

TSLObject* TSLContextImplementation::ResolveName(const std::string& AName) {
  TSLDictionary* Parent = nullptr;
  TSLObject* Value = Resolve(AName, Parent);
  if (Value == nullptr) RaiseError("object with name '" + AName + "' not found");
  return Value;
}

// Looks in the namespace dictionary first, then walks the dictionary stack from the top; the first
// dictionary holding Name decides.
TSLDictionary* TSLContextImplementation::FindNameSpace(const std::string& Name) {
  if (auto* Found = dynamic_cast<TSLDictionary*>(EntryOf(*FNameSpaceDict, Name))) return Found;
  // A string entry of the dictionary stack may hold the namespace's name.
  for (int I = 0; I < FDictStack->GetCount(); ++I) {
    auto* Dict = dynamic_cast<TSLDictionary*>(FDictStack->GetObjAtIndex(I));
    if (Dict == nullptr) continue;
    // A string entry is an alias, e.g. M holding "System" yields the System namespace; an alias to
    // an unregistered name gives null.
    if (auto* Alias = dynamic_cast<TSLString*>(EntryOf(*Dict, Name)))
      return dynamic_cast<TSLDictionary*>(EntryOf(*FNameSpaceDict, Alias->GetStringValue()));
    // Any other entry under that name hides deeper aliases, so the search stops with null.
    if (Dict->NameExists(Name)) return nullptr;
  }
  return nullptr;
}

// Example: "Global:a.b" picks the Global namespace, looks up a there, then b inside a, leaving
// Parent at a; plain "a" searches the dictionary stack and leaves Parent null.
TSLObject* TSLContextImplementation::Resolve(const std::string& AName, TSLDictionary*& Parent) {
  Parent = nullptr;
  std::string Rest = AName;
  const std::size_t Colon = AName.find(':');
  if (Colon != std::string::npos) {
    Parent = FindNameSpace(AName.substr(0, Colon));
    if (Parent == nullptr) return nullptr;
    Rest = AName.substr(Colon + 1);
  }
  std::size_t Start = 0;
  TSLObject* Value = nullptr;
  bool First = true;
  while (true) {
    const std::size_t Dot = Rest.find('.', Start);
    const std::string Segment = Rest.substr(Start, Dot == std::string::npos ? std::string::npos : Dot - Start);
    if (!First) {
      // Every segment after the first must be looked up in a dictionary; a non-dictionary value
      // ends the walk with null.
      Parent = dynamic_cast<TSLDictionary*>(Value);
      if (Parent == nullptr) return nullptr;
    }
    if (Parent != nullptr) {
      Value = EntryOf(*Parent, Segment);
    } else {
      Value = nullptr;
      // Stops at the first dictionary, from the top down, that holds the segment; non-dictionary
      // stack entries are skipped.
      for (int I = 0; I < FDictStack->GetCount() && Value == nullptr; ++I)
        if (auto* Dict = dynamic_cast<TSLDictionary*>(FDictStack->GetObjAtIndex(I)))
          Value = EntryOf(*Dict, Segment);
    }
    First = false;
    if (Dot == std::string::npos) return Value;
    // A missing middle segment also clears Parent.
    if (Value == nullptr) {
      Parent = nullptr;
      return nullptr;
    }
    Start = Dot + 1;
  }
}

void TSLContextImplementation::AddDict(TSLDictionary* Dict) { FDictStackInterface.Push(Dict); }

void TSLContextImplementation::AddNamedDict(const std::string& Name, TSLDictionary* Dict) {
  AddDict(Dict);
  ImportDict(Name, Dict);
}

void TSLContextImplementation::ImportDict(const std::string& Name, TSLDictionary* Dict) {
  // Importing a name again rebinds it (a script imported twice).
  if (FNameSpaceDict->NameExists(Name)) FNameSpaceDict->RemoveObject(Name);
  FNameSpaceDict->AddObject(Name, Dict);
}

void TSLContextImplementation::PushBlock(TSLArray* Block) {
  if (FState != isIdle && FState != isFinished) RaiseError("PushBlock is only allowed in finished or idle state");
  // Reset drops exception state left by the previous run before the new block starts.
  Reset();
  auto Tokenizer = MakeRef<TSLBlockTokenizer>();
  Tokenizer->InitWithBlock(Block);
  PushTokenizer(Tokenizer.Get());
  FState = isExecuting;
}

void TSLContextImplementation::Wait(TSLObject*, int32_t Timeout) {
  if (FState == isWaiting) RaiseError("wait called while in wait state");
  SetTimeout(Timeout);
  FState = isWaiting;
}

void TSLContextImplementation::Continue(TSLObject*) {
  if (FState != isWaiting) RaiseError("continue called while not in wait state");
  // Continue and Resume differ only in which callback they fire; the state is set first, so the
  // callback sees isContinuing.
  FState = isContinuing;
  if (OnContinue) OnContinue(*this);
}

void TSLContextImplementation::Resume(TSLObject*) {
  if (FState != isWaiting) RaiseError("resume called while not in wait state");
  FState = isContinuing;
  if (OnResume) OnResume(*this);
}

void TSLContextImplementation::ResumeAfterBreakpoint(TSLObject*) {
  if (FState != isBreakpoint) RaiseError("resume called while not in wait state");
  FState = isExecuting;
}

void TSLContextImplementation::Reset() {
  FExceptionMapped = false;
  FExceptToken.Reset();
}

void TSLContextImplementation::ExecuteCurrentToken() {
  TRef<TSLTokenizer> Tokenizer(GetTopTokenizer());
  if (!Tokenizer || !Tokenizer->HasToken()) return;
  TRef<TSLObject> Token(Tokenizer->GetToken());
  try {
    // Literals are pushed, blocks scheduled and executable built-ins run at once; other executable
    // tokens do nothing here.
    if (!Tokenizer->GetTokenIsExecutable()) {
      PushObject(Token);
    } else if (dynamic_cast<TSLBlock*>(Token.Get()) != nullptr) {
      ExecuteObject(Token.Get());
    } else if (dynamic_cast<TSLInternalProcedure*>(Token.Get()) != nullptr && Token->GetExecutable()) {
      Token->Execute(*this);
    }
    // Built-ins may push on the bare stack; the limit still holds.
    if (FOperandStack->GetCount() > FOperandStackInterface.GetMaxCount())
      RaiseError(FOperandStackInterface.GetOverflowMessage());
  } catch (const EStroviaError& E) {
    // A second error before the first was delivered is not mapped again and leaves to the caller.
    if (FExceptionMapped) throw;
    FExceptionMapped = true;
    // Maps the error: the token is kept for the report, the message is pushed and "raisese" is
    // scheduled on top, to run next.
    FExceptToken = TRef<TSLObject>(Tokenizer->GetUnresolvedToken());
    RaiseStandardException(E.what());
  }
}

bool TSLContextImplementation::NextToken() {
  // Returns true as soon as the top tokenizer yields a token; an exhausted one is removed and the
  // next one below is asked.
  while (FExecutionStack->GetCount() > 0) {
    TRef<TSLTokenizer> Top(GetTopTokenizer());
    if (Top->GetToken(*this)) return true;
    // A tokenizer may schedule work below itself as it finishes ("raise"
    // after a final block), so pop exactly this one.
    const int Index = FExecutionStack->IndexOfObject(Top.Get());
    if (Index >= 0) FExecutionStack->RemoveObject(Index);
  }
  FState = isFinished;
  return false;
}

void TSLContextImplementation::RaiseScriptException(TSLObject* ExceptObj) {
  // The exception is held by reference while tokenizers that may own it are popped.
  TRef<TSLObject> Exception(ExceptObj);
  try {
    // When ExecuteCurrentToken already mapped the error, the token it recorded is kept.
    if (!FExceptionMapped) {
      TSLTokenizer* Top = GetTopTokenizer();
      FExceptToken = TRef<TSLObject>(Top != nullptr ? Top->GetUnresolvedToken() : nullptr);
    }
    while (FExecutionStack->GetCount() > 0 &&
           dynamic_cast<TSLTryTokenizer*>(FExecutionStack->GetObjAtIndex(0)) == nullptr)
      FExecutionStack->Pop(false);
    if (FExecutionStack->GetCount() == 0) {
      FState = isFinished;
      std::string Message;
      // With no try left the run ends; the message is the string itself, or the Msg entry of a
      // dictionary.
      if (auto* Text = dynamic_cast<TSLString*>(Exception.Get()))
        Message = Text->GetStringValue();
      else if (auto* Dict = dynamic_cast<TSLDictionary*>(Exception.Get()))
        Message = Dict->GetStrWithName("Msg");
      else
        Message = "exception object is not a dictionary";
      // Marked as mapped so the catch in ExecuteCurrentToken rethrows it instead of raising it
      // once more.
      FExceptionMapped = true;
      RaiseError(Message);
    }
    TRef<TSLTryTokenizer> Try(CheckedCast<TSLTryTokenizer>(FExecutionStack->GetObjAtIndex(0)));
    // The try tokenizer restores the stacks first, then is popped so its handler is on top.
    Try->CleanupStacks(*this);
    FExecutionStack->Pop(false);
    TSLTokenizer* Handler = GetTopTokenizer();
    // An except handler gets the exception on the operand stack; a finally handler receives it
    // directly.
    if (auto* Except = dynamic_cast<TSLExceptTokenizer*>(Handler)) {
      Except->Arm();
      PushObject(Exception);
    } else if (auto* Finally = dynamic_cast<TSLFinallyTokenizer*>(Handler)) {
      Finally->Arm(Exception.Get());
    }
  } catch (const EStroviaError&) {
    // A failure while delivering is also marked mapped, so it propagates rather than becoming
    // another exception.
    FExceptionMapped = true;
    throw;
  }
  // Delivered: a later error is mapped afresh.
  FExceptionMapped = false;
}

void TSLContextImplementation::RaiseStandardException(const std::string& Msg) {
  PushString(Msg);
  ExecuteName("raisese");
}

template <class Match>
bool TSLContextImplementation::UnwindTo(Match IsTarget, bool PopTarget, bool StopAtProcedure) {
  int TargetIndex = -1;
  for (int I = 0; I < FExecutionStack->GetCount(); ++I) {
    auto* Tokenizer = CheckedCast<TSLTokenizer>(FExecutionStack->GetObjAtIndex(I));
    if (IsTarget(Tokenizer)) {
      TargetIndex = I;
      break;
    }
    if (StopAtProcedure && dynamic_cast<TSLProcTokenizer*>(Tokenizer) != nullptr) return false;
  }
  if (TargetIndex < 0) return false;
  // Example: top-down [Block, Try, Finally, Loop] with ExitLoop gives TargetIndex 3 and PopCount
  // 4; the finally at 2 sits under the try at 1, so its block runs after all four are popped.
  const int PopCount = PopTarget ? TargetIndex + 1 : TargetIndex;
  // A final block whose protected block is being left has not run yet.
  std::vector<TRef<TSLArray>> PendingFinalBlocks;
  // A finally tokenizer still in fsNormal directly below a try tokenizer means that try is being
  // left; starting at 1 keeps I - 1 valid.
  for (int I = 1; I < PopCount; ++I) {
    auto* Finally = dynamic_cast<TSLFinallyTokenizer*>(FExecutionStack->GetObjAtIndex(I));
    if (Finally != nullptr && Finally->GetState() == TSLFinallyTokenizer::fsNormal &&
        dynamic_cast<TSLTryTokenizer*>(FExecutionStack->GetObjAtIndex(I - 1)) != nullptr)
      PendingFinalBlocks.emplace_back(Finally->GetTokenArray());
  }
  for (int I = 0; I < PopCount; ++I) FExecutionStack->Pop(false);
  // The innermost final block runs first, so it goes on top.
  for (auto Block = PendingFinalBlocks.rbegin(); Block != PendingFinalBlocks.rend(); ++Block) {
    auto Tokenizer = MakeRef<TSLBlockTokenizer>();
    Tokenizer->InitWithBlock(Block->Get());
    PushTokenizer(Tokenizer.Get());
  }
  return true;
}

bool TSLContextImplementation::ExitBlock() {
  return UnwindTo(
      [](TSLTokenizer* T) {
        return dynamic_cast<TSLBlockTokenizer*>(T) != nullptr && dynamic_cast<TSLTryTokenizer*>(T) == nullptr &&
               dynamic_cast<TSLExceptTokenizer*>(T) == nullptr && dynamic_cast<TSLFinallyTokenizer*>(T) == nullptr;
      },
      true, true);
}

bool TSLContextImplementation::ExitLoop() {
  return UnwindTo([](TSLTokenizer* T) { return dynamic_cast<TSLLoopTokenizer*>(T) != nullptr; }, true, true);
}

bool TSLContextImplementation::ExitProc() {
  TSLProcTokenizer* Proc = nullptr;
  const bool Found = UnwindTo(
      [&Proc](TSLTokenizer* T) {
        Proc = dynamic_cast<TSLProcTokenizer*>(T);
        return Proc != nullptr;
      },
      false, false);
  if (Found) Proc->Exit();
  return Found;
}

} // namespace strovia
