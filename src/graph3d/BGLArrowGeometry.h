// The arrow of the scene: a round shaft with a conical head, as lit triangles in box
// coordinates. Series that draw arrows (the 3D vector field) append one per arrow to a
// triangle batch.
#pragma once

#include "qvGLGeometry.h"

namespace qv {

// Sizes in box units. A head longer than ShortArrowHead of the arrow's length is shrunk, with
// its radius and the shaft's, so a short arrow keeps the proportions of a long one.
struct TArrowShape {
  float ShaftRadius = 0.01f;
  float HeadRadius = 0.03f;
  float HeadLength = 0.1f;
  static constexpr float ShortArrowHead = 0.4f;
};

// Vertices each arrow adds to its batch.
inline constexpr int kArrowSlices = 6;
inline constexpr int kArrowVertices = kArrowSlices * (6 + 3 + 3);

// Appends the triangles of an arrow from Tail to Head (box coordinates, Tail ≠ Head) to Batch,
// all in Color, with outward normals.
void AddArrow(TGLBatch& Batch, const TGLVector& Tail, const TGLVector& Head, const TArrowShape& Shape,
              const TColorVector& Color);

}  // namespace qv
