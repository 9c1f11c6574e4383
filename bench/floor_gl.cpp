// The least a picture through Mesa's OpenGL costs, for bench_surface3d to time as a whole
// process: a compatibility-profile context on the EGL surfaceless platform (as quvex-cli makes
// it), a single-sampled 400 × 300 framebuffer, one lit triangle, and the pixels read back. No
// toolkit, no file, no multisampling, so its time is below that of any 3D plot quvex-cli could
// make with OpenGL.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <vector>

namespace {

template <typename TFunction>
TFunction Resolve(const char* Name) {
  return reinterpret_cast<TFunction>(eglGetProcAddress(Name));
}

}  // namespace

int main() {
  constexpr int kWidth = 400, kHeight = 300;
  const auto GetPlatformDisplay = Resolve<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
  if (!GetPlatformDisplay) return 1;
  EGLDisplay Display = GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (Display == EGL_NO_DISPLAY || !eglInitialize(Display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API)) return 1;
  const EGLint ConfigAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLConfig Config = nullptr;
  EGLint Count = 0;
  if (!eglChooseConfig(Display, ConfigAttributes, &Config, 1, &Count) || Count < 1) return 1;
  const EGLint ContextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR,
                                      EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT_KHR, EGL_NONE};
  EGLContext Context = eglCreateContext(Display, Config, EGL_NO_CONTEXT, ContextAttributes);
  if (Context == EGL_NO_CONTEXT || !eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, Context)) return 1;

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
