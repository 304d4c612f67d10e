/*
 * Gives each test its own empty folder under the system temp directory, named from the suite and
 * test name, along with helpers that read, write and list raw bytes there. SetUp first removes any
 * folder left under that name by an earlier aborted run, then creates it. TearDown deletes the
 * folder with everything in it.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace strovia::testing {

// A fresh, empty folder per test, removed afterwards, with raw file helpers.
class TStorageTestFolder : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    Dir = std::filesystem::temp_directory_path() /
          (std::string("strovia_") + Info->test_suite_name() + "_" + Info->name());
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::string PathOf(const std::string& Name) const { return (Dir / Name).string(); }

  static std::string ReadRaw(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  static void WriteRaw(const std::string& Path, const std::string& Bytes) {
    // The unnamed stream is flushed and closed at the end of this statement, so the bytes are on
    // disk before WriteRaw returns.
    std::ofstream(Path, std::ios::binary) << Bytes;
  }
  // Every name in the folder, sorted, so leftover temporary files show up.
  std::vector<std::string> Listing() const {
    std::vector<std::string> Names;
    // Directory order is unspecified, so the names are sorted below to give tests a stable
    // listing.
    for (const auto& E : std::filesystem::directory_iterator(Dir))
      Names.push_back(E.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }

  std::filesystem::path Dir;
};

} // namespace strovia::testing
