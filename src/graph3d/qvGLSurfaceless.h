// A compatibility-profile desktop OpenGL context on Mesa's surfaceless platform: it needs no
// window system, so it works on machines without a display, and with one just the same. It is
// made current with no surface at all; everything is drawn into framebuffer objects.
// Free of the toolkit, so a program can make the same context without loading it (the
// benchmarks' floor of an OpenGL picture does).
#pragma once

#include "qvGLError.h"

namespace qv {

class TSurfacelessContext {
 public:
  // Opens the display and makes the context; EGLContextError, with nothing left open, when the
  // driver offers no surfaceless platform or no compatibility-profile context.
  TSurfacelessContext();
  TSurfacelessContext(const TSurfacelessContext&) = delete;
  TSurfacelessContext& operator=(const TSurfacelessContext&) = delete;

  // Current on the calling thread; EGLContextError when it cannot be.
  void MakeCurrent();
  // No context current on the calling thread.
  void Release();

 private:
  void Open();
  void Close();

  // EGLDisplay and EGLContext, kept untyped so that this header needs no EGL (and no X11)
  // declarations.
  void* FDisplay = nullptr;
  void* FContext = nullptr;
};

}  // namespace qv
