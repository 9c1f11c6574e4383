// The isosurface series: sampling from a volume source, refused counts, the geometry and its
// wires, Assign and the stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "BGLIsoSurfaceSeries.h"
#include "BGLIsoSurfaceStreaming.h"
#include "IsoTestSupport.h"
#include "qvLimits.h"
#include "qvStreaming.h"

namespace qv::test {
namespace {

void SetBox(TBGLGraphSeries& S, float Lo, float Hi) {
  S.SetXMin(Lo), S.SetXMax(Hi), S.SetYMin(Lo), S.SetYMax(Hi), S.SetZMin(Lo), S.SetZMax(Hi);
}

TEST(IsoSurfaceSeriesTest, SamplesTheBoxAndMakesTheSurface) {
  TBGLIsoSurfaceSeries S;
  SetBox(S, -1.5f, 1.5f);
  int Calls = 0;
  double LastZ = -10;
  bool ZOuter = true;
  TFieldSource Source([&](double X, double Y, double Z) {
    ++Calls;
    ZOuter &= Z >= LastZ;
    LastZ = Z;
    return SphereField(X, Y, Z);
  });
  S.Fill(Source);
  EXPECT_EQ(Calls, 25 * 25 * 25);
  EXPECT_TRUE(ZOuter);
  EXPECT_FLOAT_EQ(S.VoxelValue(0, 0, 0), float(SphereField(-1.5, -1.5, -1.5)));
  EXPECT_FLOAT_EQ(S.VoxelValue(12, 12, 12), -1);
  EXPECT_FLOAT_EQ(S.VoxelValue(99, -5, 12), S.VoxelValue(24, 0, 12));  // clamped
  ExpectClosedSphereLike(S.Surface().Mesh);
  TTriangleMesh Mesh;
  S.AppendMesh(Mesh);
  S.AppendMesh(Mesh);  // a second copy is numbered after the first
  EXPECT_EQ(Mesh.Triangles.size(), 2 * S.Surface().Mesh.Triangles.size());
  EXPECT_EQ(Mesh.Triangles.back()[0], S.Surface().Mesh.Triangles.back()[0] + S.Surface().Mesh.Positions.size());
}

TEST(IsoSurfaceSeriesTest, RefusesBadCountsBeforeSampling) {
  TBGLIsoSurfaceSeries S;
  for (const int Bad : {1, 0, -4, limits::kMaxPlotPoints + 1}) {
    EXPECT_THROW(S.SetNumXValues(Bad), EBGLGraphError) << Bad;
    EXPECT_THROW(S.SetNumYValues(Bad), EBGLGraphError) << Bad;
    EXPECT_THROW(S.SetNumZValues(Bad), EBGLGraphError) << Bad;
  }
  EXPECT_EQ(S.NumXValues(), 25);
  // 1000 per axis is a valid count, but not all three at once: refused before any sample
  // is taken or any memory is asked for.
  S.SetNumXValues(1000), S.SetNumYValues(1000), S.SetNumZValues(1000);
  int Calls = 0;
  TFieldSource Source([&](double, double, double) { return ++Calls, 1.0; });
  try {
    S.Fill(Source);
    FAIL() << "no error";
  } catch (const EBGLGraphError& E) {
    EXPECT_STREQ(E.what(), "格子点が多すぎます (1000 × 1000 × 1000、最大 8000000)");
  }
  EXPECT_EQ(Calls, 0);
  EXPECT_FALSE(S.Sampled());
}

TEST(IsoSurfaceSeriesTest, SourceErrorsKeepThePreviousSamples) {
  TBGLIsoSurfaceSeries S;
  SetBox(S, -1.5f, 1.5f);
  TFieldSource Sphere(SphereField);
  S.Fill(Sphere);
  const std::size_t Triangles = S.Surface().Mesh.Triangles.size();
  TFieldSource Failing([](double X, double, double) -> double {
    if (X > 0) throw std::runtime_error("failed");
    return 1;
  });
  EXPECT_THROW(S.Fill(Failing), std::runtime_error);
  EXPECT_EQ(S.Surface().Mesh.Triangles.size(), Triangles);
  // Inside the sphere: no surface, no error.
  SetBox(S, -0.5f, 0.5f);
  S.Fill(Sphere);
  EXPECT_TRUE(S.Sampled());
  EXPECT_TRUE(S.Surface().Mesh.Empty());
  EXPECT_TRUE(S.Geometry().empty());
}

// Inside an update bracket the surface is made once, when the bracket closes.
TEST(IsoSurfaceSeriesTest, FillInsideTheBracket) {
  TBGLGraph Graph;
  auto& S = Graph.AddNewSeries<TBGLIsoSurfaceSeries>();
  TFieldSource Sphere(SphereField);
  {
    TUpdateBracket Bracket(S);
    SetBox(S, -2, 2);
    S.SetNumZValues(30);
    S.Fill(Sphere);
  }
  ExpectClosedSphereLike(S.Surface().Mesh);
  Graph.UpdateGraphScale();
  EXPECT_DOUBLE_EQ(Graph.XAxis().Min(), -2);
}

class IsoGeometryTest : public testing::Test {
 protected:
  IsoGeometryTest() : S(Graph.AddNewSeries<TBGLIsoSurfaceSeries>()) {
    SetBox(S, -1.5f, 1.5f);
    Graph.SetBoxRatio({1, 1, 1});  // one box scale on every axis
  }
  TGLGeometry Build() {
    TFieldSource Sphere(SphereField);
    S.Fill(Sphere);
    Graph.UpdateGraphScale();
    return S.Geometry();
  }
  TBGLGraph Graph;
  TBGLIsoSurfaceSeries& S;
};

TEST_F(IsoGeometryTest, LitTrianglesAndWiresOnBothSides) {
  S.SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
  S.SetWireColor({1, 0, 0, 1});
  const TGLGeometry G = Build();
  ASSERT_EQ(G.size(), 2u);
  EXPECT_EQ(G[0].Primitive, TGLPrimitive::Triangles);
  EXPECT_TRUE(G[0].Lighting);
  EXPECT_EQ(G[0].Vertices.size(), 3 * S.Surface().Mesh.Triangles.size());
  EXPECT_EQ(G[1].Primitive, TGLPrimitive::Lines);
  EXPECT_FALSE(G[1].Lighting);
  EXPECT_EQ(G[1].Color, (TColorVector{1, 0, 0, 1}));
  EXPECT_EQ(G[1].Vertices.size(), 4 * S.Surface().Wires.size());
  for (const TGLBatch& B : G)
    for (const TGLVertex& V : B.Vertices) {
      ASSERT_TRUE(std::isfinite(V.Normal.X) && std::isfinite(V.Normal.Y) && std::isfinite(V.Normal.Z));
      EXPECT_NEAR(Length(V.Normal), 1, 1e-5);
    }
  S.SetWireFrame(false);
  EXPECT_EQ(S.Geometry().size(), 1u);
}

// The wire copies lie 1/200 of the box's narrowest side off the surface on each side, so
// they scale with the box and not with a fixed length.
TEST_F(IsoGeometryTest, WireOffsetFollowsTheBox) {
  for (const float Scale : {1.0f, 100.0f, 0.01f}) {
    SetBox(S, -1.5f * Scale, 1.5f * Scale);
    TFieldSource Sphere([&](double X, double Y, double Z) { return SphereField(X / Scale, Y / Scale, Z / Scale); });
    S.Fill(Sphere);
    const TIsoSurface& Surface = S.Surface();
    ASSERT_FALSE(Surface.Wires.empty());
    S.SetWireZOnly(true);  // the surface is made again with fewer wires
    const TIsoSurface& ZOnly = S.Surface();
    Graph.UpdateGraphScale();
    const TGLGeometry& G = S.Geometry();
    ASSERT_EQ(G.size(), 2u);
    const std::size_t Half = G[1].Vertices.size() / 2;
    ASSERT_EQ(Half, 2 * ZOnly.Wires.size());
    // In box coordinates: the data offset times the box scaling.
    const float Expected = 2 * (3 * Scale / 200) * Graph.BoxScale().X;
    for (std::size_t N = 0; N < Half; ++N)
      EXPECT_NEAR(Length(G[1].Vertices[N].Position - G[1].Vertices[N + Half].Position), Expected, Expected * 0.05) << Scale;
    S.SetWireZOnly(false);
  }
}

TEST(IsoSurfaceSeriesTest, AssignCopiesWhatTheClassesShare) {
  TBGLIsoSurfaceSeries A;
  A.SetPaintMode(TBGLGraphPaintMode::gpmGrayScale);
  A.SetNumXValues(7), A.SetNumYValues(8), A.SetNumZValues(9);
  A.SetWireFrame(false), A.SetWireZOnly(true), A.SetWireColor({0.5f, 0.25f, 0, 1});
  A.SetWireXEvery(2), A.SetWireYEvery(3), A.SetWireZEvery(4);
  TBGLIsoSurfaceSeries B;
  B.Assign(A);
  EXPECT_EQ(B.PaintMode(), TBGLGraphPaintMode::gpmGrayScale);
  EXPECT_EQ(B.NumXValues() * 100 + B.NumYValues() * 10 + B.NumZValues(), 789);
  EXPECT_EQ(B.WireFrame(), false);
  EXPECT_EQ(B.WireZOnly(), true);
  EXPECT_EQ(B.WireColor(), A.WireColor());
  EXPECT_EQ(B.WireXEvery() * 100 + B.WireYEvery() * 10 + B.WireZEvery(), 234);
  // From a grid surface only the base's look.
  TBGLSurfaceSeries Grid;
  Grid.SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
  Grid.SetNumXValues(40);
  B.Assign(Grid);
  EXPECT_EQ(B.PaintMode(), TBGLGraphPaintMode::gpmIlluminate);
  EXPECT_EQ(B.NumXValues(), 7);
  // Pitches below 1 are ignored.
  B.SetWireXEvery(0), B.SetWireYEvery(-3);
  EXPECT_EQ(B.WireXEvery(), 2);
  EXPECT_EQ(B.WireYEvery(), 3);
}

TEST(IsoSurfaceSeriesTest, StoredFormRoundTripsUnderItsClassName) {
  RegisterBGLIsoSurfaceClasses();
  TBGLIsoSurfaceSeries A;
  A.SetNumXValues(7), A.SetNumYValues(25), A.SetNumZValues(9);
  A.SetWireFrame(false), A.SetWireZOnly(true), A.SetWireColor({0.5f, 0.25f, 0, 1});
  A.SetWireXEvery(2), A.SetWireZEvery(4);
  const std::string Text = ObjectToText(A);
  EXPECT_EQ(Text.substr(0, Text.find_first_of("\r\n")), "object TBGLIsoSurfaceSeries");
  EXPECT_NE(Text.find("NumZValues = 9"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("NumYValues"), std::string::npos) << Text;  // the stream default
  EXPECT_LT(Text.find("WireColor"), Text.find("WireZOnly"));
  EXPECT_LT(Text.find("WireZOnly"), Text.find("WireFrame"));
  TBGLIsoSurfaceSeries B;
  B.SetNumYValues(3);  // an omitted value reads as its default
  TextToObject(Text, B);
  EXPECT_EQ(ObjectToText(B), Text);
  EXPECT_EQ(B.NumYValues(), 25);
  // A stored count the series refuses makes the text unreadable.
  std::string Bad = Text;
  Bad.replace(Bad.find("NumZValues = 9"), 14, "NumZValues = 1");
  EXPECT_THROW(TextToObject(Bad, B), EStreamError);
}

}  // namespace
}  // namespace qv::test
