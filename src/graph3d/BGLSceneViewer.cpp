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
  setFormat(Format);
}

TBGLSceneViewer::~TBGLSceneViewer() {
  // The base class destroys the context after this object's members are gone.
  if (QOpenGLContext* Context = context()) disconnect(Context, nullptr, this, nullptr);
  ReleaseFramebuffer();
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

void TBGLSceneViewer::initializeGL() {
  // Made again when the widget moves to another window; the old buffers go with the old context.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &TBGLSceneViewer::ReleaseFramebuffer,
          Qt::DirectConnection);
}

void TBGLSceneViewer::ReleaseFramebuffer() {
  if (!FAntialiased) return;
  makeCurrent();
  FAntialiased.reset();
  doneCurrent();
}

void TBGLSceneViewer::paintGL() {
  if (!FView) return BeginFrame(FBackgroundColor);
  // OpenGL draws in device pixels, the painter in the widget's own (logical) pixels.
  const qreal Ratio = devicePixelRatioF();
  const int Width = qRound(width() * Ratio), Height = qRound(height() * Ratio);
  // Qt's event handlers must not throw; a view that fails leaves its frame unfinished.
  try {
    const bool Antialiased = !FDragging;
    if (Antialiased) {
      if (!FAntialiased || FAntialiased->Width() != Width || FAntialiased->Height() != Height) {
        FAntialiased.reset();  // the old buffers first: never two frames' buffers at once
        FAntialiased = std::make_unique<TOffscreenFramebuffer>(Width, Height);
      }
      FAntialiased->BindForDrawing();
    }
    BeginFrame(FBackgroundColor);
    FView->RenderGL(Width, Height);
    if (Antialiased) FAntialiased->ResolveInto(defaultFramebufferObject());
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
  update();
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
