#include "qvGLCurrentContext.h"

#include <QOpenGLContext>
#include <QSurface>

// Xlib's macros (None, Bool, Status, ...) break Qt's headers, so the window system's GL headers
// come after them.
#include <EGL/egl.h>
#include <GL/glx.h>

namespace qv {
namespace {

// Qt keeps its own record of the current context: releasing and restoring through Qt keeps
// that record true while the other context draws.
class TQtCurrent {
 public:
  TQtCurrent()
      : FContext(QOpenGLContext::currentContext()), FSurface(FContext ? FContext->surface() : nullptr) {
    if (FContext) FContext->doneCurrent();
  }
  ~TQtCurrent() {
    if (FContext && FSurface) FContext->makeCurrent(FSurface);
  }
  TQtCurrent(const TQtCurrent&) = delete;
  TQtCurrent& operator=(const TQtCurrent&) = delete;

 private:
  QOpenGLContext* FContext;
  QSurface* FSurface;
};

// A context made current through EGL outside Qt, for the client API bound at the time; the
// binding itself is restored too, since the other context binds desktop OpenGL.
class TEglCurrent {
 public:
  TEglCurrent()
      : FApi(eglQueryAPI()),
        FDisplay(eglGetCurrentDisplay()),
        FContext(eglGetCurrentContext()),
        FDraw(eglGetCurrentSurface(EGL_DRAW)),
        FRead(eglGetCurrentSurface(EGL_READ)) {
    if (FContext != EGL_NO_CONTEXT) eglMakeCurrent(FDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  ~TEglCurrent() {
    eglBindAPI(FApi);
    if (FContext != EGL_NO_CONTEXT) eglMakeCurrent(FDisplay, FDraw, FRead, FContext);
  }
  TEglCurrent(const TEglCurrent&) = delete;
  TEglCurrent& operator=(const TEglCurrent&) = delete;

 private:
  EGLenum FApi;
  EGLDisplay FDisplay;
  EGLContext FContext;
  EGLSurface FDraw, FRead;
};

// A context made current through GLX outside Qt. The GL dispatch of the system allows one
// window-system binding per thread, so it must be released before an EGL context is made current.
class TGlxCurrent {
 public:
  TGlxCurrent()
      : FDisplay(glXGetCurrentDisplay()),
        FContext(glXGetCurrentContext()),
        FDraw(glXGetCurrentDrawable()),
        FRead(glXGetCurrentReadDrawable()) {
    if (FContext) glXMakeContextCurrent(FDisplay, None, None, nullptr);
  }
  ~TGlxCurrent() {
    if (FContext) glXMakeContextCurrent(FDisplay, FDraw, FRead, FContext);
  }
  TGlxCurrent(const TGlxCurrent&) = delete;
  TGlxCurrent& operator=(const TGlxCurrent&) = delete;

 private:
  Display* FDisplay;
  GLXContext FContext;
  GLXDrawable FDraw, FRead;
};

}  // namespace

void RunWithCurrentContextPutAside(const std::function<void()>& Work) {
  // Qt's context first: what it leaves behind is not current any more when the raw bindings
  // are looked at, and it is restored last, after them.
  const TQtCurrent Qt;
  const TEglCurrent Egl;
  const TGlxCurrent Glx;
  Work();
}

}  // namespace qv
