// The series base: paint mode and colour map, value colours through the graph's z range,
// vertex emission into box coordinates, the update bracket and its guard, and the geometry
// cache.
#include "BGLGraph.h"
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace qv {
namespace {

using test::ExpectColor;
using test::ExpectVector;
using test::TTestSeries;

// Each case starts from the opposite flags, so a match shows that SetPaintMode wrote both. Only
// the two illuminate modes light, and only lines-only turns shading off.
TEST(BGLGraphSeries, PaintModeSetsLightingAndShading) {
  using enum TBGLGraphPaintMode;
  const struct {
    TBGLGraphPaintMode Mode;
    bool Lighting, Shading;
  } Cases[] = {{gpmIlluminate, true, true},  {gpmIlluminateLineOnly, true, false},
               {gpmGrayScale, false, true},  {gpmColorScale, false, true},
               {gpmColor, false, true},      {gpmColorMap, false, true}};
  for (const auto& C : Cases) {
    TTestSeries S;
    S.SetLighting(!C.Lighting);
    S.SetShading(!C.Shading);
    S.SetPaintMode(C.Mode);
    const std::string Name(BGLGraphPaintModeNames[static_cast<int>(C.Mode)]);
    EXPECT_EQ(S.Lighting(), C.Lighting) << Name;
    EXPECT_EQ(S.Shading(), C.Shading) << Name;
  }
}

// Only table-backed maps replace MapColors: jet when the series is created, and parula when set.
// Pastel leaves parula's entry 8 in place.
TEST(BGLGraphSeries, ColorMapLoadsTheTableOfTableMapsOnly) {
  TTestSeries S;
  ExpectColor(S.ColorSettings().MapColors[0], {0, 0, 144 / 255.f, 1}, "a new series has jet");
  S.SetColorMap(TBGLGraphColorMap::cmpParula);
  ExpectColor(S.ColorSettings().MapColors[8], {249 / 255.f, 251 / 255.f, 14 / 255.f, 1}, "parula");
  S.SetColorMap(TBGLGraphColorMap::cmpPastel);
  ExpectColor(S.ColorSettings().MapColors[8], {249 / 255.f, 251 / 255.f, 14 / 255.f, 1},
              "pastel keeps the table in force");
}

// A graph with fixed ranges x 0..10, y −1..1, z 0..10 and a series in it.
class SeriesInGraph : public ::testing::Test {
 protected:
  void SetUp() override {
    G.XAxis().SetMinMax(0, 10);
    G.YAxis().SetMinMax(-1, 1);
    G.ZAxis().SetMinMax(0, 10);
    G.UpdateGraphScale();
  }
  TBGLGraph G;
  // S is initialised after G, so it joins a graph that already exists and that owns it.
  TTestSeries& S = G.AddNewSeries<TTestSeries>();
};

TEST_F(SeriesInGraph, VertexColorsThroughTheZRange) {
  using enum TBGLGraphPaintMode;
  // w is z placed in the z range (5 in 0..10 → 0.5, held at 0 below it), and brightness is 0.2 +
  // 0.8·w. Grey uses the brightness directly. Colour scale multiplies the series colour by it with
  // alpha 1: at a quarter, 0.4·0.5 = 0.2. Jet at z 3.75 has brightness 0.5, entry 4 of entries
  // 0..8.
  const struct {
    const char* Name;
    TBGLGraphPaintMode Mode;
    float Z;
    TColorVector Expected;
  } Cases[] = {
      {"grey at the middle: 0.8 · 0.5 + 0.2", gpmGrayScale, 5, {0.6f, 0.6f, 0.6f, 1}},
      {"grey below the range", gpmGrayScale, -3, {0.2f, 0.2f, 0.2f, 1}},
      {"colour scale at the top", gpmColorScale, 10, {0.5f, 0.25f, 1, 1}},
      {"colour scale at a quarter", gpmColorScale, 2.5f, {0.2f, 0.1f, 0.4f, 1}},
      {"plain colour", gpmColor, 7, {0.5f, 0.25f, 1, 0.5f}},
      {"jet at the top: its last entry", gpmColorMap, 10, {127 / 255.f, 0, 0, 1}},
      {"jet at brightness 0.5: entry 4", gpmColorMap, 3.75f, {144 / 255.f, 1, 112 / 255.f, 1}},
      {"illuminated: blue, the lights colour it", gpmIlluminate, 5, {0, 0, 1, 1}},
      {"lines only: white", gpmIlluminateLineOnly, 5, {1, 1, 1, 1}},
  };
  S.SetColor({0.5f, 0.25f, 1, 0.5f});
  for (const auto& C : Cases) {
    S.SetPaintMode(C.Mode);
    ExpectColor(S.VertexColor({1, 0, C.Z}), C.Expected, C.Name);
  }
  S.SetPaintMode(gpmGrayScale);
  // A value-colour handler overrides the paint mode's rule and receives w; here 2.5 in 0..10 gives
  // 0.25.
  S.SetOnGetValueColor([](const TBGLGraphSeries&, float W) { return TColorVector{W, 0, 0, 1}; });
  ExpectColor(S.VertexColor({0, 0, 2.5f}), {0.25f, 0, 0, 1}, "the handler decides");
}

// With no parent graph there is no z range, so w is z itself and 0.5 gives 0.2 + 0.8·0.5 = 0.6.
TEST(BGLGraphSeries, WithoutAGraphTheValueIsTheHeight) {
  TTestSeries S;
  S.SetPaintMode(TBGLGraphPaintMode::gpmGrayScale);
  ExpectColor(S.VertexColor({0, 0, 0.5f}), {0.6f, 0.6f, 0.6f, 1}, "w = z");
}

TEST_F(SeriesInGraph, EmittedVerticesAreInBoxCoordinates) {
  // Box scale: x 0.2, y 1, z 0.08 box units per data unit (ratio 1, 1, 0.4).
  const float NaN = std::numeric_limits<float>::quiet_NaN();
  const float R2 = std::sqrt(0.5f);
  // Normals are divided by the box scale, then normalised. For example (√½, 0, √½) becomes
  // proportional to (5, 0, 12.5), whose length is 13.46, giving (0.371, 0, 0.928). Degenerate
  // normals become straight up.
  const struct {
    const char* Name;
    TGLVector Point, Normal, BoxPosition, BoxNormal;
  } Cases[] = {
      {"centre, straight up", {5, 0, 5}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}},
      {"corner, slanted in x and z", {10, 1, 10}, {R2, 0, R2}, {1, 1, 0.4f},
       {0.3713907f, 0, 0.9284767f}},
      {"slanted in y and z", {0, -1, 0}, {0, R2, R2}, {-1, -1, -0.4f},
       {0, 0.0797452f, 0.9968152f}},
      {"a zero normal becomes up", {5, 0, 5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
      {"a NaN normal becomes up", {5, 0, 5}, {NaN, 0, 1}, {0, 0, 0}, {0, 0, 1}},
  };
  for (const auto& C : Cases) {
    const TGLVertex V = S.EmitVertex(C.Point, C.Normal);
    ExpectVector(V.Position, C.BoxPosition, C.Name);
    ExpectVector(V.Normal, C.BoxNormal, C.Name);
  }
}

// Nested BeginUpdate calls only count. The values are computed once, when the count returns to
// zero, and an extra EndUpdate is ignored. When CreateValues throws, the bracket is still closed.
TEST(BGLGraphSeries, BracketComputesOnceWhenTheOutermostCloses) {
  TTestSeries S;
  S.Points = {{0, 0, 0}, {2, 3, 4}};
  S.BeginUpdate();
  S.BeginUpdate();
  S.EndUpdate();
  EXPECT_EQ(S.CreateCount, 0);
  S.EndUpdate();
  EXPECT_EQ(S.CreateCount, 1);
  EXPECT_EQ(S.ZMax(), 4);
  S.EndUpdate();  // unbalanced: ignored
  EXPECT_EQ(S.CreateCount, 1);
  S.Fail = true;
  S.BeginUpdate();
  EXPECT_THROW(S.EndUpdate(), std::runtime_error);
  EXPECT_FALSE(S.Updating()) << "closed although the computation failed";
}

TEST(BGLGraphSeries, BracketGuardNeverThrowsFromItsDestructor) {
  TTestSeries S;
  S.Fail = true;
  // An error inside the bracket: the guard closes it while that error unwinds, and the
  // computation's own error is swallowed instead of ending the program.
  try {
    // Constructing the guard opens the series' bracket, and destroying or closing it closes the
    // bracket, which runs the computation.
    TUpdateBracket Guard(S);
    throw std::logic_error("builder failed");
  } catch (const std::logic_error& E) {
    EXPECT_STREQ(E.what(), "builder failed");
  }
  EXPECT_FALSE(S.Updating());
  EXPECT_EQ(S.CreateCount, 1);
  // Closed normally, the computation's error reaches the caller.
  TUpdateBracket Guard(S);
  EXPECT_THROW(Guard.Close(), std::runtime_error);
  EXPECT_FALSE(S.Updating());
}

// Geometry is cached: it is rebuilt only after new values, a style setter or a change of the
// graph's mapping. With z at 0..20, point (3, 0, 3) maps to x −1 + 3·0.2 = −0.4 and z −0.4 +
// 3·0.04 = −0.28.
TEST_F(SeriesInGraph, GeometryIsRebuiltOnlyWhenDataStyleOrScaleChange) {
  S.Points = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
  S.UpdateValues();
  S.Geometry();
  const int Built = S.BuildCount;
  G.UpdateGraphScale();
  S.Geometry();
  EXPECT_EQ(S.BuildCount, Built) << "nothing changed";
  S.SetColor({0, 1, 0, 1});
  S.Geometry();
  EXPECT_EQ(S.BuildCount, Built + 1) << "style";
  G.ZAxis().SetMinMax(0, 20);
  G.UpdateGraphScale();
  ExpectVector(S.Geometry()[0].Vertices[2].Position, {-0.4f, 0, -0.28f}, "the new scale");
  EXPECT_EQ(S.BuildCount, Built + 2) << "scale";
}

TEST(BGLGraphSeries, AssignCopiesStyleAndExtents) {
  TTestSeries Source;
  Source.SetPaintMode(TBGLGraphPaintMode::gpmColorScale);
  Source.SetColorMap(TBGLGraphColorMap::cmpMagma);
  Source.SetColor({0, 1, 0, 1});
  Source.SetShading(false);
  Source.SetZMax(7);
  Source.Points = {{1, 2, 3}};
  TTestSeries Copy;
  // The cast makes the call go through the base's virtual Assign. It still reaches
  // TTestSeries::Assign, which copies the base state and then Points.
  static_cast<TBGLGraphSeries&>(Copy).Assign(Source);
  EXPECT_EQ(Copy.PaintMode(), TBGLGraphPaintMode::gpmColorScale);
  EXPECT_EQ(Copy.ColorMap(), TBGLGraphColorMap::cmpMagma);
  EXPECT_EQ(Copy.ColorSettings().MapColors, Source.ColorSettings().MapColors);
  EXPECT_EQ(Copy.Color(), (TColorVector{0, 1, 0, 1}));
  EXPECT_FALSE(Copy.Shading());
  EXPECT_EQ(Copy.ZMax(), 7);
  EXPECT_EQ(Copy.Points.size(), 1u) << "the kind's own part through the virtual Assign";
}

}  // namespace
}  // namespace qv
