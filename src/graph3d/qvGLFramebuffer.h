// The framebuffer objects of one picture: the view draws into a colour + depth + stencil buffer
// with 4 samples per pixel when the driver offers them (single-sampled otherwise), which is
// resolved into a single-sampled colour buffer for reading back or for the viewer's widget to
// show, so edges are antialiased alike in both.
#pragma once

namespace qv {

class TOffscreenFramebuffer {
 public:
  // Needs a current context (desktop OpenGL 3.0 or framebuffer objects); EGLContextError when
  // the driver cannot make buffers of Width x Height pixels.
  TOffscreenFramebuffer(int Width, int Height);
  ~TOffscreenFramebuffer();
  TOffscreenFramebuffer(const TOffscreenFramebuffer&) = delete;
  TOffscreenFramebuffer& operator=(const TOffscreenFramebuffer&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Binds the buffer the view draws into.
  void BindForDrawing();
  // Resolves the drawing into the single-sampled buffer and binds that for glReadPixels.
  void BindForReading();
  // Resolves the drawing and copies it into Framebuffer (an object of the same size in the same
  // context, such as a widget's own), which is left bound.
  void ResolveInto(unsigned Framebuffer);

 private:
  struct TBuffers {
    unsigned Framebuffer = 0, Color = 0, DepthStencil = 0;
  };
  void Make(TBuffers& Buffers, int Samples, bool WithDepth);
  void Delete(TBuffers& Buffers);

  int FWidth, FHeight;
  bool FMultisampled = false;
  TBuffers FDrawn;     // what the view draws into; unused when not multisampled
  TBuffers FResolved;  // what is read back (and drawn into when not multisampled)
};

}  // namespace qv
