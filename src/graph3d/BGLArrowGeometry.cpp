#include "BGLArrowGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

// Two unit vectors perpendicular to Axis (unit) and to each other.
void Perpendiculars(const TGLVector& Axis, TGLVector& U, TGLVector& V) {
  const TGLVector Other = std::abs(Axis.X) < 0.9f ? TGLVector{1, 0, 0} : TGLVector{0, 1, 0};
  U = Normalized(Cross(Axis, Other));
  V = Cross(Axis, U);
}

}  // namespace

// Per slice, counterclockwise seen from outside: two triangles of the shaft's side, one of the
// cone and one of the disc closing the head's base (it also closes the shaft there). The tail
// end stays open: the shaft is too thin for it to show.
void AddArrow(TGLBatch& Batch, const TGLVector& Tail, const TGLVector& Head, const TArrowShape& Shape,
              const TColorVector& Color) {
  const TGLVector Along = Head - Tail;
  const float Len = Length(Along);
  const TGLVector Axis = Normalized(Along);
  TGLVector U, V;
  Perpendiculars(Axis, U, V);
  const float Shrink = std::min(1.0f, TArrowShape::ShortArrowHead * Len / Shape.HeadLength);
  const float HeadLen = Shape.HeadLength * Shrink, HeadR = Shape.HeadRadius * Shrink,
              ShaftR = Shape.ShaftRadius * Shrink;
  const TGLVector Base = Head - Axis * HeadLen;
  // Slope of the cone's side: its normal leans towards the tip by HeadR / HeadLen.
  const float Lean = HeadR / HeadLen;
  std::array<TGLVector, kArrowSlices + 1> Ring;
  for (int S = 0; S <= kArrowSlices; ++S) {
    const double A = 2 * std::numbers::pi * S / kArrowSlices;
    Ring[S] = U * float(std::cos(A)) + V * float(std::sin(A));
  }
  auto Put = [&](const TGLVector& P, const TGLVector& N) { Batch.Vertices.push_back({P, N, Color}); };
  for (int S = 0; S < kArrowSlices; ++S) {
    const TGLVector &R0 = Ring[S], &R1 = Ring[S + 1];
    Put(Tail + R0 * ShaftR, R0);
    Put(Tail + R1 * ShaftR, R1);
    Put(Base + R1 * ShaftR, R1);
    Put(Tail + R0 * ShaftR, R0);
    Put(Base + R1 * ShaftR, R1);
    Put(Base + R0 * ShaftR, R0);
    Put(Base + R0 * HeadR, Normalized(R0 + Axis * Lean));
    Put(Base + R1 * HeadR, Normalized(R1 + Axis * Lean));
    Put(Head, Normalized(Normalized(R0 + R1) + Axis * Lean));
    const TGLVector Back = Axis * -1;
    Put(Base, Back);
    Put(Base + R1 * HeadR, Back);
    Put(Base + R0 * HeadR, Back);
  }
}

}  // namespace qv
