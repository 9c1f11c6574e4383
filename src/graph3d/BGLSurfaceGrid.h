// The vertex matrix of a grid surface: the nodes of a regular (u, v) parameter grid mapped to
// points in data coordinates, with a unit normal each. No OpenGL; the series samples it from
// its source and turns it into geometry (BGLSurfaceMesh.h says which nodes form which
// triangles and wire lines).
#pragma once

#include <functional>
#include <vector>

#include "BGLGraph.h"

namespace qv {

// The Count parameters of one side of the grid from Min to Max: each is the previous one plus
// the step (Max − Min)/(Count − 1), summed in 32-bit floats, and the last is exactly Max so
// that closed surfaces (a sphere over [0, 2π]) meet. Count is at least 2.
std::vector<float> GridParameters(float Min, float Max, int Count);

// A node of the grid: u index, v index.
struct TGridIndex {
  int I = 0, J = 0;
  friend bool operator==(const TGridIndex&, const TGridIndex&) = default;
};

// Which cross product of the tangents along u and along v is the surface's outer side. With
// u across and v up a height surface's normal points up (UCrossV); with the azimuth as u and
// the polar angle as v a sphere's points out only the other way round (VCrossU).
enum class TNormalOrientation { UCrossV, VCrossU };

// Width × Height nodes indexed [u index][v index]. A node's position and normal are in data
// coordinates, the normal of unit length; a node without point (HasError: a coordinate was a
// NaN or an infinity) has position (0, 0, 0) and normal (0, 0, 1). Colours are given when
// the geometry is built, not kept here.
class TSurfaceVertexMatrix {
 public:
  TSurfaceVertexMatrix() = default;
  // Every node starts without point.
  TSurfaceVertexMatrix(int Width, int Height);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FNodes.empty(); }
  const TVertexValue& At(int I, int J) const { return FNodes[Index(I, J)]; }
  bool Defined(int I, int J) const { return !At(I, J).HasError; }

  // Stores the point of node (I, J); a NaN or infinite coordinate leaves the node without
  // point. Defined points widen the extents.
  void SetPosition(int I, int J, const TGLVector& Position);
  int DefinedCount() const { return FDefinedCount; }
  bool HasInvalidValue() const { return FDefinedCount < FWidth * FHeight; }
  // Extents of the defined points; without any, Min is +FLT_MAX and Max −FLT_MAX per axis.
  const TGLVector& Min() const { return FMin; }
  const TGLVector& Max() const { return FMax; }

  // Normals of all nodes from the tangents to the neighbouring points; see the .cpp.
  void ComputeNormals(TNormalOrientation Orientation);

 private:
  int Index(int I, int J) const { return I * FHeight + J; }
  TGLVector Tangent(int I, int J, int DI, int DJ) const;
  void CopyNormal(int ToI, int ToJ, int FromI, int FromJ, std::vector<bool>& Valid);
  void CopyBorderNormals(std::vector<bool>& Valid);
  void RepairNormals(const std::vector<bool>& Valid);

  int FWidth = 0, FHeight = 0;
  std::vector<TVertexValue> FNodes;
  int FDefinedCount = 0;
  TGLVector FMin, FMax;
};

// Samples PositionAt at every node of the grid of Us × Vs: v in the outer loop, u in the
// inner one (the order in which a source sees its calls). Exceptions of PositionAt propagate.
// Normals are not computed.
TSurfaceVertexMatrix SampleSurfaceGrid(
    const std::vector<float>& Us, const std::vector<float>& Vs,
    const std::function<TGLVector(float U, float V)>& PositionAt);

}  // namespace qv
