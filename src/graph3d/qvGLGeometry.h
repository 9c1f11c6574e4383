// CPU-side geometry of the scene: what an object draws, in box coordinates, computed once
// when its data or style changed and drawn on every paint by DrawGeometry, the only OpenGL
// path of the scene layer. Kept free of any GL type so geometry is testable without a
// context (vertex counts, normals, colours).
#pragma once

#include "qvColorMaps.h"

#include <cmath>
#include <vector>

namespace qv {

// A point or direction of three floats (box coordinates unless a caller says otherwise).
struct TGLVector {
  float X = 0, Y = 0, Z = 0;

  friend bool operator==(const TGLVector&, const TGLVector&) = default;
  friend TGLVector operator+(TGLVector A, TGLVector B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
  friend TGLVector operator-(TGLVector A, TGLVector B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
  friend TGLVector operator*(TGLVector A, float S) { return {A.X * S, A.Y * S, A.Z * S}; }
  float operator[](int Axis) const { return Axis == 0 ? X : Axis == 1 ? Y : Z; }
  float& operator[](int Axis) { return Axis == 0 ? X : Axis == 1 ? Y : Z; }
};

inline float Dot(TGLVector A, TGLVector B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
inline TGLVector Cross(TGLVector A, TGLVector B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
inline float Length(TGLVector A) { return std::sqrt(Dot(A, A)); }
// A of length 1; a zero, tiny or non-finite vector gives Fallback, so no NaN ever reaches a
// normal.
inline TGLVector Normalized(TGLVector A, TGLVector Fallback = {0, 0, 1}) {
  const float L = Length(A);
  if (!(L > 1e-30f) || !std::isfinite(L)) return Fallback;
  return A * (1 / L);
}

struct TGLVertex {
  TGLVector Position;
  TGLVector Normal;
  TColorVector Color;
};

enum class TGLPrimitive { Lines, LineStrip, Triangles, TriangleStrip, Quads };

// One draw call's worth of vertices in box coordinates with its OpenGL state.
struct TGLBatch {
  TGLPrimitive Primitive = TGLPrimitive::Triangles;
  std::vector<TGLVertex> Vertices;
  // Several strips in one batch: strip k is Vertices[Starts[k] .. Starts[k] + Counts[k]).
  // Empty means one strip of all vertices.
  std::vector<int> Starts, Counts;
  bool Lighting = false;      // lit by the scene's lights (normals used)
  bool Filled = true;         // polygons filled, else drawn as outlines
  bool DepthTest = true;
  bool VertexColors = true;   // per-vertex Color, else Color below for all
  TColorVector Color{0, 0, 0, 1};
  float LineWidth = 1;
  bool Offset = false;
  float OffsetFactor = 0, OffsetUnits = 0;  // polygon offset
};

using TGLGeometry = std::vector<TGLBatch>;

// Draws Geometry with the current context's OpenGL 1.x state (client-side vertex arrays),
// restoring the state it changed.
void DrawGeometry(const TGLGeometry& Geometry);

}  // namespace qv
