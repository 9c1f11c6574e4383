// Whole processes timed from the outside: posix_spawn to waitpid, output to /dev/null. The
// baseline is a process that loads nothing (/bin/true), measured first in the same run; then
// quvex-cli evaluating one input, quvex-cli drawing Sin[x] to a PNG, and gnuplot drawing sin(x)
// to a PNG of the same size with its cairo and its libgd terminals.
//
// Counters: median_ms (median of one whole process), x_baseline (that median over the
// baseline's). A summary table follows the benchmarks, with the plot's ratio to each gnuplot.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BenchProcess.h"

namespace {

using bench::Median;
using bench::TimeProcess;

constexpr const char* kGnuplot = "/usr/bin/gnuplot";
constexpr const char* kSize = "640x480";         // the plot's --size
constexpr const char* kGnuplotSize = "640,480";  // the same for gnuplot's terminal

// One process; Args[0] is the program.
struct TProcessCase {
  const char* Name;
  std::vector<std::string> Args;
  bool NeedsGnuplot;
  int Runs;
};

std::string OutDir;
std::map<std::string, double> Medians;  // seconds, by case name
double BaselineMedian = 0;

std::string GnuplotScript(const char* Terminal) {
  return std::string("set terminal ") + Terminal + " size " + kGnuplotSize + "; set output '" + OutDir + "/gnuplot-" +
         Terminal + ".png'; plot sin(x)";
}

// The baseline's median over Runs processes, before any benchmark, so every ratio of the run
// divides by the same figure whatever the filter selects.
void MeasureBaseline(int Runs) {
  std::vector<double> Times;
  for (int i = 0; i < Runs; ++i)
    if (double T = TimeProcess({"/bin/true"}); T >= 0) Times.push_back(T);
  if (!Times.empty()) BaselineMedian = Median(Times);
}

void BM_Process(benchmark::State& State, const TProcessCase& C) {
  if (C.NeedsGnuplot && access(kGnuplot, X_OK) != 0) {
    State.SkipWithError("gnuplot is not installed (gnuplot-nox)");
    return;
  }
  std::vector<double> Times;
  for (auto _ : State) {
    const double T = TimeProcess(C.Args);
    if (T < 0) {
      State.SkipWithError((C.Args[0] + " failed").c_str());
      return;
    }
    State.SetIterationTime(T);
    Times.push_back(T);
  }
  const double M = Median(Times);
  Medians[C.Name] = M;
  State.counters["median_ms"] = M * 1e3;
  if (BaselineMedian > 0) State.counters["x_baseline"] = M / BaselineMedian;
}

void PrintSummary(const std::vector<TProcessCase>& Cases) {
  std::printf("\n%-18s %10s %11s\n", "process", "median ms", "x baseline");
  std::printf("%-18s %10.2f %11.2f\n", "baseline", BaselineMedian * 1e3, 1.0);
  for (const TProcessCase& C : Cases)
    if (auto It = Medians.find(C.Name); It != Medians.end() && BaselineMedian > 0)
      std::printf("%-18s %10.2f %11.2f\n", C.Name, It->second * 1e3, It->second / BaselineMedian);
  if (auto Plot = Medians.find("quvex_plot"); Plot != Medians.end())
    for (const char* Peer : {"gnuplot_pngcairo", "gnuplot_png"})
      if (auto It = Medians.find(Peer); It != Medians.end())
        std::printf("quvex plot / %s: %.2f\n", Peer, Plot->second / It->second);
  std::printf("(medians of whole processes, spawn to exit; baseline: /bin/true; plots %s PNG)\n", kSize);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  char Template[] = "/tmp/quvex-bench-startup-XXXXXX";
  if (!mkdtemp(Template)) return 1;
  OutDir = Template;
  const std::vector<TProcessCase> Cases = {
      {"quvex_eval", {QUVEX_CLI, "eval", "1"}, false, 100},
      {"quvex_plot", {QUVEX_CLI, "plot", "Sin[x]", "--size", kSize, "-o", OutDir + "/quvex.png"}, false, 30},
      {"gnuplot_pngcairo", {kGnuplot, "-e", GnuplotScript("pngcairo")}, true, 30},
      {"gnuplot_png", {kGnuplot, "-e", GnuplotScript("png")}, true, 30},
  };
  MeasureBaseline(50);
  for (const TProcessCase& C : Cases)
    benchmark::RegisterBenchmark((std::string("startup/") + C.Name).c_str(), BM_Process, C)
        ->UseManualTime()
        ->Iterations(C.Runs)
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary(Cases);
  for (const char* File : {"quvex.png", "gnuplot-pngcairo.png", "gnuplot-png.png"}) std::remove((OutDir + "/" + File).c_str());
  rmdir(Template);
  return 0;
}
