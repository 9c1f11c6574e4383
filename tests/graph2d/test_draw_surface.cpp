// The drawing surface: text measured is the text drawn, hatch patterns, even-odd paths,
// regions, transforms, clipping and the open arrow cap.
#include "qvDrawSurface.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// RGB32 has no real alpha, so the pixel checks mask it off and compare 0xRRGGBB.
QImage White(int W, int H) {
  QImage Image(W, H, QImage::Format_RGB32);
  Image.fill(Qt::white);
  return Image;
}

// Bounding box of the non-white pixels.
QRect InkBox(const QImage& Image) {
  // An empty QRect united with nothing stays empty, which the caller checks to catch text that
  // drew no ink.
  QRect Box;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if ((Image.pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF) Box |= QRect(X, Y, 1, 1);
  return Box;
}

}  // namespace

TEST(DrawSurface, MeasuredTextContainsTheDrawnInk) {
  // A signed decimal, Japanese text and a two-line string cover sign glyphs, a fallback script and
  // line breaks.
  for (const QString& Text : {QStringLiteral("-12.5"), QStringLiteral("グラフ"), QStringLiteral("Pi\n2Pi")}) {
    QImage Image = White(300, 120);
    const TGPFont Font(QStringLiteral("Arial"), 15);
    QRectF Box;
    {
      QPainter Painter(&Image);
      TGPSurface Surface(Painter);
      Box = Surface.MeasureString(Text, Font);
      // 0xFF000000 is opaque black in ARGB; measuring and drawing use the same surface and font.
      Surface.DrawString(Text, Font, TGPBrush::Solid(0xFF000000u), QPointF(20, 10));
    }
    const QRect Ink = InkBox(Image);
    ASSERT_FALSE(Ink.isEmpty()) << Text.toStdString();
    // Surface coordinates sit on pixel centres: the box drawn from (20, 10) covers device
    // pixels from 20.5 on.
    const QRectF Drawn = Box.translated(20.5, 10.5);
    EXPECT_GE(Ink.left(), Drawn.left() - 1) << Text.toStdString();
    EXPECT_LE(Ink.right(), Drawn.right() + 1) << Text.toStdString();
    EXPECT_GE(Ink.top(), Drawn.top() - 1) << Text.toStdString();
    EXPECT_LE(Ink.bottom(), Drawn.bottom() + 1) << Text.toStdString();
    // Ink at least half the box width catches a measured box far wider than the text.
    EXPECT_GT(Ink.width(), Box.width() / 2) << Text.toStdString();
  }
}

TEST(DrawSurface, HatchBrushRepeatsItsPattern) {
  // Style 4 (cross): the top row and the left column of every 8 × 8 cell are foreground.
  QImage Image = White(16, 16);
  {
    QPainter Painter(&Image);
    TGPSurface Surface(Painter);
    Surface.Painter().setRenderHint(QPainter::Antialiasing, false);
    // Antialiasing is off so each pixel is pure foreground or background; the -0.5 offset makes
    // the 16 × 16 fill cover device pixels 0 to 15, since surface coordinates sit on pixel
    // centres.
    Surface.FillRectangle(TGPBrush::Hatch(4, 0xFFFF0000u, 0xFF0000FFu), QRectF(-0.5, -0.5, 16, 16));
  }
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) {
      const bool Fore = X % 8 == 0 || Y % 8 == 0;
      EXPECT_EQ(Image.pixel(X, Y) & 0xFFFFFF, Fore ? 0xFF0000u : 0x0000FFu) << X << "," << Y;
    }
  // Style indices outside 0..HatchStyleCount-1 return the very same pattern object as style 0.
  EXPECT_EQ(&HatchPattern(-3), &HatchPattern(0)) << "unknown styles draw as style 0";
  EXPECT_EQ(&HatchPattern(HatchStyleCount), &HatchPattern(0));
}

TEST(DrawSurface, PathFillsEvenOddAndRegionsCombine) {
  // Two figures in one path: the square 10..90 and the square 30..70 inside it; under the even-odd
  // rule the inner one becomes a hole.
  TGPPath Outer;
  Outer.AddLine({10, 10}, {90, 10});
  Outer.AddLine({90, 90}, {10, 90});
  Outer.CloseFigure();
  Outer.StartFigure();
  Outer.AddLine({30, 30}, {70, 30});
  Outer.AddLine({70, 70}, {30, 70});
  Outer.CloseFigure();
  QImage Image = White(100, 100);
  {
    QPainter Painter(&Image);
    TGPSurface Surface(Painter);
    Surface.FillPath(TGPBrush::Solid(0xFF000000u), Outer);
  }
  EXPECT_EQ(Image.pixel(20, 50) & 0xFFFFFF, 0u) << "between the figures: filled";
  EXPECT_EQ(Image.pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu) << "inside both figures: a hole";

  TGPPath Left, Right;
  Left.AddLine({0, 0}, {60, 0});
  Left.AddLine({60, 100}, {0, 100});
  Left.CloseFigure();
  Right.AddLine({40, 0}, {100, 0});
  Right.AddLine({100, 100}, {40, 100});
  Right.CloseFigure();
  TGPRegion Both(Left), LeftOnly(Left);
  // Both covers x 40..60 and LeftOnly x 0..40, so the two fills do not overlap and x 60..100 stays
  // white.
  Both.Intersect(Right);
  LeftOnly.Exclude(Right);
  Image = White(100, 100);
  {
    QPainter Painter(&Image);
    TGPSurface Surface(Painter);
    Surface.FillRegion(TGPBrush::Solid(0xFFFF0000u), Both);
    Surface.FillRegion(TGPBrush::Solid(0xFF0000FFu), LeftOnly);
  }
  EXPECT_EQ(Image.pixel(50, 50) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Image.pixel(20, 50) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(Image.pixel(80, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(DrawSurface, TransformsClipAndArrowCap) {
  QImage Image = White(100, 100);
  {
    QPainter Painter(&Image);
    TGPSurface Surface(Painter);
    Surface.TranslateTransform(50, 50);
    // Rotating by 90° maps (x, y) to (-y, x), so the rectangle x 10..30, y -2..2 lands on x
    // 48..52, y 60..80 of the image, under (50, 75) and clear of (75, 50).
    Surface.RotateTransform(90);  // x now points down
    Surface.FillRectangle(TGPBrush::Solid(0xFF000000u), QRectF(10, -2, 20, 4));
    Surface.ResetTransform();
    // The clip keeps only x 0..20 of the green band, so (10, 5) is green and (40, 5) white.
    Surface.SetClip(QRectF(0, 0, 20, 100));
    Surface.FillRectangle(TGPBrush::Solid(0xFF00FF00u), QRectF(0, 0, 100, 10));
    Surface.ResetClip();
    TGPPen Pen(0xFF0000FFu, 2);
    // With a pen width of 2 the head's wings run from the tip (90, 80) back to (82, 76) and (82,
    // 84), so at x = 84 they pass y = 77 and y = 83.
    Pen.SetArrowEndCap(4, 4);
    Surface.DrawLine(Pen, QPointF(10, 80), QPointF(90, 80));
  }
  EXPECT_EQ(Image.pixel(50, 75) & 0xFFFFFF, 0u) << "rotated rectangle below the centre";
  EXPECT_EQ(Image.pixel(75, 50) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Image.pixel(10, 5) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(Image.pixel(40, 5) & 0xFFFFFF, 0xFFFFFFu) << "outside the clip";
  // The open head's strokes reach 4 pen widths back and 4 pen widths apart.
  EXPECT_NE(Image.pixel(84, 77) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NE(Image.pixel(84, 83) & 0xFFFFFF, 0xFFFFFFu);
}
