// Whole processes timed from the outside, for the benchmarks that compare quvex-cli with peer
// programs: posix_spawn to waitpid, standard streams on /dev/null.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Seconds from spawning the process to having reaped it; negative when it could not run or
// did not exit with status 0. Args[0] is the program's path.
inline double TimeProcess(const std::vector<std::string>& Args) {
  std::vector<char*> Argv;
  for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Files;
  posix_spawn_file_actions_init(&Files);
  posix_spawn_file_actions_addopen(&Files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto Start = std::chrono::steady_clock::now();
  pid_t Pid = 0;
  const int Error = posix_spawn(&Pid, Argv[0], &Files, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Files);
  if (Error != 0) return -1;
  int Status = 0;
  waitpid(Pid, &Status, 0);
  const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  return WIFEXITED(Status) && WEXITSTATUS(Status) == 0 ? Seconds : -1;
}

inline double Median(std::vector<double> Values) {
  std::nth_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(Values.size() / 2), Values.end());
  return Values[Values.size() / 2];
}

}  // namespace bench
