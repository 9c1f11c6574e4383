// The one OpenGL path of the scene layer. Only OpenGL 1.x entry points exported by libGL are
// used (client-side arrays, attribute stacks), so the same code draws in a QOpenGLWidget's
// compatibility context and in a plain EGL context without a display.
#include "qvGLGeometry.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

namespace qv {

namespace {

GLenum GLMode(TGLPrimitive Primitive) {
  switch (Primitive) {
    case TGLPrimitive::Lines: return GL_LINES;
    case TGLPrimitive::LineStrip: return GL_LINE_STRIP;
    case TGLPrimitive::Triangles: return GL_TRIANGLES;
    case TGLPrimitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case TGLPrimitive::Quads: return GL_QUADS;
  }
  return GL_TRIANGLES;
}

void SetEnabled(GLenum Capability, bool On) {
  if (On)
    glEnable(Capability);
  else
    glDisable(Capability);
}

// The state of one batch; the caller's attribute stack restores it.
void ApplyState(const TGLBatch& B) {
  SetEnabled(GL_LIGHTING, B.Lighting);
  SetEnabled(GL_DEPTH_TEST, B.DepthTest);
  glPolygonMode(GL_FRONT_AND_BACK, B.Filled ? GL_FILL : GL_LINE);
  SetEnabled(GL_POLYGON_OFFSET_FILL, B.Offset && B.Filled);
  SetEnabled(GL_POLYGON_OFFSET_LINE, B.Offset && !B.Filled);
  if (B.Offset) glPolygonOffset(B.OffsetFactor, B.OffsetUnits);
  glLineWidth(B.LineWidth);
  if (B.Lighting) {
    // A grey material: the coloured lights give an illuminated surface its colours.
    const GLfloat Ambient[] = {0.2f, 0.2f, 0.2f, 1}, Diffuse[] = {0.8f, 0.8f, 0.8f, 1};
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, Ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, Diffuse);
  }
  if (!B.VertexColors) glColor4f(B.Color.Red, B.Color.Green, B.Color.Blue, B.Color.Alpha);
}

void DrawBatch(const TGLBatch& B) {
  if (B.Vertices.empty()) return;
  ApplyState(B);
  const auto Stride = static_cast<GLsizei>(sizeof(TGLVertex));
  const auto* Base = reinterpret_cast<const char*>(B.Vertices.data());
  glVertexPointer(3, GL_FLOAT, Stride, Base + offsetof(TGLVertex, Position));
  glNormalPointer(GL_FLOAT, Stride, Base + offsetof(TGLVertex, Normal));
  if (B.VertexColors) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, Stride, Base + offsetof(TGLVertex, Color));
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
  }
  const GLenum Mode = GLMode(B.Primitive);
  if (B.Starts.empty()) {
    glDrawArrays(Mode, 0, static_cast<GLsizei>(B.Vertices.size()));
    return;
  }
  const std::size_t Strips = std::min(B.Starts.size(), B.Counts.size());
  for (std::size_t K = 0; K < Strips; ++K) glDrawArrays(Mode, B.Starts[K], B.Counts[K]);
}

// A batch of at least this many vertices is flushed once drawn. Mesa's software renderer bins
// the primitives of a frame on the calling thread and rasterizes them on its own threads only
// at a flush: flushed early, a surface is rasterized while its wire is still being binned, and
// a camera drag's frame is done sooner (a tenth at 100 x 100 nodes). Pictures stay the same.
constexpr std::size_t kFlushedBatchVertices = 4096;

}  // namespace

void DrawGeometry(const TGLGeometry& Geometry) {
  if (Geometry.empty()) return;
  glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  for (const TGLBatch& B : Geometry) {
    DrawBatch(B);
    if (B.Vertices.size() >= kFlushedBatchVertices) glFlush();
  }
  glPopClientAttrib();
  glPopAttrib();
}

}  // namespace qv
