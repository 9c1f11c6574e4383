// The graph manager's 3D side and the 3D builders: shapes of plot expressions, the points the
// surfaces, curves and fields get, styles kept by position, rollback of failed builds, stored
// states, composite graphs, animation frames and sliders. No OpenGL: the series' data is checked.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "BGLLineSeries.h"
#include "BGLVector3DSeries.h"
#include "AnimationTestSupport.h"
#include "QPGraphMgr.h"
#include "qvPlotKinds.h"
#include "qvPreparedPlot.h"

namespace qv {
namespace {

class GraphManager3DTest : public ::testing::Test {
 protected:

  // A record of Kind with the ranges a new plot of the kind starts with and small grids.
  static TNodeData Record(int Kind, const std::string& Input) {
    const TPlotKind& K = *FindPlotKind(Kind);
    TNodeData D;
    D.PlotKind = Kind;
    D.Plot3D = K.Is3D();
    D.InputText = Input;
    D.RangeMinText = K.DefaultMin;
    D.RangeMaxText = K.DefaultMax;
    D.HorzMinText = D.VertMinText = K.DefaultMin2;
    D.HorzMaxText = D.VertMaxText = K.DefaultMax2;
    D.Options.SetPlotPoints(9);
    D.Options.SetPlotPoints2(7);
    return D;
  }
  std::string BuildError(TNodeData& D) {
    try {
      M.BuildNewGraph(&D);
    } catch (const EQuvexError& E) {
      return E.what();
    }
    return "built";
  }
  TBGLGraph& G() { return M.GraphFrame(); }
  TBGLGridSurfaceSeries& Grid(int I) { return dynamic_cast<TBGLGridSurfaceSeries&>(G().Series(I)); }
  std::vector<TBGLGraphSeries*> SeriesObjects() {
    std::vector<TBGLGraphSeries*> Result;
    for (int I = 0; I < G().SeriesCount(); ++I) Result.push_back(&G().Series(I));
    return Result;
  }
  // Calls Check with the data point of every node of series I that has one; the count of them.
  template <class F>
  int ForEachPoint(int I, F&& Check) {
    const TSurfaceVertexMatrix& V = Grid(I).Vertices();
    int Count = 0;
    for (int U = 0; U < V.Width(); ++U)
      for (int W = 0; W < V.Height(); ++W)
        if (V.Defined(U, W)) {
          Check(V.At(U, W).position);
          ++Count;
        }
    return Count;
  }

  TQuvexKernel K;
  TGraphManager M{K};
};

// --- shapes ------------------------------------------------------------------------------------------

TEST_F(GraphManager3DTest, ShapesOfEachKind) {
  struct TCase {
    int Kind;
    const char* Input;
    const char* Result;  // "built" or the message
    int Series;
    const char* Class;
  };
  const TCase Cases[] = {
      {7, "Sin[x y]", "built", 1, "TBGLSurfaceSeries"},
      {7, "{x^2 - y^2, x y}", "built", 2, "TBGLSurfaceSeries"},
      {7, "{{1, 2}}", "表面のプロット: 書式が違います。", 0, ""},
      {8, "1", "built", 1, "TBGLSphericalSurfaceSeries"},
      {8, "{1, 2, 3}", "built", 3, "TBGLSphericalSurfaceSeries"},
      {9, "z", "built", 1, "TBGLCylindricalGraphSeries"},
      {9, "{{z}}", "表面のプロット: 書式が違います。", 0, ""},
      {10, "{Cos[u] Sin[v], Sin[u] Sin[v], Cos[v]}", "built", 1, "TBGLParamSurfaceSeries"},
      {10, "{{Cos[u], Sin[u], v}, {u, v, 0}}", "built", 2, "TBGLParamSurfaceSeries"},
      {10, "{Cos[u], Sin[u]}", "媒介変数表面のプロット: 長さ3のリスト(または、そのリスト)が必要です", 0, ""},
      {10, "{{Cos[u], Sin[u], v}, {u, v}}", "媒介変数表面のプロット: 長さ3のリスト(または、そのリスト)が必要です", 0, ""},
      {10, "u v", "媒介変数表面のプロット: 長さ3のリスト(または、そのリスト)が必要です", 0, ""},
      {14, "t^2", "built", 1, "TBGLRevolutionGraphSeries"},
      {14, "{1, t}", "built", 1, "TBGLRevolutionGraphSeries"},
      {14, "{1, t, 2}", "回転体のプロット: 書式が違います。", 0, ""},
      {14, "{{1, t}}", "回転体のプロット: 書式が違います。", 0, ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Input);
    TNodeData Fresh = Record(C.Kind, C.Kind == 10 ? "{u, v, 0}" : "1");
    Fresh.Options.SetNewPlot(true);
    M.BuildNewGraph(&Fresh);  // one series of the kind before each case
    TNodeData D = Record(C.Kind, C.Input);
    EXPECT_EQ(BuildError(D), C.Result);
    if (std::string(C.Result) != "built") {
      EXPECT_EQ(G().SeriesCount(), 1) << "the graph before the failed build stays";
      EXPECT_EQ(M.CurrData(), &Fresh);
      continue;
    }
    ASSERT_EQ(G().SeriesCount(), C.Series);
    EXPECT_EQ(FindPlotKind(C.Kind)->SeriesClass, std::string(C.Class));
    // The class's mangled name ends in its length and name: "...17TBGLSurfaceSeriesE".
    const std::string Tail = std::to_string(std::strlen(C.Class)) + C.Class + "E";
    for (int I = 0; I < C.Series; ++I) EXPECT_TRUE(std::string(typeid(G().Series(I)).name()).ends_with(Tail)) << I;
    EXPECT_EQ(M.Shown(), TGraphManager::TDrawnIn::dn3D);
    EXPECT_EQ(D.Options.Tag(), -1);
  }
}

// The data points of each kind: height, sphere, cylinder, parametric sphere, paraboloid and
// cylinder of revolution.
TEST_F(GraphManager3DTest, PointsOfEachKind) {
  struct TCase {
    int Kind;
    const char* Input;
    const char* Min;  // first range
    const char* Max;
    double (*Error)(const TGLVector& P);  // 0 on the surface
  };
  const TCase Cases[] = {
      {7, "x^2 - y^2", "-1", "1", [](const TGLVector& P) { return double(P.Z - (P.X * P.X - P.Y * P.Y)); }},
      {8, "1", "0", "2 Pi", [](const TGLVector& P) { return double(Length(P) - 1); }},
      {9, "z", "0", "2 Pi", [](const TGLVector& P) { return double(std::hypot(P.X, P.Y) - P.Z); }},
      {10, "{Cos[u] Sin[v], Sin[u] Sin[v], Cos[v]}", "0", "2 Pi",
       [](const TGLVector& P) { return double(Length(P) - 1); }},
      {14, "t^2", "0", "1", [](const TGLVector& P) { return double(P.Z - (P.X * P.X + P.Y * P.Y)); }},
      {14, "{1, t}", "0", "1", [](const TGLVector& P) { return double(std::hypot(P.X, P.Y) - 1); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Input);
    TNodeData D = Record(C.Kind, C.Input);
    D.RangeMinText = C.Min;
    D.RangeMaxText = C.Max;
    if (C.Kind == 10) D.HorzMaxText = "Pi";
    M.BuildNewGraph(&D);
    ASSERT_EQ(G().SeriesCount(), 1);
    const int Points = ForEachPoint(0, [&](const TGLVector& P) { EXPECT_NEAR(C.Error(P), 0, 1e-5); });
    EXPECT_EQ(Points, Grid(0).NumXValues() * Grid(0).NumYValues());
  }
}

// Every grid surface, a surface of revolution too, samples the counts its record stores.
TEST_F(GraphManager3DTest, GridCountsComeFromTheRecord) {
  for (const auto& [Kind, Input] : {std::pair{7, "x y"}, std::pair{14, "t^2"}, std::pair{14, "{1, t}"}}) {
    SCOPED_TRACE(Input);
    TNodeData D = Record(Kind, Input);
    D.Options.SetNewPlot(true);
    M.BuildNewGraph(&D);
    EXPECT_EQ(Grid(0).NumXValues(), 9);
    EXPECT_EQ(Grid(0).NumYValues(), 7);
    EXPECT_EQ(Grid(0).UMin(), Kind == 7 ? -1 : 0);
    EXPECT_EQ(Grid(0).VMax(), Kind == 7 ? 1 : 2 * 3.14159265f);
  }
}

// A range narrower than a graph keeps (1e-8, in the floats a 3D graph stores) is refused on its
// field instead of being widened; rows: kind, the pair's field, min, max.
TEST_F(GraphManager3DTest, RangesNarrowerThanAGraphKeepsAreRefused) {
  struct TCase {
    int Kind, Field;
    const char *Min, *Max;
    bool Refused;
  };
  const TCase Cases[] = {
      {7, fdRangeMax, "0", "10^-300", true},    {14, fdRangeMax, "0", "10^-9", true},
      {13, fdVertMax, "0", "10^-9", true},      {7, fdHorzMax, "1", "1 + 10^-8", true},  // one float apart at most
      {11, fdRangeMax, "0", "10^-300", true},   {17, fdHorzMax, "-1", "-1 + 10^-12", true},
      {0, fdRangeMax, "0", "10^-300", true},    {3, fdVertMax, "0", "10^-9", true},
      {7, fdRangeMax, "0", "10^-7", false},     {0, fdRangeMax, "1", "1 + 10^-7", false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Kind) + ": " + C.Min + " .. " + C.Max);
    TNodeData D = Record(C.Kind, C.Kind == 11 || C.Kind == 17 ? "{x, y, z}" : C.Kind == 3 ? "x == y" : "x");
    D.Options.SetPlotPoints3(5);
    D.Options.SetAutomatic(false);
    std::string* Pair[][2] = {{&D.RangeMinText, &D.RangeMaxText}, {&D.HorzMinText, &D.HorzMaxText},
                              {&D.VertMinText, &D.VertMaxText}};
    const int Index = C.Field == fdRangeMax ? 0 : C.Field == fdHorzMax ? 1 : 2;
    *Pair[Index][0] = C.Min;
    *Pair[Index][1] = C.Max;
    if (C.Kind == 11) D.InputText = "{Cos[t], Sin[t], t}";
    try {
      M.BuildNewGraph(&D);
      EXPECT_FALSE(C.Refused) << "built";
    } catch (const EQuvexError& E) {
      EXPECT_TRUE(C.Refused) << E.what();
      EXPECT_STREQ(E.what(), "設定範囲が正しくありません");
      EXPECT_EQ(E.Tag, C.Field);
    }
  }
}

// One count on every side (quvex-cli's --points) is accepted up to MaxEqualSamples and refused
// above it, by the record's own checks: the kinds' per-side and in-all bounds agree.
TEST_F(GraphManager3DTest, TheLargestEqualCountIsWhatTheRecordAccepts) {
  for (const TPlotKind& Kind : PlotKinds()) {
    if (!Kind.Is3D()) continue;
    SCOPED_TRACE(Kind.Keyword);
    for (const int N : {Kind.MaxEqualSamples(), Kind.MaxEqualSamples() + 1}) {
      TNodeData D = Record(Kind.Number, "x");
      D.Options.SetPlotPoints(N);
      D.Options.SetPlotPoints2(N);
      D.Options.SetPlotPoints3(N);
      bool Accepted = true;
      try {
        PreparePlot(K, D);
      } catch (const EQuvexError& E) {
        Accepted = false;
        EXPECT_GE(E.Tag, fdPlotPoints) << E.what();
      }
      EXPECT_EQ(Accepted, N == Kind.MaxEqualSamples()) << N;
    }
  }
}

// The cylinder {1, t}: radius 1 at every angle, heights from 0 to 1 along t.
TEST_F(GraphManager3DTest, RevolutionCylinderHasRadiusOneAndHeightOne) {
  TNodeData D = Record(14, "{1, t}");
  M.BuildNewGraph(&D);
  const TSurfaceVertexMatrix& V = Grid(0).Vertices();
  for (int J = 0; J < V.Height(); ++J) {
    EXPECT_NEAR(V.At(0, J).position.Z, 0, 1e-6);
    EXPECT_NEAR(V.At(V.Width() - 1, J).position.Z, 1, 1e-6);
  }
  EXPECT_NEAR(Grid(0).ZMin(), 0, 1e-6);
  EXPECT_NEAR(Grid(0).ZMax(), 1, 1e-6);
  EXPECT_NEAR(Grid(0).XMax(), 1, 1e-6);
  EXPECT_NEAR(Grid(0).XMin(), -1, 1e-6);
}

// --- records without a 3D builder, grid counts ------------------------------------------------------

// A record marked 3D whose kind has no 3D builder (a 2D kind) fails in order, changing nothing.
TEST_F(GraphManager3DTest, ARecordWithoutA3DBuilderFailsInOrder) {
  TNodeData Explicit = Record(0, "Sin[x]");
  Explicit.Plot3D = true;
  EXPECT_EQ(BuildError(Explicit), "描けないグラフの種類です (0)");
  EXPECT_EQ(M.CurrData(), nullptr);
  EXPECT_EQ(M.Shown(), TGraphManager::TDrawnIn::dnNone);
}

TEST_F(GraphManager3DTest, GridCountsAreCheckedOnTheirField) {
  struct TCase {
    int Kind, Points, Points2, Points3;
    const char* Message;
    int Tag;
  };
  const TCase Cases[] = {
      {7, 1, 7, 25, "サンプル数は 2 から 1000 です", 12},
      {7, 9, 1001, 25, "サンプル数は 2 から 1000 です", 13},
      {7, 9, -5, 0, "サンプル数は 2 から 1000 です", 13},
      {7, 2, 2, 0, "", 0},  // the third count is not a surface's
      {13, 9, 9, 101, "サンプル数は 2 から 100 です", 14},
      {0, 0, 0, 0, "サンプル数は 2 から 1000 です", 12},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Kind);
    TNodeData D = Record(C.Kind, C.Kind == 0 ? "x" : "x y");
    D.Options.SetPlotPoints(C.Points);
    D.Options.SetPlotPoints2(C.Points2);
    D.Options.SetPlotPoints3(C.Points3);
    try {
      M.BuildNewGraph(&D);
      EXPECT_STREQ(C.Message, "");
    } catch (const EQuvexError& E) {
      EXPECT_EQ(std::string(E.what()), C.Message);
      EXPECT_EQ(E.Tag, C.Tag);
    }
  }
}

// --- styles ------------------------------------------------------------------------------------------

TEST_F(GraphManager3DTest, NewSeriesTakeTheLooksOfThePreferences) {
  TPlot3DSetting S;
  S.SetSurfacePaintModes(0, static_cast<std::uint8_t>(TBGLGraphPaintMode::gpmGrayScale));
  S.SetSurfacePaintModes(1, static_cast<std::uint8_t>(TBGLGraphPaintMode::gpmColor));
  S.SetSurfaceColors(1, 0x0000FF);  // red as a Windows colour
  S.SetSurfaceColorMaps(1, static_cast<std::uint8_t>(TBGLGraphColorMap::cmpWarm));
  S.SetSurfacePaintModes(2, 200);  // out of range: the last mode
  S.WireFrameVisible = false;
  S.WireFrameColor = 0x00FF00;
  S.WireFrameXReduction = 3;
  S.WireFrameYReduction = 2;
  M.SetSetting3D(&S);
  TNodeData D = Record(7, "{x, y, x y}");
  M.BuildNewGraph(&D);
  EXPECT_EQ(Grid(0).PaintMode(), TBGLGraphPaintMode::gpmGrayScale);
  EXPECT_EQ(Grid(1).PaintMode(), TBGLGraphPaintMode::gpmColor);
  EXPECT_EQ(Grid(1).Color(), (TColorVector{1, 0, 0, 1}));
  EXPECT_EQ(Grid(1).ColorMap(), TBGLGraphColorMap::cmpWarm);
  EXPECT_EQ(Grid(2).PaintMode(), TBGLGraphPaintMode::gpmColorMap);
  EXPECT_FALSE(Grid(0).WireFrame());
  EXPECT_EQ(Grid(0).WireColor(), (TColorVector{0, 1, 0, 1}));
  EXPECT_EQ(Grid(0).WirePitchHrzn(), 3);
  EXPECT_EQ(Grid(0).WirePitchVirt(), 2);
  M.SetSetting3D(nullptr);
}

// The second series keeps the paint mode the user gave it through a rebuild, also when the kind
// and so its class changed; with NewPlot on, the preferences' looks come back.
TEST_F(GraphManager3DTest, RebuildKeepsTheLooksByPosition) {
  TNodeData D = Record(7, "{x, y}");
  M.BuildNewGraph(&D);
  Grid(1).SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
  Grid(1).SetNumXValues(5);
  D.InputText = "{x y, x - y}";
  M.BuildNewGraph(&D);
  ASSERT_EQ(G().SeriesCount(), 2);
  EXPECT_EQ(Grid(1).PaintMode(), TBGLGraphPaintMode::gpmIlluminate);
  EXPECT_EQ(Grid(1).NumXValues(), 9) << "the record's counts apply";

  TNodeData P = Record(10, "{{u, v, 0}, {Cos[u], Sin[u], v}}");
  M.BuildNewGraph(&P);
  ASSERT_EQ(G().SeriesCount(), 2);
  EXPECT_NE(dynamic_cast<TBGLParamSurfaceSeries*>(&G().Series(1)), nullptr);
  EXPECT_EQ(Grid(1).PaintMode(), TBGLGraphPaintMode::gpmIlluminate);
  EXPECT_EQ(Grid(0).PaintMode(), TBGLGraphPaintMode::gpmColorMap);

  P.Options.SetNewPlot(true);
  M.BuildNewGraph(&P);
  EXPECT_EQ(Grid(1).PaintMode(), TBGLGraphPaintMode::gpmColorMap);
}

// --- rollback ----------------------------------------------------------------------------------------

// A failed build leaves the very series objects of the graph before (their vertices included),
// the camera and the graph's settings as they were, with NewPlot on or off.
TEST_F(GraphManager3DTest, AFailedRebuildLeavesSurfacesAndCameraAsTheyWere) {
  for (bool NewPlot : {false, true}) {
    SCOPED_TRACE(NewPlot);
    TNodeData D = Record(10, "{{Cos[u] Sin[v], Sin[u] Sin[v], Cos[v]}, {u, v, 0}}");
    D.HorzMaxText = "Pi";
    D.Options.SetNewPlot(true);
    M.BuildNewGraph(&D);
    M.Scene().Camera().MoveAroundTarget(20, 35);
    M.Scene().Camera().SetFocalLength(300);
    G().SetBoxed(!G().Boxed());
    G().ZAxis().SetTitle("height");
    const std::vector<TBGLGraphSeries*> Before = SeriesObjects();
    const TGLVector Corner = Grid(0).Vertices().At(3, 2).position;
    const TGLVector Camera = M.Scene().Camera().Position();
    const bool Boxed = G().Boxed();

    TNodeData Bad = Record(10, "{{u, v, 0}, {u, v, a + u}}");  // a has no value: the second fails
    Bad.Options.SetNewPlot(NewPlot);
    EXPECT_EQ(BuildError(Bad).empty(), false);
    EXPECT_EQ(M.CurrData(), &D);
    EXPECT_EQ(SeriesObjects(), Before);
    EXPECT_EQ(Grid(0).Vertices().At(3, 2).position, Corner);
    EXPECT_EQ(M.Scene().Camera().Position(), Camera);
    EXPECT_EQ(M.Scene().Camera().FocalLength(), 300);
    EXPECT_EQ(G().Boxed(), Boxed);
    EXPECT_EQ(G().ZAxis().Title(), "height");
  }
}

TEST_F(GraphManager3DTest, AnUndefinedSurfaceFailsAndRollsBack) {
  TNodeData D = Record(8, "1");
  M.BuildNewGraph(&D);
  TBGLGraphSeries* Before = &G().Series(0);
  TNodeData Bad = Record(10, "{Log[-1 - u^2], v, u}");  // no point is defined
  EXPECT_EQ(BuildError(Bad), "すべての点が値を持ちません");
  ASSERT_EQ(G().SeriesCount(), 1);
  EXPECT_EQ(&G().Series(0), Before);
}

// --- fresh graphs ------------------------------------------------------------------------------------

TEST_F(GraphManager3DTest, AFreshGraphTakesTheZAxisAndBoxRatioOfItsKind) {
  TNodeData D = Record(7, "x y");
  D.Options.SetAutomatic(false);
  D.VertMinText = "-2";
  D.VertMaxText = "3";
  M.BuildNewGraph(&D);
  EXPECT_EQ(G().ZAxis().Min(), -2);
  EXPECT_EQ(G().ZAxis().Max(), 3);
  EXPECT_FALSE(G().ZAxis().AutoScale());
  EXPECT_FALSE(G().AutoBoxRatio());

  TNodeData S = Record(8, "1");
  M.BuildNewGraph(&S);
  EXPECT_TRUE(G().AutoBoxRatio());
  EXPECT_TRUE(G().ZAxis().AutoScale()) << "Automatic is on";
}

TEST_F(GraphManager3DTest, TheResetTakesThePreferences) {
  TPlot3DSetting S;
  S.Graph3DBoxed = false;
  S.Graph3DAspectRatio = 0.7;
  S.Axes3D(1).Visible = false;
  S.Axes3D(2).LabelColor = 0x0000FF;
  S.Walls3D(0).Visible = true;
  S.Walls3D(0).Color = 0xFF0000;
  M.SetSetting3D(&S);
  M.Scene().Camera().SetFocalLength(10);
  M.Reset3D();
  EXPECT_FALSE(G().Boxed());
  EXPECT_FLOAT_EQ(G().ZRatio(), 0.7f);
  EXPECT_FALSE(G().YAxis().Visible());
  EXPECT_TRUE(G().XAxis().Visible());
  EXPECT_EQ(G().ZAxis().LabelColor(), (TColorVector{1, 0, 0, 1}));
  EXPECT_TRUE(G().ZWall().Visible());
  EXPECT_EQ(G().ZWall().WallColor(), (TColorVector{0, 0, 1, 1}));
  EXPECT_EQ(M.Scene().Camera().FocalLength(), 125);
  EXPECT_EQ(M.Scene().Camera().Position(), (TGLVector{6, -4.8f, 4}));
  M.SetSetting3D(nullptr);
}

TEST_F(GraphManager3DTest, TheSceneHoldsCameraLightsAndGraph) {
  EXPECT_EQ(M.Scene().Camera().TargetObject(), &G());
  EXPECT_EQ(M.Scene().Lights()[0].Name, "RedLight");
  EXPECT_EQ(M.Scene().Lights()[1].Name, "GreenLight");
  EXPECT_EQ(M.Scene().Lights()[2].Name, "BlueLight");
  EXPECT_EQ(G().Parent(), &M.Scene().Objects());
  M.FitCameraTo(500, 200);
  EXPECT_FLOAT_EQ(M.Scene().Camera().FocalLength(), 56);
}

// --- records, composites, frames, sliders -------------------------------------------------------------

TEST_F(GraphManager3DTest, RecordsAreDrawnInTheirDimension) {
  TNodeData Curve = Record(0, "Sin[x]");
  TNodeData Surface = Record(7, "x y");
  TNodeData Sphere = Record(8, "1");
  TNodeData Folder3D = Record(16, "...");
  TNodeData Folder2D = Record(15, "...");
  using enum TGraphManager::TDrawnIn;
  EXPECT_TRUE(TGraphManager::IsDrawnIn3D(Surface));
  EXPECT_TRUE(TGraphManager::IsDrawnIn3D(Folder3D));
  EXPECT_FALSE(TGraphManager::IsDrawnIn3D(Curve));
  EXPECT_FALSE(TGraphManager::IsDrawnIn3D(Folder2D));
  EXPECT_EQ(M.BuildRecordGraph(Surface, {}), dn3D);
  EXPECT_EQ(M.BuildRecordGraph(Curve, {}), dn2D);
  EXPECT_EQ(M.BuildRecordGraph(Folder3D, {&Curve}), dnNone) << "no 3D child";
  EXPECT_EQ(M.Shown(), dn2D);
  EXPECT_EQ(M.BuildRecordGraph(Folder3D, {&Curve, &Surface, &Sphere}), dn3D);
  EXPECT_EQ(G().SeriesCount(), 2);
  EXPECT_NE(dynamic_cast<TBGLSurfaceSeries*>(&G().Series(0)), nullptr);
  EXPECT_NE(dynamic_cast<TBGLSphericalSurfaceSeries*>(&G().Series(1)), nullptr);
}

TEST_F(GraphManager3DTest, CompositeGraphsGatherTheirRecordsSeries) {
  TNodeData A = Record(7, "{x, y}");
  TNodeData B = Record(10, "{{u, v, 0}, {Cos[u], Sin[u], v}}");
  TNodeData C = Record(14, "t^2");
  M.BuildMulti3DGraph({&A, &B, &C});
  ASSERT_EQ(G().SeriesCount(), 5);
  EXPECT_NE(dynamic_cast<TBGLSurfaceSeries*>(&G().Series(1)), nullptr);
  EXPECT_NE(dynamic_cast<TBGLParamSurfaceSeries*>(&G().Series(3)), nullptr);
  EXPECT_NE(dynamic_cast<TBGLRevolutionGraphSeries*>(&G().Series(4)), nullptr);

  TNodeData Bad = Record(7, "x + a");
  EXPECT_THROW(M.BuildMulti3DGraph({&A, &B, &Bad}), EQuvexError);
  EXPECT_EQ(G().SeriesCount(), 0) << "none of the composite's series stay";
}

// An animation's automatic axes cover all its frames and stand still while they play: each
// row's surface or curve moves or grows from frame to frame.
TEST_F(GraphManager3DTest, AnimationAxesStandStillAcrossFrames) {
  struct TCase {
    int Kind;
    const char* Input;
  };
  const TCase Cases[] = {
      {7, "3 p x y"},                         // a saddle growing from flat
      {7, "{x + y + 10 p, -p}"},              // two surfaces moving apart
      {11, "{Cos[t] + 4 p, Sin[t], t p}"},    // a space curve moving and stretching
  };
  for (const TCase& C : Cases) {
    TNodeData D = Record(C.Kind, C.Input);
    test::AnimateOverP(D, 4);
    ASSERT_EQ(BuildError(D), "built") << C.Input;
    std::vector<std::array<double, 6>> Shown;
    for (int F = 0; F < M.Frames(); ++F) {
      M.SetFramePos(F);
      G().PrepareFrame();  // the scale a drawing of the frame computes
      Shown.push_back({G().XAxis().Min(), G().XAxis().Max(), G().YAxis().Min(), G().YAxis().Max(),
                       G().ZAxis().Min(), G().ZAxis().Max()});
    }
    for (int F = 1; F < M.Frames(); ++F) EXPECT_EQ(Shown[F], Shown[0]) << C.Input << " frame " << F;
  }
}

// Two surfaces per frame: showing frame 1 hides both of frame 0 and shows both of frame 1.
TEST_F(GraphManager3DTest, AnimationFramesShowAndHideSurfaces) {
  TNodeData D = Record(7, "{Sin[x + p], Cos[y p]}");
  D.Options.SetAnimation(true);
  D.Options.SetParamNameText("p");
  D.Options.SetParamMinText("0");
  D.Options.SetParamMaxText("1");
  D.Options.SetMovieFrames(4);
  M.BuildNewGraph(&D);
  EXPECT_EQ(M.Frames(), 4);
  EXPECT_EQ(M.FrameSeriesCount(), 2);
  ASSERT_EQ(G().SeriesCount(), 10);
  auto Visible = [&] {
    std::vector<bool> V;
    for (int I = 0; I < G().SeriesCount(); ++I) V.push_back(G().Series(I).Visible());
    return V;
  };
  std::vector<bool> Expected(10, false);
  Expected[0] = Expected[1] = true;
  EXPECT_EQ(Visible(), Expected);
  M.SetFramePos(1);
  Expected[0] = Expected[1] = false;
  Expected[2] = Expected[3] = true;
  EXPECT_EQ(Visible(), Expected);
  // Later frames take the look of their counterpart in the first frame.
  Grid(1).SetPaintMode(TBGLGraphPaintMode::gpmGrayScale);
  for (int F = 0; F < 4; ++F) M.ShowNextFrame(false);
  EXPECT_EQ(M.FramePos(), 1);

  M.TerminateAnimation(&D);
  EXPECT_EQ(D.Options.Tag(), 1);
  ASSERT_EQ(G().SeriesCount(), 2);
  EXPECT_TRUE(G().Series(0).Visible());
  EXPECT_TRUE(G().Series(1).Visible());
  EXPECT_FALSE(D.GraphAsText.empty());
}

// A slider move replaces the surfaces by those of the new value.
TEST_F(GraphManager3DTest, SliderMovesResampleTheSurfaces) {
  TNodeData D = Record(7, "{a x, y}");
  TSliderItem* Item = D.Sliders.Add();
  Item->NameText = "a";
  Item->StartValueText = "1";
  Item->EndValueText = "3";
  Item->StepValueText = "1";
  M.BuildNewGraph(&D);
  Grid(0).SetPaintMode(TBGLGraphPaintMode::gpmGrayScale);
  M.MoveSlider(0, 2.5);
  ASSERT_EQ(G().SeriesCount(), 2);
  EXPECT_EQ(Grid(0).PaintMode(), TBGLGraphPaintMode::gpmGrayScale);
  const int Points = ForEachPoint(0, [](const TGLVector& P) { EXPECT_NEAR(P.Z, 2.5 * P.X, 1e-5); });
  EXPECT_EQ(Points, 9 * 7);
}

// --- stored state ------------------------------------------------------------------------------------

// A record's captured state rebuilds the same graph: axes, camera and the series' looks.
TEST_F(GraphManager3DTest, CapturedStateRoundTrips) {
  TNodeData D = Record(7, "{x y, x - y}");
  M.BuildNewGraph(&D);
  Grid(1).SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
  Grid(0).SetWireFrame(false);
  G().ZAxis().SetTitle("z");
  G().XAxis().SetTicksCount(7);
  G().SetBoxed(false);
  M.Scene().Camera().MoveAroundTarget(10, -40);
  const TGLVector Camera = M.Scene().Camera().Position();
  M.CaptureGraphState(D, 640, 480);
  EXPECT_FALSE(D.GraphAsText.empty());
  EXPECT_FALSE(D.CameraAsText.empty());
  EXPECT_EQ(D.ViewerWidth, 640);
  EXPECT_EQ(D.ViewerHeight, 480);

  TNodeData Other = Record(8, "1");
  Other.Options.SetNewPlot(true);
  M.BuildNewGraph(&Other);
  M.BuildNewGraph(&D);
  ASSERT_EQ(G().SeriesCount(), 2);
  EXPECT_EQ(Grid(1).PaintMode(), TBGLGraphPaintMode::gpmIlluminate);
  EXPECT_FALSE(Grid(0).WireFrame());
  EXPECT_EQ(G().ZAxis().Title(), "z");
  EXPECT_EQ(G().XAxis().TicksCount(), 7);
  EXPECT_FALSE(G().Boxed());
  const TGLVector After = M.Scene().Camera().Position();
  EXPECT_NEAR(After.X, Camera.X, 1e-4);
  EXPECT_NEAR(After.Y, Camera.Y, 1e-4);
  EXPECT_NEAR(After.Z, Camera.Z, 1e-4);
}

// A record whose kind moved between 2D and 3D keeps the other graph's text: it is built afresh.
TEST_F(GraphManager3DTest, TheOtherDimensionsStoredTextIsNoStoredState) {
  TNodeData D = Record(0, "Sin[x]");
  M.BuildNewGraph(&D);
  M.CaptureGraphState(D);
  D.PlotKind = 7;
  D.Plot3D = true;
  D.InputText = "x y";
  EXPECT_EQ(BuildError(D), "built");
  EXPECT_EQ(G().SeriesCount(), 1);
  M.CaptureGraphState(D);
  EXPECT_EQ(D.GraphAsText.rfind("object TBGLGraph", 0), 0u);
  D.PlotKind = 0;
  D.Plot3D = false;
  D.InputText = "Cos[x]";
  EXPECT_EQ(BuildError(D), "built");
  EXPECT_EQ(M.Shown(), TGraphManager::TDrawnIn::dn2D);
}

TEST_F(GraphManager3DTest, CaptureOfA2DGraphDropsTheCamera) {
  TNodeData D = Record(0, "Sin[x]");
  D.CameraAsText = "stale";
  M.BuildNewGraph(&D);
  M.CaptureGraphState(D);
  EXPECT_TRUE(D.CameraAsText.empty());
  EXPECT_NE(D.GraphAsText.find("TQPXYGraph"), std::string::npos);
}

// --- space curves and vector fields in space -----------------------------------------------------------

TBGLLineSeries& LineAt(TBGLGraph& G, int I) { return dynamic_cast<TBGLLineSeries&>(G.Series(I)); }
TBGLVector3DSeries& FieldAt(TBGLGraph& G, int I) { return dynamic_cast<TBGLVector3DSeries&>(G.Series(I)); }

TEST_F(GraphManager3DTest, ShapesOfTheExpressions) {
  struct TCase {
    int Kind;
    const char* Input;
    int Series;           // built series, or 0
    const char* Message;  // of a refused shape
  };
  const TCase Cases[] = {
      {11, "{Cos[t], Sin[t], t/5}", 1, ""},
      {11, "{{Cos[t], Sin[t], t}, {t, t, t}}", 2, ""},
      {11, "{Cos[t], Sin[t]}", 0, "3D曲線のプロット: 長さ3のリスト(または、そのリスト)が必要です"},
      {11, "t", 0, "3D曲線のプロット: 長さ3のリスト(または、そのリスト)が必要です"},
      {11, "{{t, t}, {t, t}}", 0, "3D曲線のプロット: 長さ3のリスト(または、そのリスト)が必要です"},
      {17, "{-y, x, z}", 1, ""},
      {17, "{-y, x}", 0, "3Dベクターのプロット: 長さ3のリストが必要です"},
      {17, "x", 0, "3Dベクターのプロット: 長さ3のリストが必要です"},
      {17, "{{-y, x, z}, {x, y, z}}", 0, "3Dベクターのプロット: 長さ3のリストが必要です"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Input);
    TNodeData D = Record(C.Kind, C.Input);
    const std::string Message = BuildError(D);
    if (C.Series == 0) {
      EXPECT_EQ(Message, C.Message);
      continue;
    }
    ASSERT_EQ(Message, "built");
    ASSERT_EQ(G().SeriesCount(), C.Series);
    for (int I = 0; I < C.Series; ++I)
      EXPECT_NE(C.Kind == 11 ? static_cast<TBGLGraphSeries*>(dynamic_cast<TBGLLineSeries*>(&G().Series(I)))
                             : dynamic_cast<TBGLVector3DSeries*>(&G().Series(I)),
                nullptr);
  }
}

TEST_F(GraphManager3DTest, HelixLiesOnTheUnitCylinder) {
  TNodeData D = Record(11, "{Cos[t], Sin[t], t}");
  D.RangeMinText = "0";
  D.RangeMaxText = "8 Pi";
  D.Options.SetPlotPoints(25);
  M.BuildNewGraph(&D);
  const TSpaceCurve& Curve = LineAt(G(), 0).Curve();
  ASSERT_EQ(Curve.Pieces.size(), 1u);
  EXPECT_GT(Curve.PointCount(), 100);
  for (const TGLVector& P : Curve.Pieces[0]) EXPECT_NEAR(P.X * P.X + P.Y * P.Y, 1, 1e-5) << P.Z;
  EXPECT_NEAR(LineAt(G(), 0).ZMax(), 8 * M_PI, 1e-5);
}

// The record's PlotPoints and PlotDivisions sample the curve: no division, no refinement.
TEST_F(GraphManager3DTest, CurvesUseTheRecordsSampling) {
  TNodeData D = Record(11, "{Cos[t], Sin[t], t}");
  D.Options.SetPlotPoints(9);
  D.Options.SetPlotDivisions(0);
  M.BuildNewGraph(&D);
  EXPECT_EQ(LineAt(G(), 0).Curve().PointCount(), 9);
  EXPECT_EQ(LineAt(G(), 0).PlotPoints(), 9);
  EXPECT_EQ(LineAt(G(), 0).PlotDivision(), 0);
  // Where the expression has no value the curve has a gap.
  D.InputText = "{t, Sqrt[(t - 1) (t - 2)], 0}";
  D.Options.SetPlotDivisions(5);
  M.BuildNewGraph(&D);
  EXPECT_EQ(LineAt(G(), 0).Curve().Pieces.size(), 2u);
  // No point at all is an error of the build, and the graph stays as it was.
  D.InputText = "{t, Sqrt[-1 - t^2], 0}";
  EXPECT_EQ(BuildError(D), "該当する点がありません");
  EXPECT_EQ(LineAt(G(), 0).Curve().Pieces.size(), 2u);
}

// The three ranges are the field's box; the record's three counts its cells.
TEST_F(GraphManager3DTest, FieldsFillTheBoxOfTheRanges) {
  TNodeData D = Record(17, "{-y, x, z + 1/x}");
  D.RangeMinText = "0";
  D.RangeMaxText = "4";
  D.HorzMinText = "-2";
  D.HorzMaxText = "2";
  D.Options.SetPlotPoints(5);
  D.Options.SetPlotPoints2(4);
  D.Options.SetPlotPoints3(3);
  M.BuildNewGraph(&D);
  TBGLVector3DSeries& F = FieldAt(G(), 0);
  EXPECT_EQ(F.SampledCount(0), 5);
  EXPECT_EQ(F.SampledCount(1), 4);
  EXPECT_EQ(F.SampledCount(2), 3);
  EXPECT_FLOAT_EQ(F.XMin(), 0);
  EXPECT_FLOAT_EQ(F.XMax(), 4);
  EXPECT_FLOAT_EQ(F.YMin(), -2);
  EXPECT_FLOAT_EQ(F.ZMax(), 1);
  const TArrowValue& E = F.Value(1, 3, 2);
  EXPECT_FLOAT_EQ(E.pos.X, 1.2f);
  EXPECT_FLOAT_EQ(E.pos.Y, 1.5f);
  EXPECT_NEAR(E.pos.Z, 2.0f / 3, 1e-6);
  EXPECT_NEAR(E.dir.X, -1.5f, 1e-6);
  EXPECT_NEAR(E.dir.Y, 1.2f, 1e-6);
  EXPECT_NEAR(E.dir.Z, 2.0f / 3 + 1 / 1.2f, 1e-6);
  EXPECT_EQ(F.ArrowCount(), 60);
}

TEST_F(GraphManager3DTest, FieldCountsAreCheckedOnTheirField) {
  struct TCase {
    int Points, Points2, Points3;
    const char* Message;
    int Tag;
  };
  const TCase Cases[] = {
      {1, 4, 3, "サンプル数は 2 から 1000 です", fdPlotPoints},
      {5, 4, 101, "サンプル数は 2 から 100 です", fdPlotPoints3},
      {1000, 1000, 1000, "サンプル数は 2 から 100 です", fdPlotPoints3},
      {1000, 1000, 100, "格子点が多すぎます (1000 × 1000 × 100、最大 32768)", fdPlotPoints},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Message);
    TNodeData D = Record(17, "{-y, x, z}");
    D.Options.SetPlotPoints(C.Points);
    D.Options.SetPlotPoints2(C.Points2);
    D.Options.SetPlotPoints3(C.Points3);
    try {
      M.BuildNewGraph(&D);
      ADD_FAILURE() << "built";
    } catch (const EQuvexError& E) {
      EXPECT_EQ(std::string(E.what()), C.Message);
      EXPECT_EQ(E.Tag, C.Tag);
    }
    EXPECT_EQ(G().SeriesCount(), 0);
  }
}

// A rebuilt series keeps the look the user gave the old one at its position, whatever its
// class; a new curve takes its line colour from the preferences.
TEST_F(GraphManager3DTest, LooksOfRebuiltSeries) {
  TPlot3DSetting S;
  S.SetSurfaceColors(1, 0x00FF00);  // green as a Windows colour
  M.SetSetting3D(&S);
  TNodeData D = Record(11, "{{t, t, t}, {t, -t, t}}");
  M.BuildNewGraph(&D);
  EXPECT_EQ(LineAt(G(), 1).LineColor(), (TColorVector{0, 1, 0, 1}));
  LineAt(G(), 1).SetPaintMode(TBGLGraphPaintMode::gpmGrayScale);
  LineAt(G(), 1).SetMaxBend(2);
  M.BuildNewGraph(&D);
  EXPECT_EQ(LineAt(G(), 1).PaintMode(), TBGLGraphPaintMode::gpmGrayScale);
  EXPECT_EQ(LineAt(G(), 1).MaxBend(), 2);
  // A field in place of the curves keeps the first series' paint mode.
  LineAt(G(), 0).SetPaintMode(TBGLGraphPaintMode::gpmColorScale);
  TNodeData F = Record(17, "{-y, x, z}");
  M.BuildNewGraph(&F);
  EXPECT_EQ(FieldAt(G(), 0).PaintMode(), TBGLGraphPaintMode::gpmColorScale);
}

}  // namespace
}  // namespace qv
