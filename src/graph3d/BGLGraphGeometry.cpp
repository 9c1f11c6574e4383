// The graph's own geometry in box coordinates: walls, axes with their ticks, and the box.
// Filled walls are pushed back by a polygon offset so that the lines on their edges (wall
// outlines, axes, box) always win the depth test.
#include "BGLGraph.h"

namespace qv {

namespace {

TGLBatch LineBatch(TGLPrimitive Primitive, const TColorVector& Color, bool Filled = false) {
  TGLBatch B;
  B.Primitive = Primitive;
  B.Filled = Filled;
  B.VertexColors = false;
  B.Color = Color;
  return B;
}

void AddVertex(TGLBatch& B, const TGLVector& P, const TGLVector& Normal = {0, 0, 1}) {
  B.Vertices.push_back({P, Normal, B.Color});
}

// The quad of the box face where coordinate Axis is −Half[Axis] (Far false) or +Half[Axis].
void AddFace(TGLBatch& B, const TGLVector& Half, int Axis, bool Far) {
  const int U = (Axis + 1) % 3, V = (Axis + 2) % 3;
  const float Corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  TGLVector Normal;
  Normal[Axis] = Far ? -1 : 1;  // into the box
  for (const auto& C : Corners) {
    TGLVector P;
    P[Axis] = Far ? Half[Axis] : -Half[Axis];
    P[U] = C[0] * Half[U];
    P[V] = C[1] * Half[V];
    AddVertex(B, P, Normal);
  }
}

// Wall I lies on the box face where coordinate 2 − I is at its minimum (z, then y, then x).
void AddWall(TGLGeometry& G, const TBGLGraphWall& Wall, const TGLVector& Half) {
  const int Axis = 2 - Wall.Id();
  TGLBatch Fill = LineBatch(TGLPrimitive::Quads, Wall.WallColor(), true);
  Fill.Offset = true;
  Fill.OffsetFactor = 1;
  Fill.OffsetUnits = 1;
  AddFace(Fill, Half, Axis, false);
  TGLBatch Outline = LineBatch(TGLPrimitive::Quads, Wall.LineColor());
  AddFace(Outline, Half, Axis, false);
  G.push_back(std::move(Fill));
  G.push_back(std::move(Outline));
}

// The axis runs from the box's corner (−w, −h, −d) along its own coordinate; each tick
// points along the next axis, (Id + 1) mod 3, by TickLen.
void AddAxis(TGLGeometry& G, const TBGLGraphAxis& Axis, const TGLVector& Half) {
  TGLBatch B = LineBatch(TGLPrimitive::Lines, Axis.Color());
  const TGLVector Corner = Half * -1;
  TGLVector End = Corner;
  End[Axis.Id()] = Half[Axis.Id()];
  AddVertex(B, Corner);
  AddVertex(B, End);
  if (Axis.Ticks()) {
    TGLVector Along;
    Along[(Axis.Id() + 1) % 3] = static_cast<float>(Axis.TickLen());
    for (const TGLVector& P : Axis.TickPositions()) {
      AddVertex(B, P);
      AddVertex(B, P + Along);
    }
  }
  G.push_back(std::move(B));
}

}  // namespace

void TBGLGraph::BuildGeometry(TGLGeometry& G) {
  const TGLVector Half = HalfExtents();
  for (int I = 0; I < 3; ++I) {
    if (FWalls[I]->Visible()) AddWall(G, *FWalls[I], Half);
    if (FAxes[I]->Visible()) AddAxis(G, *FAxes[I], Half);
  }
  if (!FBoxed) return;
  TGLBatch Box = LineBatch(TGLPrimitive::Quads, {0, 0, 0, 1});
  for (int Axis = 0; Axis < 3; ++Axis) {
    AddFace(Box, Half, Axis, false);
    AddFace(Box, Half, Axis, true);
  }
  G.push_back(std::move(Box));
}

}  // namespace qv
