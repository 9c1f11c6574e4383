#include "qvDragGeometry.h"

#include <cmath>
#include <cstdlib>

#include "qvExprClass.h"

namespace qv {

namespace {

// How a handle moves one axis: -1 moves the low edge (left or top), +1 the high edge, 0 none.
int HorizontalEdge(int Position) {
  if (Position == hpBottomLeft || Position == hpMiddleLeft || Position == hpTopLeft) return -1;
  if (Position == hpTopRight || Position == hpMiddleRight || Position == hpBottomRight) return 1;
  return 0;
}

int VerticalEdge(int Position) {
  if (Position == hpTopLeft || Position == hpTopMiddle || Position == hpTopRight) return -1;
  if (Position == hpBottomLeft || Position == hpBottomRight || Position == hpBottomMiddle) return 1;
  return 0;
}

// One axis of the rectangle while it is dragged: a signed length measured from Origin (negative
// when flipped).
struct TSpan {
  int Origin;
  int Length;
};

// The new signed length of an axis of length Length when its Edge is dragged by Delta.
int DraggedLength(int Length, int Edge, int Delta, bool Symmetric) {
  const int Grow = Edge * Delta;
  return Length + (Symmetric ? 2 * Grow : Grow);
}

int AtLeast(int Length, int Min) {
  if (std::abs(Length) >= Min) return Length;
  return Length < 0 ? -Min : Min;
}

int WithSign(int Length, int Like) { return Like < 0 ? -Length : Length; }

// Places a new signed length on the axis [Low, Low + Length): the edge opposite the dragged one
// stays, or, for a symmetric drag and for an axis no edge of which is dragged, the centre stays.
TSpan Place(int Low, int Length, int Edge, int NewLength, bool Symmetric) {
  if (Symmetric || Edge == 0) return {Low + int(std::floor((Length - NewLength) / 2.0)), NewLength};
  if (Edge < 0) return {Low + Length - NewLength, NewLength};
  return {Low, NewLength};
}

}  // namespace

QPoint HandlePoint(const QRect& Bounds, int Position) {
  const int Left = Bounds.x(), Top = Bounds.y();
  const int Right = Left + Bounds.width(), Bottom = Top + Bounds.height();
  const int MidX = Left + Bounds.width() / 2, MidY = Top + Bounds.height() / 2;
  switch (Position) {
    case hpBottomLeft: return {Left, Bottom};
    case hpMiddleLeft: return {Left, MidY};
    case hpTopLeft: return {Left, Top};
    case hpTopMiddle: return {MidX, Top};
    case hpTopRight: return {Right, Top};
    case hpMiddleRight: return {Right, MidY};
    case hpBottomRight: return {Right, Bottom};
    default: return {MidX, Bottom};
  }
}

QSize DragMinimumSize(QSize Size) {
  auto Min = [](int Side) { return Side >= 208 ? Side / 16 : 12; };
  return {Min(Size.width()), Min(Size.height())};
}

QRect ResizedRect(const QRect& Start, int Position, QPoint Offset, QSize MinSize,
                  TResizeOptions Options) {
  const int EdgeX = HorizontalEdge(Position), EdgeY = VerticalEdge(Position);
  int W = Start.width(), H = Start.height();
  if (EdgeX != 0) W = AtLeast(DraggedLength(W, EdgeX, Offset.x(), Options.Symmetric), MinSize.width());
  if (EdgeY != 0) H = AtLeast(DraggedLength(H, EdgeY, Offset.y(), Options.Symmetric), MinSize.height());

  if (Options.KeepAspect && Start.width() > 0 && Start.height() > 0) {
    const double Aspect = double(Start.height()) / Start.width();
    // A corner follows the larger of its two demands; a middle handle's own side decides.
    const bool WidthDecides = EdgeY == 0 || (EdgeX != 0 && std::abs(W) * Aspect >= std::abs(H));
    // The minimum still holds for the side that follows.
    if (WidthDecides)
      H = AtLeast(WithSign(RoundHalfEven(std::abs(W) * Aspect), H), MinSize.height());
    else
      W = AtLeast(WithSign(RoundHalfEven(std::abs(H) / Aspect), W), MinSize.width());
  }

  const TSpan X = Place(Start.x(), Start.width(), EdgeX, W, Options.Symmetric);
  const TSpan Y = Place(Start.y(), Start.height(), EdgeY, H, Options.Symmetric);
  return QRect(X.Origin, Y.Origin, X.Length, Y.Length).normalized();
}

}  // namespace qv
