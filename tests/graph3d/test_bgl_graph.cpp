// The 3D graph object: box ratio, data → box mapping, light schemes, its own geometry, the
// series it holds, Assign, and the vertex list.
#include "BGLGraph.h"
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

using test::ExpectVector;
using test::TTestSeries;

// Adds a test series to the graph, which owns it, and updates its values so its extents exist
// before the graph scales. Returns it for further setup.
TTestSeries& AddSeries(TBGLGraph& G, std::vector<TGLVector> Points) {
  auto& S = G.AddNewSeries<TTestSeries>();
  S.Points = std::move(Points);
  S.UpdateValues();
  return S;
}

// The data spans 2 in x and y and 10 in z. The automatic ratio divides each span by the largest
// one: 0.2, 0.2, 1. Switching it off restores the stored ratio, whose z part is 0.4 here.
TEST(BGLGraph, AutoBoxRatioTakesTheProportionsOfTheData) {
  TBGLGraph G;
  AddSeries(G, {{-1, -1, 0}, {1, 1, 10}});
  G.SetAutoBoxRatio(true);
  G.UpdateGraphScale();
  ExpectVector(G.CurrBoxRatio(), {0.2f, 0.2f, 1}, "box ratio");
  for (int I = 0; I < 3; ++I) EXPECT_FALSE(G.Axis(I).AutoScale()) << "axis " << I;
  G.SetAutoBoxRatio(false);
  G.UpdateGraphScale();
  ExpectVector(G.CurrBoxRatio(), {1, 1, 0.4f}, "back to the stored ratio");
}

// Fixed ranges x 0..10, y −1..1, z 0..4 in a box of ratio (1, 1, 0.4).
class FixedRangeGraph : public ::testing::Test {
 protected:
  // Each fixed range switches that axis' AutoScale off. One scaling then computes the mapping that
  // every test in the fixture reads.
  void SetUp() override {
    G.XAxis().SetMinMax(0, 10);
    G.YAxis().SetMinMax(-1, 1);
    G.ZAxis().SetMinMax(0, 4);
    G.UpdateGraphScale();
  }
  TBGLGraph G;
};

// Each axis maps its data min and max to −ratio and +ratio, with ratio (1, 1, 0.4). For example, x
// 2.5 in 0..10 is a quarter, so −1 + 0.25·2 = −0.5, and z 1 in 0..4 gives −0.4 + 0.25·0.8 = −0.2.
// BoxScale is 2/10, 2/2 and 0.8/4.
TEST_F(FixedRangeGraph, AdjustToGraphBoxMapsAndClamps) {
  const struct {
    const char* Name;
    TGLVector Data, Box;
  } Cases[] = {
      {"lowest corner", {0, -1, 0}, {-1, -1, -0.4f}},
      {"highest corner", {10, 1, 4}, {1, 1, 0.4f}},
      {"centre", {5, 0, 2}, {0, 0, 0}},
      {"a quarter", {2.5f, -0.5f, 1}, {-0.5f, -0.5f, -0.2f}},
      {"outside the box is clamped to it", {20, -5, 100}, {1, -1, 0.4f}},
  };
  for (const auto& C : Cases) ExpectVector(G.AdjustToGraphBox(C.Data), C.Box, C.Name);
  ExpectVector(G.BoxScale(), {0.2f, 1, 0.2f}, "box units per data unit");
}

// The revision counts changes of the data-to-box mapping. Rescaling with equal ranges keeps it,
// while a new range or box ratio moves it.
TEST_F(FixedRangeGraph, ScaleRevisionMovesOnlyWhenTheMappingChanges) {
  const auto R0 = G.ScaleRevision();
  G.UpdateGraphScale();
  EXPECT_EQ(G.ScaleRevision(), R0) << "same scale, same revision";
  G.XAxis().SetMinMax(0, 20);
  G.UpdateGraphScale();
  EXPECT_NE(G.ScaleRevision(), R0);
  const auto R1 = G.ScaleRevision();
  G.SetZRatio(0.8f);
  G.UpdateGraphScale();
  EXPECT_NE(G.ScaleRevision(), R1) << "the box ratio is part of the mapping";
}

TEST(BGLGraph, LightSchemesSetTheThreeLights) {
  using enum TBGLGraphLightScheme;
  const TColorVector Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};
  const TColorVector Copper{0.8f, 0.498039f, 0.196078f, 1};
  const struct {
    TBGLGraphLightScheme Scheme;
    TColorVector Colors[3];
    TGLVector Directions[3];
  } Cases[] = {
      {glsDefault, {Red, Green, Blue}, {{1, -1, 0}, {-1, -1, 1}, {0, 1, 1}}},
      {glsWarm, {{0.3f, 0.3f, 1, 1}, Green, Red}, {{-2, -1, 0}, {2, -1, 1}, {0, 2, -1}}},
      {glsCool, {Green, Blue, Red}, {{1, 1, -1}, {-1, -1, 1}, {1, 1, 1}}},
      {glsBrass, {{0.55f, 0.47f, 0.14f, 1}, Copper, {0.72f, 0.45f, 0.2f, 1}},
       {{1, 1, 0}, {-1, -1, 1}, {0, 1, 0}}},
      {glsYellow, {{1, 1, 0, 1}, Copper, Green}, {{2, 0, 2}, {2, 2, 2}, {0, 2, 2}}},
  };
  for (const auto& C : Cases) {
    // Each case needs a graph inside a scene, because the scheme writes that scene's first three
    // lights.
    TGLScene Scene;
    auto& G = Scene.Objects().AddNewChild<TBGLGraph>();
    G.SetLightScheme(glsBrass);  // a change away first, so every scheme is a change
    G.SetLightScheme(C.Scheme);
    // The scheme's name comes from the names table, indexed by the enum value.
    const std::string Name(BGLGraphLightSchemeNames[static_cast<int>(C.Scheme)]);
    for (int I = 0; I < 3; ++I) {
      const TGLLight& L = Scene.Lights()[I];
      EXPECT_EQ(L.Diffuse, C.Colors[I]) << Name << " light " << I;
      EXPECT_EQ(L.Direction, C.Directions[I]) << Name << " light " << I;
      EXPECT_EQ(L.Ambient, (TColorVector{0.6f, 0.6f, 0.6f, 1})) << "ambient is left alone";
    }
  }
}

// Vertices per batch: an axis with ticks is its line (2) plus two per tick, and a bare axis is
// just its line. A wall is a fill of 4 corners and an outline of 4. The box is 12 edges of 2
// vertices each.
struct TGeometryCase {
  const char* Name;
  bool Boxed, WallsVisible, Ticks, AxesVisible;
  std::vector<std::size_t> BatchSizes;  // vertices per batch, in drawing order
};

TEST(BGLGraph, GeometryOfWallsAxesTicksAndBox) {
  // Each axis spans −1 .. 1 with ticks every 0.5: five ticks, two vertices each.
  const std::size_t Axis = 2 + 5 * 2, Bare = 2, Wall = 4, Box = 24;
  const TGeometryCase Cases[] = {
      {"default: axes and box", true, false, true, true, {Axis, Axis, Axis, Box}},
      {"no box", false, false, true, true, {Axis, Axis, Axis}},
      {"walls: fill and outline before each axis", true, true, true, true,
       {Wall, Wall, Axis, Wall, Wall, Axis, Wall, Wall, Axis, Box}},
      {"axes without ticks", true, false, false, true, {Bare, Bare, Bare, Box}},
      {"hidden axes", true, false, true, false, {Box}},
  };
  for (const auto& C : Cases) {
    TBGLGraph G;
    G.SetBoxed(C.Boxed);
    for (int I = 0; I < 3; ++I) {
      G.Wall(I).SetVisible(C.WallsVisible);
      G.Axis(I).SetTicks(C.Ticks);
      G.Axis(I).SetVisible(C.AxesVisible);
    }
    G.UpdateGraphScale();
    std::vector<std::size_t> Sizes;
    for (const TGLBatch& B : G.Geometry()) Sizes.push_back(B.Vertices.size());
    EXPECT_EQ(Sizes, C.BatchSizes) << C.Name;
  }
}

TEST(BGLGraph, WallsLieOnTheBackFacesWithInwardNormals) {
  TBGLGraph G;
  for (int I = 0; I < 3; ++I) G.Wall(I).SetVisible(true);
  G.SetBoxed(false);
  G.UpdateGraphScale();
  const TGLGeometry& Geometry = G.Geometry();
  const TGLVector Half = G.HalfExtents();
  // Wall 0 at z = −d, wall 1 at y = −h, wall 2 at x = −w; the fill is batch 3·I.
  for (int I = 0; I < 3; ++I) {
    const TGLBatch& Fill = Geometry[static_cast<std::size_t>(3 * I)];
    const int Axis = 2 - I;
    EXPECT_TRUE(Fill.Filled);
    EXPECT_EQ(Fill.Color, G.Wall(I).WallColor());
    for (const TGLVertex& V : Fill.Vertices) {
      EXPECT_EQ(V.Position[Axis], -Half[Axis]) << "wall " << I;
      EXPECT_EQ(V.Normal[Axis], 1) << "wall " << I;
    }
    EXPECT_FALSE(Geometry[static_cast<std::size_t>(3 * I + 1)].Filled) << "outline";
  }
}

// Starting from A, B, C: SeriesUp moves C from 2 to 1 (A, C, B), and SeriesDown moves A from 0 to
// 1 (C, A, B). RemoveSeries hands ownership back and clears the parent link, and an index past the
// end throws.
TEST(BGLGraph, SeriesAreItsChildrenInOrder) {
  TBGLGraph G;
  auto& A = AddSeries(G, {});
  auto& B = AddSeries(G, {});
  auto& C = AddSeries(G, {});
  EXPECT_EQ(G.SeriesCount(), 3);
  EXPECT_EQ(A.ParentGraph(), &G);
  G.SeriesUp(C);
  EXPECT_EQ(&G.Series(1), &C);
  G.SeriesDown(A);
  EXPECT_EQ(&G.Series(0), &C);
  EXPECT_EQ(&G.Series(1), &A);
  std::unique_ptr<TBGLGraphSeries> Removed = G.RemoveSeries(B);
  EXPECT_EQ(Removed.get(), &B);
  EXPECT_EQ(B.ParentGraph(), nullptr);
  EXPECT_EQ(G.SeriesCount(), 2);
  EXPECT_THROW(G.Series(2), EBGLListError);
}

// Only the copy sits in a scene, so the scene's lights can change only through the scheme that
// Assign copies. The source's series are not copied.
TEST(BGLGraph, AssignCopiesTheFrameNotTheSeries) {
  TBGLGraph Source;
  Source.SetBoxed(false);
  Source.SetAutoBoxRatio(true);
  Source.SetZRatio(0.7f);
  Source.SetBackColor({1, 1, 1, 1});
  Source.YAxis().SetMinMax(-10, -2);
  Source.YAxis().SetTitle("y");
  Source.XWall().SetVisible(true);
  AddSeries(Source, {});
  TGLScene Scene;
  auto& Copy = Scene.Objects().AddNewChild<TBGLGraph>();
  Source.SetLightScheme(TBGLGraphLightScheme::glsCool);
  Copy.Assign(Source);
  EXPECT_FALSE(Copy.Boxed());
  EXPECT_TRUE(Copy.AutoBoxRatio());
  EXPECT_EQ(Copy.ZRatio(), 0.7f);
  EXPECT_EQ(Copy.BackColor(), (TColorVector{1, 1, 1, 1}));
  EXPECT_EQ(Copy.YAxis().Min(), -10);
  EXPECT_EQ(Copy.YAxis().Max(), -2);
  EXPECT_EQ(Copy.YAxis().Title(), "y");
  EXPECT_TRUE(Copy.XWall().Visible());
  EXPECT_EQ(Copy.LightScheme(), TBGLGraphLightScheme::glsCool);
  EXPECT_EQ(Scene.Lights()[0].Diffuse, (TColorVector{0, 1, 0, 1})) << "applied to the scene";
  EXPECT_EQ(Copy.SeriesCount(), 0);
}

// Capacity starts at 16 and doubles up to 64, then grows by a quarter: 64 → 80 → 100 → 125.
TEST(VertexList, GrowthAndErrors) {
  TVertexList L;
  const struct {
    int Count, Capacity;
  } Growth[] = {{1, 16}, {16, 16}, {17, 32}, {64, 64}, {65, 80}, {81, 100}, {101, 125}};
  for (const auto& G : Growth) {
    while (L.Count() < G.Count) L.Add({});
    EXPECT_EQ(L.Capacity(), G.Capacity) << G.Count << " values";
  }
  TVertexValue V;
  V.position = {1, 2, 3};
  L.SetValues(5, V);
  L.Delete(4);
  EXPECT_EQ(L.Values(4).position, (TGLVector{1, 2, 3})) << "the following values move down";
  const struct {
    const char* Name;
    std::function<void()> Fn;
    const char* Message;
  } Errors[] = {
      {"read past the end", [&] { L.Values(L.Count()); }, "リストのインデックスが範囲を超えています (100)"},
      {"write at -1", [&] { L.SetValues(-1, V); }, "リストのインデックスが範囲を超えています (-1)"},
      {"capacity below the count", [&] { L.SetCapacity(10); }, "リストの容量が超えました (10)"},
      {"capacity too large", [&] { L.SetCapacity(134217728); }, "リストの容量が超えました (134217728)"},
  };
  // ADD_FAILURE catches a call that returned without throwing. Every thrown message must match
  // exactly.
  for (const auto& E : Errors) {
    try {
      E.Fn();
      ADD_FAILURE() << E.Name << ": no error";
    } catch (const EBGLListError& Error) {
      EXPECT_STREQ(Error.what(), E.Message) << E.Name;
    }
  }
}

}  // namespace
}  // namespace qv
