// The grid surface series: positions by kind, filling, counts and pitches, and the geometry
// they build. Series stand alone here (box coordinates are data coordinates, a vertex's value
// is its height) unless a test says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "SurfaceTestSupport.h"
#include "qvLimits.h"

namespace qv {
namespace {

constexpr double Pi = std::numbers::pi;
// A double NaN; sources below cast it with float(NaN) to give a point without a value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// ---- positions by kind --------------------------------------------------------------------

TEST(SurfaceSeriesPositions, CartesianLeavesHolesWhereTheValueIsUndefined) {
  // z = Log[x] over [−1, 1]²: no value where x ≤ 0, which must be a hole, not a plateau at
  // height 0. The middle column (x about 0, either side by rounding) may go either way.
  TBGLSurfaceSeries S;
  // The default grid is 25 by 25 nodes over [-1, 1]², so u steps by 2/24 = 1/12. std::log gives
  // NaN for u < 0 and -inf for u = 0, and both must count as undefined.
  TValueSource Source([](double U, double) { return std::log(U); });
  S.Fill(Source);
  const auto& M = S.Vertices();
  EXPECT_TRUE(M.HasInvalidValue());
  EXPECT_GE(M.DefinedCount(), 12 * 25);
  EXPECT_LE(M.DefinedCount(), 13 * 25);
  for (int I = 0; I < 25; ++I) {
    for (int J = 0; J < 25; ++J) {
      const TGLVector P = M.At(I, J).position;
      // I > 12 means u > 0. The stored X is read back so that Z is compared with the logarithm of
      // the same float.
      if (I > 12) {
        ASSERT_TRUE(M.Defined(I, J)) << I << ", " << J;
        EXPECT_FLOAT_EQ(P.Z, float(std::log(double(P.X)))) << I << ", " << J;
      } else if (I < 12) {
        EXPECT_FALSE(M.Defined(I, J)) << I << ", " << J;
      }
    }
  }
  // The extents are those of the defined points: nothing at height 0 widens them, so the top
  // is Log[1] = 0 and the bottom far below.
  EXPECT_FLOAT_EQ(M.Max().Z, 0.0f);
  // The smallest positive column, u = 1/12, gives log(1/12) ≈ -2.48.
  EXPECT_LT(M.Min().Z, -2.0f);
  const TGLGeometry& G = S.Geometry();
  ASSERT_FALSE(G.empty());
  // A surface with holes is filled as separate triangles, not as the strips a complete surface
  // gets.
  EXPECT_EQ(G[0].Primitive, TGLPrimitive::Triangles);
}

TEST(SurfaceSeriesPositions, CartesianValuesBeyondAFloatAreUndefined) {
  TBGLSurfaceSeries S;
  // 1e300 is beyond the largest float (about 3.4e38), so every u > 0 node must be undefined. The
  // defined nodes all have u ≤ 0, so the top extent cannot exceed 0.
  TValueSource Source([](double U, double) { return U > 0 ? 1e300 : U; });
  S.Fill(Source);
  const auto& M = S.Vertices();
  EXPECT_TRUE(M.HasInvalidValue());
  EXPECT_LE(M.Max().Z, 0.0f);
}

TEST(SurfaceSeriesPositions, CartesianWithoutAnyValueFailsToFill) {
  // Every node gets the same non-finite value, so no node is defined and Fill must throw instead
  // of leaving an empty surface.
  for (const double Value : {NaN, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    TBGLSurfaceSeries S;
    TValueSource Source([&](double, double) { return Value; });
    EXPECT_THROW(S.Fill(Source), EBGLGraphError) << Value;
  }
}

// Make builds a fresh series of one kind. U, V and Value are the parameters and value of node (0,
// 0), and Expected is the point that kind must place it at.
struct TKindCase {
  const char* Name;
  std::function<std::unique_ptr<TBGLGridSurfaceSeries>()> Make;
  double U, V, Value;
  TGLVector Expected;
};

class SurfaceSeriesKindTest : public testing::TestWithParam<TKindCase> {};

TEST_P(SurfaceSeriesKindTest, MapsANodeToItsPoint) {
  const TKindCase& C = GetParam();
  auto S = C.Make();
  // Each range starts at the case's parameter, so the first node sits exactly on it. The width of
  // 1 only keeps the range non-empty.
  S->SetUMinMax(float(C.U), float(C.U) + 1);
  S->SetVMinMax(float(C.V), float(C.V) + 1);
  // Both a value function and a point function are given. The point is (u, v, value), so the
  // Cartesian, parametric and revolution cases all expect (0.5, -2, 7).
  TValueSource Source([&](double, double) { return C.Value; },
                      [&](double U, double V) { return TGLVector{float(U), float(V), float(C.Value)}; });
  S->Fill(Source);
  const TGLVector P = S->Vertices().At(0, 0).position;
  EXPECT_NEAR(P.X, C.Expected.X, 1e-5);
  EXPECT_NEAR(P.Y, C.Expected.Y, 1e-5);
  EXPECT_NEAR(P.Z, C.Expected.Z, 1e-5);
}

// S3 = sin(π/3) = cos(π/6) ≈ 0.866. Spherical: x = 2·sin(π/2)·cos(π/3) = 1, y =
// 2·sin(π/2)·sin(π/3) = 2·S3, z = 2·cos(π/2) = 0. Cylindrical: x = 2·cos(π/6) = 2·S3, y =
// 2·sin(π/6) = 1, z = 5.
const float S3 = float(std::sqrt(3.0) / 2);
// The last argument names each instance after its case, so a failure reports the kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SurfaceSeriesKindTest,
    testing::Values(
        TKindCase{"Cartesian", MakeSeries<TBGLSurfaceSeries>, 0.5, -2, 7, {0.5f, -2, 7}},
        TKindCase{"Parametric", MakeSeries<TBGLParamSurfaceSeries>, 0.5, -2, 7, {0.5f, -2, 7}},
        TKindCase{"Revolution", MakeSeries<TBGLRevolutionGraphSeries>, 0.5, -2, 7, {0.5f, -2, 7}},
        // r = 2 at azimuth π/3 and polar angle π/2.
        TKindCase{"Spherical", MakeSeries<TBGLSphericalSurfaceSeries>, Pi / 3, Pi / 2, 2, {1, 2 * S3, 0}},
        // r = 2 at angle π/6 and height 5.
        TKindCase{"Cylindrical", MakeSeries<TBGLCylindricalGraphSeries>, Pi / 6, 5, 2, {2 * S3, 1, 5}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SurfaceSeriesPositions, SphereOfRadiusOneIsClosedWithOutwardNormals) {
  TBGLSphericalSurfaceSeries S;
  S.SetUMinMax(0, float(2 * Pi));
  S.SetVMinMax(0, float(Pi));
  TValueSource Source([](double, double) { return 1.0; });
  S.Fill(Source);
  const auto& M = S.Vertices();
  for (int J = 0; J < 25; ++J) {
    // The seam u = 0 and u = 2π meets.
    EXPECT_NEAR(M.At(0, J).position.X, M.At(24, J).position.X, 1e-6);
    EXPECT_NEAR(M.At(0, J).position.Y, M.At(24, J).position.Y, 1e-6);
    for (int I = 0; I < 25; ++I) {
      // With radius 1, every node lies on the unit sphere.
      EXPECT_NEAR(Length(M.At(I, J).position), 1, 1e-5);
      if (J > 0 && J < 24) {  // away from the poles
        // For a unit position, a dot product above 0.9 keeps the normal within about 26° of
        // pointing outward. Rows 0 and 24 are skipped because every azimuth there maps to the same
        // pole point.
        EXPECT_GT(Dot(M.At(I, J).normal, M.At(I, J).position), 0.9f);
      }
    }
  }
  // The poles at polar angles 0 and π give the z extents of ±1.
  EXPECT_NEAR(S.ZMin(), -1, 1e-6);
  EXPECT_NEAR(S.ZMax(), 1, 1e-6);
}

TEST(SurfaceSeriesPositions, CylinderAndRevolvedCylinderHaveOutwardNormals) {
  // A cylindrical surface r = 1, and the surface of revolution {1, t}: (cos s, sin s, t).
  TBGLCylindricalGraphSeries Cylinder;
  Cylinder.SetUMinMax(0, float(2 * Pi));
  TValueSource Radius([](double, double) { return 1.0; });
  Cylinder.Fill(Radius);
  TBGLRevolutionGraphSeries Revolved;
  Revolved.SetUMinMax(0, 1);
  Revolved.SetVMinMax(0, float(2 * Pi));
  // No value function; the point function takes (u, v) as (height t, angle). This yields the unit
  // cylinder again, reached through a different kind.
  TValueSource Turned(nullptr, [](double T, double Angle) {
    return TGLVector{float(std::cos(Angle)), float(std::sin(Angle)), float(T)};
  });
  Revolved.Fill(Turned);
  // Both series are viewed through their common base so that one loop checks them.
  for (const TBGLGridSurfaceSeries* S : {static_cast<TBGLGridSurfaceSeries*>(&Cylinder),
                                         static_cast<TBGLGridSurfaceSeries*>(&Revolved)}) {
    const auto& M = S->Vertices();
    for (int I = 0; I < 25; ++I) {
      for (int J = 0; J < 25; ++J) {
        // The position projected onto the xy plane is the outward radial direction, of length 1 on
        // these cylinders.
        const TGLVector Out{M.At(I, J).position.X, M.At(I, J).position.Y, 0};
        EXPECT_GT(Dot(M.At(I, J).normal, Out), 0.9f) << I << ", " << J;
      }
    }
  }
}

// ---- filling ------------------------------------------------------------------------------

TEST(SurfaceSeriesFill, KeepsExtentsOfTheDefinedPoints) {
  TBGLParamSurfaceSeries S;
  S.SetUMinMax(0, 2);
  S.SetVMinMax(-1, 3);
  // With 25 nodes, u steps by 1/12 and v by 1/6. The test U > 1.9 && V > 2.9 therefore catches
  // only (23/12, 3) and (2, 3). x still reaches 2 at v = 17/6, and y reaches 3 at u = 11/6.
  TValueSource Source(nullptr, [](double U, double V) {
    return U > 1.9 && V > 2.9 ? TGLVector{float(NaN), 0, 0} : TGLVector{float(U), float(V), float(U * V)};
  });
  S.Fill(Source);
  EXPECT_TRUE(S.Vertices().HasInvalidValue());
  EXPECT_FLOAT_EQ(S.XMin(), 0);
  EXPECT_FLOAT_EQ(S.XMax(), 2);
  EXPECT_FLOAT_EQ(S.YMin(), -1);
  EXPECT_FLOAT_EQ(S.YMax(), 3);
  EXPECT_FLOAT_EQ(S.ZMin(), -2);
  // The largest product, 2 · 3, belongs to the node without point.
  EXPECT_LT(S.ZMax(), 6);
}

TEST(SurfaceSeriesFill, InsideABracketTheExtentsComeWhenItCloses) {
  TBGLSurfaceSeries S;
  TValueSource Source([](double U, double) { return 10 * U; });
  {
    // While the bracket is open, Fill stores the vertices but leaves the extents untouched. Close
    // brings them in line with the filled data, which spans 10·u over [-1, 1].
    TUpdateBracket Bracket(S);
    S.Fill(Source);
    EXPECT_FLOAT_EQ(S.ZMax(), 1);  // the default extents still
    Bracket.Close();
  }
  EXPECT_FLOAT_EQ(S.ZMax(), 10);
  EXPECT_FLOAT_EQ(S.ZMin(), -10);
}

TEST(SurfaceSeriesFill, AllOrAllButOneNodesUndefinedIsAnError) {
  for (int Defined : {0, 1}) {
    TBGLParamSurfaceSeries S;
    TValueSource Source(nullptr, [&](double U, double V) {
      // The node at u = v = -1 is the first node of the default range, so the exact comparison
      // hits it. With Defined = 1, that single node is the only defined one.
      return Defined && U == -1 && V == -1 ? TGLVector{} : TGLVector{float(NaN), 0, 0};
    });
    try {
      S.Fill(Source);
      ADD_FAILURE() << "no error with " << Defined << " defined node";
    } catch (const EBGLGraphError& E) {
      // The exact message text is compared, so changing the series' message means changing it
      // here.
      EXPECT_STREQ(E.what(), "すべての点が値を持ちません");
    }
    // No earlier fill exists, so the refused fill leaves no vertices behind.
    EXPECT_TRUE(S.Vertices().Empty());
  }
}

TEST(SurfaceSeriesFill, AFailedFillLeavesThePreviousDataAndGeometry) {
  TBGLParamSurfaceSeries S;
  // The first fill succeeds on 25 by 25 nodes. Its corner (24, 24) at u = v = 1 has z = 2, which
  // the loop checks against.
  TValueSource First(nullptr, [](double U, double V) { return TGLVector{float(U), float(V), float(U + V)}; });
  S.Fill(First);
  const TGLGeometry Before = S.Geometry();
  const float ZMax = S.ZMax();
  // Throws part way through sampling, once u turns positive.
  TValueSource Throwing(nullptr, [](double U, double) -> TGLVector {
    if (U > 0) throw std::runtime_error("the source's error");
    return {};
  });
  TValueSource Undefined(nullptr, [](double, double) { return TGLVector{float(NaN), 0, 0}; });
  for (TValueSource* Source : {&Throwing, &Undefined}) {
    // A count changed before a failed fill does not reach the stored grid, which stays 25 wide.
    S.SetNumXValues(7);
    EXPECT_ANY_THROW(S.Fill(*Source));
    EXPECT_EQ(S.Vertices().Width(), 25);
    EXPECT_FLOAT_EQ(S.Vertices().At(24, 24).position.Z, 2);
    EXPECT_EQ(S.ZMax(), ZMax);
    EXPECT_TRUE(SameGeometry(S.Geometry(), Before));
  }
}

TEST(SurfaceSeriesFill, CountsAndRangesApplyToTheNextFill) {
  TBGLSurfaceSeries S;
  S.SetNumXValues(3);
  S.SetNumYValues(4);
  S.SetUMinMax(5, 1);  // reversed: exchanged
  S.SetVMinMax(2, 2);  // empty: widened
  EXPECT_EQ(S.UMin(), 1);
  EXPECT_EQ(S.UMax(), 5);
  EXPECT_EQ(S.VMin(), 2);
  EXPECT_FLOAT_EQ(S.VMax(), 2 + 1e-8f);
  TValueSource Source([](double, double) { return 0.0; });
  S.Fill(Source);
  EXPECT_EQ(S.Vertices().Width(), 3);
  EXPECT_EQ(S.Vertices().Height(), 4);
  // Three nodes over [1, 5] step by 2, so node 1 is at x = 3.
  EXPECT_EQ(S.Vertices().At(1, 0).position.X, 3);
}

// ---- counts and pitches -------------------------------------------------------------------

TEST(SurfaceSeriesCounts, OutsideTheLimitsAreRefused) {
  TBGLSurfaceSeries S;
  for (int Bad : {-5, 0, 1, 1001, std::numeric_limits<int>::max()}) {
    EXPECT_THROW(S.SetNumXValues(Bad), EBGLGraphError) << Bad;
    EXPECT_THROW(S.SetNumYValues(Bad), EBGLGraphError) << Bad;
  }
  // The refused values leave the default of 25 in place. Both limits, 2 and 1000, are accepted.
  EXPECT_EQ(S.NumXValues(), 25);
  EXPECT_EQ(S.NumYValues(), 25);
  S.SetNumXValues(2);
  S.SetNumYValues(1000);
  EXPECT_EQ(S.NumXValues(), 2);
  EXPECT_EQ(S.NumYValues(), 1000);
}

TEST(SurfaceSeriesCounts, TooManyNodesAreRefusedBeforeSampling) {
  TBGLSurfaceSeries S;
  TValueSource Zero([](double, double) { return 0.0; });
  S.Fill(Zero);
  int Calls = 0;
  TValueSource Counting([&](double, double) { return double(++Calls); });
  S.SetNumXValues(limits::kMaxPlotPoints);
  // kMaxPlotPoints · (kMaxSurfaceNodes / kMaxPlotPoints + 1) is above kMaxSurfaceNodes by integer
  // division. The error must name that limit, the source must never be called, and the earlier
  // 25-wide grid must stay.
  S.SetNumYValues(limits::kMaxSurfaceNodes / limits::kMaxPlotPoints + 1);
  try {
    S.Fill(Counting);
    ADD_FAILURE() << "no error";
  } catch (const EBGLGraphError& E) {
    EXPECT_NE(std::string(E.what()).find(std::to_string(limits::kMaxSurfaceNodes)), std::string::npos);
  }
  EXPECT_EQ(Calls, 0);
  EXPECT_EQ(S.Vertices().Width(), 25);
  // The largest grid allowed is sampled.
  S.SetNumYValues(limits::kMaxSurfaceNodes / limits::kMaxPlotPoints);
  S.Fill(Counting);
  // Each node of the largest allowed grid is sampled exactly once.
  EXPECT_EQ(Calls, limits::kMaxPlotPoints * (limits::kMaxSurfaceNodes / limits::kMaxPlotPoints));
}

TEST(SurfaceSeriesCounts, TheRefusalNamesTheBounds) {
  TBGLSurfaceSeries S;
  try {
    S.SetNumXValues(1);
    ADD_FAILURE() << "no error";
  } catch (const EBGLGraphError& E) {
    EXPECT_STREQ(E.what(), "サンプル数は 2 から 1000 です");
  }
}

struct TPitchCase {
  int Value, Expected;
};

class SurfaceSeriesPitchTest : public testing::TestWithParam<TPitchCase> {};

TEST_P(SurfaceSeriesPitchTest, IsTakenOnlyBetweenZeroAndTheCount) {
  TBGLSurfaceSeries S;
  // A valid pitch of 3 is set first, so a refused value shows up as the 3 that remains. With 25
  // nodes, only 1 to 24 are taken.
  S.SetWirePitchHrzn(3);
  S.SetWirePitchVirt(3);
  S.SetWirePitchHrzn(GetParam().Value);
  S.SetWirePitchVirt(GetParam().Value);
  EXPECT_EQ(S.WirePitchHrzn(), GetParam().Expected);
  EXPECT_EQ(S.WirePitchVirt(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Pitches, SurfaceSeriesPitchTest,
                         testing::Values(TPitchCase{0, 3}, TPitchCase{-1, 3}, TPitchCase{25, 3},
                                         TPitchCase{26, 3}, TPitchCase{1, 1}, TPitchCase{24, 24},
                                         TPitchCase{5, 5}));

// ---- geometry -----------------------------------------------------------------------------

TEST(SurfaceSeriesGeometry, StripsAndWiresOfACompleteSurface) {
  TBGLSurfaceSeries S;
  S.SetNumXValues(6);
  S.SetNumYValues(4);
  TValueSource Source([](double U, double V) { return U * V; });
  S.Fill(Source);
  const TGLGeometry& G = S.Geometry();
  ASSERT_EQ(G.size(), 2u);
  const TGLBatch& Fill = G[0];
  EXPECT_EQ(Fill.Primitive, TGLPrimitive::TriangleStrip);
  // Four rows of nodes along v give three strips between adjacent rows. Each strip alternates
  // between the two rows, giving 2 · 6 = 12 vertices.
  EXPECT_EQ(Fill.Counts, (std::vector<int>{12, 12, 12}));
  EXPECT_EQ(Fill.Starts, (std::vector<int>{0, 12, 24}));
  EXPECT_TRUE(Fill.Filled);
  EXPECT_TRUE(Fill.Offset);
  EXPECT_EQ(Fill.OffsetFactor, 1);
  EXPECT_EQ(Fill.OffsetUnits, 1);
  const TGLBatch& Wire = G[1];
  EXPECT_EQ(Wire.Primitive, TGLPrimitive::LineStrip);
  EXPECT_FALSE(Wire.Filled);
  EXPECT_FALSE(Wire.VertexColors);
  EXPECT_EQ(Wire.Color, (TColorVector{0, 0, 0, 1}));
  EXPECT_EQ(Wire.LineWidth, 0.5f);
  EXPECT_EQ(Wire.OffsetFactor, -2);
  EXPECT_EQ(Wire.OffsetUnits, 2);
  // 4 lines along u and 6 along v, each on both sides.
  EXPECT_EQ(Wire.Counts.size(), 2u * (4 + 6));
  // ExpectGeometrySane from the support header runs its own checks over both batches.
  ExpectGeometrySane(G);
}

TEST(SurfaceSeriesGeometry, WireLinesSitOnBothSidesAlongTheNormals) {
  TBGLSurfaceSeries S;
  S.SetNumXValues(3);
  S.SetNumYValues(3);
  S.SetUMinMax(0, 2);
  S.SetVMinMax(0, 2);
  TValueSource Source([](double U, double) { return U; });  // spans 2, 2, 2: δ = 0.01
  S.Fill(Source);
  const TGLBatch& Wire = S.Geometry()[1];
  const TVertexValue& First = S.Vertices().At(0, 0);
  // Starts[0] and Starts[1] are the two copies of the first wire line, both beginning at node (0,
  // 0). Their offsets along the normal are +0.01 and -0.01.
  const TGLVector Up = Wire.Vertices[Wire.Starts[0]].Position - First.position;
  const TGLVector Down = Wire.Vertices[Wire.Starts[1]].Position - First.position;
  EXPECT_NEAR(Dot(Up, First.normal), 0.01f, 1e-6);
  EXPECT_NEAR(Dot(Down, First.normal), -0.01f, 1e-6);
}

TEST(SurfaceSeriesGeometry, PitchFiveOnTwentyFiveDrawsEveryFifthRow) {
  TBGLSurfaceSeries S;
  S.SetWirePitchVirt(5);
  TValueSource Source([](double, double) { return 0.0; });
  S.Fill(Source);
  const TGLBatch& Wire = S.Geometry()[1];
  std::vector<float> Rows;
  for (std::size_t K = 0; K < Wire.Starts.size(); K += 2) {
    const TGLVertex& A = Wire.Vertices[Wire.Starts[K]];
    const TGLVertex& B = Wire.Vertices[Wire.Starts[K] + 1];
    // Only every second start is taken, one copy of each line. On this flat z = 0 surface the
    // normals are vertical, so the offset changes only Z. A line along u therefore keeps a
    // constant Y, which picks out the rows.
    if (A.Position.Y == B.Position.Y) Rows.push_back(A.Position.Y);
  }
  const auto V = GridParameters(-1, 1, 25);
  // GridParameters gives the node parameters themselves, so the row positions can be compared
  // exactly.
  EXPECT_EQ(Rows, (std::vector<float>{V[0], V[5], V[10], V[15], V[20]}));
}

TEST(SurfaceSeriesGeometry, OneUndefinedCornerDrawsTrianglesOfTheOtherThree) {
  TBGLParamSurfaceSeries S;
  S.SetNumXValues(5);
  S.SetNumYValues(5);
  TValueSource Source(nullptr, [](double U, double V) {
    // Over the default [-1, 1] with 5 nodes, u = v = 1 is the corner node (4, 4).
    return U == 1 && V == 1 ? TGLVector{float(NaN), 0, 0} : TGLVector{float(U), float(V), 0};
  });
  S.Fill(Source);
  const TGLBatch& Fill = S.Geometry()[0];
  EXPECT_EQ(Fill.Primitive, TGLPrimitive::Triangles);
  // 4 × 4 cells make 32 triangles. The cell at the missing corner keeps one triangle of its other
  // three nodes, giving 31 triangles of 3 vertices each.
  EXPECT_EQ(Fill.Vertices.size(), 3u * (2 * 16 - 1));
  for (const TGLVertex& V : Fill.Vertices) EXPECT_FALSE(V.Position.X == 1 && V.Position.Y == 1);
  ExpectGeometrySane(S.Geometry());
}

TEST(SurfaceSeriesGeometry, WithoutWireFrameOnlyTheSurface) {
  TBGLSurfaceSeries S;
  S.SetWireFrame(false);
  TValueSource Source([](double, double) { return 1.0; });
  S.Fill(Source);
  EXPECT_EQ(S.Geometry().size(), 1u);
  S.SetWireFrame(true);
  // Switching the wire frame back on rebuilds the geometry without a new fill.
  EXPECT_EQ(S.Geometry().size(), 2u);
}

TEST(SurfaceSeriesGeometry, NothingBeforeTheFirstFill) {
  TBGLSurfaceSeries S;
  EXPECT_TRUE(S.Geometry().empty());
}

// Which batches are lit and how the surface is coloured, by paint mode.
struct TPaintCase {
  const char* Name;
  TBGLGraphPaintMode Mode;
  // The expected Lighting flags of batch 0 (fill) and batch 1 (wire).
  bool FillLit, WireLit;
};

class SurfaceSeriesPaintTest : public testing::TestWithParam<TPaintCase> {};

TEST_P(SurfaceSeriesPaintTest, LightsTheFillOrTheWireAndColoursByHeight) {
  const TPaintCase& C = GetParam();
  TBGLSurfaceSeries S;
  S.SetPaintMode(C.Mode);
  S.SetUMinMax(0, 1);
  S.SetNumYValues(2);
  // A single row pair keeps the grid small. Heights span exactly 0 to 1, so each vertex's colour
  // is taken from its own Z.
  TValueSource Source([](double U, double) { return U; });  // heights 0 .. 1: w = z
  S.Fill(Source);
  const TGLGeometry& G = S.Geometry();
  EXPECT_EQ(G[0].Lighting, C.FillLit);
  EXPECT_EQ(G[1].Lighting, C.WireLit);
  for (const TGLVertex& V : G[0].Vertices)
    EXPECT_EQ(V.Color, ValueColor3D(S.ColorSettings(), V.Position.Z)) << V.Position.Z;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SurfaceSeriesPaintTest,
    testing::Values(TPaintCase{"Illuminate", TBGLGraphPaintMode::gpmIlluminate, true, false},
                    TPaintCase{"LineOnly", TBGLGraphPaintMode::gpmIlluminateLineOnly, false, true},
                    TPaintCase{"GrayScale", TBGLGraphPaintMode::gpmGrayScale, false, false},
                    TPaintCase{"ColorMap", TBGLGraphPaintMode::gpmColorMap, false, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SurfaceSeriesGeometry, GrayScaleAtKnownHeights) {
  TBGLSurfaceSeries S;
  S.SetPaintMode(TBGLGraphPaintMode::gpmGrayScale);
  S.SetUMinMax(0, 1);
  S.SetNumXValues(5);
  S.SetNumYValues(2);
  TValueSource Source([](double U, double) { return U; });
  S.Fill(Source);
  // c = 0.8 · w + 0.2 in grey at w = z.
  for (const TGLVertex& V : S.Geometry()[0].Vertices) {
    // Five nodes at u = 0, 0.25, 0.5, 0.75, 1 give greys of 0.2, 0.4, 0.6, 0.8 and 1.0.
    const float C = 0.8f * V.Position.Z + 0.2f;
    EXPECT_NEAR(V.Color.Red, C, 1e-6);
    EXPECT_NEAR(V.Color.Green, C, 1e-6);
    EXPECT_NEAR(V.Color.Blue, C, 1e-6);
  }
}

TEST(SurfaceSeriesGeometry, InAGraphVerticesAreInTheBoxWithUnitNormals) {
  TBGLGraph Graph;
  auto& S = Graph.AddNewSeries<TBGLSphericalSurfaceSeries>();
  S.SetUMinMax(0, float(2 * Pi));
  S.SetVMinMax(0, float(Pi));
  TValueSource Source([](double, double) { return 3.0; });
  S.Fill(Source);
  // Once the graph scale is updated, the radius-3 sphere's vertices are in box coordinates. Each
  // must lie within the half extents, allowing 1e-4 for rounding.
  Graph.UpdateGraphScale();
  const TGLGeometry& G = S.Geometry();
  ExpectGeometrySane(G);
  const TGLVector Half = Graph.HalfExtents();
  for (const TGLVertex& V : G[0].Vertices) {
    EXPECT_LE(std::abs(V.Position.X), Half.X + 1e-4f);
    EXPECT_LE(std::abs(V.Position.Y), Half.Y + 1e-4f);
    EXPECT_LE(std::abs(V.Position.Z), Half.Z + 1e-4f);
  }
}

// ---- Assign --------------------------------------------------------------------------------

// A series of another family: only the base's look is shared.
class TOtherSeries : public TBGLGraphSeries {
 protected:
  // Produces no values; only the settings shared through the base are used.
  void CreateValues() override {}
};

TEST(SurfaceAssign, CopiesTheSharedSettingsNeitherDataNorRanges) {
  TBGLSphericalSurfaceSeries Source;
  Configure(Source);
  TValueSource Radius([](double, double) { return 1.0; });
  Source.Fill(Radius);
  TBGLSurfaceSeries Target;
  Target.Assign(Source);
  EXPECT_EQ(Target.PaintMode(), TBGLGraphPaintMode::gpmGrayScale);
  EXPECT_EQ(Target.ColorMap(), TBGLGraphColorMap::cmpMagma);
  // Configure's settings arrive from a spherical source.
  EXPECT_EQ(Target.NumXValues(), 7);
  EXPECT_EQ(Target.NumYValues(), 9);
  EXPECT_EQ(Target.WirePitchHrzn(), 2);
  EXPECT_EQ(Target.WirePitchVirt(), 3);
  EXPECT_FALSE(Target.WireFrame());
  EXPECT_EQ(Target.WireColor(), (TColorVector{0.25f, 0.5f, 0.75f, 1}));
  // These are the target's own defaults, since ranges are not copied. Its vertices also stay empty
  // although the source was filled.
  EXPECT_EQ(Target.UMin(), -1);
  EXPECT_EQ(Target.VMax(), 1);
  EXPECT_TRUE(Target.Vertices().Empty());
}

TEST(SurfaceAssign, FromAndToOtherFamiliesOnlyTheBase) {
  TOtherSeries Other;
  Other.SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
  TBGLParamSurfaceSeries Grid;
  Configure(Grid);
  Grid.Assign(Other);
  // The paint mode comes from the other family, while the grid's counts and wire frame keep
  // Configure's values.
  EXPECT_EQ(Grid.PaintMode(), TBGLGraphPaintMode::gpmIlluminate);
  EXPECT_EQ(Grid.NumXValues(), 7);
  EXPECT_FALSE(Grid.WireFrame());
  Grid.SetPaintMode(TBGLGraphPaintMode::gpmColor);
  Other.Assign(Grid);
  // The other direction copies the base settings too.
  EXPECT_EQ(Other.PaintMode(), TBGLGraphPaintMode::gpmColor);
}

}  // namespace
}  // namespace qv
