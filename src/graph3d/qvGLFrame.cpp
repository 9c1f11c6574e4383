#include "qvGLFrame.h"

#include <QColor>

#include <GL/gl.h>

namespace qv {

void BeginFrame(const QColor& Background) {
  // Qt's painter turns multisampling off when it paints an overlay without antialiasing, and
  // leaves it off for the next frame.
  glEnable(GL_MULTISAMPLE);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(~0u);
  glClearColor(Background.redF(), Background.greenF(), Background.blueF(), 1.0f);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace qv
