#pragma once

// Fresh, empty folders under the system's temporary folder for tests that
// read and write files: one per object, or one per test as a fixture.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace strovia::testing {

// A folder named after AName and the process, removed with the object.
class TTempFolder {
public:
  explicit TTempFolder(const std::string& AName)
      : FPath(std::filesystem::temp_directory_path() /
              ("strovia_" + AName + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TTempFolder() {
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::string File(const std::string& AName) const { return (FPath / AName).string(); }

private:
  std::filesystem::path FPath;
};

// A fixture with a folder of its own per test, with raw file helpers.
class TTempFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    Dir = std::filesystem::temp_directory_path() /
          (std::string("strovia_") + Info->test_suite_name() + "_" + Info->name() + "_" +
           std::to_string(::getpid()));
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    std::error_code Ignored;
    std::filesystem::remove_all(Dir, Ignored);
  }

  std::string PathOf(const std::string& Name) const { return (Dir / Name).string(); }

  static std::string ReadRaw(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  static void WriteRaw(const std::string& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary) << Bytes;
  }
  // Every name in the folder, sorted, so leftover temporary files show up.
  std::vector<std::string> Listing() const {
    std::vector<std::string> Names;
    for (const auto& E : std::filesystem::directory_iterator(Dir))
      Names.push_back(E.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }

  std::filesystem::path Dir;
};

} // namespace strovia::testing
