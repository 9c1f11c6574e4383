// Grid surfaces: a surface sampled on a regular (u, v) parameter grid and drawn as filled
// triangles with an optional wire mesh. The kinds differ only in how a node (u, v) becomes a
// point (x, y, z): Cartesian height, parametric position, spherical and cylindrical radius,
// and surface of revolution.
//
// A builder sets the counts, ranges and look inside an update bracket and fills the series
// from a source lent to that one call:
//
//   TUpdateBracket Bracket(S);
//   S.SetUMinMax(0, 2 * Pi); S.SetVMinMax(0, Pi); S.SetNumXValues(40);
//   S.Fill(Source);  // samples every node now, while Source exists
//   Bracket.Close();
//
// The series keeps the sampled vertex matrix (data coordinates), never the source. Counts
// and ranges apply to the next Fill.
#pragma once

#include "BGLGraphSeries.h"
#include "BGLSurfaceGrid.h"
#include "qvGridSource.h"

namespace qv {

namespace bglmsg {
// Fill: fewer than two nodes of the grid have a point.
inline constexpr const char* NoDefinedPoints = "すべての点が値を持ちません";
// Fill with NumXValues = NumYValues = 1000: the counts and the largest number of nodes.
inline constexpr const char* GridNodesTooMany = "格子点が多すぎます (%d × %d、最大 %d)";
}  // namespace bglmsg

class TBGLGridSurfaceSeries : public TBGLGraphSeries {
 public:
  // ---- construction
  // Counts, wire settings and wire colour of another grid surface; the base's look of any
  // series. Neither the data nor the ranges.
  void Assign(const TBGLGraphSeries& Source) override;

  // ---- the grid (applies to the next Fill)
  float UMin() const { return FUMin; }
  float UMax() const { return FUMax; }
  float VMin() const { return FVMin; }
  float VMax() const { return FVMax; }
  // A reversed range is exchanged; a span below 1e-8 becomes 1e-8 above the minimum.
  void SetUMinMax(float AMin, float AMax);
  void SetVMinMax(float AMin, float AMax);
  void SetUMin(float Value) { SetUMinMax(Value, FUMax); }
  void SetUMax(float Value) { SetUMinMax(FUMin, Value); }
  void SetVMin(float Value) { SetVMinMax(Value, FVMax); }
  void SetVMax(float Value) { SetVMinMax(FVMin, Value); }
  // Nodes along u (NumXValues, also GridWidth) and along v (NumYValues, GridHeight):
  // limits::kMinPlotPoints .. kMaxPlotPoints, else EBGLGraphError. Fill refuses a grid of more
  // than limits::kMaxSurfaceNodes nodes.
  int NumXValues() const { return FNumXValues; }
  int NumYValues() const { return FNumYValues; }
  void SetNumXValues(int Value);
  void SetNumYValues(int Value);

  // ---- the wire mesh; a change rebuilds
  bool WireFrame() const { return FWireFrame; }
  void SetWireFrame(bool Value);
  TColorVector WireColor() const { return FWireColor; }
  void SetWireColor(const TColorVector& Value);
  // Every n-th grid line along v (Hrzn, u indices) and along u (Virt, v indices) carries a
  // wire; a pitch is taken only when above 0 and below NumXValues (NumYValues), else ignored.
  int WirePitchHrzn() const { return FWirePitchHrzn; }
  int WirePitchVirt() const { return FWirePitchVirt; }
  void SetWirePitchHrzn(int Value);
  void SetWirePitchVirt(int Value);

  // ---- data
  // Samples every node of the grid from Source (v in the outer loop), computes the normals,
  // then replaces the series' data and extents (at the end of the update bracket when inside
  // one). Errors of Source, EBGLGraphError GridNodesTooMany before any sampling, and
  // EBGLGraphError NoDefinedPoints when fewer than two nodes have a point propagate and leave
  // the previous data as it was.
  void Fill(TSurfaceSource& Source);
  const TSurfaceVertexMatrix& Vertices() const { return FVertices; }
  // The filled triangles of the nodes with points, wound counter-clockwise seen from the
  // kind's outer side (NormalOrientation).
  void AppendMesh(TTriangleMesh& Mesh) const override;

 protected:
  // The point of node (U, V) in data coordinates (a NaN or infinite coordinate: no point).
  virtual TGLVector CalcPosition(TSurfaceSource& Source, float U, float V) const = 0;
  // Which tangent cross product points to the outer side of this kind's surfaces.
  virtual TNormalOrientation NormalOrientation() const { return TNormalOrientation::UCrossV; }

  // ---- overrides
  // Extents from the vertex matrix (the data itself comes from Fill).
  void CreateValues() override;
  void BuildGeometry(TGLGeometry& Geometry) override;

 private:
  friend struct TBGLGridSurfaceStreamAccess;
  void SetGridCount(int& Field, int Value);
  void AddSurface(TGLGeometry& Geometry) const;
  void AddWire(TGLGeometry& Geometry) const;

  float FUMin = -1, FUMax = 1, FVMin = -1, FVMax = 1;
  int FNumXValues = 25, FNumYValues = 25;
  bool FWireFrame = true;
  TColorVector FWireColor{0, 0, 0, 1};
  int FWirePitchHrzn = 1, FWirePitchVirt = 1;
  TSurfaceVertexMatrix FVertices;
};

// z = value(u, v) over x = u, y = v; where the value is undefined (NaN, infinite, or beyond a
// float) the node has no point and the surface a hole, as for every other kind.
class TBGLSurfaceSeries : public TBGLGridSurfaceSeries {
 protected:
  TGLVector CalcPosition(TSurfaceSource& Source, float U, float V) const override;
};

// The point is the source's position at (u, v).
class TBGLParamSurfaceSeries : public TBGLGridSurfaceSeries {
 protected:
  TGLVector CalcPosition(TSurfaceSource& Source, float U, float V) const override;
};

// Radius r = value(u, v) at azimuth u and polar angle v:
// (r sin v cos u, r sin v sin u, r cos v).
class TBGLSphericalSurfaceSeries : public TBGLParamSurfaceSeries {
 protected:
  TGLVector CalcPosition(TSurfaceSource& Source, float U, float V) const override;
  TNormalOrientation NormalOrientation() const override { return TNormalOrientation::VCrossU; }
};

// Radius r = value(u, v) at angle u and height v: (r cos u, r sin u, v). Its tangents point
// along increasing u and v like a height surface's, so its outer side is u × v.
class TBGLCylindricalGraphSeries : public TBGLSphericalSurfaceSeries {
 protected:
  TGLVector CalcPosition(TSurfaceSource& Source, float U, float V) const override;
  TNormalOrientation NormalOrientation() const override { return TNormalOrientation::UCrossV; }
};

// A curve (g(t), h(t)) turned about the z axis, u = t and v = the angle; the builder's source
// computes the positions. Where the curve rises (h' > 0) at a positive radius the tangents'
// v × u points away from the axis, as on a cylinder.
class TBGLRevolutionGraphSeries : public TBGLParamSurfaceSeries {
 protected:
  TNormalOrientation NormalOrientation() const override { return TNormalOrientation::VCrossU; }
};

}  // namespace qv
