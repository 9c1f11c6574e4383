/*
 * Lets the user move and resize a widget with the mouse inside its parent. When it gets a target,
 * TDragResizer creates a TPreviewPanel over the parent and one TSizeHandle per handle position,
 * and its event filter keeps them placed as the target and parent change. A press on a handle, or
 * on the target through the panel, calls BeginDrag, which hides the handles and lets the panel
 * grab the mouse; the panel's move and release events then feed DragTo and FinishDrag. Only
 * FinishDrag applies the dragged rectangle to the target.
 */
#include "DragResizer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace qv {

namespace {

// Corners on one diagonal share a cursor; the middle-left and middle-right handles resize
// horizontally, and every other position, top and bottom middle included, vertically.
Qt::CursorShape HandleCursor(int Position) {
  switch (Position) {
    case hpBottomLeft:
    case hpTopRight: return Qt::SizeBDiagCursor;
    case hpMiddleLeft:
    case hpMiddleRight: return Qt::SizeHorCursor;
    case hpTopLeft:
    case hpBottomRight: return Qt::SizeFDiagCursor;
    default: return Qt::SizeVerCursor;
  }
}

}  // namespace

// ---- TSizeHandle

TSizeHandle::TSizeHandle(TDragResizer& Owner, int Position, QWidget* Parent)
    : QWidget(Parent), FOwner(Owner), FPosition(Position) {
  // At least 1 pixel, so even a very low DPI gives a square.
  const int Side = std::max(1, Parent->logicalDpiX() / 12);
  resize(Side, Side);
  setCursor(HandleCursor(Position));
}

void TSizeHandle::PlaceAround(const QRect& Bounds) {
  QRect Square(QPoint(0, 0), size());
  Square.moveCenter(HandlePoint(Bounds, FPosition));
  move(Square.topLeft());
}

void TSizeHandle::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }

void TSizeHandle::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return QWidget::mousePressEvent(Event);
  // Mapped to the parent, the press is in the same coordinates as the panel's events, since the
  // panel covers the parent's rect from its origin.
  FOwner.BeginDrag(FPosition, mapToParent(Event->position().toPoint()));
}

// ---- TPreviewPanel

TPreviewPanel::TPreviewPanel(TDragResizer& Owner, QWidget* Parent) : QWidget(Parent), FOwner(Owner) {
  // The panel paints no background, so the parent and target stay visible under it.
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(Parent->rect());
}

void TPreviewPanel::paintEvent(QPaintEvent*) {
  // Outside a drag nothing is drawn, leaving the panel invisible.
  if (!FOwner.Dragging()) return;
  QPainter Painter(this);
  Painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  Painter.drawRect(FOwner.DragRect().adjusted(-2, -2, 1, 1));
}

void TPreviewPanel::mousePressEvent(QMouseEvent* Event) {
  const QPoint At = Event->position().toPoint();
  // Non-left presses also pass on, and so does every press while no target is set.
  if (Event->button() != Qt::LeftButton || !FOwner.Target() || !FOwner.Target()->geometry().contains(At)) {
    Event->ignore();
    return;
  }
  FOwner.BeginDrag(TDragResizer::kMoveDrag, At);
}

void TPreviewPanel::mouseMoveEvent(QMouseEvent* Event) {
  if (FOwner.Dragging()) FOwner.DragTo(Event->position().toPoint(), Event->modifiers());
}

// The rectangle ends where the pointer is let go, whatever moves the window system merged or
// dropped on the way.
void TPreviewPanel::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton || !FOwner.Dragging()) return;
  FOwner.DragTo(Event->position().toPoint(), Event->modifiers());
  FOwner.FinishDrag();
}

// ---- TDragResizer

TDragResizer::TDragResizer(QObject* Parent) : QObject(Parent) {}

// Handles and panel are children of the target's parent, not of this object, so they are deleted
// here.
TDragResizer::~TDragResizer() { FreeControls(); }

void TDragResizer::SetTarget(QWidget* Target) {
  if (Target == FTarget) return;
  if (FTarget) {
    FTarget->removeEventFilter(this);
    // Drops the old target's filter and its destroyed connection made below.
    disconnect(FTarget, nullptr, this, nullptr);
  }
  QWidget* const Parent = Target ? Target->parentWidget() : nullptr;
  // Controls are rebuilt for a target under another parent and freed for one without a parent.
  if (!Parent || (FPanel && FPanel->parentWidget() != Parent)) FreeControls();
  FTarget = Parent ? Target : nullptr;
  if (!FTarget) return;
  if (!FPanel) CreateControls(Parent);
  FTarget->installEventFilter(this);
  // FTarget is a QPointer and clears itself; only the controls need freeing.
  connect(FTarget, &QObject::destroyed, this, [this] { FreeControls(); });
  // Raised above the target so presses on the target reach the panel rather than the target.
  FPanel->raise();
  PlaceHandles();
}

void TDragResizer::CreateControls(QWidget* Parent) {
  FPanel = new TPreviewPanel(*this, Parent);
  FPanel->show();
  Parent->installEventFilter(this);
  // Created after the panel, the handles stack above it and receive their own presses.
  for (int i = 0; i < kHandleCount; ++i) FHandles[i] = new TSizeHandle(*this, i, Parent);
}

void TDragResizer::FreeControls() {
  // A drag in progress gives back the mouse grab before the panel goes away.
  if (FDragging && FPanel) FPanel->releaseMouse();
  FDragging = false;
  if (FPanel && FPanel->parentWidget()) FPanel->parentWidget()->removeEventFilter(this);
  // QPointer yields null for controls the parent already deleted, and deleting null does nothing.
  for (QPointer<TSizeHandle>& Handle : FHandles) delete Handle.data();
  delete FPanel.data();
}

void TDragResizer::PlaceHandles() {
  for (TSizeHandle* Handle : FHandles) {
    Handle->PlaceAround(FTarget->geometry());
    Handle->show();
    Handle->raise();
  }
}

bool TDragResizer::eventFilter(QObject* Watched, QEvent* Event) {
  const QEvent::Type Type = Event->type();
  // Handles stay hidden during a drag, so target moves then are skipped; FinishDrag places them.
  if (Watched == FTarget && !FDragging && (Type == QEvent::Move || Type == QEvent::Resize))
    PlaceHandles();
  else if (FPanel && Watched == FPanel->parentWidget() && Type == QEvent::Resize)
    FPanel->setGeometry(FPanel->parentWidget()->rect());
  // Events are never consumed here.
  return QObject::eventFilter(Watched, Event);
}

QPoint TDragResizer::Confined(QPoint At) const {
  // right() and bottom() are the last pixels inside, so the confined point stays within the
  // parent.
  const QRect Area = FPanel->parentWidget()->rect();
  return {std::clamp(At.x(), Area.left(), Area.right()), std::clamp(At.y(), Area.top(), Area.bottom())};
}

void TDragResizer::BeginDrag(int Handle, QPoint At) {
  // A second press during a drag, or a press without a target, is ignored.
  if (!FTarget || FDragging) return;
  FDragging = true;
  FDragHandle = Handle;
  FDragOrigin = Confined(At);
  FStartRect = FDragRect = FTarget->geometry();
  // Fixed from the start size for the whole drag; e.g. a 320-pixel side gives 20, any side under
  // 208 gives 12.
  FMinSize = DragMinimumSize(FStartRect.size());
  for (TSizeHandle* H : FHandles) H->hide();
  // The handle that was pressed is hidden now: the panel takes the rest of the drag.
  FPanel->grabMouse();
  FPanel->update();
  emit StartDrag();
}

void TDragResizer::DragTo(QPoint At, Qt::KeyboardModifiers Modifiers) {
  // Measured from the press, not from the last move, so a skipped move loses nothing; e.g. a press
  // at (50,50) and the pointer at (80,40) shift the rectangle by (30,-10).
  const QPoint Offset = Confined(At) - FDragOrigin;
  if (FDragHandle == kMoveDrag)
    FDragRect = FStartRect.translated(Offset);
  else
    FDragRect = ResizedRect(FStartRect, FDragHandle, Offset, FMinSize,
                            {Modifiers.testFlag(Qt::ShiftModifier), Modifiers.testFlag(Qt::ControlModifier)});
  FPanel->update();
}

void TDragResizer::FinishDrag() {
  // FDragging is cleared before EndDrag, so its receivers see the drag over.
  FDragging = false;
  FPanel->releaseMouse();
  FPanel->update();
  emit EndDrag();
  // A receiver of EndDrag may have dropped the target.
  if (!FTarget || !FPanel) return;
  // The target gets the rectangle only now; during the drag only the rubber band moved.
  FTarget->setGeometry(FDragRect);
  // The parent is painted again whole: at a fractional scale factor what the target left,
  // rounded to device pixels, kept a line of its old picture.
  FPanel->parentWidget()->update();
  // Handles come back at the new bounds, which the filter skipped during the drag.
  PlaceHandles();
}

}  // namespace qv
