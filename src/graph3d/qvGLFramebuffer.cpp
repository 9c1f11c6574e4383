#include "qvGLFramebuffer.h"

#include <string>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include "qvGLError.h"

namespace qv {
namespace {

// Samples per pixel of the antialiased drawing, in pictures and in the viewer alike.
constexpr int kSamples = 4;

// Framebuffer objects are beyond OpenGL 1.1, which is all the system's GL library exports:
// the entry points come from the window system's loader (dispatch stubs that serve whichever
// context is current).
struct TFramebufferFunctions {
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer;
  PFNGLGENRENDERBUFFERSPROC GenRenderbuffers;
  PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers;
  PFNGLBINDRENDERBUFFERPROC BindRenderbuffer;
  PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC RenderbufferStorageMultisample;
  PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer;
};

template <typename TFunction>
void Load(TFunction& Function, const char* Name) {
  Function = reinterpret_cast<TFunction>(eglGetProcAddress(Name));
  if (!Function) throw EGLContextError(std::string("OpenGL: the driver has no ") + Name);
}

const TFramebufferFunctions& Functions() {
  static const TFramebufferFunctions Loaded = [] {
    TFramebufferFunctions F;
    Load(F.GenFramebuffers, "glGenFramebuffers");
    Load(F.DeleteFramebuffers, "glDeleteFramebuffers");
    Load(F.BindFramebuffer, "glBindFramebuffer");
    Load(F.CheckFramebufferStatus, "glCheckFramebufferStatus");
    Load(F.FramebufferRenderbuffer, "glFramebufferRenderbuffer");
    Load(F.GenRenderbuffers, "glGenRenderbuffers");
    Load(F.DeleteRenderbuffers, "glDeleteRenderbuffers");
    Load(F.BindRenderbuffer, "glBindRenderbuffer");
    Load(F.RenderbufferStorageMultisample, "glRenderbufferStorageMultisample");
    Load(F.BlitFramebuffer, "glBlitFramebuffer");
    return F;
  }();
  return Loaded;
}

GLint Integer(GLenum Name) {
  GLint Value = 0;
  glGetIntegerv(Name, &Value);
  return Value;
}

// Errors left behind by earlier drawing in this context must not be taken for ours. The count
// is bounded: each call clears one recorded error flag, and a driver has only a few.
void ClearErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace

TOffscreenFramebuffer::TOffscreenFramebuffer(int Width, int Height) : FWidth(Width), FHeight(Height) {
  ClearErrors();
  const GLint MaxSize = Integer(GL_MAX_RENDERBUFFER_SIZE);
  if (Width > MaxSize || Height > MaxSize)
    throw EGLContextError("OpenGL: the driver cannot draw " + PictureSizeText(Width, Height) + " (at most " +
                          std::to_string(MaxSize) + " per side)");
  FMultisampled = Integer(GL_MAX_SAMPLES) >= kSamples;
  try {
    Make(FResolved, 0, !FMultisampled);
    if (FMultisampled) Make(FDrawn, kSamples, true);
  } catch (...) {
    Delete(FDrawn);
    Delete(FResolved);
    throw;
  }
}

TOffscreenFramebuffer::~TOffscreenFramebuffer() {
  Functions().BindFramebuffer(GL_FRAMEBUFFER, 0);
  Delete(FDrawn);
  Delete(FResolved);
}

void TOffscreenFramebuffer::Make(TBuffers& Buffers, int Samples, bool WithDepth) {
  const TFramebufferFunctions& F = Functions();
  F.GenFramebuffers(1, &Buffers.Framebuffer);
  F.BindFramebuffer(GL_FRAMEBUFFER, Buffers.Framebuffer);
  // Colour without alpha: the picture is opaque whatever alpha the view writes, as on screen.
  F.GenRenderbuffers(1, &Buffers.Color);
  F.BindRenderbuffer(GL_RENDERBUFFER, Buffers.Color);
  F.RenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, GL_RGB8, FWidth, FHeight);
  F.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, Buffers.Color);
  if (WithDepth) {
    F.GenRenderbuffers(1, &Buffers.DepthStencil);
    F.BindRenderbuffer(GL_RENDERBUFFER, Buffers.DepthStencil);
    F.RenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, GL_DEPTH24_STENCIL8, FWidth, FHeight);
    F.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, Buffers.DepthStencil);
  }
  F.BindRenderbuffer(GL_RENDERBUFFER, 0);
  if (glGetError() == GL_OUT_OF_MEMORY)
    throw EGLContextError("OpenGL: not enough memory for a picture of " + PictureSizeText(FWidth, FHeight));
  if (F.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw EGLContextError("OpenGL: the driver cannot make a framebuffer of " + PictureSizeText(FWidth, FHeight));
}

void TOffscreenFramebuffer::Delete(TBuffers& Buffers) {
  // Nothing was made when the functions could not be loaded.
  if (!Buffers.Framebuffer && !Buffers.Color && !Buffers.DepthStencil) return;
  const TFramebufferFunctions& F = Functions();
  if (Buffers.Framebuffer) F.DeleteFramebuffers(1, &Buffers.Framebuffer);
  if (Buffers.Color) F.DeleteRenderbuffers(1, &Buffers.Color);
  if (Buffers.DepthStencil) F.DeleteRenderbuffers(1, &Buffers.DepthStencil);
  Buffers = {};
}

void TOffscreenFramebuffer::BindForDrawing() {
  Functions().BindFramebuffer(GL_FRAMEBUFFER, FMultisampled ? FDrawn.Framebuffer : FResolved.Framebuffer);
}

void TOffscreenFramebuffer::BindForReading() {
  const TFramebufferFunctions& F = Functions();
  if (FMultisampled) {
    F.BindFramebuffer(GL_READ_FRAMEBUFFER, FDrawn.Framebuffer);
    F.BindFramebuffer(GL_DRAW_FRAMEBUFFER, FResolved.Framebuffer);
    // The view may have left scissoring on, which would cut the resolve short.
    glDisable(GL_SCISSOR_TEST);
    F.BlitFramebuffer(0, 0, FWidth, FHeight, 0, 0, FWidth, FHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  F.BindFramebuffer(GL_FRAMEBUFFER, FResolved.Framebuffer);
}

void TOffscreenFramebuffer::ResolveInto(unsigned Framebuffer) {
  // In two steps: a resolving blit needs the same colour format at both ends, and a widget's
  // buffer has alpha where ours has none; a blit between single-sampled buffers converts.
  BindForReading();
  const TFramebufferFunctions& F = Functions();
  F.BindFramebuffer(GL_DRAW_FRAMEBUFFER, Framebuffer);
  F.BlitFramebuffer(0, 0, FWidth, FHeight, 0, 0, FWidth, FHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  F.BindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
}

}  // namespace qv
