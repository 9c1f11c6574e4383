/*
 * Creates an off-screen desktop OpenGL context through EGL's surfaceless platform and lets callers
 * bind it to a thread or unbind it. Open walks the EGL setup in order: platform check, display,
 * extensions, API, configuration, then context. It stores each handle only once that step has
 * succeeded. Close undoes only what was stored, so a failed Open can be cleaned up before the
 * constructor rethrows.
 */
#include "qvGLSurfaceless.h"

#include <cstdio>
#include <cstring>
#include <string>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace qv {

namespace {

// Call right after the failing EGL call: eglGetError reports the last error on this thread. A code
// like 0x3001 fits the 16-byte buffer.
std::string EglErrorText(const char* What) {
  char Code[16];
  std::snprintf(Code, sizeof Code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string("OpenGL without a display: ") + What + " (EGL error " + Code + ")";
}

// Matches Name only as a whole space-separated word. If Name appears as the prefix of a longer
// extension, the search resumes after that hit. A null list, as eglQueryString returns on failure,
// counts as no extension.
bool HasExtension(const char* Extensions, const char* Name) {
  if (!Extensions) return false;
  const std::size_t Length = std::strlen(Name);
  for (const char* At = std::strstr(Extensions, Name); At; At = std::strstr(At + Length, Name)) {
    const bool Starts = At == Extensions || At[-1] == ' ';
    const bool Ends = At[Length] == '\0' || At[Length] == ' ';
    if (Starts && Ends) return true;
  }
  return false;
}

EGLDisplay Display(void* Handle) { return static_cast<EGLDisplay>(Handle); }
EGLContext Context(void* Handle) { return static_cast<EGLContext>(Handle); }

}  // namespace

// Open may throw with the display already initialised, so Close releases whatever was made before
// the error goes on.
TSurfacelessContext::TSurfacelessContext() {
  try {
    Open();
  } catch (...) {
    Close();
    throw;
  }
}

// eglBindAPI is set per thread, so it is bound again here for whichever thread calls.
void TSurfacelessContext::MakeCurrent() {
  if (!eglBindAPI(EGL_OPENGL_API) ||
      !eglMakeCurrent(Display(FDisplay), EGL_NO_SURFACE, EGL_NO_SURFACE, Context(FContext)))
    throw EGLContextError(EglErrorText("the context cannot be made current"));
}

void TSurfacelessContext::Release() {
  eglMakeCurrent(Display(FDisplay), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// The platform extension is a client extension, queried with EGL_NO_DISPLAY before any display
// exists.
void TSurfacelessContext::Open() {
  if (!HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless"))
    throw EGLContextError("OpenGL without a display: EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
  const auto GetPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!GetPlatformDisplay) throw EGLContextError("OpenGL without a display: EGL has no eglGetPlatformDisplayEXT");
  EGLDisplay Opened = GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (Opened == EGL_NO_DISPLAY) throw EGLContextError(EglErrorText("no surfaceless display"));
  if (!eglInitialize(Opened, nullptr, nullptr))
    throw EGLContextError(EglErrorText("the surfaceless display cannot be initialised"));
  // Stored only after eglInitialize succeeds, so Close never terminates a display that was not
  // initialised.
  FDisplay = Opened;
  const char* Extensions = eglQueryString(Opened, EGL_EXTENSIONS);
  if (!HasExtension(Extensions, "EGL_KHR_surfaceless_context") || !HasExtension(Extensions, "EGL_KHR_create_context"))
    throw EGLContextError("OpenGL without a display: EGL cannot make a context without a surface");
  if (!eglBindAPI(EGL_OPENGL_API)) throw EGLContextError(EglErrorText("EGL offers no desktop OpenGL"));
  // Any configuration that renders desktop OpenGL: no surface is ever made from it.
  const EGLint ConfigAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLConfig Config = nullptr;
  EGLint Count = 0;
  if (!eglChooseConfig(Opened, ConfigAttributes, &Config, 1, &Count) || Count < 1)
    throw EGLContextError(EglErrorText("no configuration for desktop OpenGL"));
  // No version asked for: the driver gives its highest compatibility-profile version, in
  // which the fixed-function pipeline and framebuffer objects both work.
  const EGLint ContextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR,
                                      EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT_KHR, EGL_NONE};
  EGLContext Made = eglCreateContext(Opened, Config, EGL_NO_CONTEXT, ContextAttributes);
  if (Made == EGL_NO_CONTEXT) throw EGLContextError(EglErrorText("no compatibility-profile context"));
  FContext = Made;
}

// The context goes before the display it belongs to. Resetting both handles makes a second Close
// do nothing.
void TSurfacelessContext::Close() {
  if (!FDisplay) return;
  if (FContext) eglDestroyContext(Display(FDisplay), Context(FContext));
  eglTerminate(Display(FDisplay));
  FContext = nullptr;
  FDisplay = nullptr;
}

}  // namespace qv
