/*
 * Implements the notation subcommand, which reads a file in the storage manager's text notation
 * through a file plugin and writes it back in canonical form. With neither --plain nor --scramble
 * the encoding goes to standard output; otherwise a new storage object takes the decoded data and
 * writes it to OUT, scrambled when --scramble was given.
 */
#include "commands.h"

#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/slstorageobject.h"
#include "script/storagemanager.h"

#include <iostream>
#include <memory>
#include <string>

namespace strovia::cli {

namespace {

struct TNotationOptions {
  std::string File;
  std::string PlainOut;
  std::string ScrambleOut;
  bool Debug = false;
};

void RunNotation(const TNotationOptions& Options) {
  TStorageManager Storage;
  const TPurgeOnExit Purge;
  Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
  // Debug mode is set before the file is read, so the reading records source positions.
  Storage.SetDebug(Options.Debug);

  TSLObject* Data = Storage.GetObject(Options.File)->GetData();
  const bool Scramble = !Options.ScrambleOut.empty();
  // The two options exclude each other, so at most one of these names is set.
  const std::string& Out = Scramble ? Options.ScrambleOut : Options.PlainOut;
  if (Out.empty()) {
    std::cout << Storage.EncodeObjectToString(Data) << std::flush;
    return;
  }
  TSLStorageObject* Target = Storage.CreateObject(Out);
  Target->SetData(Data);
  // Scrambled output uses sfEASCII; plain output uses sfASCII.
  Target->SetFormat(Scramble ? sfEASCII : sfASCII);
  Target->Write();
}

} // namespace

void AddNotationCommand(CLI::App& App) {
  auto Options = std::make_shared<TNotationOptions>();
  CLI::App* Command = App.add_subcommand(
      "notation", "Decode FILE (plain or scrambled) and write its canonical encoding to stdout, "
                  "or to OUT plain or scrambled");
  Command->add_option("FILE", Options->File, "File in the text notation, plain or scrambled")
      ->required()
      ->type_name("");
  CLI::Option* Plain =
      Command->add_option("--plain", Options->PlainOut, "Write the canonical text to OUT")
          ->type_name("OUT");
  CLI::Option* Scramble = Command->add_option(
      "--scramble", Options->ScrambleOut, "Write the canonical text scrambled (\"%SLE\") to OUT")
      ->type_name("OUT");
  Plain->excludes(Scramble);
  Command->add_flag("--debug", Options->Debug,
                    "Read with source positions, so errors in dictionaries name line and index");
  Command->callback([Options] { RunNotation(*Options); });
}

} // namespace strovia::cli
