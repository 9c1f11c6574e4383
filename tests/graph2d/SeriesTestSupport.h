// Helpers of the series tests: graphs with fixed ranges, rendering, pixel probes, and the
// optional PNG output through which a person checks how each series kind looks.
#pragma once

#include "QPXYGraph.h"
#include "QPXYGridSeries.h"
#include "QPXYSeries.h"

#include <QImage>

#include <string>

namespace qv::test {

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
