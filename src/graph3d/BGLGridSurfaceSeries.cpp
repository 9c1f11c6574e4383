#include "BGLGridSurfaceSeries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "BGLGraph.h"
#include "BGLSurfaceMesh.h"
#include "qvLimits.h"

namespace qv {

namespace {

// The narrowest span of a parameter range.
constexpr float kMinSpan = 1e-8f;

void SetRange(float& Min, float& Max, float AMin, float AMax) {
  if (AMin > AMax) std::swap(AMin, AMax);
  if (AMax - AMin < kMinSpan) AMax = AMin + kMinSpan;
  Min = AMin;
  Max = AMax;
}

// Format with each "%d" replaced by the next of Args.
std::string FormatCounts(std::string Format, std::initializer_list<long long> Args) {
  std::size_t From = 0;
  for (long long Arg : Args) {
    const std::size_t At = Format.find("%d", From);
    const std::string Text = std::to_string(Arg);
    Format.replace(At, 2, Text);
    From = At + Text.size();
  }
  return Format;
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

void TBGLGridSurfaceSeries::Assign(const TBGLGraphSeries& Source) {
  TBGLGraphSeries::Assign(Source);
  const auto* Grid = dynamic_cast<const TBGLGridSurfaceSeries*>(&Source);
  if (!Grid) return;
  FNumXValues = Grid->FNumXValues;
  FNumYValues = Grid->FNumYValues;
  FWireFrame = Grid->FWireFrame;
  FWireColor = Grid->FWireColor;
  FWirePitchHrzn = Grid->FWirePitchHrzn;
  FWirePitchVirt = Grid->FWirePitchVirt;
  StructureChanged();
}

// ---- the grid -------------------------------------------------------------------------------

void TBGLGridSurfaceSeries::SetUMinMax(float AMin, float AMax) { SetRange(FUMin, FUMax, AMin, AMax); }
void TBGLGridSurfaceSeries::SetVMinMax(float AMin, float AMax) { SetRange(FVMin, FVMax, AMin, AMax); }

// Per side what a graph record may ask for, however the count was set or read; the product is
// checked by Fill.
void TBGLGridSurfaceSeries::SetGridCount(int& Field, int Value) {
  Field = CheckedSideCount(Value);
}

void TBGLGridSurfaceSeries::SetNumXValues(int Value) { SetGridCount(FNumXValues, Value); }
void TBGLGridSurfaceSeries::SetNumYValues(int Value) { SetGridCount(FNumYValues, Value); }

// ---- the wire mesh --------------------------------------------------------------------------

void TBGLGridSurfaceSeries::SetWireFrame(bool Value) {
  if (Value == FWireFrame) return;
  FWireFrame = Value;
  StructureChanged();
}

void TBGLGridSurfaceSeries::SetWireColor(const TColorVector& Value) {
  if (Value == FWireColor) return;
  FWireColor = Value;
  StructureChanged();
}

void TBGLGridSurfaceSeries::SetWirePitchHrzn(int Value) {
  if (Value <= 0 || Value >= FNumXValues || Value == FWirePitchHrzn) return;
  FWirePitchHrzn = Value;
  StructureChanged();
}

void TBGLGridSurfaceSeries::SetWirePitchVirt(int Value) {
  if (Value <= 0 || Value >= FNumYValues || Value == FWirePitchVirt) return;
  FWirePitchVirt = Value;
  StructureChanged();
}

// ---- data -----------------------------------------------------------------------------------

void TBGLGridSurfaceSeries::Fill(TSurfaceSource& Source) {
  if (FNumXValues * FNumYValues > limits::kMaxSurfaceNodes)
    throw EBGLGraphError(FormatCounts(bglmsg::GridNodesTooMany,
                                      {FNumXValues, FNumYValues, limits::kMaxSurfaceNodes}));
  TSurfaceVertexMatrix Matrix = SampleSurfaceGrid(
      GridParameters(FUMin, FUMax, FNumXValues), GridParameters(FVMin, FVMax, FNumYValues),
      [&](float U, float V) { return CalcPosition(Source, U, V); });
  if (Matrix.DefinedCount() < 2) throw EBGLGraphError(bglmsg::NoDefinedPoints);
  Matrix.ComputeNormals(NormalOrientation());
  FVertices = std::move(Matrix);
  UpdateValues();
}

void TBGLGridSurfaceSeries::CreateValues() {
  if (!FVertices.Empty()) SetExtents(FVertices.Min(), FVertices.Max());
}

void TBGLGridSurfaceSeries::AppendMesh(TTriangleMesh& Mesh) const {
  if (FVertices.Empty()) return;
  // Vertex numbers of the nodes, given as the triangles first use them.
  std::vector<std::uint32_t> Numbers(std::size_t(FVertices.Width()) * FVertices.Height(), UINT32_MAX);
  auto Number = [&](const TGridIndex& N) {
    std::uint32_t& Slot = Numbers[std::size_t(N.I) * FVertices.Height() + N.J];
    if (Slot == UINT32_MAX) {
      Slot = std::uint32_t(Mesh.Positions.size());
      Mesh.Positions.push_back(FVertices.At(N.I, N.J).position);
      Mesh.Normals.push_back(FVertices.At(N.I, N.J).normal);
    }
    return Slot;
  };
  // The grid's triangles run counter-clockwise in the (u, v) plane, so they face u × v.
  const bool Reverse = NormalOrientation() == TNormalOrientation::VCrossU;
  const std::vector<TGridIndex> Corners = SurfaceTriangles(FVertices);
  for (std::size_t K = 0; K + 2 < Corners.size(); K += 3) {
    std::array<std::uint32_t, 3> T = {Number(Corners[K]), Number(Corners[K + 1]), Number(Corners[K + 2])};
    if (Reverse) std::swap(T[1], T[2]);
    Mesh.Triangles.push_back(T);
  }
}

// ---- geometry -------------------------------------------------------------------------------

void TBGLGridSurfaceSeries::BuildGeometry(TGLGeometry& Geometry) {
  if (FVertices.Empty()) return;
  AddSurface(Geometry);
  if (FWireFrame) AddWire(Geometry);
}

// Filled, lit only in the illuminated mode, pushed behind the wire by the polygon offset.
// Every vertex carries its value colour.
void TBGLGridSurfaceSeries::AddSurface(TGLGeometry& Geometry) const {
  TGLBatch& Batch = Geometry.emplace_back();
  Batch.Lighting = Lighting() && Shading();
  Batch.Offset = true;
  Batch.OffsetFactor = 1;
  Batch.OffsetUnits = 1;
  auto Emit = [&](const TGridIndex& N) {
    const TVertexValue& V = FVertices.At(N.I, N.J);
    Batch.Vertices.push_back(EmitVertex(V.position, V.normal));
  };
  // The lights shine on both sides, and on a triangle's back face OpenGL turns the normal
  // round: the side a triangle's winding shows first must be the side its normal points to.
  // The strips and triangles wind counter-clockwise in (u, v), the side of u × v; the kinds
  // whose outer side is v × u take them the other way round.
  const bool Reversed = NormalOrientation() == TNormalOrientation::VCrossU;
  if (!FVertices.HasInvalidValue()) {
    Batch.Primitive = TGLPrimitive::TriangleStrip;
    for (const TGridStrip& Strip : SurfaceStrips(FVertices.Width(), FVertices.Height())) {
      Batch.Starts.push_back(int(Batch.Vertices.size()));
      Batch.Counts.push_back(int(Strip.size()) + (Reversed ? 1 : 0));
      // A repeated first vertex makes one empty triangle and turns every later one round.
      if (Reversed) Emit(Strip.front());
      for (const TGridIndex& N : Strip) Emit(N);
    }
  } else {
    Batch.Primitive = TGLPrimitive::Triangles;
    const std::vector<TGridIndex> Triangles = SurfaceTriangles(FVertices);
    for (size_t K = 0; K + 2 < Triangles.size(); K += 3) {
      Emit(Triangles[K]);
      Emit(Triangles[Reversed ? K + 2 : K + 1]);
      Emit(Triangles[Reversed ? K + 1 : K + 2]);
    }
  }
}

// Each wire line twice, moved by +δ and by −δ along the normals so that it shows on both
// sides of the surface; δ is 1/200 of the narrowest extent. Lit only in the line-only mode;
// drawn in WireColor in front of the surface (negative polygon offset).
void TBGLGridSurfaceSeries::AddWire(TGLGeometry& Geometry) const {
  TGLBatch& Batch = Geometry.emplace_back();
  Batch.Primitive = TGLPrimitive::LineStrip;
  Batch.Filled = false;
  Batch.Lighting = Lighting() && !Shading();
  Batch.Offset = true;
  Batch.OffsetFactor = -2;
  Batch.OffsetUnits = 2;
  Batch.LineWidth = 0.5f;
  Batch.VertexColors = false;
  Batch.Color = FWireColor;
  const TGLVector Span = FVertices.Max() - FVertices.Min();
  const float Delta = std::min({Span.X, Span.Y, Span.Z}) / 200;
  for (const TGridStrip& Strip : WireStrips(FVertices, FWirePitchHrzn, FWirePitchVirt)) {
    for (const float Offset : {Delta, -Delta}) {
      Batch.Starts.push_back(int(Batch.Vertices.size()));
      Batch.Counts.push_back(int(Strip.size()));
      for (const TGridIndex& N : Strip) {
        const TVertexValue& V = FVertices.At(N.I, N.J);
        Batch.Vertices.push_back(EmitVertex(V.position + V.normal * Offset, V.normal, FWireColor));
      }
    }
  }
}

// ---- positions by kind ----------------------------------------------------------------------

TGLVector TBGLSurfaceSeries::CalcPosition(TSurfaceSource& Source, float U, float V) const {
  // A value that is not a finite float leaves the node without a point (a hole in the surface).
  return {U, V, float(Source.Value(U, V))};
}

TGLVector TBGLParamSurfaceSeries::CalcPosition(TSurfaceSource& Source, float U, float V) const {
  double X, Y, Z;
  Source.Position(U, V, X, Y, Z);
  return {float(X), float(Y), float(Z)};
}

TGLVector TBGLSphericalSurfaceSeries::CalcPosition(TSurfaceSource& Source, float U, float V) const {
  const double R = Source.Value(U, V);
  return {float(R * std::sin(V) * std::cos(U)), float(R * std::sin(V) * std::sin(U)),
          float(R * std::cos(V))};
}

TGLVector TBGLCylindricalGraphSeries::CalcPosition(TSurfaceSource& Source, float U, float V) const {
  const double R = Source.Value(U, V);
  return {float(R * std::cos(U)), float(R * std::sin(U)), V};
}

}  // namespace qv
