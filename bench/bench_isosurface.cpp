// Marching cubes alone on a sphere field sampled at 25³, 64³ and 128³ nodes over [-1.5, 1.5]³,
// against scikit-image's marching_cubes (Lewiner's method, with normals) on the same arrays,
// timed in the same run by iso_peer.py. The field is sampled once, so only the polygonisation
// is timed: shared vertices, gradient normals and triangles on both sides.
//
// Counters: triangles made here and by scikit-image, the best time of one run on each side
// (ms), and the ratio of this time to scikit-image's (below 1: faster here).
//
// Then whole implicit-surface plots to a PNG at the 3D viewer's default size (400 × 300) and the
// default 25 nodes per side, timed from the outside: quvex-cli plot of the sphere
// x² + y² + z² = 4 over [-2.5, 2.5]³, against Matplotlib drawing the same surface where it can:
// Matplotlib has no implicit surface, so scikit-image's marching_cubes polygonises the same
// sampled field and plot_trisurf draws it in a cube as quvex-cli does (Agg; Debian's
// python3-matplotlib and python3-skimage of the system interpreter, skipped when missing).
// Counters: median_ms and cpu_ms of one whole process; the summary gives Matplotlib's median
// over quvex-cli's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BGLMarchingCubes.h"
#include "BenchProcess.h"

namespace {

using namespace qv;

constexpr int Sizes[] = {25, 64, 128};
constexpr float Lo = -1.5f, Hi = 1.5f;

struct TPeerTime {
  double Seconds = 0;
  double Triangles = 0;
};
std::map<int, TPeerTime> PeerTimes;  // side count → scikit-image's best time

// x² + y² + z² − 1 at N³ nodes, x fastest.
const std::vector<float>& SphereSamples(int N) {
  static std::map<int, std::vector<float>> Fields;
  auto [It, Added] = Fields.try_emplace(N);
  if (Added) {
    const float Step = (Hi - Lo) / float(N - 1);
    It->second.reserve(std::size_t(N) * N * N);
    for (int K = 0; K < N; ++K)
      for (int J = 0; J < N; ++J)
        for (int I = 0; I < N; ++I) {
          const float X = Lo + I * Step, Y = Lo + J * Step, Z = Lo + K * Step;
          It->second.push_back(X * X + Y * Y + Z * Z - 1);
        }
  }
  return It->second;
}

// Both sides report their best time of one run: the machine is shared, and the best run is
// the one least disturbed by others.
void BM_MarchingCubes(benchmark::State& State) {
  const int N = int(State.range(0));
  const std::vector<float>& Values = SphereSamples(N);
  const float Step = (Hi - Lo) / float(N - 1);
  const TVolumeGrid Grid{N, N, N, {Lo, Lo, Lo}, {Step, Step, Step}, Values.data()};
  TIsoSurface Surface;
  double Best = INFINITY;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    MarchingCubes(Grid, 0, {}, Surface);
    benchmark::DoNotOptimize(Surface.Mesh.Triangles.data());
    Best = std::min(Best, std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
  }
  State.counters["triangles"] = double(Surface.Mesh.Triangles.size());
  State.counters["best_ms"] = Best * 1e3;
  const auto It = PeerTimes.find(N);
  if (It == PeerTimes.end()) return;
  State.counters["skimage_triangles"] = It->second.Triangles;
  State.counters["skimage_ms"] = It->second.Seconds * 1e3;
  State.counters["time_ratio"] = Best / It->second.Seconds;
}
BENCHMARK(BM_MarchingCubes)->Arg(25)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// Writes each field to a temporary file and runs the scikit-image side first, so both are
// measured on the same machine in the same run.
void LoadPeerTimes() {
  const std::filesystem::path Folder = std::filesystem::temp_directory_path();
  std::string Command = "/usr/bin/python3 " QUVEX_ISO_PEER;
  std::vector<std::filesystem::path> Files;
  for (const int N : Sizes) {
    const std::vector<float>& Values = SphereSamples(N);
    Files.push_back(Folder / ("quvex-bench-iso-" + std::to_string(N) + ".f32"));
    std::unique_ptr<FILE, int (*)(FILE*)> File(std::fopen(Files.back().c_str(), "wb"), std::fclose);
    if (!File || std::fwrite(Values.data(), sizeof(float), Values.size(), File.get()) != Values.size()) {
      std::fprintf(stderr, "cannot write %s\n", Files.back().c_str());
      return;
    }
    Command += " " + std::to_string(N) + " " + Files.back().string();
  }
  {
    std::unique_ptr<FILE, int (*)(FILE*)> Pipe(popen(Command.c_str(), "r"), pclose);
    int N = 0;
    TPeerTime Time;
    while (Pipe && std::fscanf(Pipe.get(), "%d %lf %lf", &N, &Time.Seconds, &Time.Triangles) == 3)
      PeerTimes[N] = Time;
  }
  for (const auto& File : Files) std::filesystem::remove(File);
  if (PeerTimes.empty()) std::fprintf(stderr, "scikit-image was not timed (python3-skimage missing?)\n");
}

// --- whole plots ----------------------------------------------------------------------------

constexpr const char* kPython = "/usr/bin/python3";
constexpr int kPlotSide = 25;          // nodes per side: the 3D settings' default
constexpr const char* kPlotLo = "-2.5", *kPlotHi = "2.5";

std::map<std::string, double> PlotMedians;  // wall seconds, by case name

struct TPlotProcess {
  std::string Name;
  std::vector<std::string> Args;
  // A process that exits with 0 only when the peer's modules are there, and what is missing else.
  std::vector<std::string> Probe;
  const char* Missing;
};

// quvex-cli without --size and --points draws at the viewer's default size and side count;
// Matplotlib's figure is made the same 400 × 300 pixels.
std::vector<TPlotProcess> PlotProcesses(const std::string& OutDir) {
  const std::string Side = std::to_string(kPlotSide), Lo = kPlotLo, Hi = kPlotHi;
  return {
      {"quvex", {QUVEX_CLI, "plot", "--kind", "implicit-surface", "x^2 + y^2 + z^2 == 4", "--range", Lo, Hi,
                 "--hrange", Lo, Hi, "--vrange", Lo, Hi, "-o", OutDir + "/quvex.png"},
       {},
       nullptr},
      {"matplotlib",
       {kPython, "-c",
        "import matplotlib\nmatplotlib.use('Agg')\nimport matplotlib.pyplot as plt\nimport numpy as np\n"
        "from skimage import measure\n"
        "x = np.linspace(" + Lo + ", " + Hi + ", " + Side + ")\nX, Y, Z = np.meshgrid(x, x, x, indexing='ij')\n"
        "v, f, _, _ = measure.marching_cubes(X**2 + Y**2 + Z**2 - 4, 0, spacing=(x[1] - x[0],) * 3)\n"
        "v += " + Lo + "\n"
        "fig = plt.figure(figsize=(4, 3), dpi=100)\nax = fig.add_subplot(projection='3d')\n"
        "ax.set_box_aspect((1, 1, 1))\n"
        "ax.plot_trisurf(v[:, 0], v[:, 1], v[:, 2], triangles=f, cmap='jet')\n"
        "fig.savefig('" + OutDir + "/matplotlib.png')\n"},
       {kPython, "-c", "import matplotlib, skimage"},
       "Matplotlib or scikit-image is not installed (python3-matplotlib, python3-skimage)"},
  };
}

void BM_PlotProcess(benchmark::State& State, const TPlotProcess& P) {
  if (!P.Probe.empty() && bench::TimeProcess(P.Probe).Wall < 0) {
    State.SkipWithError(P.Missing);
    return;
  }
  if (const double Wall = bench::MeasureProcess(State, P.Args).Wall; Wall >= 0) PlotMedians[P.Name] = Wall;
}

void PrintPlotSummary() {
  const auto Quvex = PlotMedians.find("quvex"), Mpl = PlotMedians.find("matplotlib");
  if (Quvex == PlotMedians.end() || Mpl == PlotMedians.end()) return;
  std::printf("\nimplicit surface %d³ to a 400 × 300 PNG: quvex-cli %.1f ms, Matplotlib %.1f ms, x matplotlib %.2f\n",
              kPlotSide, Quvex->second * 1e3, Mpl->second * 1e3, Mpl->second / Quvex->second);
  std::printf("(medians of whole processes, spawn to exit; x = Matplotlib's time over quvex-cli's)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  LoadPeerTimes();
  char Template[] = "/tmp/quvex-bench-iso-plot-XXXXXX";
  if (!mkdtemp(Template)) return 1;
  const std::vector<TPlotProcess> Plots = PlotProcesses(Template);
  for (const TPlotProcess& P : Plots)
    benchmark::RegisterBenchmark(("implicit_plot/" + P.Name).c_str(), BM_PlotProcess, P)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintPlotSummary();
  std::filesystem::remove_all(Template);
  return 0;
}
