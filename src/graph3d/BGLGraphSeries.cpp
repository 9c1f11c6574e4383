// The series base: colour settings, extents, the update bracket and vertex emission.
#include "BGLGraphSeries.h"

#include "BGLGraph.h"
#include "qvLimits.h"

#include <QString>

namespace qv {

// Copies the colour settings and data extents only; the OnGetValueColor callback, the update count
// and the loading flag stay as they are, and the series is then rebuilt.
void TBGLGraphSeries::Assign(const TBGLGraphSeries& S) {
  FColors = S.FColors;
  FMin = S.FMin;
  FMax = S.FMax;
  StyleChanged();
}

// Null when there is no parent or the parent is not a TBGLGraph; the vertex helpers below then
// work in raw data coordinates.
TBGLGraph* TBGLGraphSeries::ParentGraph() const { return dynamic_cast<TBGLGraph*>(Parent()); }

// ---- properties ----------------------------------------------------------------------------

void TBGLGraphSeries::SetPaintMode(TBGLGraphPaintMode Value) {
  using enum TBGLGraphPaintMode;
  // Neither the same-value check nor the loading flag stops this store, so re-setting the current
  // mode outside loading still resets Lighting and Shading and rebuilds.
  FColors.PaintMode = Value;
  // A stored text holds Lighting and Shading before PaintMode: reading keeps them.
  if (FLoading) return;
  // For example, gpmIlluminateLineOnly gives Lighting true and Shading false.
  FColors.Lighting = Value == gpmIlluminate || Value == gpmIlluminateLineOnly;
  FColors.Shading = Value != gpmIlluminateLineOnly;
  StyleChanged();
}

void TBGLGraphSeries::SetColorMap(TBGLGraphColorMap Value) {
  if (FColors.ColorMap == Value) return;
  FColors.ColorMap = Value;
  LoadColorMapTable(Value, FColors.MapColors);
  StyleChanged();
}

void TBGLGraphSeries::SetColor(const TColorVector& Value) {
  if (FColors.Color == Value) return;
  FColors.Color = Value;
  StyleChanged();
}

void TBGLGraphSeries::SetLighting(bool Value) {
  if (FColors.Lighting == Value) return;
  FColors.Lighting = Value;
  StyleChanged();
}

void TBGLGraphSeries::SetShading(bool Value) {
  if (FColors.Shading == Value) return;
  FColors.Shading = Value;
  StyleChanged();
}

void TBGLGraphSeries::SetOnGetValueColor(TGetValueColor Value) {
  // There is no equality check, so every call rebuilds the series.
  FOnGetValueColor = std::move(Value);
  StyleChanged();
}

// Exact float comparison: only a changed value rebuilds.
void TBGLGraphSeries::SetExtent(float& Field, float Value) {
  if (Field == Value) return;
  Field = Value;
  StyleChanged();
}

void TBGLGraphSeries::SetExtents(const TGLVector& Min, const TGLVector& Max) {
  FMin = Min;
  FMax = Max;
  StyleChanged();
}

// ---- update bracket ------------------------------------------------------------------------

void TBGLGraphSeries::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
  if (FUpdateCount == 0) return;
  // The count drops first: a failing recomputation leaves the bracket closed.
  if (--FUpdateCount == 0) UpdateValues();
}

void TBGLGraphSeries::UpdateValues() {
  // This runs only outside a bracket and outside loading, so nested brackets compute the values
  // once.
  if (FLoading || Updating()) return;
  CreateValues();
  StructureChanged();
}

// ---- colours and vertices ------------------------------------------------------------------

TColorVector TBGLGraphSeries::ValueColor(float W) const {
  if (FOnGetValueColor) return FOnGetValueColor(*this, W);
  return ValueColor3D(FColors, W);
}

TColorVector TBGLGraphSeries::VertexColor(const TGLVector& P) const {
  // With a z axis of 0 .. 10, a point at z 2.5 gives W 0.25; without a graph, or when Max does not
  // exceed Min, W is the raw z.
  float W = P.Z;
  if (const TBGLGraph* G = ParentGraph()) {
    const double Min = G->Axis(2).Min(), Max = G->Axis(2).Max();
    if (Max > Min) W = static_cast<float>((P.Z - Min) / (Max - Min));
  }
  return ValueColor(W);
}

TGLVector TBGLGraphSeries::BoxPoint(const TGLVector& P) const {
  const TBGLGraph* G = ParentGraph();
  return G ? G->AdjustToGraphBox(P) : P;
}

// Normals transform with the inverse of the per-axis scaling: a surface stretched along an
// axis tilts its normals away from that axis.
TGLVector TBGLGraphSeries::BoxNormal(const TGLVector& N) const {
  const TBGLGraph* G = ParentGraph();
  if (!G) return Normalized(N);
  // With a box scale of (2, 1, 1), the normal (1, 0, 1) becomes (0.5, 0, 1) before normalizing.
  const TGLVector S = G->BoxScale();
  return Normalized({N.X / S.X, N.Y / S.Y, N.Z / S.Z});
}

TGLVertex TBGLGraphSeries::EmitVertex(const TGLVector& P, const TGLVector& N) const {
  return {BoxPoint(P), BoxNormal(N), VertexColor(P)};
}

TGLVertex TBGLGraphSeries::EmitVertex(const TGLVector& P, const TGLVector& N,
                                      const TColorVector& Color) const {
  return {BoxPoint(P), BoxNormal(N), Color};
}

std::uint64_t TBGLGraphSeries::GeometryStamp() const {
  const TBGLGraph* G = ParentGraph();
  // Following the graph's scale revision makes a rescale mark this series' geometry stale.
  return G ? G->ScaleRevision() : 0;
}

int TBGLGraphSeries::CheckedSideCount(int Value) {
  // Both bounds are allowed values.
  if (Value < limits::kMinPlotPoints || Value > limits::kMaxPlotPoints)
    throw EBGLGraphError(
        QString::asprintf(bglmsg::GridCountRange, limits::kMinPlotPoints, limits::kMaxPlotPoints).toStdString());
  return Value;
}

}  // namespace qv
