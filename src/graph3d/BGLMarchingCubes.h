// The marching-cubes polygonisation of one level of a sampled scalar field, on a plain float
// array: no series, no OpenGL, so it can be tested and measured alone.
//
// Sign rule: a sample lies below the level when it is less than the level, a NaN or −∞; +∞
// lies above it. So a field that grows without bound towards a point (1/r² − 1 at the
// origin) makes no surface there, and a region where the field is undefined counts as below
// and is closed along its border.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "BGLTriangleMesh.h"

namespace qv {

// NX × NY × NZ samples, node (i, j, k) at Values[i + NX · (j + NY · k)] (x fastest) and at
// the data point Origin + (i · Step.X, j · Step.Y, k · Step.Z). Each count is at least 2.
struct TVolumeGrid {
  int NX = 0, NY = 0, NZ = 0;
  TGLVector Origin;
  TGLVector Step{1, 1, 1};
  const float* Values = nullptr;
};

// The grid planes that carry wire lines, per axis x, y, z: every Every[a]-th plane from the
// first and the last plane; 0 draws none on that axis.
struct TIsoWirePlanes {
  std::array<int, 3> Every{0, 0, 0};
};

struct TIsoSurface {
  // Triangles wind counter-clockwise seen from above the level; normals point that way (along
  // the field's gradient).
  TTriangleMesh Mesh;
  // Where the surface cuts the wire planes: pairs of vertex numbers of Mesh.
  std::vector<std::array<std::uint32_t, 2>> Wires;
};

// Replaces Out by the surface Value = Level of Grid. Each edge crossing is one shared vertex,
// placed by linear interpolation (the middle of the edge when an end is not finite) and never
// on a corner itself, so no triangle collapses. Its normal is the field's gradient
// interpolated along the edge, from central differences over the finite neighbours; where
// that gives no direction, the edge's own direction from below to above. Throws
// std::invalid_argument for a count below 2, missing values, or more nodes than an index holds.
void MarchingCubes(const TVolumeGrid& Grid, float Level, const TIsoWirePlanes& Wires,
                   TIsoSurface& Out);

// The side of the level Value = Level that is outside: +1 above it, −1 below it, 0 where the
// samples do not tell. Outside is where most of the grid's eight corners lie (all of them for a
// surface closed inside the grid, and for a ball the box cuts); on a tie, where most samples on
// the grid's border lie (the larger part of the box a plane cuts); on a tie again, the side of
// the first border sample off the level, in storage order. Samples on the level and NaN do not
// count. The answer is a place, not a sign: negating every sample (writing a relation the other
// way round) gives the opposite side of the level and so the same region.
int OutsideSide(const TVolumeGrid& Grid, float Level);

// Turns Surface of Grid (as MarchingCubes made it) to face the outside of OutsideSide:
// triangles counter-clockwise seen from outside, normals pointing there. Positions, vertex
// numbers and wires stay as they are; only the order of each triangle's corners and the
// normals' sign change.
void FaceOutward(const TVolumeGrid& Grid, float Level, TIsoSurface& Surface);

}  // namespace qv
