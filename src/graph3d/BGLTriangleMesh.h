// A triangle mesh in data coordinates with shared vertices: what the surfaces of a 3D graph
// hand to the mesh export, and what the isosurfaces keep of their last polygonisation.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qvGLGeometry.h"

namespace qv {

struct TTriangleMesh {
  // Positions[n] and Normals[n] describe vertex n; normals have unit length.
  std::vector<TGLVector> Positions;
  std::vector<TGLVector> Normals;
  // Vertex numbers, counter-clockwise seen from the side the normals point to.
  std::vector<std::array<std::uint32_t, 3>> Triangles;

  bool Empty() const { return Triangles.empty(); }
  void Clear() {
    Positions.clear();
    Normals.clear();
    Triangles.clear();
  }
};

}  // namespace qv
