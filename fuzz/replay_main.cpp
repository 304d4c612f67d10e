// Runs a fuzz target's entry function over every file of the folders (and
// the single files) named on the command line, the way libFuzzer replays a
// corpus, so the regression inputs run as ordinary tests without libFuzzer.
// A broken invariant aborts; the last "input:" line names the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> Inputs;
  for (int I = 1; I < argc; ++I) {
    const std::filesystem::path Path(argv[I]);
    if (std::filesystem::is_directory(Path)) {
      for (const auto& Entry : std::filesystem::directory_iterator(Path))
        if (Entry.is_regular_file())
          Inputs.push_back(Entry.path());
    } else {
      Inputs.push_back(Path);
    }
  }
  std::sort(Inputs.begin(), Inputs.end());
  if (Inputs.empty()) {
    std::fprintf(stderr, "no inputs\n");
    return 1;
  }
  for (const auto& Path : Inputs) {
    std::fprintf(stderr, "input: %s\n", Path.c_str());
    std::ifstream In(Path, std::ios::binary);
    const std::string Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
  }
  std::fprintf(stderr, "%zu inputs passed\n", Inputs.size());
  return 0;
}
