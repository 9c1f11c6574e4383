// Whole processes timed from the outside, for the benchmarks that compare quvex-cli with peer
// programs: posix_spawn to waitpid, standard streams on /dev/null.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Seconds of one whole process. Wall runs from spawning it to having reaped it and is negative
// when it could not run or did not exit with status 0; Cpu is the user and system time the
// process itself used, which other work on a shared machine disturbs far less than Wall.
struct TProcessTime {
  double Wall = -1;
  double Cpu = 0;
};

// Args[0] is the program's path.
inline TProcessTime TimeProcess(const std::vector<std::string>& Args) {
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
  if (Error != 0) return {};
  int Status = 0;
  struct rusage Usage {};
  wait4(Pid, &Status, 0, &Usage);
  const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) return {};
  auto ToSeconds = [](const timeval& T) { return double(T.tv_sec) + double(T.tv_usec) * 1e-6; };
  return {Seconds, ToSeconds(Usage.ru_utime) + ToSeconds(Usage.ru_stime)};
}

inline double Median(std::vector<double> Values) {
  std::nth_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(Values.size() / 2), Values.end());
  return Values[Values.size() / 2];
}

// One benchmark of a whole process: Args run once per iteration, each run's wall time the
// iteration's (manual) time. Sets the counters median_ms and cpu_ms (medians of wall and CPU
// time) and returns the medians; a missing program or a failed run skips the benchmark with
// that reason and returns a negative wall time.
inline TProcessTime MeasureProcess(benchmark::State& State, const std::vector<std::string>& Args) {
  if (access(Args[0].c_str(), X_OK) != 0) {
    State.SkipWithError((Args[0] + " is not installed").c_str());
    return {};
  }
  std::vector<double> Walls, Cpus;
  for (auto _ : State) {
    const TProcessTime T = TimeProcess(Args);
    if (T.Wall < 0) {
      State.SkipWithError((Args[0] + " failed").c_str());
      return {};
    }
    State.SetIterationTime(T.Wall);
    Walls.push_back(T.Wall);
    Cpus.push_back(T.Cpu);
  }
  const TProcessTime Medians{Median(Walls), Median(Cpus)};
  State.counters["median_ms"] = Medians.Wall * 1e3;
  State.counters["cpu_ms"] = Medians.Cpu * 1e3;
  return Medians;
}

}  // namespace bench
