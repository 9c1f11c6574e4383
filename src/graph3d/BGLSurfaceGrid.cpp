#include "BGLSurfaceGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();

bool IsFinite(const TGLVector& P) {
  return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z);
}

// A / |A| with the length in double, so that tangents of any finite size (1e-30 as 1e30) keep
// their direction; a zero or non-finite A gives a non-finite result: "no direction".
TGLVector Direction(const TGLVector& A) {
  const double Length = std::sqrt(double(A.X) * A.X + double(A.Y) * A.Y + double(A.Z) * A.Z);
  if (!(Length > 0) || !std::isfinite(Length)) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    return {NaN, NaN, NaN};
  }
  return {float(A.X / Length), float(A.Y / Length), float(A.Z / Length)};
}

}  // namespace

std::vector<float> GridParameters(float Min, float Max, int Count) {
  std::vector<float> Values(Count);
  const float Step = (Max - Min) / float(Count - 1);
  float Value = Min;
  for (int I = 0; I < Count - 1; ++I) {
    Values[I] = Value;
    Value += Step;
  }
  Values[Count - 1] = Max;
  return Values;
}

TSurfaceVertexMatrix::TSurfaceVertexMatrix(int Width, int Height)
    : FWidth(Width), FHeight(Height), FNodes(std::size_t(Width) * Height),
      FMin{kFloatMax, kFloatMax, kFloatMax}, FMax{-kFloatMax, -kFloatMax, -kFloatMax} {
  for (auto& Node : FNodes) {
    Node.HasError = true;
    Node.normal = {0, 0, 1};
  }
}

void TSurfaceVertexMatrix::SetPosition(int I, int J, const TGLVector& Position) {
  TVertexValue& Node = FNodes[Index(I, J)];
  const bool WasDefined = !Node.HasError;
  Node.HasError = !IsFinite(Position);
  Node.position = Node.HasError ? TGLVector{} : Position;
  FDefinedCount += int(!Node.HasError) - int(WasDefined);
  if (Node.HasError) return;
  FMin = {std::min(FMin.X, Position.X), std::min(FMin.Y, Position.Y), std::min(FMin.Z, Position.Z)};
  FMax = {std::max(FMax.X, Position.X), std::max(FMax.Y, Position.Y), std::max(FMax.Z, Position.Z)};
}

// The tangent at node (I, J) along the direction (DI, DJ) (one of u and v): towards the
// previous node, as the difference to it, when that node has a point; else away from the next
// node, which keeps the same orientation; else zero. The length is of no account: normals are
// normalised.
TGLVector TSurfaceVertexMatrix::Tangent(int I, int J, int DI, int DJ) const {
  const TGLVector& P = At(I, J).position;
  const int PI = I - DI, PJ = J - DJ, NI = I + DI, NJ = J + DJ;
  if (PI >= 0 && PJ >= 0 && Defined(PI, PJ)) return At(PI, PJ).position - P;
  if (NI < FWidth && NJ < FHeight && Defined(NI, NJ)) return P - At(NI, NJ).position;
  return {};
}

// Every defined node gets the normalised cross product of its tangents along u and v, in the
// order Orientation gives. Border rows and columns then take the normal of their inner
// neighbour (the one-sided differences there are the least accurate) when it has one. A node
// whose tangents give no direction (the pole of a sphere, a point whose neighbours have no
// point) takes the normal of a neighbour that has one, else (0, 0, 1); nodes without point
// keep (0, 0, 1). So no normal is ever a NaN.
void TSurfaceVertexMatrix::ComputeNormals(TNormalOrientation Orientation) {
  std::vector<bool> Valid(FNodes.size(), false);
  for (int I = 0; I < FWidth; ++I) {
    for (int J = 0; J < FHeight; ++J) {
      TVertexValue& Node = FNodes[Index(I, J)];
      Node.normal = {0, 0, 1};
      if (Node.HasError) continue;
      const TGLVector Du = Direction(Tangent(I, J, 1, 0));
      const TGLVector Dv = Direction(Tangent(I, J, 0, 1));
      const TGLVector N =
          Direction(Orientation == TNormalOrientation::UCrossV ? Cross(Du, Dv) : Cross(Dv, Du));
      if (!IsFinite(N)) continue;
      Node.normal = N;
      Valid[Index(I, J)] = true;
    }
  }
  CopyBorderNormals(Valid);
  RepairNormals(Valid);
}

// Node To takes the normal of From when both have a point and From's normal is valid.
void TSurfaceVertexMatrix::CopyNormal(int ToI, int ToJ, int FromI, int FromJ, std::vector<bool>& Valid) {
  if (!Defined(ToI, ToJ) || !Valid[Index(FromI, FromJ)]) return;
  FNodes[Index(ToI, ToJ)].normal = At(FromI, FromJ).normal;
  Valid[Index(ToI, ToJ)] = true;
}

// The first and last v rows from the rows inside them, then the first and last u columns
// likewise; a side of two nodes has no inside and keeps its own normals.
void TSurfaceVertexMatrix::CopyBorderNormals(std::vector<bool>& Valid) {
  if (FHeight > 2) {
    for (int I = 0; I < FWidth; ++I) {
      CopyNormal(I, 0, I, 1, Valid);
      CopyNormal(I, FHeight - 1, I, FHeight - 2, Valid);
    }
  }
  if (FWidth > 2) {
    for (int J = 0; J < FHeight; ++J) {
      CopyNormal(0, J, 1, J, Valid);
      CopyNormal(FWidth - 1, J, FWidth - 2, J, Valid);
    }
  }
}

// Defined nodes without a valid normal take the first valid one among their neighbours along
// v and then along u (one pass: a region of such nodes is only mended at its rim), else keep
// (0, 0, 1).
void TSurfaceVertexMatrix::RepairNormals(const std::vector<bool>& Valid) {
  static constexpr int Neighbours[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (int I = 0; I < FWidth; ++I) {
    for (int J = 0; J < FHeight; ++J) {
      if (!Defined(I, J) || Valid[Index(I, J)]) continue;
      for (const auto& [DI, DJ] : Neighbours) {
        const int NI = I + DI, NJ = J + DJ;
        if (NI < 0 || NJ < 0 || NI >= FWidth || NJ >= FHeight || !Valid[Index(NI, NJ)]) continue;
        FNodes[Index(I, J)].normal = At(NI, NJ).normal;
        break;
      }
    }
  }
}

TSurfaceVertexMatrix SampleSurfaceGrid(const std::vector<float>& Us, const std::vector<float>& Vs,
                                       const std::function<TGLVector(float U, float V)>& PositionAt) {
  TSurfaceVertexMatrix Matrix(int(Us.size()), int(Vs.size()));
  for (int J = 0; J < int(Vs.size()); ++J)
    for (int I = 0; I < int(Us.size()); ++I) Matrix.SetPosition(I, J, PositionAt(Us[I], Vs[J]));
  return Matrix;
}

}  // namespace qv
