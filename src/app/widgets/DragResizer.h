// TDragResizer: moves and resizes a control with the mouse. While it targets a control, eight
// TSizeHandle squares sit on the control's bounds and a transparent TPreviewPanel covers the
// parent; a drag (a handle, or the control itself through the panel) shows a dotted rubber band,
// and on release the control takes the dragged rectangle as its bounds. All rectangles are in
// the coordinates of the target's parent.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>

#include "qvDragGeometry.h"

namespace qv {

class TDragResizer;

// A black square of logical DPI / 12 pixels (8 at 96 DPI) centred on its point of the bounds.
class TSizeHandle : public QWidget {
  Q_OBJECT

 public:
  TSizeHandle(TDragResizer& Owner, int Position, QWidget* Parent);
  int Position() const { return FPosition; }
  void PlaceAround(const QRect& Bounds);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;

 private:
  TDragResizer& FOwner;
  int FPosition;
};

// Covers the whole parent, in front of the target: a press on the target starts a move, and
// during any drag it holds the mouse and draws the rubber band 2 pixels outside the rectangle.
// Presses beside the target pass on to the parent.
class TPreviewPanel : public QWidget {
  Q_OBJECT

 public:
  TPreviewPanel(TDragResizer& Owner, QWidget* Parent);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  TDragResizer& FOwner;
};

class TDragResizer : public QObject {
  Q_OBJECT

 public:
  // ---- construction
  explicit TDragResizer(QObject* Parent = nullptr);
  ~TDragResizer() override;

  // ---- properties
  QWidget* Target() const { return FTarget; }
  // A target with a parent gets its handles and the panel; nullptr (or a target without a
  // parent) frees them.
  void SetTarget(QWidget* Target);
  bool Dragging() const { return FDragging; }
  QRect DragRect() const { return FDragRect; }
  TSizeHandle* Handle(int Position) const { return FHandles[Position]; }
  TPreviewPanel* Panel() const { return FPanel; }

 signals:
  void StartDrag();
  void EndDrag();

 protected:
  // Keeps the handles on a target moved or resized by others, and the panel over the parent.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  friend class TSizeHandle;
  friend class TPreviewPanel;
  static constexpr int kMoveDrag = -1;  // FDragHandle of a drag that moves the whole rectangle

  // ---- operations (At in parent coordinates)
  void BeginDrag(int Handle, QPoint At);
  void DragTo(QPoint At, Qt::KeyboardModifiers Modifiers);
  void FinishDrag();
  void CreateControls(QWidget* Parent);
  void FreeControls();
  void PlaceHandles();
  // The pointer cannot leave the parent during a drag: positions outside count as its edge.
  QPoint Confined(QPoint At) const;

  // ---- data
  QPointer<QWidget> FTarget;
  QPointer<TPreviewPanel> FPanel;
  std::array<QPointer<TSizeHandle>, kHandleCount> FHandles;
  bool FDragging = false;
  int FDragHandle = kMoveDrag;
  QPoint FDragOrigin;
  QRect FStartRect, FDragRect;
  QSize FMinSize;
};

}  // namespace qv
