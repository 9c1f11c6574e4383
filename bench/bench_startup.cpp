// Whole processes timed from the outside: posix_spawn to waitpid, output to /dev/null. The
// baseline is a process that loads nothing (/bin/true), measured first in the same run; then
// quvex-cli evaluating one input, quvex-cli drawing Sin[x] to a PNG, and gnuplot drawing sin(x)
// to a PNG of the same size with its cairo and its libgd terminals. Beside them the floor: a
// program that only starts the toolkit and draws a line and a label into an image (no kernel,
// no file), the least any plot through the toolkit can take.
//
// Counters: median_ms (median wall time of one whole process), cpu_ms (median CPU time of the
// process itself), x_baseline (the wall median over the baseline's). A summary table follows the
// benchmarks, with the plot's ratio to each gnuplot in wall and in CPU time.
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
using bench::TProcessTime;

constexpr const char* kGnuplot = "/usr/bin/gnuplot";
constexpr const char* kSize = "640x480";         // the plot's --size
constexpr const char* kGnuplotSize = "640,480";  // the same for gnuplot's terminal

// One process; Args[0] is the program.
struct TProcessCase {
  const char* Name;
  std::vector<std::string> Args;
  int Runs;
};

std::string OutDir;
std::map<std::string, TProcessTime> Medians;  // seconds, by case name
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
    if (const double T = bench::TimeProcess({"/bin/true"}).Wall; T >= 0) Times.push_back(T);
  if (!Times.empty()) BaselineMedian = Median(Times);
}

// A missing gnuplot (gnuplot-nox) skips its cases.
void BM_Process(benchmark::State& State, const TProcessCase& C) {
  const TProcessTime M = bench::MeasureProcess(State, C.Args);
  if (M.Wall < 0) return;
  Medians[C.Name] = M;
  if (BaselineMedian > 0) State.counters["x_baseline"] = M.Wall / BaselineMedian;
}

void PrintSummary(const std::vector<TProcessCase>& Cases) {
  std::printf("\n%-18s %10s %8s %11s\n", "process", "median ms", "cpu ms", "x baseline");
  std::printf("%-18s %10.2f %8s %11.2f\n", "baseline", BaselineMedian * 1e3, "", 1.0);
  for (const TProcessCase& C : Cases)
    if (auto It = Medians.find(C.Name); It != Medians.end() && BaselineMedian > 0)
      std::printf("%-18s %10.2f %8.2f %11.2f\n", C.Name, It->second.Wall * 1e3, It->second.Cpu * 1e3,
                  It->second.Wall / BaselineMedian);
  for (const char* Case : {"quvex_plot", "toolkit_floor"})
    if (auto Own = Medians.find(Case); Own != Medians.end())
      for (const char* Peer : {"gnuplot_pngcairo", "gnuplot_png"})
        if (auto It = Medians.find(Peer); It != Medians.end())
          std::printf("%s / %s: %.2f (cpu %.2f)\n", Case, Peer, Own->second.Wall / It->second.Wall,
                      Own->second.Cpu / It->second.Cpu);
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
      {"quvex_eval", {QUVEX_CLI, "eval", "1"}, 100},
      {"quvex_plot", {QUVEX_CLI, "plot", "Sin[x]", "--size", kSize, "-o", OutDir + "/quvex.png"}, 30},
      {"gnuplot_pngcairo", {kGnuplot, "-e", GnuplotScript("pngcairo")}, 30},
      {"gnuplot_png", {kGnuplot, "-e", GnuplotScript("png")}, 30},
      {"toolkit_floor", {FLOOR_TOOLKIT}, 30},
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
