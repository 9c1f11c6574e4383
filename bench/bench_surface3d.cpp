// The 3D surface Sin[x] Cos[y] over [-5, 5]² at 25 × 25 and 100 × 100 nodes, built and drawn
// to a 400 × 300 PNG by whole processes timed from the outside: quvex-cli plot (its picture
// through Mesa's software renderer, without a display), gnuplot (splot with pm3d, pngcairo) and
// Matplotlib (plot_surface, Agg; Debian's python3-matplotlib of the system interpreter). The
// camera drag step is in bench_viewer3d, which needs a display. Beside them the floor: a program
// that only makes Mesa's OpenGL context as quvex-cli does and draws one lit triangle (no
// toolkit, no file), the least any 3D plot through OpenGL can take.
//
// Counters: median_ms (median of one whole process), cpu_ms (median CPU time
// of one whole process); the summary gives the ratio of each peer's median to quvex-cli's (how
// many times faster quvex-cli is).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BenchProcess.h"

namespace {

constexpr const char* kGnuplot = "/usr/bin/gnuplot";
constexpr const char* kPython = "/usr/bin/python3";
const int kSides[] = {25, 100};

std::string OutDir;
std::map<std::string, double> Medians;  // seconds, by case name

struct TProcessCase {
  std::string Name;
  std::vector<std::string> Args;
};

std::vector<TProcessCase> Cases() {
  std::vector<TProcessCase> Result;
  for (int N : kSides) {
    const std::string Side = std::to_string(N), Png = OutDir + "/" + Side;
    Result.push_back({"quvex_" + Side,
                      {QUVEX_CLI, "plot", "--kind", "surface", "Sin[x] Cos[y]", "--range", "-5", "5", "--hrange",
                       "-5", "5", "--points", Side, "--size", "400x300", "-o", Png + "-quvex.png"}});
    Result.push_back({"gnuplot_" + Side,
                      {kGnuplot, "-e",
                       "set terminal pngcairo size 400,300; set output '" + Png +
                           "-gnuplot.png'; set pm3d; set isosamples " + Side + "," + Side + "; set samples " +
                           Side + "," + Side + "; splot [-5:5][-5:5] sin(x)*cos(y) with pm3d"}});
    Result.push_back({"matplotlib_" + Side,
                      {kPython, "-c",
                       "import matplotlib\nmatplotlib.use('Agg')\nimport matplotlib.pyplot as plt\nimport numpy as np\n"
                       "x = np.linspace(-5, 5, " + Side + ")\nX, Y = np.meshgrid(x, x)\n"
                       "fig = plt.figure(figsize=(4, 3), dpi=100)\nax = fig.add_subplot(projection='3d')\n"
                       "ax.plot_surface(X, Y, np.sin(X) * np.cos(Y), cmap='jet')\n"
                       "fig.savefig('" + Png + "-matplotlib.png')\n"}});
  }
  Result.push_back({"gl_floor", {FLOOR_GL}});
  return Result;
}

void BM_Process(benchmark::State& State, const TProcessCase& C) {
  if (const double Wall = bench::MeasureProcess(State, C.Args).Wall; Wall >= 0) Medians[C.Name] = Wall;
}

void PrintSummary() {
  std::printf("\n%-6s %10s %11s %14s %10s %10s\n", "nodes", "quvex ms", "gnuplot ms", "matplotlib ms", "x gnuplot",
              "x mpl");
  for (int N : kSides) {
    const std::string Side = std::to_string(N);
    const double Q = Medians["quvex_" + Side], G = Medians["gnuplot_" + Side], M = Medians["matplotlib_" + Side];
    std::printf("%-6s %10.1f %11.1f %14.1f %10.2f %10.2f\n", (Side + "²").c_str(), Q * 1e3, G * 1e3, M * 1e3,
                Q > 0 ? G / Q : 0.0, Q > 0 ? M / Q : 0.0);
  }
  if (const double F = Medians["gl_floor"]; F > 0)
    for (int N : kSides)
      if (const double G = Medians["gnuplot_" + std::to_string(N)]; G > 0)
        std::printf("OpenGL floor %.1f ms = %.2f of gnuplot at %d²\n", F * 1e3, F / G, N);
  std::printf("(medians of whole processes, spawn to exit; x = peer's time over quvex-cli's)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  char Template[] = "/tmp/quvex-bench-surface3d-XXXXXX";
  if (!mkdtemp(Template)) return 1;
  OutDir = Template;
  const std::vector<TProcessCase> All = Cases();
  for (const TProcessCase& C : All)
    benchmark::RegisterBenchmark(("surface3d/" + C.Name).c_str(), BM_Process, C)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  for (int N : kSides)
    for (const char* Peer : {"quvex", "gnuplot", "matplotlib"})
      std::remove((OutDir + "/" + std::to_string(N) + "-" + Peer + ".png").c_str());
  rmdir(Template);
  return 0;
}
