// The least a picture through Mesa's OpenGL costs, for bench_surface3d to time as a whole
// process: quvex-cli's own context (the compatibility profile on the EGL surfaceless platform),
// a single-sampled 400 × 300 framebuffer, one lit triangle, and the pixels read back. No
// toolkit, no file, no multisampling, so its time is below that of any 3D plot quvex-cli could
// make with OpenGL.
#define EGL_NO_X11
#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <vector>

#include "qvGLSurfaceless.h"

namespace {

template <typename TFunction>
TFunction Resolve(const char* Name) {
  return reinterpret_cast<TFunction>(eglGetProcAddress(Name));
}

}  // namespace

int main() {
  constexpr int kWidth = 400, kHeight = 300;
  try {
    static qv::TSurfacelessContext Context;  // current until the process ends
    Context.MakeCurrent();
  } catch (const qv::EGLContextError&) {
    return 1;
  }

  const auto GenFramebuffers = Resolve<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
  const auto BindFramebuffer = Resolve<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
  const auto GenRenderbuffers = Resolve<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
  const auto BindRenderbuffer = Resolve<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
  const auto RenderbufferStorage = Resolve<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
  const auto FramebufferRenderbuffer = Resolve<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
  if (!GenFramebuffers || !BindFramebuffer || !GenRenderbuffers || !BindRenderbuffer || !RenderbufferStorage ||
      !FramebufferRenderbuffer)
    return 1;
  GLuint Framebuffer = 0, Buffers[2] = {};
  GenFramebuffers(1, &Framebuffer);
  BindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
  GenRenderbuffers(2, Buffers);
  const GLenum Formats[2] = {GL_RGBA8, GL_DEPTH_COMPONENT24};
  const GLenum Attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
  for (int K = 0; K < 2; ++K) {
    BindRenderbuffer(GL_RENDERBUFFER, Buffers[K]);
    RenderbufferStorage(GL_RENDERBUFFER, Formats[K], kWidth, kHeight);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, Attachments[K], GL_RENDERBUFFER, Buffers[K]);
  }

  glViewport(0, 0, kWidth, kHeight);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glBegin(GL_TRIANGLES);
  glNormal3f(0, 0, 1);
  glVertex3f(-1, -1, 0);
  glVertex3f(1, -1, 0);
  glVertex3f(0, 1, 0);
  glEnd();
  std::vector<unsigned char> Pixels(std::size_t(kWidth) * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
  return glGetError() == GL_NO_ERROR ? 0 : 1;
}
