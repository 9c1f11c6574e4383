#include "BGLIsoSurfaceSeries.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "qvLimits.h"

namespace qv {

namespace {

// The narrowest span of the sampling box along an axis.
constexpr float kMinSpan = 1e-8f;

}  // namespace

// ---- construction ----------------------------------------------------------------------------

void TBGLIsoSurfaceSeries::Assign(const TBGLGraphSeries& Source) {
  TBGLGraphSeries::Assign(Source);
  const auto* Iso = dynamic_cast<const TBGLIsoSurfaceSeries*>(&Source);
  if (!Iso) return;
  std::copy_n(Iso->FCounts, 3, FCounts);
  std::copy_n(Iso->FWireEvery, 3, FWireEvery);
  FWireFrame = Iso->FWireFrame;
  FWireZOnly = Iso->FWireZOnly;
  FWireColor = Iso->FWireColor;
  WiresChanged();
}

// ---- the grid -------------------------------------------------------------------------------

// Per axis what a graph record may ask for, however the count was set or read; the product is
// checked by Fill.
void TBGLIsoSurfaceSeries::SetCount(int Axis, int Value) {
  FCounts[Axis] = CheckedSideCount(Value);
}

// ---- the wire mesh --------------------------------------------------------------------------

void TBGLIsoSurfaceSeries::WiresChanged() {
  FSurfaceStale = true;
  StructureChanged();
}

void TBGLIsoSurfaceSeries::SetWireFrame(bool Value) {
  if (Value == FWireFrame) return;
  FWireFrame = Value;
  WiresChanged();
}

void TBGLIsoSurfaceSeries::SetWireZOnly(bool Value) {
  if (Value == FWireZOnly) return;
  FWireZOnly = Value;
  WiresChanged();
}

void TBGLIsoSurfaceSeries::SetWireColor(const TColorVector& Value) {
  if (Value == FWireColor) return;
  FWireColor = Value;
  StructureChanged();
}

void TBGLIsoSurfaceSeries::SetWireEvery(int Axis, int Value) {
  if (Value < 1 || Value == FWireEvery[Axis]) return;
  FWireEvery[Axis] = Value;
  WiresChanged();
}

TIsoWirePlanes TBGLIsoSurfaceSeries::WirePlanes() const {
  if (!FWireFrame) return {};
  if (FWireZOnly) return {{0, 0, FWireEvery[2]}};
  return {{FWireEvery[0], FWireEvery[1], FWireEvery[2]}};
}

// ---- data -----------------------------------------------------------------------------------

// Node coordinates are computed from the index (not summed step by step), so the last node
// lies exactly on the box's far side.
void TBGLIsoSurfaceSeries::Fill(TVolumeSource& Source) {
  const int NX = FCounts[0], NY = FCounts[1], NZ = FCounts[2];
  if (double(NX) * NY * NZ > limits::kMaxVolumeNodes)
    throw EBGLGraphError(
        QString::asprintf(bglmsg::VolumeNodesTooMany, NX, NY, NZ, limits::kMaxVolumeNodes).toStdString());
  TGLVector Min = MinExtent(), Max = MaxExtent();
  for (int A = 0; A < 3; ++A) {
    if (Min[A] > Max[A]) std::swap(Min[A], Max[A]);
    if (Max[A] - Min[A] < kMinSpan) Max[A] = Min[A] + kMinSpan;
  }
  auto Coordinate = [&](int A, int Index, int Count) {
    return double(Min[A]) + (double(Max[A]) - Min[A]) * Index / (Count - 1);
  };
  std::vector<float> Values(std::size_t(NX) * NY * NZ);
  std::size_t N = 0;
  for (int K = 0; K < NZ; ++K) {
    const double Z = Coordinate(2, K, NZ);
    for (int J = 0; J < NY; ++J) {
      const double Y = Coordinate(1, J, NY);
      for (int I = 0; I < NX; ++I) Values[N++] = float(Source.Value(Coordinate(0, I, NX), Y, Z));
    }
  }
  if (std::none_of(Values.begin(), Values.end(), [](float V) { return std::isfinite(V); }))
    throw EBGLGraphError(bglmsg::NoDefinedPoints);
  FValues = std::move(Values);
  std::copy_n(FCounts, 3, FSampledCounts);
  FSampledMin = Min;
  FSampledMax = Max;
  FSurfaceStale = true;
  UpdateValues();
}

float TBGLIsoSurfaceSeries::VoxelValue(int I, int J, int K) const {
  if (!Sampled()) return 0;
  const int* C = FSampledCounts;
  I = std::clamp(I, 0, C[0] - 1);
  J = std::clamp(J, 0, C[1] - 1);
  K = std::clamp(K, 0, C[2] - 1);
  return FValues[std::size_t(I) + std::size_t(C[0]) * (std::size_t(J) + std::size_t(C[1]) * K)];
}

TVolumeGrid TBGLIsoSurfaceSeries::Grid() const {
  const int* C = FSampledCounts;
  const TGLVector Span = FSampledMax - FSampledMin;
  return {C[0], C[1], C[2], FSampledMin,
          {Span.X / float(C[0] - 1), Span.Y / float(C[1] - 1), Span.Z / float(C[2] - 1)}, FValues.data()};
}

const TIsoSurface& TBGLIsoSurfaceSeries::Surface() const {
  if (FSurfaceStale) {
    FSurfaceStale = false;
    if (Sampled()) {
      MarchingCubes(Grid(), FIsoLevel, WirePlanes(), FSurface);
      FaceOutward(Grid(), FIsoLevel, FSurface);
    } else
      FSurface = {};
  }
  return FSurface;
}

void TBGLIsoSurfaceSeries::CreateValues() { (void)Surface(); }

void TBGLIsoSurfaceSeries::AppendMesh(TTriangleMesh& Mesh) const {
  const TTriangleMesh& Own = Surface().Mesh;
  const auto Base = std::uint32_t(Mesh.Positions.size());
  Mesh.Positions.insert(Mesh.Positions.end(), Own.Positions.begin(), Own.Positions.end());
  Mesh.Normals.insert(Mesh.Normals.end(), Own.Normals.begin(), Own.Normals.end());
  for (const auto& T : Own.Triangles) Mesh.Triangles.push_back({Base + T[0], Base + T[1], Base + T[2]});
}

// ---- geometry -------------------------------------------------------------------------------

void TBGLIsoSurfaceSeries::BuildGeometry(TGLGeometry& Geometry) {
  const TIsoSurface& S = Surface();
  if (S.Mesh.Empty()) return;
  // Each shared vertex is mapped and coloured once.
  std::vector<TGLVertex> Vertices;
  Vertices.reserve(S.Mesh.Positions.size());
  for (std::size_t N = 0; N < S.Mesh.Positions.size(); ++N)
    Vertices.push_back(EmitVertex(S.Mesh.Positions[N], S.Mesh.Normals[N]));
  AddSurface(Geometry, Vertices);
  if (FWireFrame && !S.Wires.empty()) AddWire(Geometry);
}

// Filled, lit only in the illuminated mode, pushed behind the wire by the polygon offset.
void TBGLIsoSurfaceSeries::AddSurface(TGLGeometry& Geometry, const std::vector<TGLVertex>& Vertices) const {
  TGLBatch& Batch = Geometry.emplace_back();
  Batch.Primitive = TGLPrimitive::Triangles;
  Batch.Lighting = Lighting() && Shading();
  Batch.Offset = true;
  Batch.OffsetFactor = 1;
  Batch.OffsetUnits = 1;
  Batch.Vertices.reserve(3 * FSurface.Mesh.Triangles.size());
  for (const auto& T : FSurface.Mesh.Triangles)
    for (const std::uint32_t V : T) Batch.Vertices.push_back(Vertices[V]);
}

// Each wire segment twice, moved by +δ and by −δ along the normals so that it shows on both
// sides of the surface; δ is 1/200 of the sampling box's narrowest side, as for the grid
// surfaces. Lit only in the line-only mode; drawn in WireColor in front of the surface.
void TBGLIsoSurfaceSeries::AddWire(TGLGeometry& Geometry) const {
  TGLBatch& Batch = Geometry.emplace_back();
  Batch.Primitive = TGLPrimitive::Lines;
  Batch.Filled = false;
  Batch.Lighting = Lighting() && !Shading();
  Batch.Offset = true;
  Batch.OffsetFactor = -2;
  Batch.OffsetUnits = 2;
  Batch.VertexColors = false;
  Batch.Color = FWireColor;
  const TGLVector Span = FSampledMax - FSampledMin;
  const float Delta = std::min({Span.X, Span.Y, Span.Z}) / 200;
  const TTriangleMesh& M = FSurface.Mesh;
  Batch.Vertices.reserve(4 * FSurface.Wires.size());
  for (const float Offset : {Delta, -Delta}) {
    const float Side = Offset > 0 ? 1.0f : -1.0f;
    for (const auto& W : FSurface.Wires)
      for (const std::uint32_t V : W)
        Batch.Vertices.push_back(EmitVertex(M.Positions[V] + M.Normals[V] * Offset, M.Normals[V] * Side, FWireColor));
  }
}

}  // namespace qv
