#include "commands.h"

#include "script/error.h"
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/slcollection.h"
#include "script/slprocedure.h"
#include "script/slcontext.h"
#include "script/slinterpreter.h"
#include "script/slstorageobject.h"
#include "script/storagemanager.h"

#include <filesystem>
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace strovia::cli {

namespace {

struct TScriptOptions {
  std::string File;
  bool Trace = false;
  int64_t MaxSteps = 100000000;
};

// The encoder descends recursively, so a result nested deeper than this is
// refused instead of overflowing the stack.
constexpr int kMaxPrintDepth = 10000;

// How deep the encoder would descend into Obj: composites already met count
// once, as the encoder writes them only once. Stops counting past Limit.
int NestingDepth(TSLObject* Obj, int Limit) {
  auto* Root = dynamic_cast<TSLCollection*>(Obj);
  if (Root == nullptr) return 0;
  std::unordered_set<TSLObject*> Seen{Root};
  std::vector<std::pair<TSLCollection*, int>> Path{{Root, 0}};
  int Deepest = 1;
  while (!Path.empty() && Deepest <= Limit) {
    auto& [Coll, Next] = Path.back();
    if (Next >= Coll->GetCount()) {
      Path.pop_back();
      continue;
    }
    auto* Child = dynamic_cast<TSLCollection*>(Coll->GetObjAtIndex(Next++));
    if (Child != nullptr && Seen.insert(Child).second) {
      Path.emplace_back(Child, 0);
      Deepest = std::max(Deepest, static_cast<int>(Path.size()));
    }
  }
  return Deepest;
}

std::string TokenText(TStorageManager& Storage, TSLObject* Obj) {
  if (NestingDepth(Obj, kMaxPrintDepth) > kMaxPrintDepth)
    RaiseError("cannot print an object nested deeper than " + std::to_string(kMaxPrintDepth) + " levels");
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
  // Modules that sit beside the script can be imported by their bare name.
  const std::string ScriptFolder = std::filesystem::path(Options.File).parent_path().string();
  if (!ScriptFolder.empty()) Storage.AnnounceClasspath(ScriptFolder);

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
