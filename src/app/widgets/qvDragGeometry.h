// The geometry of moving and resizing a control with eight size handles, in the coordinates of
// the control's parent (pixels). Pure functions, so that the resizer and its tests share them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace qv {

// Handle positions around a rectangle, counter-clockwise from the bottom-left corner.
enum THandlePosition {
  hpBottomLeft, hpMiddleLeft, hpTopLeft, hpTopMiddle,
  hpTopRight, hpMiddleRight, hpBottomRight, hpBottomMiddle,
};
inline constexpr int kHandleCount = 8;

// The point of Bounds a handle is centred on; the right and bottom edges are at
// left + width and top + height.
QPoint HandlePoint(const QRect& Bounds, int Position);

// The smallest size a drag may give: a sixteenth of each side of 208 pixels or more, else 12.
QSize DragMinimumSize(QSize Size);

struct TResizeOptions {
  bool KeepAspect = false;  // Shift: height / width stays as it was at the press
  bool Symmetric = false;   // Ctrl: the rectangle grows or shrinks about Start's centre
};

// Start resized by dragging handle Position by Offset. The sides the handle moves never get
// shorter than MinSize in absolute value; an edge dragged over the opposite one flips the
// rectangle, and the result is always normalised (non-negative width and height).
QRect ResizedRect(const QRect& Start, int Position, QPoint Offset, QSize MinSize,
                  TResizeOptions Options = {});

}  // namespace qv
