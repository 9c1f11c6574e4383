// The marching cubes algorithm alone, on sampled fields: closed surfaces, shared vertices,
// normals, the sign rule for undefined and infinite samples, and refused grids.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "IsoTestSupport.h"

namespace qv::test {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct TClosedCase {
  const char* Name;
  TField Field;
  int N;
  float Lo, Hi;
};

// Each of these bounds a region strictly inside its box, so its surface must be closed,
// orientable and of one piece without handles (Euler characteristic 2).
const TClosedCase ClosedCases[] = {
    {"sphere at 25", SphereField, 25, -1.5f, 1.5f},
    {"sphere at 8", SphereField, 8, -1.5f, 1.5f},
    {"off-centre ellipsoid", [](double X, double Y, double Z) { return 4 * (X - 0.3) * (X - 0.3) + Y * Y + 2 * Z * Z - 1; }, 30, -1.5f, 1.5f},
    // The poles of 1/r² at the origin (a node) grow no blob inside: +∞ counts as above, −∞
    // as below, like their neighbours.
    {"pole below", [](double X, double Y, double Z) { return 1 - 1 / (X * X + Y * Y + Z * Z); }, 25, -1.5f, 1.5f},
    {"pole above, negated", [](double X, double Y, double Z) { return 1 / (X * X + Y * Y + Z * Z) - 1; }, 25, -1.5f, 1.5f},
    // Undefined where the ball's x > 0: the undefined part counts as below like the rest of
    // the ball, so the surface stays the closed sphere.
    {"half ball undefined", [](double X, double Y, double Z) { return X > 0 && SphereField(X, Y, Z) < 0 ? NaN : SphereField(X, Y, Z); }, 25, -1.5f, 1.5f},
    // Positive everywhere but undefined in a ball: the mesh closes along the ball's border.
    {"undefined ball", [](double X, double Y, double Z) { return SphereField(X, Y, Z) < 0 ? NaN : 1.0; }, 25, -1.5f, 1.5f},
    {"-inf ball", [](double X, double Y, double Z) { return SphereField(X, Y, Z) < 0 ? -Inf : 1.0; }, 25, -1.5f, 1.5f},
};

class ClosedSurfaceTest : public testing::TestWithParam<TClosedCase> {};

TEST_P(ClosedSurfaceTest, IsWatertightWithUnitNormals) {
  const TClosedCase& C = GetParam();
  const TSampledField F(C.Field, C.N, C.Lo, C.Hi);
  const TIsoSurface S = F.March();
  ExpectClosedSphereLike(S.Mesh);
  // Shared vertices: welding equal points finds nothing to merge.
  EXPECT_EQ(Welded(S.Mesh).Positions.size(), S.Mesh.Positions.size());
  ExpectUnitNormals(S.Mesh);
}

INSTANTIATE_TEST_SUITE_P(Fields, ClosedSurfaceTest, testing::ValuesIn(ClosedCases),
                         [](const auto& Info) {
                           std::string Name;
                           for (const char C : std::string(Info.param.Name)) Name += std::isalnum(C) ? C : '_';
                           return Name;
                         });

TEST(MarchingCubesTest, SphereVerticesNormalsAndWinding) {
  const TSampledField F(SphereField, 25, -1.5f, 1.5f);
  const TIsoSurface S = F.March();
  for (std::size_t N = 0; N < S.Mesh.Positions.size(); ++N) {
    const TGLVector P = S.Mesh.Positions[N];
    EXPECT_NEAR(Length(P), 1, 0.02);
    // Normals point outwards (up the field), nearly radially.
    EXPECT_GT(Dot(S.Mesh.Normals[N], Normalized(P)), 0.999f);
  }
  // Triangles wind counter-clockwise seen from outside.
  for (const auto& T : S.Mesh.Triangles) {
    const TGLVector &A = S.Mesh.Positions[T[0]], &B = S.Mesh.Positions[T[1]], &C = S.Mesh.Positions[T[2]];
    EXPECT_GT(Dot(Cross(B - A, C - A), A + B + C), 0);
  }
}

// ∇(xy + z) = (y, x, 1) varies across every edge in its other components, and central
// differences are exact for it: a normal built from only some interpolated components, or
// from one corner's gradient, differs from the true one.
TEST(MarchingCubesTest, NormalsInterpolateEveryComponent) {
  const TSampledField F([](double X, double Y, double Z) { return X * Y + Z - 0.1; }, 9, -1, 1);
  const TIsoSurface S = F.March();
  ASSERT_FALSE(S.Mesh.Empty());
  for (std::size_t N = 0; N < S.Mesh.Positions.size(); ++N) {
    const TGLVector P = S.Mesh.Positions[N], E = Normalized({P.Y, P.X, 1});
    EXPECT_NEAR(S.Mesh.Normals[N].X, E.X, 1e-3) << N;
    EXPECT_NEAR(S.Mesh.Normals[N].Y, E.Y, 1e-3) << N;
    EXPECT_NEAR(S.Mesh.Normals[N].Z, E.Z, 1e-3) << N;
  }
}

// One sample in the middle of a field of 1: which values give a small closed surface round
// it and which give none.
struct TCentreCase {
  const char* Name;
  double Centre;
  bool Surface;
};
const TCentreCase CentreCases[] = {
    {"+inf is above", Inf, false}, {"large is above", 1e30, false}, {"level is above", 0, false},
    {"NaN is below", NaN, true},   {"-inf is below", -Inf, true},   {"negative is below", -1, true},
};

TEST(MarchingCubesTest, SignRuleOfOneSample) {
  for (const TCentreCase& C : CentreCases) {
    const TSampledField F([&](double X, double Y, double Z) { return X == 0 && Y == 0 && Z == 0 ? C.Centre : 1.0; }, 5, -1, 1);
    const TIsoSurface S = F.March();
    if (!C.Surface) {
      EXPECT_TRUE(S.Mesh.Empty()) << C.Name;
      continue;
    }
    ExpectClosedSphereLike(S.Mesh);
    ExpectUnitNormals(S.Mesh);
    EXPECT_EQ(S.Mesh.Triangles.size(), 8u) << C.Name;  // an octahedron round the node
  }
}

// Cut by the box, the sphere's surface ends exactly on the box's faces.
TEST(MarchingCubesTest, BoxCuttingTheSphereLeavesBordersOnItsFacesOnly) {
  struct TCut { float Lo, Hi; };
  for (const TCut C : {TCut{0, 1.5f}, TCut{-0.5f, 1.5f}, TCut{-1.5f, 0.25f}}) {
    const TSampledField F(SphereField, 25, C.Lo, C.Hi);
    const TIsoSurface S = F.March();
    const TTriangleMesh W = Welded(S.Mesh);
    const TTopology T = Topology(W);
    EXPECT_GT(T.BorderEdges, 0);
    EXPECT_EQ(T.OverusedEdges, 0);
    EXPECT_EQ(T.MisorientedEdges, 0);
    auto OnFace = [&](const TGLVector& P, int A) { return P[A] == C.Lo || P[A] == C.Hi; };
    for (const auto& [A, B] : T.Borders) {
      bool Shared = false;
      for (int Axis = 0; Axis < 3; ++Axis) Shared |= OnFace(W.Positions[A], Axis) && OnFace(W.Positions[B], Axis);
      EXPECT_TRUE(Shared) << C.Lo << ".." << C.Hi;
    }
  }
}

// Random samples inside a border of positive ones use every case, ambiguous faces included:
// two cells sharing a face must cut it alike, or the surface gets cracks.
TEST(MarchingCubesTest, RandomFieldsStayWatertight) {
  std::mt19937 Random(20261213);
  std::uniform_real_distribution<float> Value(-1, 1);
  for (int Round = 0; Round < 20; ++Round) {
    const TSampledField F(
        [&](double X, double Y, double Z) {
          const bool Border = std::abs(X) == 1 || std::abs(Y) == 1 || std::abs(Z) == 1;
          return Border ? 1.0 : double(Value(Random));
        },
        8, -1, 1);
    const TIsoSurface S = F.March();
    const TTopology T = Topology(Welded(S.Mesh));
    EXPECT_EQ(T.BorderEdges, 0) << Round;
    EXPECT_EQ(T.OverusedEdges, 0) << Round;
    EXPECT_EQ(T.MisorientedEdges, 0) << Round;
    EXPECT_EQ(T.DegenerateTriangles, 0) << Round;
    ExpectUnitNormals(S.Mesh);
  }
}

TEST(MarchingCubesTest, NoSignChangeGivesNothing) {
  for (const float Half : {0.5f, 0.1f}) {
    const TSampledField Inside(SphereField, 25, -Half, Half);
    EXPECT_TRUE(Inside.March().Mesh.Empty());
  }
  const TSampledField Outside(SphereField, 10, 2, 3);
  EXPECT_TRUE(Outside.March().Mesh.Empty());
}

TEST(MarchingCubesTest, RefusesBadGrids) {
  const std::vector<float> Values(8, 1.0f);
  const TVolumeGrid Bad[] = {
      {1, 2, 2, {}, {1, 1, 1}, Values.data()}, {2, 0, 2, {}, {1, 1, 1}, Values.data()},
      {2, 2, -3, {}, {1, 1, 1}, Values.data()}, {2, 2, 2, {}, {1, 1, 1}, nullptr},
      {2000, 2000, 2000, {}, {1, 1, 1}, Values.data()},
  };
  for (const TVolumeGrid& G : Bad) {
    TIsoSurface Out;
    EXPECT_THROW(MarchingCubes(G, 0, {}, Out), std::invalid_argument) << G.NX << " " << G.NY << " " << G.NZ;
  }
}

// Wire lines lie in the chosen planes, every n-th from the first and the last, and join
// vertices of the surface.
TEST(MarchingCubesTest, WiresLieInTheirPlanes) {
  const TSampledField F(SphereField, 25, -1.5f, 1.5f);
  const float Step = 3.0f / 24;
  const TIsoSurface ZOnly = F.March({{0, 0, 5}});
  ASSERT_FALSE(ZOnly.Wires.empty());
  std::set<int> Planes;
  for (const auto& W : ZOnly.Wires) {
    const TGLVector A = ZOnly.Mesh.Positions[W[0]], B = ZOnly.Mesh.Positions[W[1]];
    EXPECT_EQ(A.Z, B.Z);
    const float K = (A.Z + 1.5f) / Step;
    EXPECT_NEAR(K, std::round(K), 1e-4);
    Planes.insert(int(std::lround(K)));
  }
  // Of planes 0 .. 24 the sphere cuts 5 .. 19 (4 and 20 touch it at its poles only, where
  // the level is met, not crossed): of 0, 5, ..., 20 and 24 that leaves 5, 10 and 15.
  EXPECT_EQ(Planes, (std::set<int>{5, 10, 15}));
  // The last plane counts whatever the pitch: a box ending at z = 0.5 has it in plane 16.
  const TSampledField Cut(SphereField, 17, -1.5f, 0.5f);
  const TIsoSurface Top = Cut.March({{0, 0, 5}});
  std::set<float> Heights;
  for (const auto& W : Top.Wires) Heights.insert(Top.Mesh.Positions[W[0]].Z);
  EXPECT_EQ(Heights, (std::set<float>{-1.5f + 5 * 0.125f, -1.5f + 10 * 0.125f, -1.5f + 15 * 0.125f, 0.5f}));
  // Every plane of every axis: each wire is in one plane of constant x, y or z.
  const TIsoSurface All = F.March({{1, 1, 1}});
  for (const auto& W : All.Wires) {
    const TGLVector A = All.Mesh.Positions[W[0]], B = All.Mesh.Positions[W[1]];
    EXPECT_TRUE(A.X == B.X || A.Y == B.Y || A.Z == B.Z);
  }
  // Each plane cuts the sphere in closed loops: every wire vertex ends two wires.
  std::map<std::uint32_t, int> Ends;
  for (const auto& W : ZOnly.Wires) ++Ends[W[0]], ++Ends[W[1]];
  for (const auto& [V, Count] : Ends) EXPECT_EQ(Count, 2);
  EXPECT_TRUE(F.March().Wires.empty());
}

}  // namespace
}  // namespace qv::test
