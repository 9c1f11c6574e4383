#include "BGLLineSeries.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "qvLimits.h"

namespace qv {

namespace {

// The narrowest span of the parameter interval.
constexpr float kMinSpan = 1e-8f;
// A turn of 180° or more is no bend limit at all; 0° would bisect every sample to full depth.
constexpr int kMinMaxBend = 1, kMaxMaxBend = 179;

void CheckSetting(int Value, int Min, int Max) {
  if (Value < Min || Value > Max)
    throw EBGLGraphError(QString::asprintf(bglmsg::SettingOutOfRange, Value).toStdString());
}

// A normal of a line vertex, for the lights: the binormal of the two chords at the point (the
// normal of the plane they span), or, where they are parallel, the direction perpendicular to
// the chord that is nearest to the z axis (x for a vertical chord).
TGLVector CurveNormal(const TGLVector& In, const TGLVector& Out) {
  const TGLVector Tangent = Normalized(In + Out, Normalized(Out, Normalized(In)));
  const TGLVector Up = std::abs(Tangent.Z) > 0.999f ? TGLVector{1, 0, 0} : TGLVector{0, 0, 1};
  const TGLVector Across = Normalized(Up - Tangent * Dot(Up, Tangent));
  return Normalized(Cross(In, Out), Across);
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

void TBGLLineSeries::Assign(const TBGLGraphSeries& Source) {
  TBGLGraphSeries::Assign(Source);
  const auto* Line = dynamic_cast<const TBGLLineSeries*>(&Source);
  if (!Line) return;
  FPlotPoints = Line->FPlotPoints;
  FPlotDivision = Line->FPlotDivision;
  FMaxBend = Line->FMaxBend;
  FLineColor = Line->FLineColor;
  FLineWidth = Line->FLineWidth;
  StructureChanged();
}

// ---- the interval and sampling ------------------------------------------------------------------

void TBGLLineSeries::SetMinMax(float AMin, float AMax) {
  if (AMin > AMax) std::swap(AMin, AMax);
  // Where 1e-8 is below a float's step at AMin, the next float above it.
  if (AMax - AMin < kMinSpan) AMax = std::max(AMin + kMinSpan, std::nextafter(AMin, INFINITY));
  FTMin = AMin;
  FTMax = AMax;
}

void TBGLLineSeries::SetPlotPoints(int Value) {
  FPlotPoints = CheckedSideCount(Value);
}

void TBGLLineSeries::SetPlotDivision(int Value) {
  CheckSetting(Value, 0, limits::kMaxPlotDivisions);
  FPlotDivision = Value;
}

void TBGLLineSeries::SetMaxBend(int Value) {
  CheckSetting(Value, kMinMaxBend, kMaxMaxBend);
  FMaxBend = Value;
}

// ---- the look -------------------------------------------------------------------------------

void TBGLLineSeries::SetLineColor(const TColorVector& Value) {
  if (Value == FLineColor) return;
  FLineColor = Value;
  StructureChanged();
}

void TBGLLineSeries::SetLineWidth(int Value) {
  CheckSetting(Value, 0, limits::kMaxLineWidth);
  if (Value == FLineWidth) return;
  FLineWidth = Value;
  StructureChanged();
}

// ---- data -----------------------------------------------------------------------------------

void TBGLLineSeries::Fill(TCurveSource& Source) {
  TSpaceCurve Curve = SampleSpaceCurve(Source, {FTMin, FTMax, FPlotPoints, FPlotDivision, double(FMaxBend)});
  if (Curve.PointCount() < 2) throw EBGLGraphError(bglmsg::NoCurvePoints);
  FCurve = std::move(Curve);
  UpdateValues();
}

void TBGLLineSeries::CreateValues() {
  if (FCurve.Pieces.empty()) return;
  TGLVector Min = FCurve.Pieces.front().front(), Max = Min;
  for (const auto& Piece : FCurve.Pieces) {
    for (const TGLVector& P : Piece) {
      for (int I = 0; I < 3; ++I) {
        Min[I] = std::min(Min[I], P[I]);
        Max[I] = std::max(Max[I], P[I]);
      }
    }
  }
  SetExtents(Min, Max);
}

// ---- geometry -------------------------------------------------------------------------------

TColorVector TBGLLineSeries::PointColor(const TGLVector& P) const {
  return PaintMode() == TBGLGraphPaintMode::gpmColor ? FLineColor : VertexColor(P);
}

// One line strip per piece of two points or more (a lone point between two gaps has no line to
// draw).
void TBGLLineSeries::BuildGeometry(TGLGeometry& Geometry) {
  TGLBatch Batch;
  Batch.Primitive = TGLPrimitive::LineStrip;
  Batch.Lighting = Lighting();
  Batch.LineWidth = DrawnLineWidth();
  for (const auto& Piece : FCurve.Pieces) {
    if (Piece.size() < 2) continue;
    Batch.Starts.push_back(int(Batch.Vertices.size()));
    Batch.Counts.push_back(int(Piece.size()));
    for (std::size_t K = 0; K < Piece.size(); ++K) {
      const TGLVector In = Piece[K] - Piece[K > 0 ? K - 1 : K];
      const TGLVector Out = Piece[K + 1 < Piece.size() ? K + 1 : K] - Piece[K];
      Batch.Vertices.push_back(EmitVertex(Piece[K], CurveNormal(In, Out), PointColor(Piece[K])));
    }
  }
  if (!Batch.Vertices.empty()) Geometry.push_back(std::move(Batch));
}

}  // namespace qv
