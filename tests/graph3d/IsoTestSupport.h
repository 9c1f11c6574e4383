// Helpers of the isosurface and mesh export tests: sampled fields, volume sources from
// functions, and the topology of a triangle mesh after welding equal vertices.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "BGLMarchingCubes.h"
#include "qvGridSource.h"

namespace qv::test {

using TField = std::function<double(double X, double Y, double Z)>;

// The field sampled on N³ nodes over the cube [Lo, Hi]³, x fastest, with its grid.
struct TSampledField {
  std::vector<float> Values;
  TVolumeGrid Grid;
  TSampledField(const TField& F, int N, float Lo, float Hi) : Values(std::size_t(N) * N * N) {
    const float Step = (Hi - Lo) / float(N - 1);
    std::size_t At = 0;
    for (int K = 0; K < N; ++K)
      for (int J = 0; J < N; ++J)
        for (int I = 0; I < N; ++I) Values[At++] = float(F(Lo + I * Step, Lo + J * Step, Lo + K * Step));
    Grid = {N, N, N, {Lo, Lo, Lo}, {Step, Step, Step}, Values.data()};
  }
  TIsoSurface March(TIsoWirePlanes Wires = {}) const {
    TIsoSurface Out;
    MarchingCubes(Grid, 0, Wires, Out);
    return Out;
  }
};

class TFieldSource : public TVolumeSource {
 public:
  explicit TFieldSource(TField F) : FField(std::move(F)) {}
  double Value(double X, double Y, double Z) override { return FField(X, Y, Z); }

 private:
  TField FField;
};

inline double SphereField(double X, double Y, double Z) { return X * X + Y * Y + Z * Z - 1; }

// Vertices at exactly the same point become one; triangles keep their winding.
inline TTriangleMesh Welded(const TTriangleMesh& Mesh) {
  TTriangleMesh Out;
  std::map<std::array<float, 3>, std::uint32_t> Seen;
  std::vector<std::uint32_t> Map(Mesh.Positions.size());
  for (std::size_t N = 0; N < Mesh.Positions.size(); ++N) {
    const TGLVector& P = Mesh.Positions[N];
    const auto [It, New] = Seen.try_emplace({P.X, P.Y, P.Z}, std::uint32_t(Out.Positions.size()));
    if (New) {
      Out.Positions.push_back(P);
      Out.Normals.push_back(N < Mesh.Normals.size() ? Mesh.Normals[N] : TGLVector{});
    }
    Map[N] = It->second;
  }
  for (const auto& T : Mesh.Triangles) Out.Triangles.push_back({Map[T[0]], Map[T[1]], Map[T[2]]});
  return Out;
}

struct TTopology {
  int BorderEdges = 0;     // used by one triangle
  int OverusedEdges = 0;   // used by three or more
  int MisorientedEdges = 0;  // two triangles running the same way along the edge
  int DegenerateTriangles = 0;
  long Euler = 0;          // V − E + F
  std::vector<std::pair<std::uint32_t, std::uint32_t>> Borders;
};

inline TTopology Topology(const TTriangleMesh& Mesh) {
  TTopology R;
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<int, int>> Uses;  // (count, forward)
  for (const auto& T : Mesh.Triangles) {
    if (T[0] == T[1] || T[1] == T[2] || T[0] == T[2]) ++R.DegenerateTriangles;
    for (int S = 0; S < 3; ++S) {
      const std::uint32_t A = T[S], B = T[(S + 1) % 3];
      auto& U = Uses[{std::min(A, B), std::max(A, B)}];
      ++U.first;
      U.second += A < B ? 1 : -1;
    }
  }
  for (const auto& [Edge, U] : Uses) {
    if (U.first == 1) {
      ++R.BorderEdges;
      R.Borders.push_back(Edge);
    }
    if (U.first > 2) ++R.OverusedEdges;
    if (U.first == 2 && U.second != 0) ++R.MisorientedEdges;
  }
  R.Euler = long(Mesh.Positions.size()) - long(Uses.size()) + long(Mesh.Triangles.size());
  return R;
}

// A closed, consistently wound surface of one piece without handles.
inline void ExpectClosedSphereLike(const TTriangleMesh& Mesh) {
  const TTopology T = Topology(Welded(Mesh));
  EXPECT_GT(Mesh.Triangles.size(), 0u);
  EXPECT_EQ(T.BorderEdges, 0);
  EXPECT_EQ(T.OverusedEdges, 0);
  EXPECT_EQ(T.MisorientedEdges, 0);
  EXPECT_EQ(T.DegenerateTriangles, 0);
  EXPECT_EQ(T.Euler, 2);
}

inline void ExpectUnitNormals(const TTriangleMesh& Mesh) {
  for (const TGLVector& N : Mesh.Normals) {
    ASSERT_TRUE(std::isfinite(N.X) && std::isfinite(N.Y) && std::isfinite(N.Z));
    ASSERT_NEAR(Length(N), 1, 1e-5);
  }
}

}  // namespace qv::test
