#include "BGLVector3DSeries.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include "BGLArrowGeometry.h"
#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "qvLimits.h"

namespace qv {

namespace {

// The longest arrow's reach in cells along its furthest axis.
constexpr float kArrowReach = 0.9f;
// The arrow's sizes in units of the smallest cell edge in the box.
constexpr float kShaftRadius = 0.025f, kHeadRadius = 0.08f, kHeadLength = 0.25f;

}  // namespace

// ---- construction ----------------------------------------------------------------------------

void TBGLVector3DSeries::Assign(const TBGLGraphSeries& Source) {
  TBGLGraphSeries::Assign(Source);
  const auto* Field = dynamic_cast<const TBGLVector3DSeries*>(&Source);
  if (!Field) return;
  std::copy(std::begin(Field->FCounts), std::end(Field->FCounts), std::begin(FCounts));
  StructureChanged();
}

// ---- the grid -------------------------------------------------------------------------------

void TBGLVector3DSeries::SetCount(int Axis, int Value) {
  FCounts[Axis] = CheckedSideCount(Value);
}

// ---- data -----------------------------------------------------------------------------------

void TBGLVector3DSeries::Fill(TVectorSource& Source) {
  const int NX = FCounts[0], NY = FCounts[1], NZ = FCounts[2];
  if (static_cast<long long>(NX) * NY * NZ > limits::kMaxFieldCells)
    throw EBGLGraphError(
        QString::asprintf(bglmsg::FieldCellsTooMany, NX, NY, NZ, limits::kMaxFieldCells).toStdString());
  const TGLVector Min = MinExtent(), Step{(XMax() - XMin()) / NX, (YMax() - YMin()) / NY, (ZMax() - ZMin()) / NZ};
  std::vector<TArrowValue> Values;
  Values.reserve(std::size_t(NX) * NY * NZ);
  // The largest vector in cells: its furthest component divided by the cell size.
  double Reach = 0;
  for (int K = 0; K < NZ; ++K) {
    for (int J = 0; J < NY; ++J) {
      for (int I = 0; I < NX; ++I) {
        // Centres are counted from the minimum, not accumulated.
        const TGLVector P{Min.X + (I + 0.5f) * Step.X, Min.Y + (J + 0.5f) * Step.Y, Min.Z + (K + 0.5f) * Step.Z};
        double V[3];
        Source.Value(P.X, P.Y, P.Z, V[0], V[1], V[2]);
        TArrowValue& E = Values.emplace_back();
        E.pos = P;
        E.dir = {float(V[0]), float(V[1]), float(V[2])};
        E.HasError = !(std::isfinite(E.dir.X) && std::isfinite(E.dir.Y) && std::isfinite(E.dir.Z));
        if (E.HasError) continue;
        for (int A = 0; A < 3; ++A)
          if (Step[A] > 0) Reach = std::max(Reach, std::abs(double(E.dir[A])) / Step[A]);
      }
    }
  }
  FValues = std::move(Values);
  FSampled[0] = NX, FSampled[1] = NY, FSampled[2] = NZ;
  FStep = Step;
  FArrowScale = Reach > 0 && std::isfinite(Reach) ? float(kArrowReach / Reach) : 0;
  UpdateValues();
}

const TArrowValue& TBGLVector3DSeries::Value(int I, int J, int K) const {
  return FValues.at(std::size_t(I) + std::size_t(FSampled[0]) * (std::size_t(J) + std::size_t(FSampled[1]) * K));
}

bool TBGLVector3DSeries::DrawsArrow(const TArrowValue& E) {
  return !E.HasError && !(E.dir == TGLVector{});
}

int TBGLVector3DSeries::ArrowCount() const {
  if (FArrowScale == 0) return 0;
  return int(std::count_if(FValues.begin(), FValues.end(), DrawsArrow));
}

// ---- geometry -------------------------------------------------------------------------------

// One batch of triangles, lit in the lit modes; each arrow in the value colour of its layer's
// height. Arrow sizes follow the smallest cell edge as the box shows it.
void TBGLVector3DSeries::BuildGeometry(TGLGeometry& Geometry) {
  if (ArrowCount() == 0) return;
  const TGLVector BoxCell = BoxPoint(MinExtent() + FStep) - BoxPoint(MinExtent());
  float Cell = std::min({std::abs(BoxCell.X), std::abs(BoxCell.Y), std::abs(BoxCell.Z)});
  if (!(Cell > 0)) Cell = 0.1f;  // a flattened axis: sizes of an ordinary grid of 20 cells
  const TArrowShape Shape{kShaftRadius * Cell, kHeadRadius * Cell, kHeadLength * Cell};
  TGLBatch& Batch = Geometry.emplace_back();
  Batch.Primitive = TGLPrimitive::Triangles;
  Batch.Lighting = Lighting() && Shading();
  Batch.Vertices.reserve(std::size_t(ArrowCount()) * kArrowVertices);
  for (const TArrowValue& E : FValues) {
    if (!DrawsArrow(E)) continue;
    const TGLVector Half = ArrowVector(E) * 0.5f;
    const TGLVector Tail = BoxPoint(E.pos - Half), Head = BoxPoint(E.pos + Half);
    if (Tail == Head) continue;  // shorter than a float step of the box
    AddArrow(Batch, Tail, Head, Shape, VertexColor(E.pos));
  }
}

}  // namespace qv
