// Memory of a long evaluation whose live data is small: fib[27] by the doubly recursive
// definition creates about twenty million nodes while a few hundred are alive at any time.
// It runs through quvex-cli eval and through the calculation sheet of the desktop window (this
// program started again as a child on the offscreen platform), each in a process of its own,
// and the peak resident memory of that process (its VmHWM as it exits) is what is measured.
// The baselines, measured first in the same run, are the same processes evaluating 1 + 1.
// A last case runs the window into "メモリが不足しました" with a Table of 4 billion elements and
// reads the resident memory it keeps once its idle collection has run.
//
// Counters: peak_mb (the process's peak resident memory), over_baseline_mb (what the
// evaluation adds to its baseline's peak), ok (1 when the sheet or quvex-cli showed the
// expected result), kept_mb (resident memory after the failed evaluation and the idle
// collection), median_ms (wall time of the whole process).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <QApplication>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchSheet.h"

namespace {

using namespace qv;

constexpr const char* kFib = "fib[n] := If[n < 2, n, fib[n - 1] + fib[n - 2]]";
constexpr const char* kFibCall = "fib[27]";
constexpr const char* kFibValue = "196418";
constexpr const char* kSheetChild = "--sheet-child";
// 256^4 elements: far past the node budget, so the evaluation fails with the message.
constexpr const char* kHugeTable = "Table[1, {i, 256}, {j, 256}, {k, 256}, {l, 256}]";

// This program, started again as the sheet's child.
constexpr const char* kSelf = "/proc/self/exe";
std::map<std::string, double> GBaselinePeakMb;

// --- the child: one sheet line in the window ------------------------------------------------

double ResidentMb() {
  std::ifstream Statm("/proc/self/statm");
  long Pages = 0, Resident = 0;
  Statm >> Pages >> Resident;
  return static_cast<double>(Resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Evaluates Input on a new line of the sheet, lets the window go idle (its idle handler
// collects), and prints the result line and the resident memory in MB.
int RunSheetChild(int argc, char** argv, const std::string& Input) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication App(argc, argv);
  TMainForm Form;
  const int Line = bench::NewSheetLine(Form, QString::fromStdString(Input));
  TEditListBox& List = *Form.CalcSheet().ListBox();
  List.SetItemIndex(Line);
  Form.CalcSheet().EvalExprAction()->trigger();
  QEventLoop Idle;
  QTimer::singleShot(500, &Idle, &QEventLoop::quit);
  Idle.exec();
  std::printf("%s\n%.1f\n", List.ItemText(Line + 1).toStdString().c_str(), ResidentMb());
  return 0;
}

// --- the parent: whole processes from the outside -----------------------------------------

// One whole process: its standard output, its wall time, and its peak resident memory. The
// peak is the VmHWM of the process's own image, read as it exits (stopped there by ptrace):
// ru_maxrss would also count the image of this program, which the child is a copy of until
// it calls exec.
struct TChildRun {
  bool Ok = false;
  std::string Output;
  double PeakMb = 0;
  double WallMs = 0;
};

double HighWaterMb(pid_t Pid) {
  std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
  for (std::string Line; std::getline(Status, Line);)
    if (Line.rfind("VmHWM:", 0) == 0) return std::stod(Line.substr(6)) / 1024.0;  // in kB
  return 0;
}

TChildRun RunChild(const std::vector<std::string>& Args) {
  TChildRun R;
  int Pipe[2];
  if (pipe(Pipe) != 0) return R;
  std::vector<char*> Argv;
  for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  const auto Start = std::chrono::steady_clock::now();
  const pid_t Pid = fork();
  if (Pid == 0) {
    dup2(Pipe[1], STDOUT_FILENO);
    close(Pipe[0]);
    close(Pipe[1]);
    const int Null = open("/dev/null", O_RDWR);
    dup2(Null, STDIN_FILENO);
    dup2(Null, STDERR_FILENO);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(Argv[0], Argv.data());
    _exit(127);
  }
  close(Pipe[1]);
  int Status = 0;
  bool Started = false;
  while (Pid > 0 && waitpid(Pid, &Status, 0) == Pid && WIFSTOPPED(Status)) {
    long Signal = 0;
    if (!Started) {  // the stop after exec
      Started = true;
      ptrace(PTRACE_SETOPTIONS, Pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    } else if (Status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      R.PeakMb = HighWaterMb(Pid);
    } else {
      Signal = WSTOPSIG(Status);  // the child's own signals go on to it
    }
    ptrace(PTRACE_CONT, Pid, nullptr, reinterpret_cast<void*>(Signal));
  }
  char Buf[4096];
  for (ssize_t N; (N = read(Pipe[0], Buf, sizeof Buf)) > 0;) R.Output.append(Buf, static_cast<size_t>(N));
  close(Pipe[0]);
  R.WallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
  R.Ok = Pid > 0 && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
  return R;
}

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Out;
  size_t Start = 0;
  for (size_t End; (End = Text.find('\n', Start)) != std::string::npos; Start = End + 1)
    Out.push_back(Text.substr(Start, End - Start));
  if (Start < Text.size()) Out.push_back(Text.substr(Start));
  return Out;
}

struct TCase {
  const char* Name;
  const char* Baseline;  // the case whose peak this one is compared with, or null
  std::vector<std::string> Args;
  std::string Expected;  // the result line that shows the evaluation worked
  bool Kept = false;     // the child's last line is the resident memory it keeps
};

void BM_Process(benchmark::State& State, const TCase& C) {
  if (access(C.Args[0].c_str(), X_OK) != 0) {
    State.SkipWithError((C.Args[0] + " is not installed").c_str());
    return;
  }
  TChildRun Run;
  for (auto _ : State) {
    Run = RunChild(C.Args);
    if (!Run.Ok) {
      State.SkipWithError((C.Args[0] + " failed").c_str());
      return;
    }
    State.SetIterationTime(Run.WallMs / 1e3);
  }
  const std::vector<std::string> Out = Lines(Run.Output);
  const bool Sheet = C.Args.size() > 1 && C.Args[1] == kSheetChild;
  const size_t ResultLine = Sheet ? 0 : Out.size() - 1;
  State.counters["ok"] = !Out.empty() && Out[ResultLine].find(C.Expected) != std::string::npos;
  State.counters["peak_mb"] = Run.PeakMb;
  State.counters["median_ms"] = Run.WallMs;
  if (C.Kept && Out.size() > 1) State.counters["kept_mb"] = std::stod(Out[1]);
  if (!C.Baseline) {
    GBaselinePeakMb[C.Name] = Run.PeakMb;
  } else if (auto It = GBaselinePeakMb.find(C.Baseline); It != GBaselinePeakMb.end()) {
    State.counters["over_baseline_mb"] = Run.PeakMb - It->second;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kSheetChild) return RunSheetChild(1, argv, argv[2]);
  const std::string Cli = QUVEX_CLI;
  const std::string FibLine = std::string(kFib) + "; " + kFibCall;
  static const std::vector<TCase> Cases = {
      {"cli/1+1", nullptr, {Cli, "eval", "1 + 1"}, "2"},
      {"cli/fib27", "cli/1+1", {Cli, "eval", kFib, kFibCall}, kFibValue},
      {"sheet/1+1", nullptr, {kSelf, kSheetChild, "1 + 1"}, "2"},
      {"sheet/fib27", "sheet/1+1", {kSelf, kSheetChild, FibLine}, kFibValue},
      {"sheet/out_of_cells", "sheet/1+1", {kSelf, kSheetChild, kHugeTable}, "メモリが不足しました", true},
  };
  for (const TCase& C : Cases)
    benchmark::RegisterBenchmark((std::string("recursion/") + C.Name).c_str(), BM_Process, C)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
