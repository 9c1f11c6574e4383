// Level-curve tracing on 200 × 200 and 1000 × 1000 grids of a fixed surface, ten levels,
// against contourpy (serial algorithm) on the same grids and levels, timed in the same run
// by contour_peer.py. Node values are computed once, so only tracing is timed.
//
// Counters: points traced, the best time of one run here and of contourpy (ms), and how
// many times faster this tracer is (the ratio of the two best times). Lines: each level as isolines; filled:
// this tracer's nested level polygons against contourpy's nine filled bands with holes,
// the two ways of preparing the same filled contour plot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvGridTracer.h"

namespace {

using namespace qv;

std::map<std::string, double> PeerSeconds;  // case name → contourpy's best time

std::vector<double> Levels() {
  std::vector<double> Result;
  for (int K = 0; K < 10; ++K) Result.push_back(-0.9 + 0.2 * K);
  return Result;
}

const TZGrid& Surface(int N) {
  static std::map<int, TZGrid> Grids;
  auto [It, Added] = Grids.try_emplace(N);
  if (Added) {
    It->second.Resize(N, N);
    It->second.SetExtent(-2, -2, 2, 2);
    It->second.Fill([](double X, double Y) {
      return std::sin(3 * X) * std::cos(4 * Y) + 0.3 * std::sin(5 * (X + Y));
    });
  }
  return It->second;
}

// Both sides report their best time of one run: the machine is shared, and the best run is
// the one least disturbed by others.
void ReportPeer(benchmark::State& State, const std::string& Case, double BestSeconds) {
  State.counters["best_ms"] = BestSeconds * 1e3;
  const auto It = PeerSeconds.find(Case);
  if (It == PeerSeconds.end()) return;
  State.counters["contourpy_ms"] = It->second * 1e3;
  State.counters["x_faster"] = It->second / BestSeconds;
}

template <class TTrace>
void RunTrace(benchmark::State& State, const std::string& Kind, TTrace Trace) {
  const int N = static_cast<int>(State.range(0));
  const TZGrid& Grid = Surface(N);
  const std::vector<double> Levels = ::Levels();
  TTraceResult Result;
  double Best = INFINITY;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    Result.Clear();
    Trace(Grid, Levels, Result);
    benchmark::DoNotOptimize(Result.Points.data());
    Best = std::min(Best, std::chrono::duration<double>(std::chrono::steady_clock::now() - Start)
                              .count());
  }
  State.counters["points"] = static_cast<double>(Result.Points.size());
  ReportPeer(State, Kind + "/" + std::to_string(N), Best);
}

void BM_TraceLines(benchmark::State& State) {
  RunTrace(State, "lines", [](const TZGrid& Grid, const std::vector<double>& Levels,
                              TTraceResult& Result) {
    TGridTracer Tracer(Grid);
    const TTraceOptions Options;
    for (const double Level : Levels) Tracer.TraceLevel(Level, Options, Result);
  });
}
BENCHMARK(BM_TraceLines)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TraceFilled(benchmark::State& State) {
  RunTrace(State, "filled", [](const TZGrid& Grid, const std::vector<double>& Levels,
                               TTraceResult& Result) {
    TraceContourLevels(Grid, Levels, Result);
  });
}
BENCHMARK(BM_TraceFilled)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// Runs the contourpy side first, so both are measured on the same machine in the same run.
void LoadPeerTimes() {
  const std::string Command = "/usr/bin/python3 " QUVEX_CONTOUR_PEER " 200 1000";
  std::unique_ptr<FILE, int (*)(FILE*)> Pipe(popen(Command.c_str(), "r"), pclose);
  char Name[64];
  double Seconds = 0;
  while (Pipe && std::fscanf(Pipe.get(), "%63s %lf", Name, &Seconds) == 2)
    PeerSeconds[Name] = Seconds;
  if (PeerSeconds.empty())
    std::fprintf(stderr, "contourpy was not timed (python3-contourpy missing?)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  LoadPeerTimes();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
