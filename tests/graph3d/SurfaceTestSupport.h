// Small helpers of the grid surface tests: a source from lambdas and checks of geometry.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "BGLGridSurfaceSeries.h"

namespace qv {

// A surface source answering Value and Position from functions; a missing function answers
// "no value" (NaN).
class TValueSource : public TSurfaceSource {
 public:
  using TValueFn = std::function<double(double U, double V)>;
  using TPositionFn = std::function<TGLVector(double U, double V)>;
  explicit TValueSource(TValueFn Value, TPositionFn Position = nullptr)
      : FValue(std::move(Value)), FPosition(std::move(Position)) {}
  double Value(double U, double V) override {
    return FValue ? FValue(U, V) : std::numeric_limits<double>::quiet_NaN();
  }
  void Position(double U, double V, double& X, double& Y, double& Z) override {
    if (!FPosition) return TSurfaceSource::Position(U, V, X, Y, Z);
    const TGLVector P = FPosition(U, V);
    X = P.X, Y = P.Y, Z = P.Z;
  }

 private:
  TValueFn FValue;
  TPositionFn FPosition;
};

// Every stored property away from its default, UMin at 0 (not written, yet read back as 0).
inline void Configure(TBGLGridSurfaceSeries& S) {
  S.SetPaintMode(TBGLGraphPaintMode::gpmGrayScale);
  S.SetColorMap(TBGLGraphColorMap::cmpMagma);
  S.SetNumXValues(7);
  S.SetNumYValues(9);
  S.SetWirePitchHrzn(2);
  S.SetWirePitchVirt(3);
  S.SetWireFrame(false);
  S.SetWireColor({0.25f, 0.5f, 0.75f, 1});
  S.SetUMinMax(0, 2);
  S.SetVMinMax(-3, 0.5f);
}

template <class T>
std::unique_ptr<TBGLGridSurfaceSeries> MakeSeries() {
  return std::make_unique<T>();
}

// Equal batches: primitive, state, strips and every vertex.
inline bool SameGeometry(const TGLGeometry& A, const TGLGeometry& B) {
  if (A.size() != B.size()) return false;
  for (std::size_t K = 0; K < A.size(); ++K) {
    const TGLBatch &P = A[K], &Q = B[K];
    if (P.Primitive != Q.Primitive || P.Starts != Q.Starts || P.Counts != Q.Counts ||
        P.Lighting != Q.Lighting || P.Filled != Q.Filled || P.Color != Q.Color ||
        P.Vertices.size() != Q.Vertices.size())
      return false;
    for (std::size_t V = 0; V < P.Vertices.size(); ++V) {
      const TGLVertex &X = P.Vertices[V], &Y = Q.Vertices[V];
      if (!(X.Position == Y.Position) || !(X.Normal == Y.Normal) || !(X.Color == Y.Color)) return false;
    }
  }
  return true;
}

// Finite positions, unit normals, and strips that lie inside their batch.
inline void ExpectGeometrySane(const TGLGeometry& Geometry) {
  for (const TGLBatch& B : Geometry) {
    for (const TGLVertex& V : B.Vertices) {
      EXPECT_TRUE(std::isfinite(V.Position.X) && std::isfinite(V.Position.Y) && std::isfinite(V.Position.Z));
      EXPECT_NEAR(Length(V.Normal), 1, 1e-5);
    }
    ASSERT_EQ(B.Starts.size(), B.Counts.size());
    for (std::size_t K = 0; K < B.Starts.size(); ++K)
      EXPECT_LE(std::size_t(B.Starts[K] + B.Counts[K]), B.Vertices.size());
  }
}

}  // namespace qv
