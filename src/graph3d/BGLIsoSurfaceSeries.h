// Isosurfaces: the surface f(x, y, z) = 0 of an implicit-surface plot. The field is sampled
// once on a regular grid over the series' extents (the sampling box, set by the builder),
// polygonised by marching cubes (BGLMarchingCubes.h) and drawn as lit triangles with
// gradient normals, optionally with wire lines where the surface cuts every n-th grid plane.
//
// A builder sets the box, counts and look inside an update bracket and fills the series from
// a source lent to that one call:
//
//   TUpdateBracket Bracket(S);
//   S.SetXMin(-2); ... S.SetNumZValues(40);
//   S.Fill(Source);  // samples every node now, while Source exists
//   Bracket.Close();
//
// The series keeps the samples and the surface made of them (data coordinates), never the
// source. Counts and the box apply to the next Fill.
#pragma once

#include <vector>

#include "BGLGraphSeries.h"
#include "BGLMarchingCubes.h"
#include "qvGridSource.h"

namespace qv {

namespace bglmsg {
// Fill with NumXValues = NumYValues = NumZValues = 1000: the counts and the largest number of
// nodes.
inline constexpr const char* VolumeNodesTooMany = "格子点が多すぎます (%d × %d × %d、最大 %d)";
}  // namespace bglmsg

class TBGLIsoSurfaceSeries : public TBGLGraphSeries {
 public:
  // ---- construction
  // Counts, wire settings and wire colour of another isosurface; the base's look of any series.
  // Neither the samples nor the box.
  void Assign(const TBGLGraphSeries& Source) override;

  // ---- the grid (applies to the next Fill)
  // Nodes along x, y and z: limits::kMinPlotPoints .. kMaxPlotPoints, else EBGLGraphError.
  // Fill refuses a grid of more than limits::kMaxVolumeNodes nodes.
  int NumXValues() const { return FCounts[0]; }
  int NumYValues() const { return FCounts[1]; }
  int NumZValues() const { return FCounts[2]; }
  void SetNumXValues(int Value) { SetCount(0, Value); }
  void SetNumYValues(int Value) { SetCount(1, Value); }
  void SetNumZValues(int Value) { SetCount(2, Value); }
  // The level drawn; the surface is Value = IsoLevel.
  float IsoLevel() const { return FIsoLevel; }

  // ---- the wire mesh; a change rebuilds
  bool WireFrame() const { return FWireFrame; }
  void SetWireFrame(bool Value);
  TColorVector WireColor() const { return FWireColor; }
  void SetWireColor(const TColorVector& Value);
  // Wires only in the planes of constant z.
  bool WireZOnly() const { return FWireZOnly; }
  void SetWireZOnly(bool Value);
  // Wires lie in every n-th grid plane of an axis, counted from its first plane, and in its
  // last plane; values below 1 are ignored.
  int WireXEvery() const { return FWireEvery[0]; }
  int WireYEvery() const { return FWireEvery[1]; }
  int WireZEvery() const { return FWireEvery[2]; }
  void SetWireXEvery(int Value) { SetWireEvery(0, Value); }
  void SetWireYEvery(int Value) { SetWireEvery(1, Value); }
  void SetWireZEvery(int Value) { SetWireEvery(2, Value); }

  // ---- data
  // Samples every node of the grid over the box XMin .. ZMax from Source (z in the outer loop,
  // x in the inner one), then replaces the samples (the surface is made at the end of the
  // update bracket when inside one). Errors of Source, EBGLGraphError VolumeNodesTooMany
  // before any sampling, and NoDefinedPoints when no sample is finite (1/0), as the grid
  // surfaces say it, propagate and leave the previous samples as they were. A field with values
  // but without a sign change gives an empty surface, not an error.
  void Fill(TVolumeSource& Source);
  bool Sampled() const { return !FValues.empty(); }
  // The samples of node (I, J, K), each index clamped into its range.
  float VoxelValue(int I, int J, int K) const;
  // The surface of the last samples with its wire lines (data coordinates), facing outward
  // (FaceOutward): a closed surface shows its outside whichever way its relation was written.
  const TIsoSurface& Surface() const;

  // ---- overrides
  void AppendMesh(TTriangleMesh& Mesh) const override;

 protected:
  // Polygonises the samples.
  void CreateValues() override;
  void BuildGeometry(TGLGeometry& Geometry) override;

 private:
  friend struct TBGLIsoSurfaceStreamAccess;
  void SetCount(int Axis, int Value);
  void SetWireEvery(int Axis, int Value);
  void WiresChanged();
  TVolumeGrid Grid() const;
  TIsoWirePlanes WirePlanes() const;
  void AddSurface(TGLGeometry& Geometry, const std::vector<TGLVertex>& Vertices) const;
  void AddWire(TGLGeometry& Geometry) const;

  int FCounts[3] = {25, 25, 25};
  float FIsoLevel = 0;
  bool FWireFrame = true;
  bool FWireZOnly = false;
  TColorVector FWireColor{0, 0, 0, 1};
  int FWireEvery[3] = {1, 1, 1};
  // The samples (x fastest) with the counts and box they were taken with.
  std::vector<float> FValues;
  int FSampledCounts[3] = {0, 0, 0};
  TGLVector FSampledMin, FSampledMax;
  // The surface of FValues, made again when the samples or the wire planes changed.
  mutable TIsoSurface FSurface;
  mutable bool FSurfaceStale = false;
};

}  // namespace qv
