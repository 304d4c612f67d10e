/*
 * Times writing a 2000-record dictionary tree to one temporary file through the storage manager's
 * file plugin, then fetching that path's data back. It runs once in sfASCII (argument 0) and once
 * in sfEASCII (argument 1). Each iteration adds the file's size to the byte count, and the file is
 * removed after the loop.
 */
#include "script/filestorageplugin.h"
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/slstorageobject.h"
#include "script/storagemanager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace strovia {
namespace {

// A catalogue-sized file: an array of records of a few dozen keys each.
TRef<TSLDictionary> MakeCatalogue(int Records) {
  auto Root = MakeRef<TSLDictionary>();
  auto List = MakeRef<TSLArray>();
  for (int R = 0; R < Records; ++R) {
    auto Rec = MakeRef<TSLDictionary>();
    Rec->SetStrWithName("Name", "Motor-" + std::to_string(R));
    // Every record holds 31 values: its name plus keys Par0 to Par29.
    for (int K = 0; K < 30; ++K)
      Rec->SetFloatWithName("Par" + std::to_string(K), R * 0.125 + K);
    List->AddObject(Rec.Get());
  }
  Root->AddObject("Motors", List.Get());
  return Root;
}

void StorageRoundTrip(benchmark::State& State) {
  const bool Scrambled = State.range(0) != 0;
  TStorageManager Storage;
  Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
  const auto Catalogue = MakeCatalogue(2000);
  const std::string Path =
      (std::filesystem::temp_directory_path() / "strovia_storage_bench.dat").string();
  int64_t Bytes = 0;
  for (auto _ : State) {
    // The same path each iteration, so every write replaces the previous file.
    TSLStorageObject* Out = Storage.CreateObject(Path);
    Out->SetData(Catalogue.Get());
    Out->SetFormat(Scrambled ? sfEASCII : sfASCII);
    Out->Write();
    benchmark::DoNotOptimize(Storage.GetObject(Path)->GetData());
    // Purged each iteration so released objects do not pile up across iterations.
    PurgeAutoReleasePool();
    Bytes += static_cast<int64_t>(std::filesystem::file_size(Path));
  }
  State.SetBytesProcessed(Bytes);
  std::filesystem::remove(Path);
}
BENCHMARK(StorageRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
