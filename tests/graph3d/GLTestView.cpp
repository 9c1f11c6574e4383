/*
 * Draws the test view and checks pictures of it. RenderGL clears the frame and, with identity
 * matrices, draws a near triangle and a farther square under a depth test. The square therefore
 * shows only where the triangle does not cover it, and PaintOverlay then fills OverlayRect in
 * image pixels. KnownPixels turns places in normalised device coordinates into image pixels
 * through PixelAt, and ExpectKnownPixels compares each one by colour name. PixelsOfColor and
 * MixedPixels count exact colours and colours in between.
 */
#include "GLTestView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <GL/gl.h>

namespace qv::test {
namespace {

// Normalised device coordinates to the pixel that holds them in an image (row 0 at the top).
QPoint PixelAt(const QSize& Size, double X, double Y) {
  // For a 400 × 300 image, (−0.8, 0.8) maps to (0.1 × 400, 0.1 × 300) = (40, 30); y is flipped
  // because image rows run downwards.
  return {static_cast<int>((X + 1) / 2 * Size.width()), static_cast<int>((1 - Y) / 2 * Size.height())};
}

void Color(const QColor& C) { glColor3ub(C.red(), C.green(), C.blue()); }

}  // namespace

void TTestView::RenderGL(int Width, int Height) {
  ++RenderCount;
  LastRenderSize = {Width, Height};
  glViewport(0, 0, Width, Height);
  glClearColor(kClearColor.redF(), kClearColor.greenF(), kClearColor.blueF(), 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // With identity matrices z passes through unchanged, and GL_LESS keeps the smaller depth, so the
  // triangle at −0.5 stays in front of the square at 0.5 even though the square is drawn later.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glBegin(GL_TRIANGLES);
  Color(kTriangleColor);
  glVertex3d(-0.6, 0.1, -0.5);
  glVertex3d(0.6, 0.1, -0.5);
  glVertex3d(0.0, 0.9, -0.5);
  glEnd();
  glBegin(GL_QUADS);
  Color(kQuadColor);
  glVertex3d(-0.2, -0.4, 0.5);
  glVertex3d(0.2, -0.4, 0.5);
  glVertex3d(0.2, 0.5, 0.5);
  glVertex3d(-0.2, 0.5, 0.5);
  glEnd();
  glDisable(GL_DEPTH_TEST);
}

void TTestView::PaintOverlay(QPainter& Painter, int Width, int Height) {
  Painter.fillRect(OverlayRect({Width, Height}), kOverlayColor);
}

QRect TTestView::OverlayRect(const QSize& Size) {
  // At 400 × 300 the rectangle starts at x 300, y 225, and is 80 wide and 60 high.
  return {Size.width() * 3 / 4, Size.height() * 3 / 4, Size.width() / 5, Size.height() / 5};
}

QRect TTestView::TriangleEdgeRect(const QSize& Size) {
  return QRect(PixelAt(Size, -1.0, 0.85), PixelAt(Size, 0.0, 0.55));
}

std::vector<TKnownPixel> KnownPixels(const QSize& Size) {
  const QRect Overlay = TTestView::OverlayRect(Size);
  return {
      {"cleared, upper left", PixelAt(Size, -0.8, 0.8), kClearColor},
      {"cleared, lower left", PixelAt(Size, -0.8, -0.8), kClearColor},
      {"cleared, above the triangle's apex", PixelAt(Size, 0.0, 0.97), kClearColor},
      {"triangle, clear of the square", PixelAt(Size, -0.4, 0.2), kTriangleColor},
      {"triangle, in front of the square", PixelAt(Size, 0.0, 0.3), kTriangleColor},
      {"square below the triangle", PixelAt(Size, 0.0, -0.2), kQuadColor},
      {"overlay rectangle", Overlay.center(), kOverlayColor},
      {"left of the overlay rectangle", Overlay.center() - QPoint(Overlay.width(), 0), kClearColor},
  };
}

void ExpectKnownPixels(const QImage& Image) {
  // Comparing colour names (#rrggbb) makes a failure print both colours in readable form.
  for (const TKnownPixel& Known : KnownPixels(Image.size()))
    EXPECT_EQ(Image.pixelColor(Known.Pixel).name().toStdString(), Known.Color.name().toStdString())
        << Known.Where << " at " << Known.Pixel.x() << ", " << Known.Pixel.y();
}

int PixelsOfColor(const QImage& Image, int FirstRow, int EndRow, const QColor& Color) {
  int Count = 0;
  for (int Y = FirstRow; Y < EndRow; ++Y)
    for (int X = 0; X < Image.width(); ++X) Count += Image.pixel(X, Y) == Color.rgb();
  return Count;
}

int MixedPixels(const QImage& Image, const QRect& Region, const QColor& A, const QColor& B) {
  int Count = 0;
  for (int Y = Region.top(); Y <= Region.bottom(); ++Y)
    for (int X = Region.left(); X <= Region.right(); ++X) {
      const QRgb Pixel = Image.pixel(X, Y);
      if (Pixel != A.rgb() && Pixel != B.rgb()) ++Count;
    }
  return Count;
}

}  // namespace qv::test
