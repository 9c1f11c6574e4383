// Kind 13: implicit surfaces built by the graph manager. An equation and the inequalities of
// the same sides give the same surface; malformed expressions raise their shape messages
// before the graph changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BGLGraph.h"
#include "BGLIsoSurfaceSeries.h"
#include "QPGraphMgr.h"
#include "qvPlotKinds.h"

namespace qv {
namespace {

class Implicit3DTest : public ::testing::Test {
 protected:
  // A kind 13 record over [-1.5, 1.5]³ with 20 nodes per axis.
  static TNodeData Record(const std::string& Input) {
    TNodeData D;
    D.PlotKind = 13;
    D.Plot3D = true;
    D.InputText = Input;
    D.RangeMinText = D.HorzMinText = D.VertMinText = "-1.5";
    D.RangeMaxText = D.HorzMaxText = D.VertMaxText = "1.5";
    D.Options.SetPlotPoints(20);
    D.Options.SetPlotPoints2(20);
    D.Options.SetPlotPoints3(20);
    return D;
  }
  // The surfaces built for Input, one mesh per series.
  std::vector<TTriangleMesh> Build(const std::string& Input) {
    TNodeData D = Record(Input);
    M.BuildNewGraph(&D);
    std::vector<TTriangleMesh> Meshes;
    for (int I = 0; I < M.GraphFrame().SeriesCount(); ++I) {
      auto& Iso = dynamic_cast<TBGLIsoSurfaceSeries&>(M.GraphFrame().Series(I));
      Meshes.push_back(Iso.Surface().Mesh);
    }
    return Meshes;
  }
  std::string BuildError(const std::string& Input) {
    TNodeData D = Record(Input);
    try {
      M.BuildNewGraph(&D);
    } catch (const EQuvexError& E) {
      return E.what();
    }
    return "built";
  }

  TQuvexKernel K;
  TGraphManager M{K};
};

// Every way of writing the sphere's relation, either side first, gives the same closed surface
// facing outward: normals away from the centre, triangles counter-clockwise seen from outside
// (a positive enclosed volume).
TEST_F(Implicit3DTest, EquationAndInequalitiesGiveTheSameSphereFacingOutward) {
  const std::vector<TTriangleMesh> Equation = Build("x^2 + y^2 + z^2 == 1");
  ASSERT_EQ(Equation.size(), 1u);
  ASSERT_FALSE(Equation[0].Empty());
  const TTriangleMesh& Sphere = Equation[0];
  double Volume = 0;
  for (const auto& T : Sphere.Triangles)
    Volume += Dot(Sphere.Positions[T[0]], Cross(Sphere.Positions[T[1]], Sphere.Positions[T[2]])) / 6;
  EXPECT_NEAR(Volume, 4 * 3.14159265 / 3, 0.1);
  for (std::size_t N = 0; N < Sphere.Positions.size(); ++N) {
    EXPECT_NEAR(Length(Sphere.Positions[N]), 1, 0.03);
    EXPECT_GT(Dot(Sphere.Normals[N], Sphere.Positions[N]), 0.9f) << N;
  }
  for (const char* Same : {"1 == x^2 + y^2 + z^2", "x^2 + y^2 + z^2 < 1", "x^2 + y^2 + z^2 <= 1",
                           "1 > x^2 + y^2 + z^2", "x^2 + y^2 + z^2 > 1", "1 < x^2 + y^2 + z^2"}) {
    const std::vector<TTriangleMesh> Other = Build(Same);
    ASSERT_EQ(Other.size(), 1u) << Same;
    EXPECT_EQ(Other[0].Positions, Sphere.Positions) << Same;
    EXPECT_EQ(Other[0].Normals, Sphere.Normals) << Same;
    EXPECT_EQ(Other[0].Triangles.size(), Sphere.Triangles.size()) << Same;
  }
  // The sampling box is the three ranges.
  const TBGLGraphSeries& S = M.GraphFrame().Series(0);
  EXPECT_FLOAT_EQ(S.XMin(), -1.5f);
  EXPECT_FLOAT_EQ(S.ZMax(), 1.5f);
}

// A field without a value anywhere is refused as a surface without one is, not drawn as an
// empty box.
TEST_F(Implicit3DTest, AFieldWithoutValuesIsRefused) {
  for (const char* Input : {"1/0 == x", "Sqrt[-1 - x^2] == y"}) {
    SCOPED_TRACE(Input);
    TNodeData D = Record(Input);
    try {
      M.BuildNewGraph(&D);
      ADD_FAILURE() << "built";
    } catch (const std::exception& E) {
      EXPECT_STREQ(E.what(), "すべての点が値を持ちません");
    }
  }
  // A field with values but no sign change is an empty surface, no error.
  EXPECT_TRUE(Build("x^2 + y^2 + z^2 == -1").at(0).Empty());
}

TEST_F(Implicit3DTest, ListsGiveOneSurfaceEach) {
  const std::vector<TTriangleMesh> Two = Build("{x^2 + y^2 + z^2 == 1, z == x}");
  ASSERT_EQ(Two.size(), 2u);
  // The plane passes through nodes; crossings stay 1/1024 of a step (3/19) off them.
  for (const TGLVector& P : Two[1].Positions) EXPECT_NEAR(P.Z, P.X, 3.0 / 19 / 1024 + 1e-6);
}

TEST_F(Implicit3DTest, ShapesAreCheckedBeforeTheGraphChanges) {
  const std::pair<const char*, const char*> Cases[] = {
      {"{{x == 1}, y == 1}", "等値面のプロット: 書式が違います（ネストしたリストは使えません）。"},
      {"x^2 + y^2 <> 1", "<> (等しくない)演算子は使えません"},
      {"x^2 + y^2 + z^2 - 1", "比較演算子がありません"},
  };
  Build("x^2 + y^2 + z^2 == 1");
  for (const auto& [Input, Message] : Cases) {
    EXPECT_EQ(BuildError(Input), Message) << Input;
    EXPECT_EQ(M.GraphFrame().SeriesCount(), 1) << Input;
  }
}

// A record's captured state brings back the isosurfaces' own stored properties.
TEST_F(Implicit3DTest, CapturedStateKeepsTheWires) {
  TNodeData D = Record("x^2 + y^2 + z^2 == 1");
  M.BuildNewGraph(&D);
  auto Iso = [&] { return &dynamic_cast<TBGLIsoSurfaceSeries&>(M.GraphFrame().Series(0)); };
  Iso()->SetWireZOnly(true);
  Iso()->SetWireZEvery(3);
  M.CaptureGraphState(D);
  EXPECT_NE(D.GraphAsText.find("object TBGLIsoSurfaceSeries"), std::string::npos) << D.GraphAsText;
  TNodeData Other = Record("z == x");
  Other.Options.SetNewPlot(true);
  M.BuildNewGraph(&Other);
  EXPECT_FALSE(Iso()->WireZOnly());
  M.BuildNewGraph(&D);
  ASSERT_EQ(M.GraphFrame().SeriesCount(), 1);
  EXPECT_TRUE(Iso()->WireZOnly());
  EXPECT_EQ(Iso()->WireZEvery(), 3);
  EXPECT_FALSE(Iso()->Surface().Mesh.Empty());
}

}  // namespace
}  // namespace qv
