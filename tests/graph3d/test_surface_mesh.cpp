// Which nodes of a grid surface form its triangles and wire lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "BGLSurfaceMesh.h"

namespace qv {

void PrintTo(const TGridIndex& N, std::ostream* Out) { *Out << "[" << N.I << "][" << N.J << "]"; }

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A flat W × H grid whose nodes listed in Holes have no point.
TSurfaceVertexMatrix Grid(int W, int H, const std::vector<TGridIndex>& Holes = {}) {
  TSurfaceVertexMatrix M(W, H);
  for (int I = 0; I < W; ++I) {
    for (int J = 0; J < H; ++J) {
      const bool Hole = std::find(Holes.begin(), Holes.end(), TGridIndex{I, J}) != Holes.end();
      M.SetPosition(I, J, Hole ? TGLVector{NaN, 0, 0} : TGLVector{float(I), float(J), 0});
    }
  }
  return M;
}

// Twice the signed area of a triangle of grid indices seen from +z.
int Orientation(const TGridIndex& A, const TGridIndex& B, const TGridIndex& C) {
  return (B.I - A.I) * (C.J - A.J) - (B.J - A.J) * (C.I - A.I);
}

TEST(SurfaceStrips, ZigZagAcrossEachRowOfCells) {
  const auto Strips = SurfaceStrips(3, 3);
  ASSERT_EQ(Strips.size(), 2u);
  const TGridStrip First{{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}};
  EXPECT_EQ(Strips[0], First);
  const TGridStrip Second{{0, 2}, {0, 1}, {1, 2}, {1, 1}, {2, 2}, {2, 1}};
  EXPECT_EQ(Strips[1], Second);
}

struct TCountCase {
  int W, H;
};

class SurfaceStripCountsTest : public testing::TestWithParam<TCountCase> {};

TEST_P(SurfaceStripCountsTest, OneStripOfTwoNodesPerColumnForEachRowOfCells) {
  const auto [W, H] = GetParam();
  const auto Strips = SurfaceStrips(W, H);
  ASSERT_EQ(int(Strips.size()), H - 1);
  for (const auto& S : Strips) EXPECT_EQ(int(S.size()), 2 * W);
  // Without holes the triangle list covers the same cells: two triangles each.
  EXPECT_EQ(int(SurfaceTriangles(Grid(W, H)).size()), 3 * 2 * (W - 1) * (H - 1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SurfaceStripCountsTest,
                         testing::Values(TCountCase{2, 2}, TCountCase{25, 25}, TCountCase{2, 7},
                                         TCountCase{9, 2}, TCountCase{40, 3}));

// The four cases of a cell with holes, on a single cell A = (0,0), B = (0,1), C = (1,1), D = (1,0).
struct TCellCase {
  const char* Name;
  std::vector<TGridIndex> Holes;
  std::vector<TGridIndex> Triangles;
};

class SurfaceTrianglesTest : public testing::TestWithParam<TCellCase> {};

TEST_P(SurfaceTrianglesTest, FollowTheFourCaseRule) {
  const TCellCase& C = GetParam();
  EXPECT_EQ(SurfaceTriangles(Grid(2, 2, C.Holes)), C.Triangles);
}

const TGridIndex A{0, 0}, B{0, 1}, C{1, 1}, D{1, 0};
INSTANTIATE_TEST_SUITE_P(
    Cells, SurfaceTrianglesTest,
    testing::Values(TCellCase{"NoHole", {}, {B, A, C, C, A, D}},
                    TCellCase{"WithoutA", {A}, {B, D, C}},
                    TCellCase{"WithoutB", {B}, {C, A, D}},
                    TCellCase{"WithoutC", {C}, {B, A, D}},
                    TCellCase{"WithoutD", {D}, {B, A, C}},
                    TCellCase{"WithoutAC", {A, C}, {}},
                    TCellCase{"WithoutBD", {B, D}, {}},
                    TCellCase{"WithoutAll", {A, B, C, D}, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SurfaceTriangles, OneMissingCornerLeavesItsCellsAsTrianglesOfTheOtherThree) {
  // An interior node touches four cells; each keeps one triangle, the other cells two.
  const TGridIndex Hole{2, 2};
  const auto Triangles = SurfaceTriangles(Grid(5, 5, {Hole}));
  EXPECT_EQ(Triangles.size(), std::size_t(3) * (2 * 16 - 4));
  for (std::size_t K = 0; K < Triangles.size(); K += 3) {
    EXPECT_NE(Triangles[K], Hole);
    EXPECT_NE(Triangles[K + 1], Hole);
    EXPECT_NE(Triangles[K + 2], Hole);
    // All triangles wind the same way as the strips (counter-clockwise seen from +z in index space).
    EXPECT_GT(Orientation(Triangles[K], Triangles[K + 1], Triangles[K + 2]), 0);
  }
  // A corner node touches one cell.
  EXPECT_EQ(SurfaceTriangles(Grid(5, 5, {{0, 0}})).size(), std::size_t(3) * (2 * 16 - 1));
}

// ---- wire lines ------------------------------------------------------------------------------

std::set<int> RowsAlongU(const std::vector<TGridStrip>& Strips) {
  std::set<int> Rows;
  for (const auto& S : Strips)
    if (S.front().J == S.back().J) Rows.insert(S.front().J);
  return Rows;
}

TEST(WireStrips, PitchSelectsEveryNthLine) {
  const auto Strips = WireStrips(Grid(25, 25), 1, 5);
  EXPECT_EQ(RowsAlongU(Strips), (std::set<int>{0, 5, 10, 15, 20}));
  EXPECT_EQ(Strips.size(), 5u + 25u);
  for (const auto& S : Strips) EXPECT_EQ(S.size(), 25u);
}

struct TWireHoleCase {
  const char* Name;
  std::vector<TGridIndex> Holes;
  std::vector<TGridStrip> Strips;
};

class WireStripsHolesTest : public testing::TestWithParam<TWireHoleCase> {};

TEST_P(WireStripsHolesTest, BreakAtNodesWithoutPoint) {
  EXPECT_EQ(WireStrips(Grid(4, 2, GetParam().Holes), 1, 1), GetParam().Strips);
}

INSTANTIATE_TEST_SUITE_P(
    Holes, WireStripsHolesTest,
    testing::Values(
        TWireHoleCase{"None",
                      {},
                      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                       {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
                       {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{2, 0}, {2, 1}}, {{3, 0}, {3, 1}}}},
        // A single node between holes draws no line.
        TWireHoleCase{"Middle",
                      {{1, 0}, {3, 0}},
                      {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {{0, 0}, {0, 1}}, {{2, 0}, {2, 1}}}},
        TWireHoleCase{"Split",
                      {{2, 1}},
                      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                       {{0, 1}, {1, 1}},
                       {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{3, 0}, {3, 1}}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace qv
