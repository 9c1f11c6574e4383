// The window onto a 3D view: draws it with OpenGL and its overlay with QPainter, reports the
// mouse gestures that move the camera, and makes snapshots of any size that are exactly the
// pictures RenderViewImage makes.
// Frames are antialiased with 4 samples per pixel as the pictures are, except while the left
// button drags over the viewer: those frames are drawn with one sample, which on a software
// renderer takes well under half the time, so the view follows the mouse; the frame drawn on
// release is antialiased again.
#pragma once

#include <QColor>
#include <QImage>
#include <QOpenGLWidget>
#include <QPoint>

#include <memory>

#include "qvGLFramebuffer.h"
#include "qvGLView.h"

namespace qv {

class TBGLSceneViewer : public QOpenGLWidget {
  Q_OBJECT
  Q_PROPERTY(QColor BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)

 public:
  // Asks for a compatibility-profile context with depth and stencil buffers.
  explicit TBGLSceneViewer(QWidget* Parent = nullptr);
  ~TBGLSceneViewer() override;

  // Whether the window system gives OpenGL contexts, so that a viewer can be shown. Qt 6.4
  // crashes when a QOpenGLWidget is shown where it does not (the offscreen platform without a
  // display); there a window shows Snapshot() images instead. Needs the application object.
  static bool Supported();

  // The view shown, not owned; nullptr shows the background alone.
  TGLView* View() const { return FView; }
  void SetView(TGLView* View);
  // What each frame is filled with before the view draws (opaque; alpha is ignored).
  QColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(const QColor& Color);

  // The view at Width x Height pixels, drawn offscreen: RenderViewImage with this viewer's
  // background. EGLContextError for a size out of range or when no context can be made.
  QImage Snapshot(int Width, int Height);

 signals:
  // The mouse moved by (DeltaX, DeltaY) pixels (x to the right, y downwards) since the last
  // report while the left button is held; Modifiers as during the move (Shift moves the camera
  // differently).
  void Dragged(int DeltaX, int DeltaY, Qt::KeyboardModifiers Modifiers);
  // The wheel turned by Delta eighths of a degree (120 a notch; positive away from the user).
  void Wheeled(int Delta);
  // The left button was released after a press on the viewer (an antialiased frame follows).
  void Released();
  // The widget took the size Width x Height (pixels) and has already asked to be repainted.
  void Resized(int Width, int Height);

 protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void ReleaseFramebuffer();

  TGLView* FView = nullptr;
  // Where antialiased frames are drawn before they are copied into the widget's own buffer;
  // made in the widget's context at the size of the last such frame.
  std::unique_ptr<TOffscreenFramebuffer> FAntialiased;
  QColor FBackgroundColor = Qt::white;
  bool FDragging = false;
  QPoint FDragPosition;  // where the last drag report left the mouse, widget pixels
};

}  // namespace qv
