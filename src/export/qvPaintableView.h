// What the exporter draws: a view that paints itself into any painter at a given size, and
// for animations a source of frames that the view shows one after another. The 2D graph
// paints its drawing; a 3D view paints the image of its rendered framebuffer.
#pragma once

#include <QSize>

class QPainter;

namespace qv {

class TPaintableView {
 public:
  virtual ~TPaintableView() = default;
  // The size in pixels the exports take by default: what the screen shows.
  virtual QSize ViewSize() const = 0;
  // Paints the whole view; Size is the target's size in pixels, one painter unit a pixel,
  // (0, 0) at the top-left. Raster targets are filled white first.
  virtual void PaintView(QPainter& Painter, const QSize& Size) = 0;
};

// The frames of an animation. The exporter shows frame 0, 1, ... in turn and paints the view
// after each; which frame is shown afterwards is the caller's business.
class TFrameSource {
 public:
  virtual ~TFrameSource() = default;
  virtual int FrameCount() const = 0;
  // How long frame Index stays on screen, in hundredths of a second.
  virtual int FrameDelay(int Index) const = 0;
  virtual void ShowFrame(int Index) = 0;
};

}  // namespace qv
