// Helpers of the 2D graph tests: a series that only holds points, and a graph of a given
// size with such a series.
#pragma once

#include "QPXYGraph.h"
#include "QPXYGraphSeries.h"

#include <QImage>

#include <initializer_list>
#include <utility>

namespace qv::test {

class TPointSeries : public TQPXYGraphSeries {
 public:
  const char* ClassName() const override { return "TTestPointSeries"; }
  QString GetSeriesTitle() const override { return QStringLiteral("点"); }
};

// Registers TTestPointSeries for streaming (once).
void RegisterTestSeries();

// A series with the given points attached to G; G owns it.
TPointSeries* AddPoints(TQPXYGraph& G, std::initializer_list<std::pair<double, double>> Points);

// Colour of a pixel as 0xRRGGBB.
inline unsigned Rgb(const QImage& Image, int X, int Y) { return Image.pixel(X, Y) & 0xFFFFFFu; }
// Whether a pixel is drawn dark (axis lines, ticks and text are black on white).
inline bool Dark(const QImage& Image, int X, int Y) { return qGray(Image.pixel(X, Y)) < 128; }

}  // namespace qv::test
