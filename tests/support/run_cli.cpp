/*
 * Runs the built command-line program as a child process without a shell. Its standard input reads
 * from /dev/null, and its standard output and error go to two temporary files. These are read back
 * once the child has ended and are then deleted. The exit code is the child's own, or 128 plus the
 * signal number when a signal ended it.
 */
#include "support/run_cli.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn hands this environment to the child, so it inherits the test process's variables.
extern char** environ;

namespace strovia::testing {
namespace {

std::string ReadWhole(const std::filesystem::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

} // namespace

TCliResult RunCli(const std::vector<std::string>& Args) {
  const auto Dir = std::filesystem::temp_directory_path();
  // The process id and the address of the caller's argument vector keep file names apart between
  // test processes.
  const std::string Stem = "strovia-cli-" + std::to_string(::getpid()) + "-" +
                           std::to_string(reinterpret_cast<std::uintptr_t>(&Args));
  const auto OutPath = Dir / (Stem + ".out");
  const auto ErrPath = Dir / (Stem + ".err");

  std::vector<std::string> Argv{STROVIA_CLI_PATH};
  Argv.insert(Argv.end(), Args.begin(), Args.end());
  std::vector<char*> CArgv;
  // posix_spawn takes a null-terminated array of mutable char pointers; they point into Argv,
  // which lives until the function returns.
  for (auto& A : Argv) CArgv.push_back(A.data());
  CArgv.push_back(nullptr);

  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 1, OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&Actions, 2, ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t Pid = 0;
  // CArgv[0] is used as the path as given, because posix_spawn does not search PATH.
  const int Rc = posix_spawn(&Pid, CArgv[0], &Actions, nullptr, CArgv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  if (Rc != 0) throw std::runtime_error("cannot start " + Argv[0]);

  int Status = 0;
  waitpid(Pid, &Status, 0);
  TCliResult Result;
  // For example, a child ended by signal 9 gives 137.
  Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
  Result.Out = ReadWhole(OutPath);
  Result.Err = ReadWhole(ErrPath);
  std::filesystem::remove(OutPath);
  std::filesystem::remove(ErrPath);
  return Result;
}

} // namespace strovia::testing
