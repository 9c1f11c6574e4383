// The vertex matrix of grid surfaces: grid parameters, sampling, extents and normals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "BGLSurfaceGrid.h"

namespace qv {
namespace {

// Non-finite values are returned as coordinates to mark nodes that have no point.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float Pi = std::numbers::pi_v<float>;


TSurfaceVertexMatrix Sample(float UMin, float UMax, int W, float VMin, float VMax, int H,
                            const std::function<TGLVector(float, float)>& F) {
  return SampleSurfaceGrid(GridParameters(UMin, UMax, W), GridParameters(VMin, VMax, H), F);
}

// U is the angle around z and V the angle from +z, so row V = 0 is the north pole (0, 0, 1) and V
// = Pi the south pole. On this unit sphere the position is also the outward direction.
TGLVector SpherePoint(float U, float V) {
  return {std::sin(V) * std::cos(U), std::sin(V) * std::sin(U), std::cos(V)};
}
// A cylinder of radius 1 around z, with V as its height. Its outward direction is the position
// with Z dropped.
TGLVector CylinderPoint(float U, float V) { return {std::cos(U), std::sin(U), V}; }

// This checks every node, including nodes without a point, so those must also carry a unit normal.
void ExpectUnitNormals(const TSurfaceVertexMatrix& M) {
  for (int I = 0; I < M.Width(); ++I)
    for (int J = 0; J < M.Height(); ++J)
      EXPECT_NEAR(Length(M.At(I, J).normal), 1, 1e-5) << "node " << I << ", " << J;
}

// ---- grid parameters -----------------------------------------------------------------------

struct TParamCase {
  float Min, Max;
  int Count;
};

class GridParametersTest : public testing::TestWithParam<TParamCase> {};

// Every value except the last is compared exactly against repeated float addition of Step, so
// GridParameters must accumulate in the same way. The last value must equal Max exactly, not Min
// plus the accumulated steps.
TEST_P(GridParametersTest, StepsInFloatsAndEndsExactlyAtMax) {
  const auto [Min, Max, Count] = GetParam();
  const std::vector<float> Values = GridParameters(Min, Max, Count);
  ASSERT_EQ(int(Values.size()), Count);
  const float Step = (Max - Min) / float(Count - 1);
  float Expected = Min;
  for (int I = 0; I + 1 < Count; ++I) {
    EXPECT_EQ(Values[I], Expected) << "index " << I;
    Expected += Step;
  }
  EXPECT_EQ(Values.back(), Max);
}

// Grids of 97 and 1000 values let rounding pile up over many additions, which shows whether the
// end is pinned to Max. Count 2 is the smallest grid: just Min and Max.
INSTANTIATE_TEST_SUITE_P(Grids, GridParametersTest,
                         testing::Values(TParamCase{-1, 1, 25}, TParamCase{0, 2 * Pi, 25},
                                         TParamCase{0, 2 * Pi, 97}, TParamCase{0.1f, 0.7f, 2},
                                         TParamCase{-3, 5, 1000}));

// ---- sampling and extents ------------------------------------------------------------------

TEST(SurfaceGridSampling, AsksVOuterUInnerAndKeepsExtents) {
  // Records the order in which the sampler calls the source.
  std::vector<std::pair<float, float>> Calls;
  const auto M = Sample(0, 2, 3, 10, 11, 2, [&](float U, float V) {
    Calls.emplace_back(U, V);
    return TGLVector{U, V, U * V};
  });
  // U changes fastest: the sampler loops over V outside and U inside.
  const std::vector<std::pair<float, float>> Expected{{0, 10}, {1, 10}, {2, 10},
                                                      {0, 11}, {1, 11}, {2, 11}};
  EXPECT_EQ(Calls, Expected);
  EXPECT_EQ(M.DefinedCount(), 6);
  EXPECT_FALSE(M.HasInvalidValue());
  EXPECT_EQ(M.Min().X, 0);
  EXPECT_EQ(M.Max().X, 2);
  EXPECT_EQ(M.Min().Y, 10);
  EXPECT_EQ(M.Max().Y, 11);
  // Z = U·V runs from 0 (U = 0) up to 2 · 11 = 22 at the last node.
  EXPECT_EQ(M.Min().Z, 0);
  EXPECT_EQ(M.Max().Z, 22);
  EXPECT_EQ(M.At(2, 1).position.Z, 22);
}

TEST(SurfaceGridSampling, NonFiniteCoordinatesMakeNodesWithoutPoint) {
  // Each bad point is non-finite in a different coordinate, including a negative infinity.
  const TGLVector Bad[] = {{NaN, 0, 0}, {0, Inf, 0}, {0, 0, -Inf}};
  for (const TGLVector& P : Bad) {
    const auto M = Sample(0, 1, 2, 0, 1, 2, [&](float U, float V) {
      // Only node (1, 1) is bad; the other three lie on the plane z = 5.
      return U == 1 && V == 1 ? P : TGLVector{U, V, 5};
    });
    EXPECT_FALSE(M.Defined(1, 1));
    EXPECT_TRUE(M.HasInvalidValue());
    EXPECT_EQ(M.DefinedCount(), 3);
    // The undefined point does not widen the extents.
    EXPECT_EQ(M.Max().X, 1);
    EXPECT_EQ(M.Max().Z, 5);
  }
}

// With no defined point the extents keep their starting values, so Min (float max) ends up above
// Max.
TEST(SurfaceGridSampling, NoDefinedPointLeavesInvertedExtents) {
  const auto M = Sample(0, 1, 4, 0, 1, 4, [](float, float) { return TGLVector{NaN, NaN, NaN}; });
  EXPECT_EQ(M.DefinedCount(), 0);
  EXPECT_GT(M.Min().X, M.Max().X);
  EXPECT_EQ(M.Min().Z, std::numeric_limits<float>::max());
}

TEST(SurfaceGridSampling, SourceErrorsPropagate) {
  // U takes the values 0, 0.5 and 1, so the source throws at the second column and the exception
  // reaches the caller.
  EXPECT_THROW(Sample(0, 1, 3, 0, 1, 3,
                      [](float U, float) -> TGLVector {
                        if (U > 0.4f) throw std::runtime_error("bad");
                        return {};
                      }),
               std::runtime_error);
}

// ---- normals -------------------------------------------------------------------------------

TEST(SurfaceNormals, PlaneFacesUpWithUAcrossV) {
  // Tangents are dU = (1, 0, 0.5) and dV = (0, 1, 0). Their cross product dU × dV = (−0.5, 0, 1)
  // has length √1.25, which gives the expected normal at every node, edges included.
  auto M = Sample(-1, 1, 5, -1, 1, 4, [](float U, float V) { return TGLVector{U, V, 0.5f * U}; });
  M.ComputeNormals(TNormalOrientation::UCrossV);
  const float S = 1 / std::sqrt(1.25f);
  for (int I = 0; I < 5; ++I) {
    for (int J = 0; J < 4; ++J) {
      EXPECT_NEAR(M.At(I, J).normal.X, -0.5f * S, 1e-5);
      EXPECT_NEAR(M.At(I, J).normal.Y, 0, 1e-5);
      EXPECT_NEAR(M.At(I, J).normal.Z, S, 1e-5);
    }
  }
}

struct TClosedCase {
  const char* Name;
  TGLVector (*Point)(float, float);
  float UMax, VMin, VMax;
  TNormalOrientation Orientation;
  // The outward direction at a point: the position itself, or its part across the axis.
  bool Radial;
};

class ClosedSurfaceNormalsTest : public testing::TestWithParam<TClosedCase> {};

TEST_P(ClosedSurfaceNormalsTest, PointOutwardAndHaveUnitLength) {
  const TClosedCase& C = GetParam();
  // U runs over a full turn, so the first and last columns hold the same points.
  auto M = Sample(0, C.UMax, 25, C.VMin, C.VMax, 25, C.Point);
  M.ComputeNormals(C.Orientation);
  ExpectUnitNormals(M);
  for (int I = 0; I < 25; ++I) {
    // Rows 0 and 24 are the sphere's poles, where every node has the same position. Those rows are
    // checked in their own test.
    for (int J = 1; J < 24; ++J) {  // away from the poles of the sphere
      TGLVector Out = M.At(I, J).position;
      if (!C.Radial) Out.Z = 0;
      // For a unit normal, a dot product above 0.9·|Out| keeps it within about 26° of the outward
      // direction.
      EXPECT_GT(Dot(M.At(I, J).normal, Out), 0.9f * Length(Out)) << C.Name << " " << I << ", " << J;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClosedSurfaceNormalsTest,
    testing::Values(TClosedCase{"sphere", SpherePoint, 2 * Pi, 0, Pi, TNormalOrientation::VCrossU, true},
                    TClosedCase{"cylinder", CylinderPoint, 2 * Pi, -1, 1, TNormalOrientation::UCrossV,
                                false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SurfaceNormals, SpherePolesTakeTheNormalOfTheNextRow) {
  // Along a pole row the U tangent is zero, so those nodes borrow row 1's normal. Row 1 lies at V
  // = Pi/12, where the normal's z is cos 15° ≈ 0.97.
  auto M = Sample(0, 2 * Pi, 13, 0, Pi, 13, SpherePoint);
  M.ComputeNormals(TNormalOrientation::VCrossU);
  for (int I = 0; I < 13; ++I) {
    EXPECT_GT(M.At(I, 0).normal.Z, 0.9f);
    EXPECT_LT(M.At(I, 12).normal.Z, -0.9f);
  }
}

// Nodes next to a node without point take their tangent from the other neighbour; nodes whose
// neighbours all lack points get a neighbour's normal or (0, 0, 1).
struct THoleCase {
  const char* Name;
  std::vector<TGridIndex> Holes;
};

class SurfaceNormalsNearHolesTest : public testing::TestWithParam<THoleCase> {};

bool IsHole(const std::vector<TGridIndex>& Holes, int I, int J) {
  for (const auto& H : Holes)
    if (H.I == I && H.J == J) return true;
  return false;
}

TEST_P(SurfaceNormalsNearHolesTest, AreFiniteUnitAndFaceUp) {
  const auto& Holes = GetParam().Holes;
  auto M = Sample(-1, 1, 5, -1, 1, 5, [&](float U, float V) {
    // Maps U and V back to grid indices: −1, −0.5, 0, 0.5, 1 become 0 to 4. lround absorbs
    // rounding in the parameter values.
    const int I = int(std::lround((U + 1) * 2)), J = int(std::lround((V + 1) * 2));
    // The plane z = 0.25V has the unit normal (0, −0.25, 1)/√1.0625, whose z is about 0.97. That
    // passes the 0.9 check.
    return IsHole(Holes, I, J) ? TGLVector{NaN, 0, 0} : TGLVector{U, V, 0.25f * V};
  });
  M.ComputeNormals(TNormalOrientation::UCrossV);
  ExpectUnitNormals(M);
  for (int I = 0; I < 5; ++I) {
    for (int J = 0; J < 5; ++J) {
      EXPECT_GT(M.At(I, J).normal.Z, 0.9f) << I << ", " << J;
      if (!M.Defined(I, J)) {
        // A node without a point gets exactly (0, 0, 1).
        EXPECT_EQ(M.At(I, J).normal.Z, 1);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Holes, SurfaceNormalsNearHolesTest,
    testing::Values(THoleCase{"Corner", {{0, 0}}}, THoleCase{"Centre", {{2, 2}}},
                    THoleCase{"Column", {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}},
                    // (0, 0) keeps only itself: no tangent at all.
                    THoleCase{"Isolated", {{1, 0}, {0, 1}, {1, 1}}},
                    THoleCase{"AllButOne", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1},
                                            {1, 2}, {1, 3}, {1, 4}, {2, 0}, {2, 1}, {2, 2}, {2, 3},
                                            {2, 4}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 0},
                                            {4, 1}, {4, 2}, {4, 3}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SurfaceNormals, SmallestGridHasNormalsToo) {
  // Each node has one neighbour in each direction, so its tangents come from that single
  // neighbour.
  auto M = Sample(0, 1, 2, 0, 1, 2, [](float U, float V) { return TGLVector{U, V, 0}; });
  M.ComputeNormals(TNormalOrientation::UCrossV);
  for (int I = 0; I < 2; ++I)
    for (int J = 0; J < 2; ++J) EXPECT_NEAR(M.At(I, J).normal.Z, 1, 1e-6);
}

TEST(SurfaceNormals, DegenerateSurfaceGetsUpNormals) {
  // Every point the same: no tangent gives a direction anywhere.
  auto M = Sample(0, 1, 4, 0, 1, 4, [](float, float) { return TGLVector{1, 2, 3}; });
  // With no tangent anywhere the fallback is (0, 0, 1), whatever the orientation.
  M.ComputeNormals(TNormalOrientation::VCrossU);
  for (int I = 0; I < 4; ++I)
    for (int J = 0; J < 4; ++J) EXPECT_EQ(M.At(I, J).normal.Z, 1);
}

TEST(SurfaceNormals, HugeAndTinyScalesKeepTheirDirection) {
  // At these scales the cross product of the raw tangents would underflow or overflow float, yet
  // the normal must still point along +z.
  for (float Scale : {1e-30f, 1e30f}) {
    auto M = Sample(0, 1, 4, 0, 1, 4, [&](float U, float V) { return TGLVector{U * Scale, V * Scale, 0}; });
    M.ComputeNormals(TNormalOrientation::UCrossV);
    // (1, 1) is an interior node, so its tangents come from neighbours on both sides.
    EXPECT_NEAR(M.At(1, 1).normal.Z, 1, 1e-6) << Scale;
  }
}

}  // namespace
}  // namespace qv
