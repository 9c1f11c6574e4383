// The drawing surface of the 2D graph: a thin layer over QPainter with the operations the axes,
// the control and the series draw with. One layer serves the widget, QImage, SVG and PDF.
//
// Coordinate space: surface coordinates are device pixels whose integer values lie on pixel
// centres (a 1-pixel line at y = 10 covers exactly pixel row 10). The surface achieves this with
// a base half-pixel translation that ResetTransform restores.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRectF>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>

namespace qv {

constexpr int HatchStyleCount = 53;
// Rows of hatch style 0..52 (see qvHatchStyles.cpp for the encoding); other values give style 0.
const std::array<uint8_t, 8>& HatchPattern(int Style);

enum TGPDashStyle { dsSolid, dsDash, dsDot, dsDashDot, dsDashDotDot };
enum TGPStringAlignment { saNear, saCenter, saFar };

// Pen: ARGB colour, width in pixels, dash style, and an optional open arrow head at the end of
// lines whose width and length are given in multiples of the pen width.
struct TGPPen {
  explicit TGPPen(QRgb AColor = 0xFF000000u, float AWidth = 1.0f) : Color(AColor), Width(AWidth) {}
  void SetArrowEndCap(float AWidth, float AHeight);

  QRgb Color;
  float Width;
  TGPDashStyle DashStyle = dsSolid;
  bool ArrowEndCap = false;
  float ArrowWidth = 0;
  float ArrowHeight = 0;
};

class TGPBrush {
 public:
  static TGPBrush Solid(QRgb Color);
  static TGPBrush Hatch(int Style, QRgb Fore, QRgb Back);
  const QBrush& Brush() const { return FBrush; }

 private:
  QBrush FBrush;
};

// Font family by name and size in pixels, regular style unless asked otherwise.
struct TGPFont {
  TGPFont(const QString& AFamily, int APixelSize, bool ABold = false, bool AItalic = false)
      : Family(AFamily), PixelSize(APixelSize), Bold(ABold), Italic(AItalic) {}
  QFont ToQFont() const;

  QString Family;
  int PixelSize;
  bool Bold;
  bool Italic;
};

// A path of figures filled together with the alternate (even-odd) rule.
class TGPPath {
 public:
  TGPPath();
  void StartFigure();
  // Adds the line A→B; inside an open figure A is first joined to the figure's last point.
  void AddLine(QPoint A, QPoint B);
  void CloseFigure();
  // One open figure through Count points (at least two), or a closed one.
  void AddPolyline(const QPointF* Points, int Count);
  void AddPolygon(const QPointF* Points, int Count);
  const QPainterPath& Path() const { return FPath; }

 private:
  QPainterPath FPath;
  bool FFigureOpen = false;
};

class TGPRegion {
 public:
  explicit TGPRegion(const TGPPath& Path);
  void Intersect(const TGPPath& Path);
  void Exclude(const TGPPath& Path);
  const QPainterPath& Area() const { return FArea; }

 private:
  QPainterPath FArea;
};

// Draws on an open QPainter; the painter must outlive the surface. The constructor switches on
// antialiasing and sets the half-pixel base transform; the destructor restores the painter.
class TGPSurface {
 public:
  explicit TGPSurface(QPainter& Painter);
  ~TGPSurface();
  TGPSurface(const TGPSurface&) = delete;
  TGPSurface& operator=(const TGPSurface&) = delete;

  QPainter& Painter() { return FPainter; }

  // ---- shapes
  void FillRectangle(const TGPBrush& Brush, const QRectF& Rect);
  void DrawRectangle(const TGPPen& Pen, const QRectF& Rect);
  void DrawLine(const TGPPen& Pen, QPointF A, QPointF B);
  void DrawEllipse(const TGPPen& Pen, const QRectF& Rect);
  void FillEllipse(const TGPBrush& Brush, const QRectF& Rect);
  void DrawPolygon(const TGPPen& Pen, const QPolygon& Points);
  void FillPolygon(const TGPBrush& Brush, const QPolygon& Points);
  void DrawPath(const TGPPen& Pen, const TGPPath& Path);
  void FillPath(const TGPBrush& Brush, const TGPPath& Path);
  void FillRegion(const TGPBrush& Brush, const TGPRegion& Region);
  void DrawImage(const QImage& Image);  // at (0, 0), unscaled

  // ---- text
  // Text whose top-left corner is Origin; lines split at '\n'.
  void DrawString(const QString& Text, const TGPFont& Font, const TGPBrush& Brush, QPointF Origin);
  // Text in Rect, aligned horizontally; top-aligned.
  void DrawString(const QString& Text, const TGPFont& Font, const QRectF& Rect,
                  TGPStringAlignment Alignment, const TGPBrush& Brush);
  // Box of the text drawn from (0, 0), in pixels: what DrawString covers.
  QRectF MeasureString(const QString& Text, const TGPFont& Font) const;
  // The same measurement for a device (nullptr: the screen's metrics), used where no drawing
  // runs at the moment.
  static QRectF MeasureStringOn(QPaintDevice* Device, const QString& Text, const TGPFont& Font);

  // ---- transform and clip (rotation and translation are prepended: they act first)
  void TranslateTransform(double Dx, double Dy);
  void RotateTransform(double Degrees);
  void ResetTransform();
  void SetClip(const QRectF& Rect);
  void ResetClip();

 private:
  QPen MakePen(const TGPPen& Pen) const;
  void DrawArrowHead(const TGPPen& Pen, QPointF From, QPointF Tip);

  QPainter& FPainter;
  QTransform FBase;
};

}  // namespace qv
