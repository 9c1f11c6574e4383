// Whole plots through the graph manager, one representative plot per 2D kind: a settings record
// built with BuildNewGraph and rendered to a 400 × 300 PNG, against gnuplot and Matplotlib
// drawing the same function with the same sample counts, timed in the same run by
// plot_peers.py (one long-lived gnuplot process and one Python process, so process start is
// not timed on either side). Also the slider response of every kind: one slider step re-samples
// the prepared tree (AddXYGraphSeries with ReplacedTree), drops the old series from the front as
// the main window does, and repaints into a 400 × 300 image.
//
// Sample counts are the data form's defaults (TPlot2DSetting). The adaptive curve sampler
// decides itself how many points a curve gets; the peers draw the same number of points,
// uniformly spaced. Grid kinds give the peers the same number of nodes per side, contours the
// same number of levels, fields the same number of arrows per side.
//
// Counters of plot/<kind>: best_ms (best build + render here), gnuplot_ms and matplotlib_ms
// (their best), x_gnuplot and x_matplotlib (how many times faster this program is). Counters of
// slider/<kind>: median_ms and p90_ms of one step. A summary table follows the benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QPGraphMgr.h"
#include "QPXYGraph.h"
#include "qvPlotKinds.h"

namespace {

using namespace qv;
using TClock = std::chrono::steady_clock;

// One representative plot. Name and the function must match the case of the same name in
// plot_peers.py. SliderInput is Input with one constant replaced by the slider a, which
// starts at that constant.
struct TPlotCase {
  const char* Name;
  int Kind;
  const char* Input;
  const char* SliderInput;
  double SliderStart, SliderEnd, SliderStep;
  // First range, then the second and vertical one, as a new plot of the kind starts.
  const char *Min, *Max, *Min2, *Max2;
};

const TPlotCase kCases[] = {
    {"explicit", 0, "Sin[x] + Sin[3 x]/3", "Sin[x] + Sin[a x]/3", 3, 4, 0.02, "-5", "5", "0", "5"},
    {"parametric", 1, "{Sin[3 t], Cos[2 t]}", "{Sin[a t], Cos[2 t]}", 3, 4, 0.02, "0", "2 Pi", "-2", "2"},
    {"polar", 2, "1 + Cos[5 t]/2", "1 + Cos[5 t]/a", 2, 3, 0.02, "0", "2 Pi", "-2", "2"},
    {"implicit", 3, "x^2/16 + y^2/9 + Sin[x y]/3 == 1", "x^2/16 + y^2/9 + Sin[x y]/a == 1", 3, 4, 0.02,
     "-5", "5", "-5", "5"},
    {"contour", 4, "Sin[3 x] Cos[2 y] + x y", "Sin[a x] Cos[2 y] + x y", 3, 4, 0.02, "-1", "1", "-1", "1"},
    {"region", 5, "{Sin[x] + Cos[y] > 1/2}", "{Sin[x] + Cos[y] > a}", 0.5, 1, 0.01, "-5", "5", "-5", "5"},
    {"field", 6, "{Sin[y], Cos[x]}", "{Sin[a y], Cos[x]}", 1, 2, 0.02, "-5", "5", "-5", "5"},
    {"density", 12, "Sin[3 x] Cos[3 y]", "Sin[a x] Cos[3 y]", 3, 4, 0.02, "-1", "1", "-1", "1"},
};

TNodeData Record(const TPlotCase& C, const TPlot2DSetting& S, bool WithSlider) {
  TNodeData D;
  D.PlotKind = C.Kind;
  D.InputText = WithSlider ? C.SliderInput : C.Input;
  D.RangeMinText = C.Min;
  D.RangeMaxText = C.Max;
  D.HorzMinText = C.Min2;
  D.HorzMaxText = C.Max2;
  D.VertMinText = C.Min2;
  D.VertMaxText = C.Max2;
  D.Options.SetPlotPoints(FindPlotKind(C.Kind)->DefaultSamples(S, TPlot3DSetting()));
  if (WithSlider) {
    TSliderItem* Item = D.Sliders.Add();
    Item->NameText = std::string("a");  // a move: GCC 12 misreads copying one character (-Wrestrict)
    Item->StartValueText = std::to_string(C.SliderStart);
    Item->EndValueText = std::to_string(C.SliderEnd);
    Item->StepValueText = std::to_string(C.SliderStep);
  }
  return D;
}

// What the peers are asked to draw for a case: points of a curve, nodes or arrows per side of
// a grid; and the levels of a contour plot.
struct TPeerSize {
  int Samples = 0;
  int Levels = 0;
};

TPeerSize SizeOf(TGraphManager& M, const TNodeData& D) {
  TQPXYGraph& G = *M.QPXYGraph();
  TPeerSize Size;
  const TPlotKind& Kind = *FindPlotKind(D.PlotKind);
  if (Kind.Uses(sfMaxBend)) {  // a sampled curve
    for (int i = 0; i < G.SeriesCount(); ++i) Size.Samples += G.Series(i)->DataCount();
  } else {
    Size.Samples = D.Options.PlotPoints();
  }
  if (Kind.Uses(sfDivisions) && !Kind.Uses(sfMaxBend)) Size.Levels = D.Options.PlotDivisions();
  return Size;
}

struct TResult {
  TPeerSize Size;
  double Best = NAN, Gnuplot = NAN, Matplotlib = NAN;
  double SliderMedian = NAN, SliderP90 = NAN;
};
std::map<std::string, TResult> Results;  // by case name

// The manager of the whole run, as the application has one; created after the application
// object.
TGraphManager& Manager() {
  static TQuvexKernel Kernel;
  static TGraphManager M(Kernel);
  return M;
}

double Seconds(TClock::time_point Start) {
  return std::chrono::duration<double>(TClock::now() - Start).count();
}

// Build + render of one record, whole, as the PNG export of a freshly built graph. The node
// collector runs between iterations (the application runs it when idle), outside the timing.
void BM_Plot(benchmark::State& State, const TPlotCase& C) {
  TGraphManager& M = Manager();
  TNodeData D = Record(C, M.Setting2D(), false);
  double Best = INFINITY;
  size_t Bytes = 0;
  for (auto _ : State) {
    const auto Start = TClock::now();
    M.BuildNewGraph(&D);
    const QByteArray Png = M.QPXYGraph()->GraphAsPng();
    const double Time = Seconds(Start);
    Bytes = static_cast<size_t>(Png.size());
    State.SetIterationTime(Time);
    Best = std::min(Best, Time);
    M.Kernel().CollectIfDue();
  }
  TResult& R = Results[C.Name];
  R.Best = Best;
  State.counters["png_bytes"] = static_cast<double>(Bytes);
  State.counters["samples"] = R.Size.Samples;
  State.counters["best_ms"] = Best * 1e3;
  if (!std::isnan(R.Gnuplot)) {
    State.counters["gnuplot_ms"] = R.Gnuplot * 1e3;
    State.counters["x_gnuplot"] = R.Gnuplot / Best;
  }
  if (!std::isnan(R.Matplotlib)) {
    State.counters["matplotlib_ms"] = R.Matplotlib * 1e3;
    State.counters["x_matplotlib"] = R.Matplotlib / Best;
  }
}

double Quantile(std::vector<double> Values, double Q) {
  if (Values.empty()) return NAN;
  const size_t K = static_cast<size_t>(Q * static_cast<double>(Values.size() - 1) + 0.5);
  std::nth_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(K), Values.end());
  return Values[K];
}

// One slider step as the main window performs it: the slider symbol takes the new value, a
// fresh set of series is appended from the prepared tree, the series the graph held before are
// destroyed from the front, and the graph repaints. The value walks from start to end and
// starts over.
void BM_Slider(benchmark::State& State, const TPlotCase& C) {
  TGraphManager& M = Manager();
  TNodeData D = Record(C, M.Setting2D(), true);
  M.BuildNewGraph(&D);
  TQPXYGraph& G = *M.QPXYGraph();
  const int Steps = static_cast<int>(std::lround((C.SliderEnd - C.SliderStart) / C.SliderStep));
  std::vector<double> Times;
  int K = 0;
  for (auto _ : State) {
    K = K % Steps + 1;
    const auto Start = TClock::now();
    M.Kernel().GetSliderVar(0)->SetRealNum(C.SliderStart + K * C.SliderStep);
    const int Old = G.SeriesCount();
    M.AddXYGraphSeries(M.ReplacedTree(), false);
    for (int i = 0; i < Old; ++i) delete G.Series(0);
    const QImage Image = G.CreateGraphBitmap();
    const double Time = Seconds(Start);
    benchmark::DoNotOptimize(Image.constBits());
    State.SetIterationTime(Time);
    Times.push_back(Time);
    M.Kernel().CollectIfDue();
  }
  TResult& R = Results[C.Name];
  R.SliderMedian = Quantile(Times, 0.5);
  R.SliderP90 = Quantile(Times, 0.9);
  State.counters["median_ms"] = R.SliderMedian * 1e3;
  State.counters["p90_ms"] = R.SliderP90 * 1e3;
}

// Builds every case once, so that the peers can be told how many points each curve has.
void MeasureSizes() {
  TGraphManager& M = Manager();
  for (const TPlotCase& C : kCases) {
    TNodeData D = Record(C, M.Setting2D(), false);
    M.BuildNewGraph(&D);
    Results[C.Name].Size = SizeOf(M, D);
  }
  M.Kernel().GarbageCollect();
}

// Runs the peers first, so that all sides are measured on the same machine in the same run.
// The peer script prints "<peer>/<case> <best seconds>" per line.
void LoadPeerTimes(int Rounds) {
  std::string Command = "/usr/bin/python3 " QUVEX_PLOT_PEER " " + std::to_string(Rounds);
  for (const TPlotCase& C : kCases) {
    const TPeerSize& S = Results[C.Name].Size;
    Command += std::string(" ") + C.Name + "=" + std::to_string(S.Samples) + ":" + std::to_string(S.Levels);
  }
  std::unique_ptr<FILE, int (*)(FILE*)> Pipe(popen(Command.c_str(), "r"), pclose);
  char Name[64];
  double Time = 0;
  int Loaded = 0;
  while (Pipe && std::fscanf(Pipe.get(), "%63s %lf", Name, &Time) == 2) {
    const std::string Key = Name;
    const size_t Slash = Key.find('/');
    if (Slash == std::string::npos) continue;
    const std::string Peer = Key.substr(0, Slash);
    auto It = Results.find(Key.substr(Slash + 1));
    if (It == Results.end()) continue;
    (Peer == "gnuplot" ? It->second.Gnuplot : It->second.Matplotlib) = Time;
    ++Loaded;
  }
  if (Loaded == 0) std::fprintf(stderr, "the peers were not timed (gnuplot-nox or python3-matplotlib missing?)\n");
}

void PrintSummary() {
  std::printf("\n%-11s %8s %10s %11s %14s %10s %10s %13s\n", "kind", "samples", "quvex ms", "gnuplot ms",
              "matplotlib ms", "x gnuplot", "x mpl", "slider med ms");
  for (const TPlotCase& C : kCases) {
    const TResult& R = Results[C.Name];
    std::printf("%-11s %8d %10.3f %11.3f %14.3f %10.2f %10.2f %13.3f\n", C.Name, R.Size.Samples,
                R.Best * 1e3, R.Gnuplot * 1e3, R.Matplotlib * 1e3, R.Gnuplot / R.Best,
                R.Matplotlib / R.Best, R.SliderMedian * 1e3);
  }
  std::printf("(best times of one build + render to a 400 x 300 PNG; x = peer time / quvex time;\n"
              " slider: median of one re-sample + repaint step at the default sample counts)\n");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MeasureSizes();
  // Rounds of the peers over all plots; QUVEX_PEER_ROUNDS=0 leaves them out (for profiling).
  const char* Rounds = std::getenv("QUVEX_PEER_ROUNDS");
  const int PeerRounds = Rounds ? std::atoi(Rounds) : 20;
  if (PeerRounds > 0) LoadPeerTimes(PeerRounds);
  for (const TPlotCase& C : kCases) {
    benchmark::RegisterBenchmark((std::string("plot/") + C.Name).c_str(), BM_Plot, C)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  for (const TPlotCase& C : kCases) {
    benchmark::RegisterBenchmark((std::string("slider/") + C.Name).c_str(), BM_Slider, C)
        ->UseManualTime()
        ->Iterations(200)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
