#include "commands.h"

#include "script/error.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/slprocedure.h"
#include "script/slcontext.h"
#include "script/slinterpreter.h"
#include "script/slstorageobject.h"
#include "script/storagemanager.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

namespace strovia::cli {

namespace {

struct TScriptOptions {
  std::string File;
  bool Trace = false;
  int64_t MaxSteps = 100000000;
};

// Empties the auto-release pool on every way out, before the storage
// manager that pooled objects may refer to goes away.
struct TPurgeOnExit {
  TPurgeOnExit() = default;
  TPurgeOnExit(const TPurgeOnExit&) = delete;
  TPurgeOnExit& operator=(const TPurgeOnExit&) = delete;
  ~TPurgeOnExit() { PurgeAutoReleasePool(); }
};

std::string TokenText(TStorageManager& Storage, TSLObject* Obj) {
  std::string Text = Storage.EncodeObjectToString(Obj);
  // Every token is written with one trailing blank.
  if (!Text.empty() && Text.back() == ' ') Text.pop_back();
  return Text;
}

void RunScript(const TScriptOptions& Options) {
  if (Options.MaxSteps <= 0) RaiseError("--max-steps must be a positive number");
  TStorageManager Storage;
  const TPurgeOnExit Purge;
  Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);

  TRef<TSLObject> Root(Storage.GetObject(Options.File)->GetData());
  auto* Block = dynamic_cast<TSLBlock*>(Root.Get());
  if (Block == nullptr || dynamic_cast<TSLProcedure*>(Block) != nullptr)
    RaiseError("the root object of '" + Options.File + "' is not a block ([B ... ])");

  TRef<TSLContext> Context(Storage.CreateContext(false));
  Context->SetScriptName(Options.File);
  TSLInterpreter& Interpreter = Storage.GetInterpreter();
  Interpreter.SetMaxSteps(Options.MaxSteps);
  if (Options.Trace)
    Interpreter.OnTrace = [&Storage](TSLObject* Token) { std::cerr << TokenText(Storage, Token) << '\n'; };

  Context->PushBlock(Block);
  while (!Interpreter.Run(*Context)) {
    // Nobody else runs in batch use, so a waiting script continues at once.
    if (Context->GetState() == isWaiting) Context->Continue(nullptr);
    PurgeAutoReleasePool();
  }

  for (int I = 0; I < Context->OperandCount(); ++I) std::cout << TokenText(Storage, Context->Peek(I)) << '\n';
  std::cout << std::flush;
}

} // namespace

void AddScriptCommand(CLI::App& App) {
  auto Options = std::make_shared<TScriptOptions>();
  CLI::App* Command = App.add_subcommand(
      "script", "Run the block stored in FILE and print the operand stack, top first, one object per line");
  Command->add_option("FILE", Options->File, "File in the text notation holding one block [B ... ]")->required();
  Command->add_flag("--trace", Options->Trace, "Print every executed token, as written, to stderr");
  Command->add_option("--max-steps", Options->MaxSteps,
                      "Stop the script with an error after N executed tokens (default 100000000)");
  Command->callback([Options] { RunScript(*Options); });
}

} // namespace strovia::cli
