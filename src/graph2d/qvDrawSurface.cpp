#include "qvDrawSurface.h"

#include <QFontMetricsF>

#include <cmath>

namespace qv {

namespace {

// Layout box for text drawn from a point: large enough never to wrap or clip.
constexpr double TextBoxSize = 1.0e6;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop;

}  // namespace

void TGPPen::SetArrowEndCap(float AWidth, float AHeight) {
  ArrowEndCap = true;
  ArrowWidth = AWidth;
  ArrowHeight = AHeight;
}

TGPBrush TGPBrush::Solid(QRgb Color) {
  TGPBrush B;
  B.FBrush = QBrush(QColor::fromRgba(Color), Qt::SolidPattern);
  return B;
}

TGPBrush TGPBrush::Hatch(int Style, QRgb Fore, QRgb Back) {
  const auto& Rows = HatchPattern(Style);
  QImage Tile(8, 8, QImage::Format_ARGB32);
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) Tile.setPixel(X, Y, (Rows[Y] & (0x80 >> X)) ? Fore : Back);
  TGPBrush B;
  B.FBrush = QBrush(Tile);
  // Cells start on pixel edges, not on the half-pixel origin of surface coordinates.
  B.FBrush.setTransform(QTransform::fromTranslate(-0.5, -0.5));
  return B;
}

QFont TGPFont::ToQFont() const {
  QFont F(Family);
  F.setPixelSize(PixelSize > 0 ? PixelSize : 1);
  F.setBold(Bold);
  F.setItalic(Italic);
  // Unhinted outlines measure the same on every device, so a layout computed on the screen
  // holds for the image, SVG and PDF exports.
  F.setHintingPreference(QFont::PreferNoHinting);
  return F;
}

TGPPath::TGPPath() { FPath.setFillRule(Qt::OddEvenFill); }

void TGPPath::StartFigure() { FFigureOpen = false; }

void TGPPath::AddLine(QPoint A, QPoint B) {
  if (!FFigureOpen)
    FPath.moveTo(A);
  else
    FPath.lineTo(A);
  FPath.lineTo(B);
  FFigureOpen = true;
}

void TGPPath::CloseFigure() {
  if (FFigureOpen) FPath.closeSubpath();
  FFigureOpen = false;
}

void TGPPath::AddPolyline(const QPointF* Points, int Count) {
  CloseFigure();
  if (Count < 2) return;
  FPath.moveTo(Points[0]);
  for (int K = 1; K < Count; ++K) FPath.lineTo(Points[K]);
}

void TGPPath::AddPolygon(const QPointF* Points, int Count) {
  AddPolyline(Points, Count);
  if (Count >= 2) FPath.closeSubpath();
}

TGPRegion::TGPRegion(const TGPPath& Path) : FArea(Path.Path()) {}

void TGPRegion::Intersect(const TGPPath& Path) { FArea = FArea.intersected(Path.Path()); }

void TGPRegion::Exclude(const TGPPath& Path) { FArea = FArea.subtracted(Path.Path()); }

TGPSurface::TGPSurface(QPainter& Painter) : FPainter(Painter) {
  FPainter.save();
  FPainter.setRenderHint(QPainter::Antialiasing, true);
  FPainter.setRenderHint(QPainter::TextAntialiasing, true);
  FBase = FPainter.transform();
  FBase.translate(0.5, 0.5);
  FPainter.setTransform(FBase);
}

TGPSurface::~TGPSurface() { FPainter.restore(); }

QPen TGPSurface::MakePen(const TGPPen& Pen) const {
  QPen P(QColor::fromRgba(Pen.Color));
  P.setWidthF(Pen.Width);
  P.setCapStyle(Qt::FlatCap);
  P.setJoinStyle(Qt::MiterJoin);
  // Dash lengths in pen widths: dash 3, dot 1, gaps 1.
  switch (Pen.DashStyle) {
    case dsSolid: break;
    case dsDash: P.setDashPattern({3, 1}); break;
    case dsDot: P.setDashPattern({1, 1}); break;
    case dsDashDot: P.setDashPattern({3, 1, 1, 1}); break;
    case dsDashDotDot: P.setDashPattern({3, 1, 1, 1, 1, 1}); break;
  }
  return P;
}

void TGPSurface::FillRectangle(const TGPBrush& Brush, const QRectF& Rect) {
  FPainter.fillRect(Rect, Brush.Brush());
}

void TGPSurface::DrawRectangle(const TGPPen& Pen, const QRectF& Rect) {
  FPainter.setPen(MakePen(Pen));
  FPainter.setBrush(Qt::NoBrush);
  FPainter.drawRect(Rect);
}

void TGPSurface::DrawLine(const TGPPen& Pen, QPointF A, QPointF B) {
  FPainter.setPen(MakePen(Pen));
  FPainter.drawLine(A, B);
  if (Pen.ArrowEndCap) DrawArrowHead(Pen, A, B);
}

// An open head: two strokes from the tip backwards, ArrowHeight pen widths long and spread
// ArrowWidth pen widths apart at their ends.
void TGPSurface::DrawArrowHead(const TGPPen& Pen, QPointF From, QPointF Tip) {
  const double Dx = Tip.x() - From.x(), Dy = Tip.y() - From.y();
  const double Len = std::hypot(Dx, Dy);
  if (!(Len > 0) || !std::isfinite(Len)) return;
  const double Ux = Dx / Len, Uy = Dy / Len;
  const double Back = Pen.ArrowHeight * Pen.Width, Half = Pen.ArrowWidth * Pen.Width / 2;
  const QPointF Base(Tip.x() - Ux * Back, Tip.y() - Uy * Back);
  const QPointF Head[3] = {QPointF(Base.x() - Uy * Half, Base.y() + Ux * Half), Tip,
                           QPointF(Base.x() + Uy * Half, Base.y() - Ux * Half)};
  QPen P = MakePen(Pen);
  P.setStyle(Qt::SolidLine);
  FPainter.setPen(P);
  FPainter.drawPolyline(Head, 3);
}

void TGPSurface::DrawEllipse(const TGPPen& Pen, const QRectF& Rect) {
  FPainter.setPen(MakePen(Pen));
  FPainter.setBrush(Qt::NoBrush);
  FPainter.drawEllipse(Rect);
}

void TGPSurface::FillEllipse(const TGPBrush& Brush, const QRectF& Rect) {
  FPainter.setPen(Qt::NoPen);
  FPainter.setBrush(Brush.Brush());
  FPainter.drawEllipse(Rect);
}

void TGPSurface::DrawPolygon(const TGPPen& Pen, const QPolygon& Points) {
  FPainter.setPen(MakePen(Pen));
  FPainter.setBrush(Qt::NoBrush);
  FPainter.drawPolygon(Points, Qt::OddEvenFill);
}

void TGPSurface::FillPolygon(const TGPBrush& Brush, const QPolygon& Points) {
  FPainter.setPen(Qt::NoPen);
  FPainter.setBrush(Brush.Brush());
  FPainter.drawPolygon(Points, Qt::OddEvenFill);
}

// The cost of stroking one outline grows much faster than its number of edges when the edges
// overlap (a dense curve), so long polylines are stroked in pieces of StrokePiece segments
// that share their end points: 100,000 samples take tens of milliseconds instead of seconds.
// The pieces meet without a join, which at line widths of a few pixels cannot be seen; the
// dash pattern runs on across them.
void TGPSurface::DrawPath(const TGPPen& Pen, const TGPPath& Path) {
  constexpr int StrokePiece = 64;
  const QPainterPath& Whole = Path.Path();
  QPen P = MakePen(Pen);
  bool Curved = false;
  for (int K = 0; K < Whole.elementCount() && !Curved; ++K) Curved = Whole.elementAt(K).isCurveTo();
  if (Whole.elementCount() <= StrokePiece || Curved) {
    FPainter.strokePath(Whole, P);
    return;
  }
  // Setting a dash offset turns a solid pen into an (empty) custom dash: only dashes move on.
  const bool Dashed = Pen.DashStyle != dsSolid;
  const double DashUnit = Pen.Width > 0 ? Pen.Width : 1.0;
  QPainterPath Piece;
  int Segments = 0;
  double Length = 0;  // of the piece, in pixels
  QPointF At;
  auto Flush = [&] {
    if (Segments > 0) {
      FPainter.strokePath(Piece, P);
      if (Dashed) P.setDashOffset(P.dashOffset() + Length / DashUnit);
    }
    Piece = QPainterPath();
    Segments = 0;
    Length = 0;
  };
  for (int K = 0; K < Whole.elementCount(); ++K) {
    const QPointF To = Whole.elementAt(K);
    if (Whole.elementAt(K).isMoveTo()) {
      Flush();
      if (Dashed) P.setDashOffset(0);
      Piece.moveTo(To);
    } else {
      Piece.lineTo(To);
      Length += QLineF(At, To).length();
      if (++Segments == StrokePiece) {
        Flush();
        Piece.moveTo(To);
      }
    }
    At = To;
  }
  Flush();
}

void TGPSurface::FillPath(const TGPBrush& Brush, const TGPPath& Path) {
  FPainter.fillPath(Path.Path(), Brush.Brush());
}

void TGPSurface::FillRegion(const TGPBrush& Brush, const TGPRegion& Region) {
  FPainter.fillPath(Region.Area(), Brush.Brush());
}

void TGPSurface::DrawImage(const QImage& Image) {
  // Images are placed on pixel edges, not centres.
  FPainter.save();
  FPainter.setTransform(FBase);
  FPainter.translate(-0.5, -0.5);
  FPainter.drawImage(QPointF(0, 0), Image);
  FPainter.restore();
}

void TGPSurface::DrawString(const QString& Text, const TGPFont& Font, const TGPBrush& Brush,
                            QPointF Origin) {
  FPainter.setFont(Font.ToQFont());
  FPainter.setPen(QPen(Brush.Brush(), 1));
  FPainter.drawText(QRectF(Origin, QSizeF(TextBoxSize, TextBoxSize)), TextFlags, Text);
}

void TGPSurface::DrawString(const QString& Text, const TGPFont& Font, const QRectF& Rect,
                            TGPStringAlignment Alignment, const TGPBrush& Brush) {
  int Flags = Qt::AlignTop;
  switch (Alignment) {
    case saNear: Flags |= Qt::AlignLeft; break;
    case saCenter: Flags |= Qt::AlignHCenter; break;
    case saFar: Flags |= Qt::AlignRight; break;
  }
  FPainter.setFont(Font.ToQFont());
  FPainter.setPen(QPen(Brush.Brush(), 1));
  FPainter.drawText(Rect, Flags, Text);
}

QRectF TGPSurface::MeasureString(const QString& Text, const TGPFont& Font) const {
  return MeasureStringOn(FPainter.device(), Text, Font);
}

QRectF TGPSurface::MeasureStringOn(QPaintDevice* Device, const QString& Text, const TGPFont& Font) {
  if (Text.isEmpty()) return QRectF();
  const QFontMetricsF Metrics = Device ? QFontMetricsF(Font.ToQFont(), Device) : QFontMetricsF(Font.ToQFont());
  const QRectF Box =
      Metrics.boundingRect(QRectF(0, 0, TextBoxSize, TextBoxSize), TextFlags, Text);
  return QRectF(0, 0, Box.right(), Box.bottom());
}

void TGPSurface::TranslateTransform(double Dx, double Dy) { FPainter.translate(Dx, Dy); }

void TGPSurface::RotateTransform(double Degrees) { FPainter.rotate(Degrees); }

void TGPSurface::ResetTransform() { FPainter.setTransform(FBase); }

void TGPSurface::SetClip(const QRectF& Rect) { FPainter.setClipRect(Rect, Qt::ReplaceClip); }

void TGPSurface::ResetClip() { FPainter.setClipping(false); }

}  // namespace qv
