// Cost of drawing and exporting the 2D graph control. The baseline in each group is a plain
// QPainter fill of the same image, so the ratios say how much the layout, the text and the
// exports add.
#include "QPXYGraph.h"
#include "qvGifWriter.h"

#include <benchmark/benchmark.h>

using namespace qv;

namespace {

void Configure(TQPXYGraph& G, int W, int H) {
  G.resize(W, H);
  G.SetTitle({QStringLiteral("ベンチマーク")});
  G.SetGridStyle(gsBoth);
  G.SetSubGrid(true);
  G.YAxis().SetMinMax(5, -3);
}

void BM_Baseline_FillImage(benchmark::State& State) {
  QImage Image(1000, 800, QImage::Format_RGB32);
  for (auto _ : State) {
    QPainter P(&Image);
    P.fillRect(Image.rect(), Qt::white);
    benchmark::DoNotOptimize(Image.bits());
  }
}

void BM_DrawGraph(benchmark::State& State) {
  TQPXYGraph G;
  Configure(G, 1000, 800);
  G.SetFrame(State.range(0) != 0);
  for (auto _ : State) benchmark::DoNotOptimize(G.CreateGraphBitmap());
}

void BM_ExportPng(benchmark::State& State) {
  TQPXYGraph G;
  Configure(G, 1000, 800);
  for (auto _ : State) benchmark::DoNotOptimize(G.GraphAsPng());
}

void BM_ExportSvg(benchmark::State& State) {
  TQPXYGraph G;
  Configure(G, 1000, 800);
  for (auto _ : State) benchmark::DoNotOptimize(G.GraphAsSvg());
}

void BM_GifEncode(benchmark::State& State) {
  TQPXYGraph G;
  Configure(G, 1000, 800);
  const QImage Image = G.CreateGraphBitmap();
  for (auto _ : State) benchmark::DoNotOptimize(TGifWriter::EncodeImage(Image));
}

// A photo-like image with far more than 256 colours: the median-cut path.
void BM_GifEncodeManyColours(benchmark::State& State) {
  QImage Image(1000, 800, QImage::Format_RGB32);
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) Image.setPixel(X, Y, qRgb(X % 256, Y % 256, (X + Y) % 256));
  for (auto _ : State) benchmark::DoNotOptimize(TGifWriter::EncodeImage(Image));
}

}  // namespace

BENCHMARK(BM_Baseline_FillImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifEncodeManyColours)->Unit(benchmark::kMillisecond);
