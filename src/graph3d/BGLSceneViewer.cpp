#include "BGLSceneViewer.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <exception>

#include "qvGLFrame.h"
#include "qvGLOffscreen.h"

namespace qv {

TBGLSceneViewer::TBGLSceneViewer(QWidget* Parent) : QOpenGLWidget(Parent) {
  QSurfaceFormat Format = format();
  Format.setRenderableType(QSurfaceFormat::OpenGL);
  Format.setProfile(QSurfaceFormat::CompatibilityProfile);
  Format.setDepthBufferSize(24);
  Format.setStencilBufferSize(8);
  Format.setSamples(4);
  setFormat(Format);
}

bool TBGLSceneViewer::Supported() {
  static const bool Result = [] {
    QOpenGLContext Probe;
    return Probe.create();
  }();
  return Result;
}

void TBGLSceneViewer::SetView(TGLView* View) {
  if (View == FView) return;
  FView = View;
  update();
}

void TBGLSceneViewer::SetBackgroundColor(const QColor& Color) {
  const QColor Opaque = Color.toRgb();
  if (Opaque.rgb() == FBackgroundColor.rgb()) return;
  FBackgroundColor = QColor(Opaque.rgb());
  update();
}

QImage TBGLSceneViewer::Snapshot(int Width, int Height) {
  // What a viewer without a view shows: the background alone.
  TEmptyGLView Empty;
  return RenderViewImage(FView ? *FView : Empty, Width, Height, FBackgroundColor);
}

void TBGLSceneViewer::paintGL() {
  BeginFrame(FBackgroundColor);
  if (!FView) return;
  // OpenGL draws in device pixels, the painter in the widget's own (logical) pixels.
  const qreal Ratio = devicePixelRatioF();
  // Qt's event handlers must not throw; a view that fails leaves its frame unfinished.
  try {
    FView->RenderGL(qRound(width() * Ratio), qRound(height() * Ratio));
    QPainter Painter(this);
    FView->PaintOverlay(Painter, width(), height());
  } catch (const std::exception& Error) {
    qWarning("3D view not drawn: %s", Error.what());
  }
}

void TBGLSceneViewer::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return QOpenGLWidget::mousePressEvent(Event);
  FDragging = true;
  FDragPosition = Event->position().toPoint();
}

void TBGLSceneViewer::mouseMoveEvent(QMouseEvent* Event) {
  if (!FDragging || !(Event->buttons() & Qt::LeftButton)) return QOpenGLWidget::mouseMoveEvent(Event);
  const QPoint Position = Event->position().toPoint();
  const QPoint Delta = Position - FDragPosition;
  FDragPosition = Position;
  if (!Delta.isNull()) emit Dragged(Delta.x(), Delta.y(), Event->modifiers());
}

void TBGLSceneViewer::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton || !FDragging) return QOpenGLWidget::mouseReleaseEvent(Event);
  FDragging = false;
  emit Released();
}

void TBGLSceneViewer::wheelEvent(QWheelEvent* Event) {
  const int Delta = Event->angleDelta().y();
  if (Delta == 0) return QOpenGLWidget::wheelEvent(Event);
  Event->accept();
  emit Wheeled(Delta);
}

void TBGLSceneViewer::resizeEvent(QResizeEvent* Event) {
  QOpenGLWidget::resizeEvent(Event);
  update();
  emit Resized(width(), height());
}

}  // namespace qv
