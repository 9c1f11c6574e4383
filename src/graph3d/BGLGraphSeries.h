// Base of every 3D series: a child of a TBGLGraph that knows its data extents, colours its
// vertices from a paint mode and colour map, and emits vertices in the graph's box
// coordinates. The kinds derive from it and build their geometry in BuildGeometry.
//
// Life of a series: a builder adds it to the graph (AddNewSeries), sets its look and fills
// it inside one update bracket; closing the outermost bracket recomputes the values
// (CreateValues) and marks the geometry stale, so the data is computed once. The geometry is
// rebuilt when data or style changed or when the graph's scale revision moved.
#pragma once

#include "BGLTriangleMesh.h"
#include "qvGLScene.h"

#include <cstdint>
#include <functional>

namespace qv {

class TBGLGraph;

class TBGLGraphSeries : public TGLSceneObject {
 public:
  // Decides the colour of a scaled value instead of the paint mode when set.
  using TGetValueColor = std::function<TColorVector(const TBGLGraphSeries& Sender, float Value)>;

  // ---- construction
  TBGLGraphSeries() = default;
  ~TBGLGraphSeries() override = default;
  // Shading, lighting, paint mode, colour map, colour and extents; kinds add what they share.
  virtual void Assign(const TBGLGraphSeries& Source);

  // ---- properties; a change rebuilds the series
  // The owning graph: set by AddNewSeries, otherwise the parent when that is a graph.
  TBGLGraph* ParentGraph() const;
  TBGLGraphPaintMode PaintMode() const { return FColors.PaintMode; }
  // Also sets Lighting (the two illuminate modes) and Shading (all but line-only).
  void SetPaintMode(TBGLGraphPaintMode Value);
  TBGLGraphColorMap ColorMap() const { return FColors.ColorMap; }
  // Loads the map's table for the table maps; the others keep the table in force.
  void SetColorMap(TBGLGraphColorMap Value);
  TColorVector Color() const { return FColors.Color; }
  void SetColor(const TColorVector& Value);
  bool Lighting() const { return FColors.Lighting; }
  void SetLighting(bool Value);
  bool Shading() const { return FColors.Shading; }
  void SetShading(bool Value);
  const TValueColorSettings& ColorSettings() const { return FColors; }
  const TGetValueColor& OnGetValueColor() const { return FOnGetValueColor; }
  void SetOnGetValueColor(TGetValueColor Value);

  // ---- data extents (data coordinates), −1 .. 1 on each axis until computed
  float XMin() const { return FMin.X; }
  float XMax() const { return FMax.X; }
  float YMin() const { return FMin.Y; }
  float YMax() const { return FMax.Y; }
  float ZMin() const { return FMin.Z; }
  float ZMax() const { return FMax.Z; }
  void SetXMin(float Value) { SetExtent(FMin.X, Value); }
  void SetXMax(float Value) { SetExtent(FMax.X, Value); }
  void SetYMin(float Value) { SetExtent(FMin.Y, Value); }
  void SetYMax(float Value) { SetExtent(FMax.Y, Value); }
  void SetZMin(float Value) { SetExtent(FMin.Z, Value); }
  void SetZMax(float Value) { SetExtent(FMax.Z, Value); }
  TGLVector MinExtent() const { return FMin; }
  TGLVector MaxExtent() const { return FMax; }

  // ---- update bracket
  void BeginUpdate() { ++FUpdateCount; }
  // Closing the outermost bracket runs UpdateValues; the bracket is closed even when that
  // throws.
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }
  // Recomputes the values (unless loading or inside a bracket) and rebuilds.
  void UpdateValues();
  // Set while the series is read from a stored text: values are computed after the read.
  void SetLoading(bool Value) { FLoading = Value; }

  // ---- colours and vertices
  // The colour of W (the z value scaled to the graph's z range): OnGetValueColor when set,
  // else the paint mode.
  TColorVector ValueColor(float W) const;
  // The value colour of a data point through the graph's z range (w := z when the range
  // does not increase or there is no graph).
  TColorVector VertexColor(const TGLVector& DataPoint) const;
  // A vertex in box coordinates: the data point mapped by the graph, the normal transformed
  // with the box scaling (never NaN: a zero normal becomes (0, 0, 1)), and the value colour.
  TGLVertex EmitVertex(const TGLVector& DataPoint, const TGLVector& Normal) const;
  TGLVertex EmitVertex(const TGLVector& DataPoint, const TGLVector& Normal,
                       const TColorVector& Color) const;
  TGLVector BoxPoint(const TGLVector& DataPoint) const;
  TGLVector BoxNormal(const TGLVector& Normal) const;

  // ---- mesh export
  // Appends the series' filled triangles to Mesh in data coordinates, with unit normals and
  // shared vertices where the series has them; a series without a surface appends nothing.
  virtual void AppendMesh(TTriangleMesh& Mesh) const { (void)Mesh; }

  // Value, when it is a count of samples or nodes along one side that a graph record may ask
  // for (limits::kMinPlotPoints .. kMaxPlotPoints); else EBGLGraphError GridCountRange.
  static int CheckedSideCount(int Value);

 protected:
  // Computes the series' data (grid values, extents) from what the series holds.
  virtual void CreateValues() = 0;
  std::uint64_t GeometryStamp() const override;
  void SetExtents(const TGLVector& Min, const TGLVector& Max);

 private:
  friend struct TGLStreamAccess;
  void SetExtent(float& Field, float Value);
  void StyleChanged() { StructureChanged(); }

  TValueColorSettings FColors;
  TGetValueColor FOnGetValueColor;
  TGLVector FMin{-1, -1, -1}, FMax{1, 1, 1};
  int FUpdateCount = 0;
  bool FLoading = false;
};

}  // namespace qv
