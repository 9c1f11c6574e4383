// Helpers of the series tests: grid sources from functions, graphs with fixed ranges,
// rendering, pixel probes, and the optional PNG output through which a person checks how
// each series kind looks.
#pragma once

#include "QPXYGraph.h"
#include "QPXYGridSeries.h"
#include "QPXYSeries.h"

#include <QImage>

#include <functional>
#include <string>

namespace qv::test {

// A grid source made of functions: Z gives the node values and, when set, DiscontX and
// DiscontY the discontinuity tests (none otherwise).
class TFunctionSource : public TGridSource {
 public:
  using TValue = std::function<double(double X, double Y)>;
  using TDiscont = std::function<bool(double L, double U, double Other)>;
  explicit TFunctionSource(TValue Z, TDiscont X = {}, TDiscont Y = {})
      : FZ(std::move(Z)), FDiscontX(std::move(X)), FDiscontY(std::move(Y)) {}
  double Value(double X, double Y) override { return FZ(X, Y); }
  bool DiscontX(double L, double U, double Y) override { return FDiscontX && FDiscontX(L, U, Y); }
  bool DiscontY(double L, double U, double X) override { return FDiscontY && FDiscontY(L, U, X); }

 private:
  TValue FZ;
  TDiscont FDiscontX, FDiscontY;
};

// Fills Series from Z through a source that ends with the call.
void FillFrom(TXYGridSeries& Series, TFunctionSource::TValue Z);

// A graph of Width × Height with fixed axis ranges, crossing axes at the origin.
void SetupGraph(TQPXYGraph& G, int Width, int Height, double XMin, double XMax, double YMin,
                double YMax);

// Draws the graph into an image; the axes then hold the layout of that drawing, so
// GetXYPoint gives the pixels of data points in it.
QImage Render(TQPXYGraph& G);

// Writes Image as <Name>.png into the folder named by QUVEX_SERIES_PNG_DIR, when it is set.
void SaveForViewing(const QImage& Image, const std::string& Name);

// The colour of the pixel under data point (X, Y), as 0xRRGGBB.
unsigned PixelAt(TQPXYGraph& G, const QImage& Image, double X, double Y);

// 0xRRGGBB of a toolkit colour.
unsigned RgbOf(TColor Color);

// Whether two 0xRRGGBB colours differ by at most Tolerance in every channel.
bool Near(unsigned A, unsigned B, int Tolerance);

}  // namespace qv::test
