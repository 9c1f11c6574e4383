// The calling thread's current OpenGL context, put aside while another context draws: Qt's
// own (QOpenGLContext) and raw EGL or GLX contexts made current outside Qt.
#pragma once

#include <functional>

namespace qv {

// Releases whatever context the calling thread has current, runs Work, and makes that context
// current again with the surfaces it had (also when Work throws). Work leaves no context of
// its own current.
void RunWithCurrentContextPutAside(const std::function<void()>& Work);

}  // namespace qv
