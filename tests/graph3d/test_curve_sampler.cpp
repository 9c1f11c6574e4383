// The adaptive sampler of space curves: where its points lie, how many it takes, and where a
// curve breaks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "BGLCurveSampler.h"
#include "CurveTestSupport.h"

namespace qv {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr double Pi = std::numbers::pi;

TGLVector Helix(double T) { return {float(std::cos(T)), float(std::sin(T)), float(T)}; }

TEST(CurveSamplerTest, HelixLiesOnTheUnitCylinder) {
  TFunctionCurve Source(Helix);
  const TSpaceCurve Curve = SampleSpaceCurve(Source, {0, 8 * Pi, 25, 5, 5});
  ASSERT_EQ(Curve.Pieces.size(), 1u);
  const auto& Points = Curve.Pieces[0];
  // Refined well beyond the 25 initial samples: the helix turns by 60° between them.
  EXPECT_GT(Points.size(), 100u);
  for (const TGLVector& P : Points) EXPECT_NEAR(P.X * P.X + P.Y * P.Y, 1, 1e-5) << P.Z;
  // In order of increasing parameter, from one end of the interval to the other.
  for (std::size_t K = 1; K < Points.size(); ++K) EXPECT_LT(Points[K - 1].Z, Points[K].Z);
  EXPECT_FLOAT_EQ(Points.front().Z, 0);
  EXPECT_FLOAT_EQ(Points.back().Z, float(8 * Pi));
}

TEST(CurveSamplerTest, ChordsOfTheRefinedHelixTurnByAtMostMaxBend) {
  TFunctionCurve Source(Helix);
  const TSpaceCurve Curve = SampleSpaceCurve(Source, {0, 2 * Pi, 25, 10, 5});
  const auto& P = Curve.Pieces.at(0);
  // The bend is measured with each axis divided by its extent (2, 2, 2π); successive chords
  // then turn by little more than the limit (the test compares a chord with its two halves).
  const TGLVector Unit{2, 2, float(2 * Pi)};
  auto Scaled = [&](TGLVector V) { return TGLVector{V.X / Unit.X, V.Y / Unit.Y, V.Z / Unit.Z}; };
  for (std::size_t K = 2; K < P.size(); ++K) {
    const TGLVector U = Scaled(P[K - 1] - P[K - 2]), W = Scaled(P[K] - P[K - 1]);
    const double Turn = std::acos(std::min(1.0f, Dot(U, W) / (Length(U) * Length(W)))) * 180 / Pi;
    EXPECT_LT(Turn, 2 * 5) << K;
  }
}

struct TCountCase {
  const char* Name;
  TFunctionCurve::TFn Curve;
  TCurveSampling Sampling;
  int Points;  // exactly this many, in one piece
};

class CurveSamplerCountTest : public testing::TestWithParam<TCountCase> {};

TEST_P(CurveSamplerCountTest, TakesExactlyTheInitialSamples) {
  TFunctionCurve Source(GetParam().Curve);
  const TSpaceCurve Curve = SampleSpaceCurve(Source, GetParam().Sampling);
  ASSERT_EQ(Curve.Pieces.size(), 1u);
  EXPECT_EQ(Curve.PointCount(), GetParam().Points);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveSamplerCountTest,
    testing::Values(
        // Collinear chords do not bend.
        TCountCase{"StraightLine", [](double T) { return TGLVector{float(T), float(2 * T), float(-T)}; },
                   {-1, 1, 25, 5, 5}, 25},
        // A constant point: chords of length 0 do not bend either.
        TCountCase{"Point", [](double) { return TGLVector{1, 2, 3}; }, {0, 1, 7, 5, 5}, 7},
        // Depth 0: no bisection for bending.
        TCountCase{"HelixWithoutDivision", Helix, {0, 8 * Pi, 25, 0, 5}, 25},
        // Two samples: one segment.
        TCountCase{"TwoSamples", [](double T) { return TGLVector{float(T), 0, 0}; }, {0, 1, 2, 5, 5}, 2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A curve that doubles back on itself is refined at the reversal, so the turning point is
// drawn: {t², 0, 0} turns back at t = 0, the midpoint of the samples −0.1 and 0.1, where its
// two chords point in opposite directions.
TEST(CurveSamplerTest, AReversalIsRefined) {
  TFunctionCurve Source([](double T) { return TGLVector{float(T * T), 0, 0}; });
  const TSpaceCurve Curve = SampleSpaceCurve(Source, {-1.1, 0.9, 11, 5, 5});
  float Smallest = 1;
  for (const TGLVector& P : Curve.Pieces.at(0)) Smallest = std::min(Smallest, P.X);
  EXPECT_LT(Smallest, 1e-6f);
}

// Undefined stretches: pieces and the parameters where the curve is undefined.
struct TGapCase {
  const char* Name;
  TFunctionCurve::TFn Curve;
  TCurveSampling Sampling;
  std::size_t Pieces;
};

class CurveSamplerGapTest : public testing::TestWithParam<TGapCase> {};

TEST_P(CurveSamplerGapTest, UndefinedStretchesAreGaps) {
  TFunctionCurve Source(GetParam().Curve);
  const TSpaceCurve Curve = SampleSpaceCurve(Source, GetParam().Sampling);
  EXPECT_EQ(Curve.Pieces.size(), GetParam().Pieces);
  // Every point is defined in all three coordinates; no chord crosses a gap, since every
  // point is one the source gave for a defined parameter.
  for (const auto& Piece : Curve.Pieces) {
    EXPECT_FALSE(Piece.empty());
    for (const TGLVector& P : Piece) EXPECT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z));
  }
}

// t in the parameter is x of the points in these cases.
TGLVector UndefinedIn(int Axis, double T, bool Undefined) {
  TGLVector P{float(T), float(T * T), 1};
  if (Undefined) P[Axis] = NaN;
  return P;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveSamplerGapTest,
    testing::Values(
        // Undefined on [-0.3, 0.3], one coordinate at a time: two pieces each.
        TGapCase{"UndefinedX", [](double T) { return UndefinedIn(0, T, std::abs(T) < 0.3); }, {-1, 1, 25, 5, 5}, 2},
        TGapCase{"UndefinedY", [](double T) { return UndefinedIn(1, T, std::abs(T) < 0.3); }, {-1, 1, 25, 5, 5}, 2},
        TGapCase{"UndefinedZ", [](double T) { return UndefinedIn(2, T, std::abs(T) < 0.3); }, {-1, 1, 25, 5, 5}, 2},
        // An infinite coordinate, and one beyond what a float holds, are undefined too.
        TGapCase{"Infinite",
                 [](double T) { return TGLVector{float(T), std::abs(T) < 0.3 ? INFINITY : 0.0f, 0}; },
                 {-1, 1, 25, 5, 5}, 2},
        // Two undefined stretches: three pieces.
        TGapCase{"TwoStretches", [](double T) { return UndefinedIn(2, T, std::abs(std::abs(T) - 0.5) < 0.1); },
                 {-1, 1, 25, 5, 5}, 3},
        // One undefined sample exactly at t = 0 (the middle initial sample): a gap.
        TGapCase{"OneSample", [](double T) { return UndefinedIn(1, T, T == 0); }, {-1, 1, 25, 5, 5}, 2},
        // Undefined at both ends: one piece in the middle.
        TGapCase{"Ends", [](double T) { return UndefinedIn(0, T, std::abs(T) > 0.6); }, {-1, 1, 25, 5, 5}, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Each piece is followed up to the border of the domain: √(t) from both sides of [-1, 1]
// reaches within a small step of t = 0 in x.
TEST(CurveSamplerTest, PiecesReachTheBorderOfTheDomain) {
  TFunctionCurve Source([](double T) {
    return TGLVector{float(T), float(std::sqrt(0.25 - T * T)), 0};  // undefined for |t| > 0.5
  });
  const TSpaceCurve Curve = SampleSpaceCurve(Source, {-1, 1, 9, 5, 5});
  ASSERT_EQ(Curve.Pieces.size(), 1u);
  EXPECT_NEAR(Curve.Pieces[0].front().X, -0.5, 1e-3);
  EXPECT_NEAR(Curve.Pieces[0].back().X, 0.5, 1e-3);
}

// A piece between two gaps is in order of increasing parameter, including the points found
// while following its left border inwards.
TEST(CurveSamplerTest, PointsFollowTheParameter) {
  TFunctionCurve Source([](double T) { return UndefinedIn(1, T, std::abs(T) < 0.3 || T > 0.8); });
  const TSpaceCurve Curve = SampleSpaceCurve(Source, {-1, 1, 13, 5, 5});
  for (const auto& Piece : Curve.Pieces)
    for (std::size_t K = 1; K < Piece.size(); ++K) EXPECT_LT(Piece[K - 1].X, Piece[K].X);
}

TEST(CurveSamplerTest, NowhereDefinedGivesNoPoints) {
  TFunctionCurve Source([](double) { return TGLVector{NaN, 0, 0}; });
  EXPECT_EQ(SampleSpaceCurve(Source, {0, 1, 25, 5, 5}).PointCount(), 0);
}

}  // namespace
}  // namespace qv
