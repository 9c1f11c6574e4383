#include "qvGLOffscreen.h"

#include <QPainter>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

#include <GL/gl.h>

#include "qvGLCurrentContext.h"
#include "qvGLFrame.h"
#include "qvGLFramebuffer.h"
#include "qvGLSurfaceless.h"
#include "qvLimits.h"

namespace qv {
namespace {

// Made on first use and kept until the process ends; when it cannot be made, every later call
// tries again and reports the error anew. It is never closed: terminating the display at exit
// unloads Mesa's driver before the leak checker runs, which then cannot tell the driver's
// allocations kept until exit from the program's own.
TSurfacelessContext& SharedContext() {
  static TSurfacelessContext& Context = *new TSurfacelessContext;
  return Context;
}

// A picture of at most this many pixels is usually followed by more at the same size (every
// step of a camera drag, a snapshot per resize, an animation's frames), so its framebuffer is
// kept for the next call: making one costs a fresh allocation of its buffers (36 bytes a pixel
// with 4 samples) and the driver's first writes into them. Larger pictures are one-off exports
// whose buffers are given back at once.
constexpr long long kKeptFramebufferPixels = 1280LL * 1024;

// The framebuffer of the last picture that was small enough to keep, in the shared context
// and guarded by its mutex. Never destroyed, like the context: at exit no context is current
// to delete it in.
std::unique_ptr<TOffscreenFramebuffer>& KeptFramebuffer() {
  static auto& Kept = *new std::unique_ptr<TOffscreenFramebuffer>;
  return Kept;
}

// A framebuffer of Width x Height in the current shared context: the kept one when it has that
// size, else a new one, kept in its place when it is small enough (Scratch holds it otherwise).
TOffscreenFramebuffer& FramebufferOfSize(int Width, int Height, std::unique_ptr<TOffscreenFramebuffer>& Scratch) {
  std::unique_ptr<TOffscreenFramebuffer>& Kept = KeptFramebuffer();
  if (Kept && Kept->Width() == Width && Kept->Height() == Height) return *Kept;
  const bool Keep = static_cast<long long>(Width) * Height <= kKeptFramebufferPixels;
  // The old buffers go first, so that two pictures' buffers are never held at once.
  if (Keep) Kept.reset();
  std::unique_ptr<TOffscreenFramebuffer>& Holder = Keep ? Kept : Scratch;
  Holder = std::make_unique<TOffscreenFramebuffer>(Width, Height);
  return *Holder;
}

// The shared context is current on one thread at a time.
std::mutex& SharedContextMutex() {
  static std::mutex Mutex;
  return Mutex;
}

// The shared context, current for the lifetime of this object.
class TSharedContextCurrent {
 public:
  TSharedContextCurrent() : FContext(SharedContext()) { FContext.MakeCurrent(); }
  ~TSharedContextCurrent() { FContext.Release(); }
  TSharedContextCurrent(const TSharedContextCurrent&) = delete;
  TSharedContextCurrent& operator=(const TSharedContextCurrent&) = delete;

 private:
  TSurfacelessContext& FContext;
};

void CheckImageSize(int Width, int Height) {
  const auto InRange = [](int Side) { return Side >= 1 && Side <= limits::kMaxImageSize; };
  if (!InRange(Width) || !InRange(Height))
    throw EGLContextError("OpenGL: a picture of " + PictureSizeText(Width, Height) +
                          " cannot be drawn (each side 1 to " + std::to_string(limits::kMaxImageSize) + ")");
}

// Reads the bound framebuffer into Image (Format_RGB32, the framebuffer's size). OpenGL's rows
// run bottom-up and QImage's top-down, so the rows are swapped end for end afterwards.
void ReadFramebuffer(QImage& Image) {
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  // BGRA as 8-8-8-8 reversed is 0xAARRGGBB in a native 32-bit word: QImage's RGB32 on any
  // byte order.
  glReadPixels(0, 0, Image.width(), Image.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, Image.bits());
  const qsizetype Row = Image.bytesPerLine();
  for (int Top = 0, Bottom = Image.height() - 1; Top < Bottom; ++Top, --Bottom)
    std::swap_ranges(Image.scanLine(Top), Image.scanLine(Top) + Row, Image.scanLine(Bottom));
}

}  // namespace

QImage RenderViewImage(TGLView& View, int Width, int Height, const QColor& Background) {
  CheckImageSize(Width, Height);
  QImage Image(Width, Height, QImage::Format_RGB32);
  if (Image.isNull())
    throw EGLContextError("OpenGL: not enough memory for a picture of " + PictureSizeText(Width, Height));
  View.Prepare();
  {
    const std::lock_guard Lock(SharedContextMutex());
    RunWithCurrentContextPutAside([&] {
      const TSharedContextCurrent Current;
      std::unique_ptr<TOffscreenFramebuffer> OneOff;
      TOffscreenFramebuffer& Framebuffer = FramebufferOfSize(Width, Height, OneOff);
      Framebuffer.BindForDrawing();
      glViewport(0, 0, Width, Height);
      BeginFrame(Background);
      View.RenderGL(Width, Height);
      Framebuffer.BindForReading();
      ReadFramebuffer(Image);
    });
  }
  QPainter Painter(&Image);
  View.PaintOverlay(Painter, Width, Height);
  return Image;
}

void PrepareOffscreenPictures(int Width, int Height) noexcept {
  TEmptyGLView Empty;
  try {
    RenderViewImage(Empty, Width, Height);
  } catch (...) {  // the picture that follows meets the same error and reports it
  }
}

}  // namespace qv
