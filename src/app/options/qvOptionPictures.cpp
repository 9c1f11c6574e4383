/*
 * Converts the toolkit's TColor, pen and brush values into Qt colours and small pixmaps for the
 * options dialog: colour swatches, pen samples, hatch samples and a banded gradation bar. Each
 * picture starts as a transparent pixmap of the requested size and is painted with a QPainter.
 * Swatches, hatches and gradations also get a one-pixel dark grey outline. ToQColor goes through
 * ColorToRGB and ColorToArgb, and FromQColor goes back through RgbColor, dropping alpha.
 */
#include "qvOptionPictures.h"

#include <QPainter>

#include <algorithm>

#include "qvColorMaps.h"

namespace qv {

namespace {

Qt::PenStyle QtPenStyle(TPenStyle Style) {
  switch (Style) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    // Any other value, psSolid included, draws a solid line.
    default: return Qt::SolidLine;
  }
}

// The toolkit's hatch brushes and Qt's patterns draw the same lines: "F" diagonals fall from
// top left to bottom right, "B" diagonals rise.
Qt::BrushStyle QtHatch(TBrushStyle Style) {
  switch (Style) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    // Any non-hatch style is drawn as a solid fill.
    default: return Qt::SolidPattern;
  }
}

QPixmap Blank(QSize Size) {
  QPixmap Picture(Size);
  // The pixmap starts transparent so anything left unpainted, such as the area around a pen line,
  // shows the widget behind.
  Picture.fill(Qt::transparent);
  return Picture;
}

void Outline(QPainter& P, QSize Size) {
  P.setPen(QColor(Qt::darkGray));
  P.setBrush(Qt::NoBrush);
  // Uses size minus one because a one-pixel pen's rectangle reaches one pixel past its width. For
  // example, on a 60×14 picture the outline covers pixels 0 to 59 and 0 to 13.
  P.drawRect(0, 0, Size.width() - 1, Size.height() - 1);
}

}  // namespace

QColor ToQColor(TColor Color) { return QColor::fromRgb(ColorToArgb(ColorToRGB(Color))); }

TColor FromQColor(const QColor& Color) { return RgbColor(Color.red(), Color.green(), Color.blue()); }

QPixmap ColorSwatch(TColor Color, QSize Size) {
  QPixmap Picture = Blank(Size);
  QPainter P(&Picture);
  P.fillRect(Picture.rect(), ToQColor(Color));
  Outline(P, Size);
  return Picture;
}

QPixmap PenPicture(TColor Color, TPenStyle Style, int Width, QSize Size) {
  QPixmap Picture = Blank(Size);
  QPainter P(&Picture);
  // A pen wider than the picture would only fill it.
  QPen Pen(ToQColor(Color), std::clamp(Width, 1, Size.height()), QtPenStyle(Style), Qt::FlatCap);
  P.setPen(Pen);
  const int Y = Size.height() / 2;
  // With flat caps the line runs from x = 2 to width − 3, leaving two pixels on each side; on an
  // 80-pixel icon that is 2 to 77.
  P.drawLine(2, Y, Size.width() - 3, Y);
  return Picture;
}

QPixmap HatchPicture(TBrushStyle Style, TColor Color, QSize Size) {
  QPixmap Picture = Blank(Size);
  QPainter P(&Picture);
  // The white fill goes first so the hatch lines sit on white rather than on transparency.
  P.fillRect(Picture.rect(), Qt::white);
  P.fillRect(Picture.rect(), QBrush(ToQColor(Color), QtHatch(Style)));
  Outline(P, Size);
  return Picture;
}

QPixmap GradationPicture(const std::vector<TColor>& Colors, QSize Size) {
  QPixmap Picture = Blank(Size);
  QPainter P(&Picture);
  // With no colours the loop never runs, so the picture is just the outline and there is no
  // division by zero.
  const int N = static_cast<int>(Colors.size());
  for (int I = 0; I < N; ++I) {
    // Band I covers [I·W/N, (I+1)·W/N): the bands tile the width without gaps.
    const int Left = I * Size.width() / N, Right = (I + 1) * Size.width() / N;
    // For example, with W = 240 and N = 7, band 0 covers 0 to 34 and band 1 covers 34 to 68.
    P.fillRect(Left, 0, Right - Left, Size.height(), ToQColor(Colors[static_cast<size_t>(I)]));
  }
  Outline(P, Size);
  return Picture;
}

}  // namespace qv
