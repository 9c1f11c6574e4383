// What the 3D side shows: a frame drawn by OpenGL, then overlaid by QPainter (tick labels).
// The same view is drawn in the viewer widget and, without any window, by RenderViewImage.
#pragma once

class QPainter;

namespace qv {

class TGLView {
 public:
  virtual ~TGLView() = default;
  // The work of the next frame that needs no OpenGL (geometry, fonts): a picture drawn
  // without a display does it before waiting for the context it shares with other threads.
  // Drawing does whatever is still left, so nothing has to call this.
  virtual void Prepare() {}
  // Draws the frame with OpenGL into the current context's framebuffer of Width x Height pixels.
  virtual void RenderGL(int Width, int Height) = 0;
  // Paints over the rendered frame (tick labels); Painter covers Width x Height pixels.
  virtual void PaintOverlay(QPainter& Painter, int Width, int Height) = 0;
};

// A view of the background alone.
class TEmptyGLView : public TGLView {
 public:
  void RenderGL(int, int) override {}
  void PaintOverlay(QPainter&, int, int) override {}
};

}  // namespace qv
