/*
 * Implements the series helpers. FillFrom wraps a function in a grid source that lives only for
 * the fill, and SetupGraph fixes the size and both axis ranges. Render draws the graph so that
 * later point-to-pixel lookups use that drawing's layout, and the remaining helpers convert and
 * compare 0xRRGGBB colours.
 */
#include "SeriesTestSupport.h"

#include <QDir>

#include <cstdlib>

namespace qv::test {

void FillFrom(TXYGridSeries& Series, TFunctionSource::TValue Z) {
  TFunctionSource Source(std::move(Z));
  Series.Fill(Source);
}

void SetupGraph(TQPXYGraph& G, int Width, int Height, double XMin, double XMax, double YMin,
                double YMax) {
  G.resize(Width, Height);
  // SetMinMax takes the maximum first, then the minimum.
  G.XAxis().SetMinMax(XMax, XMin);
  G.YAxis().SetMinMax(YMax, YMin);
}

QImage Render(TQPXYGraph& G) { return G.CreateGraphBitmap(); }

void SaveForViewing(const QImage& Image, const std::string& Name) {
  const char* Dir = std::getenv("QUVEX_SERIES_PNG_DIR");
  // An unset or empty variable writes nothing; mkpath also creates any missing parent folders.
  if (!Dir || !*Dir) return;
  QDir().mkpath(QString::fromUtf8(Dir));
  Image.save(QDir(QString::fromUtf8(Dir)).filePath(QString::fromStdString(Name) + ".png"));
}

unsigned PixelAt(TQPXYGraph& G, const QImage& Image, double X, double Y) {
  const QPoint P = G.GetXYPoint(X, Y);
  return Image.pixel(P) & 0xFFFFFFu;
}

unsigned RgbOf(TColor Color) {
  const auto C = static_cast<unsigned>(ColorToRGB(Color));
  // Swaps the low and high bytes, so blue in bits 16–23 moves to the low byte: 0x0000FF becomes
  // 0xFF0000.
  return (C & 0xFF) << 16 | (C & 0xFF00) | (C >> 16 & 0xFF);
}

bool Near(unsigned A, unsigned B, int Tolerance) {
  for (int Shift : {0, 8, 16}) {
    // Shifts 0, 8 and 16 pick blue, green and red; A = 0x102030 and B = 0x122030 differ by 2 in
    // red, so they are near for a tolerance of 2.
    const int D = static_cast<int>((A >> Shift) & 0xFF) - static_cast<int>((B >> Shift) & 0xFF);
    if (D > Tolerance || D < -Tolerance) return false;
  }
  return true;
}

}  // namespace qv::test
