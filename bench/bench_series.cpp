// Paint time of large series into a 1000 × 800 image: a density series of 1000 × 1000 nodes
// and a line series of 100,000 samples. The node values and samples are computed before the
// timing starts, so only drawing is timed. The baseline is the same graph without series, so
// the difference is what the series add.
#include "QPXYGridSeries.h"
#include "QPXYGraph.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace qv;

namespace {

struct TWaves : TGridSource {
  double Value(double X, double Y) override { return std::sin(X * Y) + std::cos(X - Y); }
};

void Configure(TQPXYGraph& G) {
  G.resize(1000, 800);
  G.XAxis().SetMinMax(3, -3);
  G.YAxis().SetMinMax(3, -3);
}

void BM_Baseline_EmptyGraph(benchmark::State& State) {
  TQPXYGraph G;
  Configure(G);
  for (auto _ : State) benchmark::DoNotOptimize(G.CreateGraphBitmap());
}

// Argument: nodes per side.
void BM_DensitySeries(benchmark::State& State) {
  TQPXYGraph G;
  Configure(G);
  auto* S = new TXYColorGridSeries(&G);
  const int N = static_cast<int>(State.range(0));
  S->BeginUpdate();
  S->SetPaintMode(TGraphPaintMode::gpmColorMap);
  S->SetColorMap(TGraphColorMap::gcpJet);
  S->SetNumXValues(N);
  S->SetNumYValues(N);
  S->SetGridExtent(-3, -3, 3, 3);
  TWaves Waves;
  S->Fill(Waves);
  S->EndUpdate();
  for (auto _ : State) benchmark::DoNotOptimize(G.CreateGraphBitmap());
  State.counters["cells"] = static_cast<double>(N - 1) * (N - 1);
}

// Argument: samples. A curve that turns many times across the plot, with a separator every
// 10,000 samples.
void BM_LineSeries(benchmark::State& State) {
  TQPXYGraph G;
  Configure(G);
  auto* S = new TXYLineSeries(&G);
  const int N = static_cast<int>(State.range(0));
  S->BeginUpdate();
  for (int K = 0; K < N; ++K) {
    if (K % 10000 == 0) S->AddSeparator();
    const double T = -3 + 6.0 * K / N;
    S->AddXY(T, 2.5 * std::sin(40 * T) * std::cos(3 * T));
  }
  S->EndUpdate();
  for (auto _ : State) benchmark::DoNotOptimize(G.CreateGraphBitmap());
  State.counters["samples"] = N;
}

}  // namespace

BENCHMARK(BM_Baseline_EmptyGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensitySeries)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineSeries)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
