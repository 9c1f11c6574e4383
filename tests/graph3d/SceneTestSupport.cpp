/*
 * Implements the test series. Assign copies the points only when the source is itself a test
 * series. CreateValues counts its calls, throws when Fail is set, and sets the extents to the
 * points' per-axis bounding box. BuildGeometry emits one batch with one upward-normal vertex per
 * point.
 */
#include "SceneTestSupport.h"

#include "BGLGraphStreaming.h"
#include "qvStreaming.h"

#include <algorithm>

namespace qv::test {

void TTestSeries::Assign(const TBGLGraphSeries& Source) {
  TBGLGraphSeries::Assign(Source);
  if (const auto* S = dynamic_cast<const TTestSeries*>(&Source)) Points = S->Points;
}

void TTestSeries::CreateValues() {
  ++CreateCount;
  if (Fail) throw std::runtime_error("no values");
  // No points leaves the extents as they were. Otherwise Lo and Hi start at the first point, so
  // the min/max loop needs no sentinel values.
  if (Points.empty()) return;
  TGLVector Lo = Points[0], Hi = Points[0];
  for (const TGLVector& P : Points)
    for (int I = 0; I < 3; ++I) {
      Lo[I] = std::min(Lo[I], P[I]);
      Hi[I] = std::max(Hi[I], P[I]);
    }
  SetExtents(Lo, Hi);
}

void TTestSeries::BuildGeometry(TGLGeometry& Geometry) {
  ++BuildCount;
  TGLBatch B;
  B.Lighting = Lighting();
  for (const TGLVector& P : Points) B.Vertices.push_back(EmitVertex(P, {0, 0, 1}));
  Geometry.push_back(std::move(B));
}

void RegisterTestSeries() {
  RegisterBGLGraphClasses();
  // The static initialiser registers TTestSeries once per process. Later calls only repeat
  // RegisterBGLGraphClasses.
  static const bool Done = [] {
    RegisterStreamClass<TTestSeries>("TTestSeries").Inherits<TBGLGraphSeries>();
    return true;
  }();
  (void)Done;
}

}  // namespace qv::test
