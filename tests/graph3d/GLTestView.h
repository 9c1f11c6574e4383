// A view for the context layer's tests, drawn with OpenGL 1.x immediate mode in normalised
// device coordinates (x to the right, y upwards, both -1 .. 1):
// - the frame cleared to kClearColor;
// - a kTriangleColor triangle in the upper half, near (z = -0.5), drawn first;
// - a kQuadColor square behind it (z = 0.5) reaching below the triangle, drawn afterwards, so
//   it shows only where the depth test lets it: below the triangle's base;
// - an overlay rectangle in kOverlayColor over the lower right corner, in image pixels.
// KnownPixels() names places whose colour is certain at any size of at least 40 x 40.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

#include "qvGLView.h"

namespace qv::test {

inline const QColor kClearColor(0, 0, 255);
inline const QColor kTriangleColor(255, 0, 0);
inline const QColor kQuadColor(0, 255, 0);
inline const QColor kOverlayColor(255, 255, 0);

class TTestView : public TGLView {
 public:
  void Prepare() override { ++PrepareCount; }
  void RenderGL(int Width, int Height) override;
  void PaintOverlay(QPainter& Painter, int Width, int Height) override;

  // The overlay rectangle at a picture size, in pixels with (0, 0) at the top-left.
  static QRect OverlayRect(const QSize& Size);
  // Where only the clear colour, the triangle's left edge and the triangle itself show.
  static QRect TriangleEdgeRect(const QSize& Size);

  int PrepareCount = 0, RenderCount = 0;
  QSize LastRenderSize;
};

struct TKnownPixel {
  const char* Where;
  QPoint Pixel;
  QColor Color;
};
std::vector<TKnownPixel> KnownPixels(const QSize& Size);
// Checks every known pixel of a picture of TTestView.
void ExpectKnownPixels(const QImage& Image);

// Pixels of rows FirstRow .. EndRow - 1 that are exactly Color.
int PixelsOfColor(const QImage& Image, int FirstRow, int EndRow, const QColor& Color);
// Pixels of Region whose colour is neither A nor B: antialiased edges between them.
int MixedPixels(const QImage& Image, const QRect& Region, const QColor& A, const QColor& B);

}  // namespace qv::test
