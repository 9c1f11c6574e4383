// What the 3D side shows: a frame drawn by OpenGL, then overlaid by QPainter (tick labels).
// The same view is drawn in the viewer widget and, without any window, by RenderViewImage.
#pragma once

class QPainter;

namespace qv {

class TGLView {
 public:
  virtual ~TGLView() = default;
  // Draws the frame with OpenGL into the current context's framebuffer of Width x Height pixels.
  virtual void RenderGL(int Width, int Height) = 0;
  // Paints over the rendered frame (tick labels); Painter covers Width x Height pixels.
  virtual void PaintOverlay(QPainter& Painter, int Width, int Height) = 0;
};

}  // namespace qv
