// The graph manager and the 2D builders: validation with field numbers, preparation, builds
// with rollback, styles kept by position, composite graphs, animation frames.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "AnimationTestSupport.h"
#include "QPGraphMgr.h"
#include "QPXYGraph.h"
#include "QPXYGraphBuilders.h"
#include "QPXYGridSeries.h"
#include "QPXYSeries.h"
#include "qvBuiltins.h"
#include "qvStreaming.h"

namespace qv {
namespace {

class GraphManagerTest : public ::testing::Test {
 protected:

  TNodeData Record(int Kind, const std::string& Input) {
    TNodeData D;
    D.PlotKind = Kind;
    D.InputText = Input;
    D.Options.SetPlotPoints(Kind == 0 || Kind == 1 || Kind == 2 ? 30 : 21);
    if (Kind == 1 || Kind == 2) {
      D.RangeMinText = "0";
      D.RangeMaxText = "2 Pi";
    }
    return D;
  }
  static TSliderItem* AddSlider(TNodeData& D, const char* Name, const char* Start, const char* End,
                                const char* Step) {
    TSliderItem* Item = D.Sliders.Add();
    Item->NameText = Name;
    Item->StartValueText = Start;
    Item->EndValueText = End;
    Item->StepValueText = Step;
    return Item;
  }
  // The message of the error a build raises, with its field.
  std::pair<std::string, int> BuildError(TNodeData& D) {
    try {
      M.BuildNewGraph(&D);
    } catch (const EQuvexError& E) {
      return {E.what(), E.Tag};
    }
    return {"built", 0};
  }
  TQPXYGraph& G() { return *M.QPXYGraph(); }
  std::string ClassOf(int I) { return G().Series(I)->ClassName(); }

  TQuvexKernel K;
  TGraphManager M{K};
};

TEST_F(GraphManagerTest, ValidationNamesTheFaultyField) {
  TNodeData D = Record(0, "Sin[x]");
  D.VertMinText = "5";
  D.VertMaxText = "5";
  EXPECT_EQ(BuildError(D).first, "built");  // the vertical range is not read while automatic
  D.Options.SetAutomatic(false);
  EXPECT_EQ(BuildError(D), std::make_pair(std::string("設定範囲が正しくありません"), 6));

  struct TCase { const char* Min; const char* Max; const char* Message; int Tag; };
  const TCase Cases[] = {
      {"1", "0", "設定範囲が正しくありません", 2},
      {"0", "Exp[1000] - Exp[1000]", "設定範囲が正しくありません", 2},  // NaN compares as failed
      {"a", "1", "a は値を持ちません", 1},
      {"0", "1 +", "式が必要です", 2},
  };
  for (const TCase& C : Cases) {
    TNodeData R = Record(0, "x");
    R.RangeMinText = C.Min;
    R.RangeMaxText = C.Max;
    EXPECT_EQ(BuildError(R), std::make_pair(std::string(C.Message), C.Tag)) << C.Min << " .. " << C.Max;
  }
}

TEST_F(GraphManagerTest, AnimationAndSliderFields) {
  TNodeData D = Record(0, "Sin[x + t]");
  D.Options.SetAnimation(true);
  D.Options.SetParamNameText("1t");
  EXPECT_EQ(BuildError(D), std::make_pair(std::string("無効な名前です"), 8));
  D.Options.SetParamNameText("t");
  for (const char* Step : {"0", "-0.1", "Exp[1000] - Exp[1000]"}) {
    D.Options.SetMovieFrames(0);
    D.Options.SetParamStepText(Step);
    EXPECT_EQ(BuildError(D), std::make_pair(std::string("設定範囲が正しくありません"), 10)) << Step;
  }
  for (int Frames : {1, 101, -3}) {
    D.Options.SetMovieFrames(Frames);
    EXPECT_EQ(BuildError(D), std::make_pair(std::string("設定範囲が正しくありません"), 10)) << Frames;
  }
  D.Options.SetMovieFrames(0);
  D.Options.SetParamStepText("0.000001");  // a million frames
  EXPECT_EQ(BuildError(D), std::make_pair(std::string("設定範囲が正しくありません"), 10));

  TNodeData S = Record(0, "a Sin[x]");
  AddSlider(S, "a", "1", "b", "0.1");
  try {
    M.BuildNewGraph(&S);
    ADD_FAILURE() << "built";
  } catch (const EQuvexError& E) {
    EXPECT_EQ(std::string(E.what()), "b は値を持ちません");
    EXPECT_EQ(E.Tag, 11);
    EXPECT_EQ(E.Row, 1);
    EXPECT_EQ(E.Col, 3);
  }
}

TEST_F(GraphManagerTest, PlotKindsOutsideTheTableAreRefused) {
  TNodeData D = Record(0, "x");
  D.PlotKind = 18;
  EXPECT_EQ(BuildError(D).first, "描けないグラフの種類です (18)");
  D.PlotKind = 15;
  EXPECT_EQ(BuildError(D).first, "描けないグラフの種類です (15)");
  D.PlotKind = 16;
  EXPECT_EQ(BuildError(D).first, "描けないグラフの種類です (16)");
}

TEST_F(GraphManagerTest, ExplicitCurvesAndTheirShapes) {
  TNodeData D = Record(0, "Sin[x]");
  M.BuildNewGraph(&D);
  ASSERT_EQ(G().SeriesCount(), 1);
  EXPECT_EQ(ClassOf(0), "TXYLineSeries");
  EXPECT_GT(G().Series(0)->DataCount(), 29);
  EXPECT_EQ(D.Options.Tag(), -1);
  D.InputText = "{Sin[x], Cos[x]}";
  M.BuildNewGraph(&D);
  EXPECT_EQ(G().SeriesCount(), 2);
  D.InputText = "{{1, 2}}";
  EXPECT_EQ(BuildError(D).first, "陽関数のプロット: 書式が違います");
  EXPECT_EQ(G().SeriesCount(), 2);  // nothing changed
  D.Options.SetShowMarker(true);
  D.InputText = "x";
  M.BuildNewGraph(&D);
  EXPECT_EQ(ClassOf(0), "TXYMarkerSeries");
}

TEST_F(GraphManagerTest, ParametricAndPolarShapes) {
  TNodeData D = Record(1, "{Cos[t], Sin[t]}");
  M.BuildNewGraph(&D);
  EXPECT_EQ(G().SeriesCount(), 1);
  D.InputText = "{{Cos[t], Sin[t]}, {t, t}}";
  M.BuildNewGraph(&D);
  EXPECT_EQ(G().SeriesCount(), 2);
  D.InputText = "{Cos[t], Sin[t], t}";
  EXPECT_EQ(BuildError(D).first, "媒介変数関数のプロット: 長さ2のリスト(またはそのリスト)が必要です");
  TNodeData P = Record(2, "1");
  M.BuildNewGraph(&P);
  ASSERT_EQ(G().SeriesCount(), 1);
  // A circle of radius 1: every sample lies on it.
  TQPXYGraphSeries* S = G().Series(0);
  for (int i = 0; i < S->DataCount(); ++i)
    EXPECT_NEAR(std::hypot(S->XValues()[i], S->YValues()[i]), 1.0, 1e-12);
  P.InputText = "{{1}}";
  EXPECT_EQ(BuildError(P).first, "陽関数のプロット: 書式が違います");
}

TEST_F(GraphManagerTest, ImplicitRelations) {
  TNodeData D = Record(3, "x^2 + y^2 == 1");
  M.BuildNewGraph(&D);
  ASSERT_EQ(ClassOf(0), "TXYIsoLineSeries");
  EXPECT_FALSE(static_cast<TXYGridSeries*>(G().Series(0))->Polygon());
  D.InputText = "x^2 + y^2 < 1";
  M.BuildNewGraph(&D);
  EXPECT_TRUE(static_cast<TXYGridSeries*>(G().Series(0))->Polygon());
  D.InputText = "x^2 + y^2 <> 1";
  EXPECT_EQ(BuildError(D).first, "<> (等しくない)演算子は使えません");
  D.InputText = "x^2 + y^2 - 1";
  EXPECT_EQ(BuildError(D).first, "比較演算子がありません");
  D.InputText = "{x == y, x == -y}";
  M.BuildNewGraph(&D);
  EXPECT_EQ(G().SeriesCount(), 2);
  // Jumps along either grid direction break the curve; the test never lacks a variable.
  for (const char* Jumping : {"y == Tan[x]", "x == Floor[y]", "y == Floor[x] + Sqrt[y + 5]"}) {
    D.InputText = Jumping;
    EXPECT_EQ(BuildError(D).first, "built") << Jumping;
  }
}

TEST_F(GraphManagerTest, RegionsCombineTheirRelations) {
  TNodeData D = Record(5, "{x < 1, y < 1}");
  M.BuildNewGraph(&D);
  ASSERT_EQ(G().SeriesCount(), 1);
  EXPECT_EQ(static_cast<TXYInequalSeries*>(G().Series(0))->SubSeriesItems().Count(), 2);
  D.InputText = "{{x < 1}, {y < 1}}";
  M.BuildNewGraph(&D);
  EXPECT_EQ(G().SeriesCount(), 2);
  D.InputText = "{{x < 1, y < 1}}";
  EXPECT_EQ(BuildError(D).first, "比較演算子がありません");
  D.InputText = "x < 1";
  EXPECT_EQ(BuildError(D).first, "領域のプロット: 書式が違います。");

  // x > y and y < x give the same region.
  auto Samples = [&](const char* Input) {
    TNodeData R = Record(5, Input);
    M.BuildNewGraph(&R);
    const TSubSeriesItem* Item = static_cast<TXYInequalSeries*>(G().Series(0))->SubSeriesItems().Items(0);
    std::vector<double> Points;
    for (int i = 0; i < Item->XValues().Count(); ++i) {
      Points.push_back(Item->XValues()[i]);
      Points.push_back(Item->YValues()[i]);
    }
    return Points;
  };
  EXPECT_EQ(Samples("{x > y}"), Samples("{y < x}"));
}

TEST_F(GraphManagerTest, GridKindsAndFields) {
  TNodeData C = Record(4, "{x, y}");
  EXPECT_EQ(BuildError(C).first, "等高線のプロット: 書式が違います（リストは使えません）。");
  EXPECT_EQ(G().SeriesCount(), 0);
  C.InputText = "x y";
  M.BuildNewGraph(&C);
  EXPECT_EQ(ClassOf(0), "TXYContourSeries");
  TNodeData F = Record(6, "{-y, x}");
  M.BuildNewGraph(&F);
  EXPECT_EQ(ClassOf(0), "TXYArrowSeries");
  EXPECT_EQ(G().Series(0)->DataCount(), 21 * 21);
  F.InputText = "x";
  EXPECT_EQ(BuildError(F).first, "場のプロットには長さ２のリストが必要です");
  TNodeData Dens = Record(12, "Sin[x y]");
  M.BuildNewGraph(&Dens);
  EXPECT_EQ(ClassOf(0), "TXYColorGridSeries");
  Dens.InputText = "{x, y}";
  EXPECT_EQ(BuildError(Dens).first, "陰関数のプロット: 書式が違います");
}

TEST_F(GraphManagerTest, RebuildsKeepStylesByPosition) {
  TNodeData D = Record(0, "{x, x^2, x^3}");
  M.BuildNewGraph(&D);
  ASSERT_EQ(G().SeriesCount(), 3);
  auto Pen = [&](int I) { return static_cast<TXYLineSeries*>(G().Series(I))->LinePen().Color(); };
  static_cast<TXYLineSeries*>(G().Series(0))->LinePen().SetColor(clRed);
  TColor Second = Pen(1);
  D.GraphAsText = ObjectToText(G());
  D.InputText = "{Cos[x], Sin[x]}";
  M.BuildNewGraph(&D);
  ASSERT_EQ(G().SeriesCount(), 2);
  EXPECT_EQ(Pen(0), clRed);
  EXPECT_EQ(Pen(1), Second);
  D.Options.SetNewPlot(true);
  D.GraphAsText.clear();
  M.BuildNewGraph(&D);
  EXPECT_EQ(Pen(0), M.SeriesPens()[0].Color);

  // Series beyond the old ones take palette styles, not the style of the first new one.
  TNodeData More = Record(0, "{x, x^2, x^3}");
  M.BuildNewGraph(&More);
  ASSERT_EQ(G().SeriesCount(), 3);
  EXPECT_EQ(Pen(1), M.SeriesPens()[1].Color);
  EXPECT_EQ(Pen(2), M.SeriesPens()[2].Color);

  // The ninth series takes the first palette entry again.
  TNodeData Nine = Record(0, "Table[x + k, {k, 9}]");
  Nine.Options.SetNewPlot(true);
  M.BuildNewGraph(&Nine);
  ASSERT_EQ(G().SeriesCount(), 9);
  EXPECT_EQ(Pen(8), Pen(0));
  EXPECT_NE(Pen(1), Pen(0));
}

// The axes as a 2D graph shows them are captured into the record so that the next build shows
// them again: the option Automatic follows the axes the kind would scale, a changed extent goes
// into the pair the axis shows, an unchanged pair keeps its text.
TEST_F(GraphManagerTest, CapturedAxisRangesAreWhatTheNextBuildShows) {
  using TTexts = std::array<std::string, 6>;
  const auto Fix = [](TQPGraphAxis& A, double Min, double Max) {
    A.SetAutoMin(false);
    A.SetAutoMax(false);
    A.SetRange(Max, Min);
  };
  const auto Free = [](TQPGraphAxis& A) {
    A.SetAutoMin(true);
    A.SetAutoMax(true);
  };
  struct TCase {
    const char* Name;
    int Kind;
    const char* Input;
    bool Automatic;
    std::function<void(TQPXYGraph&)> Change;
    bool Changed, AutomaticAfter;
    TTexts Texts;  // the six range texts after; "?" where the value is the data's extent
    bool XFixed, YFixed;  // in the next build, at the extent the axis showed
  };
  const TCase Cases[] = {
      {"nothing changed keeps the expressions", 0, "Sin[x]", true, [](TQPXYGraph&) {}, false, true,
       {"-2 Pi", "2 Pi", "-5", "5", "-5", "5"}, true, false},
      {"a fixed y axis stops the scaling", 0, "Sin[x]", true, [&](TQPXYGraph& G) { Fix(G.YAxis(), -3, 2.5); },
       true, false, {"-2 Pi", "2 Pi", "-5", "5", "-3", "2.5"}, true, true},
      {"a changed x axis is the variable's range", 0, "Sin[x]", false,
       [&](TQPXYGraph& G) { Fix(G.XAxis(), -1, 4); }, true, false, {"-1", "4", "-5", "5", "-5", "5"}, true, true},
      {"a y axis left to scale starts the scaling", 0, "Sin[x]", false, [&](TQPXYGraph& G) { Free(G.YAxis()); },
       true, true, {"-2 Pi", "2 Pi", "-5", "5", "-5", "5"}, true, false},
      {"one fixed axis of a curve fixes both", 1, "{Cos[t], Sin[t]}", true,
       [&](TQPXYGraph& G) { Fix(G.XAxis(), -2, 2); }, true, false, {"0", "2 Pi", "-2", "2", "?", "?"}, true, true},
      {"a kind that never scales keeps the option", 4, "x y", true,
       [&](TQPXYGraph& G) { Fix(G.XAxis(), -0.5, 0.25); }, true, true, {"-0.5", "0.25", "-5", "5", "-5", "5"}, true, true},
      // Last: the graph keeps its axis scale into the builds that follow.
      {"an axis counting in pi gets texts in pi", 0, "Sin[x]", true,
       [&](TQPXYGraph& G) {
         G.XAxis().SetAxisScale(asPi);
         Fix(G.XAxis(), -std::numbers::pi / 2, 3 * std::numbers::pi);
       },
       true, true, {"-0.5 Pi", "3 Pi", "-5", "5", "-5", "5"}, true, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TNodeData D = Record(C.Kind, C.Input);
    if (C.Kind != 1) {
      D.RangeMinText = "-2 Pi";
      D.RangeMaxText = "2 Pi";
    }
    D.Options.SetAutomatic(C.Automatic);
    M.BuildNewGraph(&D);
    C.Change(G());
    const auto Shown = [](const TQPGraphAxis& A) { return TAxisRange{!(A.AutoMin() && A.AutoMax()), A.Min(), A.Max()}; };
    const TAxisRange X = Shown(G().XAxis()), Y = Shown(G().YAxis());
    EXPECT_EQ(M.CaptureAxisRanges(D), C.Changed);
    EXPECT_EQ(D.Options.Automatic(), C.AutomaticAfter);
    EXPECT_EQ(Shown(G().XAxis()).Fixed, C.XFixed) << "the graph shown is fixed as the next build will be";
    EXPECT_EQ(Shown(G().YAxis()).Fixed, C.YFixed);
    const TTexts Texts = {D.RangeMinText, D.RangeMaxText, D.HorzMinText, D.HorzMaxText, D.VertMinText, D.VertMaxText};
    for (size_t I = 0; I < Texts.size(); ++I) {
      if (C.Texts[I] == "?") continue;
      EXPECT_EQ(Texts[I], C.Texts[I]) << I;
    }

    M.BuildNewGraph(&D);
    const auto Next = {std::tuple{X, Shown(G().XAxis()), C.XFixed}, std::tuple{Y, Shown(G().YAxis()), C.YFixed}};
    for (const auto& [Was, Now, Fixed] : Next) {
      EXPECT_EQ(Now.Fixed, Fixed);
      if (!Fixed) continue;
      EXPECT_NEAR(Now.Min, Was.Min, 1e-12 * std::max(1.0, std::abs(Was.Min)));
      EXPECT_NEAR(Now.Max, Was.Max, 1e-12 * std::max(1.0, std::abs(Was.Max)));
    }
  }
  // A record the graph was not built from is left alone.
  TNodeData Other = Record(0, "x");
  EXPECT_FALSE(M.CaptureAxisRanges(Other));

  // A slider move samples afresh within the captured ranges and keeps them.
  TNodeData Sliding = Record(0, "a Sin[x]");
  AddSlider(Sliding, "a", "1", "3", "0.5");
  M.BuildNewGraph(&Sliding);
  Fix(G().YAxis(), -0.5, 0.5);
  ASSERT_TRUE(M.CaptureAxisRanges(Sliding));
  M.MoveSlider(0, 3);
  EXPECT_FALSE(G().YAxis().AutoMin() || G().YAxis().AutoMax());
  EXPECT_EQ(G().YAxis().Min(), -0.5);
  EXPECT_EQ(G().YAxis().Max(), 0.5);
}

TEST_F(GraphManagerTest, UpdatedMarkerMeansNoStoredState) {
  TNodeData A = Record(0, "x");
  A.GraphAsText = "220Updated";
  TNodeData B = Record(0, "x");
  M.BuildNewGraph(&A);
  std::string WithMarker = ObjectToText(G());
  M.BuildNewGraph(&B);
  EXPECT_EQ(ObjectToText(G()), WithMarker);
}

TEST_F(GraphManagerTest, FailedBuildsLeaveTheGraphAsItWas) {
  TNodeData D = Record(0, "{x, x^2}");
  M.BuildNewGraph(&D);
  std::string Before = ObjectToText(G());
  TNodeData Bad = Record(0, "{x, y}");  // y has no value
  EXPECT_EQ(BuildError(Bad).first, "y は実数値を持ちません");  // y stands for the second plot variable
  EXPECT_EQ(ObjectToText(G()), Before);
  EXPECT_EQ(M.CurrData(), &D);
  EXPECT_FALSE(GContext->SkipRealCheck);

  // A composite whose third record fails keeps none of the composite's series.
  TNodeData A = Record(0, "x"), B = Record(0, "x^2"), C = Record(0, "q");
  std::vector<TNodeData*> List{&A, &B, &C};
  EXPECT_THROW(M.BuildMultiXYGraph(List), EQuvexError);
  EXPECT_LE(G().SeriesCount(), 2);
  C.InputText = "x^3";
  M.BuildMultiXYGraph(List);
  EXPECT_EQ(G().SeriesCount(), 3);
}

// Each curve of a composite graph takes the next palette colour unless its member chose one:
// a member shown once by itself stores its curve in the first colour, which is no choice.
TEST_F(GraphManagerTest, CompositeMembersTakeTheirOwnPaletteColours) {
  const TSeriesPens& Pens = M.SeriesPens();
  constexpr TColor kChosen = 0x123456;
  TNodeData Plain = Record(0, "Sin[x]"), Pair = Record(0, "{Cos[x], x}"), Chosen = Record(0, "x^2"),
            Viewed = Record(0, "x^3"), Circle = Record(3, "x^2 + y^2 == 4");
  M.BuildNewGraph(&Viewed);
  M.CaptureGraphState(Viewed);
  ASSERT_EQ(DrawnColor(*G().Series(0)), Pens[0].Color);
  M.BuildNewGraph(&Chosen);
  dynamic_cast<TXYLineSeries&>(*G().Series(0)).LinePen().SetColor(kChosen);  // as the edit dialog does
  M.CaptureGraphState(Chosen);

  M.BuildMultiXYGraph({&Plain, &Pair, &Chosen, &Viewed, &Circle});
  struct TRow {
    const char* Formula;  // what the legend calls the curve
    TColor Color;
  };
  const TRow Rows[] = {{"Sin[x]", Pens[0].Color}, {"Cos[x]", Pens[1].Color}, {"x", Pens[2].Color},
                       {"x^2", kChosen}, {"x^3", Pens[4].Color}, {"x^2 + y^2 == 4", Pens[5].Color}};
  ASSERT_EQ(G().SeriesCount(), std::ssize(Rows));
  for (int I = 0; I < G().SeriesCount(); ++I) {
    EXPECT_EQ(DrawnColor(*G().Series(I)), Rows[I].Color) << Rows[I].Formula;
    EXPECT_EQ(G().Series(I)->LegendText().toStdString(), Rows[I].Formula);
  }
  // A graph by itself starts from the first colour again.
  M.BuildNewGraph(&Plain);
  EXPECT_EQ(DrawnColor(*G().Series(0)), Pens[0].Color);
}

TEST_F(GraphManagerTest, CancellationStopsABuild) {
  TNodeData D = Record(12, "Sin[x y]");
  D.Options.SetPlotPoints(400);
  TQuvexParser::CancelRequested = true;
  EXPECT_EQ(BuildError(D).first, "キャンセルされました");
  TQuvexParser::CancelRequested = false;
}

// Compiled samples call no kernel function, so the sampler itself reports progress: the hook
// of a window that lets the user ask to stop runs all through the sampling, and a stop asked for
// from it ends the build.
TEST_F(GraphManagerTest, SamplingReportsProgressAndAStopAskedForThenEndsTheBuild) {
  constexpr int kSide = 400;  // a density grid of kSide x kSide compiled evaluations
  TNodeData D = Record(12, "Sin[x y]");
  D.Options.SetPlotPoints(kSide);
  int Reports = 0, StopAt = 0;
  K.Parser()->OnProgress = [&](const std::string&) {
    if (++Reports == StopAt) TQuvexParser::CancelRequested = true;
  };
  EXPECT_EQ(BuildError(D).first, "built");
  const int Total = Reports;
  EXPECT_GE(Total, kSide * kSide / 1000);
  Reports = 0;
  StopAt = Total / 2;
  EXPECT_EQ(BuildError(D).first, "キャンセルされました");
  EXPECT_EQ(Reports, StopAt);
  K.Parser()->OnProgress = nullptr;
  TQuvexParser::CancelRequested = false;
}

TEST_F(GraphManagerTest, AnimationFrames) {
  TNodeData D = Record(0, "Sin[x + t]");
  D.Options.SetAnimation(true);
  D.Options.SetMovieFrames(4);
  std::vector<int> Seen;
  QObject::connect(&M, &TGraphManager::FrameChanged, [&](int Pos) {
    EXPECT_EQ(Pos, M.FramePos());
    Seen.push_back(Pos);
  });
  M.BuildNewGraph(&D);
  EXPECT_EQ(M.FrameSeriesCount(), 1);
  EXPECT_EQ(G().SeriesCount(), 5);  // 0, 0.25, ..., 1
  EXPECT_EQ(M.Frames(), 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(G().Series(i)->Active(), i == 0);
  for (int i = 0; i < 5; ++i) M.ShowNextFrame(false);
  EXPECT_EQ(Seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  M.ShowNextFrame(true);
  M.ShowNextFrame(true);
  EXPECT_EQ(M.FramePos(), 3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(G().Series(i)->Active(), i == 3);
  // The parameter of frame k is Pmin + k · Pstep.
  EXPECT_NEAR(G().Series(4)->YValues()[0], std::sin(-5.0 + 1.0), 1e-12);

  M.TerminateAnimation(&D);
  EXPECT_EQ(D.Options.Tag(), 1);
  EXPECT_EQ(G().SeriesCount(), 1);
  EXPECT_TRUE(G().Series(0)->Active());
  EXPECT_FALSE(D.GraphAsText.empty());

  // A graph built afterwards without animation has no frames to play.
  TNodeData Still = Record(0, "{x, x^2}");
  M.BuildNewGraph(&Still);
  M.ShowNextFrame(false);
  EXPECT_EQ(M.Frames(), 0);
  EXPECT_TRUE(G().Series(0)->Active());
  EXPECT_TRUE(G().Series(1)->Active());
}

// An animation's automatic axes cover all its frames and stand still while they play: each
// row's data moves or grows from frame to frame.
TEST_F(GraphManagerTest, AnimationAxesStandStillAcrossFrames) {
  struct TCase {
    int Kind;
    const char* Input;
  };
  const TCase Cases[] = {
      {0, "3 p Sin[x]"},       // grows from flat to three high
      {0, "{x + 10 p, -p}"},   // two series, moving upwards and downwards
      {1, "{(1 + 4 p) Cos[t], Sin[t] + 6 p}"},  // a parametric curve moving right and up
  };
  for (const TCase& C : Cases) {
    TNodeData D = Record(C.Kind, C.Input);
    test::AnimateOverP(D, 4);
    M.BuildNewGraph(&D);
    ASSERT_EQ(M.Frames(), 4) << C.Input;
    // The extremes of each frame's data, and the ranges the axes show for it.
    std::vector<std::array<double, 4>> Shown;
    double DataMinY = INFINITY, DataMaxY = -INFINITY;
    for (int F = 0; F < M.Frames(); ++F) {
      M.SetFramePos(F);
      (void)G().CreateGraphBitmap();  // lays the graph out as a drawing does
      Shown.push_back({G().XAxis().Min(), G().XAxis().Max(), G().YAxis().Min(), G().YAxis().Max()});
      for (int I = 0; I < G().SeriesCount(); ++I) {
        if (!G().Series(I)->Active()) continue;
        DataMinY = std::min(DataMinY, G().Series(I)->MinYValue());
        DataMaxY = std::max(DataMaxY, G().Series(I)->MaxYValue());
      }
    }
    for (int F = 1; F < M.Frames(); ++F) EXPECT_EQ(Shown[F], Shown[0]) << C.Input << " frame " << F;
    EXPECT_LE(Shown[0][2], DataMinY) << C.Input;
    EXPECT_GE(Shown[0][3], DataMaxY) << C.Input;
    // Once the animation collapses to its first frame, the axes fit that frame alone.
    M.TerminateAnimation(&D);
    EXPECT_FALSE(G().ExtentHeld()) << C.Input;
  }
}

TEST_F(GraphManagerTest, TheTimerPlaysTheFrames) {
  TNodeData D = Record(0, "Sin[x + t]");
  D.Options.SetAnimation(true);
  D.Options.SetMovieFrames(4);
  M.BuildNewGraph(&D);
  int Changes = 0;
  QObject::connect(&M, &TGraphManager::FrameChanged, [&] { ++Changes; });
  M.SetTimerInterval(5);
  M.StartAnimation();
  EXPECT_TRUE(M.AnimationRunning());
  QElapsedTimer Clock;
  Clock.start();
  while (Changes < 6 && Clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  M.PauseAnimation();
  EXPECT_GE(Changes, 6);
  EXPECT_LT(M.FramePos(), 4);
  // Playback needs a record built and not terminated.
  M.TerminateAnimation(&D);
  M.StartAnimation();
  EXPECT_FALSE(M.AnimationRunning());
}

// Later frames take the style of the first frame's series; for grid series that restyling
// must not reach back into the builder that made them, which is gone by then.
TEST_F(GraphManagerTest, GridAnimationsOutliveTheirBuilders) {
  for (int Kind : {3, 4, 5, 12}) {
    TNodeData D = Record(Kind, Kind == 5 ? "{x^2 + y^2 < t + 1}" : Kind == 3 ? "x^2 + y^2 == t + 1" : "Sin[x y t]");
    D.Options.SetAnimation(true);
    D.Options.SetMovieFrames(3);
    M.BuildNewGraph(&D);
    ASSERT_EQ(G().SeriesCount(), 4) << Kind;
    auto* Grid = static_cast<TXYGridSeries*>(G().Series(3));
    Grid->SetNumXValues(31);  // a later change recomputes nothing through a dead builder
    Grid->SetGridExtent(-2, -2, 2, 2);
    M.ShowNextFrame(false);
    EXPECT_TRUE(G().Series(1)->Active()) << Kind;
  }
}

TEST_F(GraphManagerTest, FramesMustHoldTheSameSeries) {
  TNodeData D = Record(0, "If[t > 0.5, Sin[x], Join[]]");
  D.Options.SetAnimation(true);
  EXPECT_EQ(BuildError(D).first, "アニメーションの最初のフレームにグラフがありません");
  D.InputText = "If[t > 0.5, {Sin[x], x}, Sin[x]]";
  EXPECT_EQ(BuildError(D).first, "アニメーションのフレームごとにグラフの数が変わります");
}

TEST_F(GraphManagerTest, SlidersAreSymbolsOfTheTree) {
  TNodeData D = Record(0, "a Sin[x]");
  TSliderItem* Item = AddSlider(D, "a", "2", "3", "0.5");
  M.BuildNewGraph(&D);
  EXPECT_EQ(Item->StartValue, 2);
  EXPECT_EQ(Item->StepValue, 0.5);
  double First = G().Series(0)->YValues()[5];
  // Moving the slider: a fresh set of series from the same tree, then the old ones go.
  M.MoveSlider(0, 3);
  EXPECT_EQ(K.GetSliderVar(0)->RealNum(), 3);
  ASSERT_EQ(G().SeriesCount(), 1);
  EXPECT_NEAR(G().Series(0)->YValues()[5], First * 1.5, 1e-12);
}

// A record its owner frees is forgotten: no animation runs on, and a slider move before the
// next build leaves the graph as it is instead of reading the freed record.
TEST_F(GraphManagerTest, AForgottenRecordIsNoLongerUsed) {
  auto D = std::make_unique<TNodeData>(Record(0, "a Sin[x + t]"));
  AddSlider(*D, "a", "2", "3", "0.5");
  D->Options.SetAnimation(true);
  M.BuildNewGraph(D.get());
  M.StartAnimation();
  ASSERT_TRUE(M.AnimationRunning());
  const int Series = G().SeriesCount();
  TNodeData Other = Record(0, "x");
  M.ForgetRecord(&Other);  // not the record built: nothing changes
  EXPECT_EQ(M.CurrData(), D.get());
  M.ForgetRecord(D.get());
  D.reset();
  EXPECT_EQ(M.CurrData(), nullptr);
  EXPECT_FALSE(M.AnimationRunning());
  M.StartAnimation();
  EXPECT_FALSE(M.AnimationRunning());
  M.MoveSlider(0, 3);
  EXPECT_EQ(G().SeriesCount(), Series);
}

// What a record shows in the 2D graph: itself, a composite folder's 2D children, or nothing;
// 3D records are built into the 3D graph and leave the 2D graph alone.
TEST_F(GraphManagerTest, RecordGraphsByWhatTheyHold) {
  TNodeData Curve = Record(0, "x"), Square = Record(0, "x^2"), Surface = Record(7, "x y");
  TNodeData Composite2D = Record(15, "..."), Composite3D = Record(16, "...");
  TNodeData Flagged3D = Record(0, "x");
  Flagged3D.Plot3D = true;
  using enum TGraphManager::TDrawnIn;
  struct TCase {
    const char* Name;
    TNodeData* Record;
    std::vector<TNodeData*> Children;
    TGraphManager::TDrawnIn Drawn;
    int Series;  // the 2D graph's series count after the build (the one before when not drawn)
  };
  const TCase Cases[] = {
      {"a single graph", &Square, {}, dn2D, 1},
      {"a 2D composite of two curves and a surface", &Composite2D, {&Curve, &Surface, nullptr, &Square}, dn2D, 2},
      {"a 2D composite without children", &Composite2D, {}, dnNone, 2},
      {"a 2D composite of 3D graphs only", &Composite2D, {&Surface}, dnNone, 2},
      {"a 3D composite of a curve", &Composite3D, {&Curve}, dnNone, 2},
      {"a 3D kind", &Surface, {}, dn3D, 2},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(TGraphManager::IsDrawnIn2D(*C.Record), C.Record == &Square || C.Record == &Composite2D);
    EXPECT_EQ(M.BuildRecordGraph(*C.Record, C.Children), C.Drawn);
    EXPECT_EQ(G().SeriesCount(), C.Series);
  }
  // A 2D kind marked 3D has no 3D builder.
  EXPECT_FALSE(TGraphManager::IsDrawnIn2D(Flagged3D));
  EXPECT_THROW(M.BuildRecordGraph(Flagged3D, {}), EQuvexError);
  EXPECT_EQ(G().SeriesCount(), 2);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// What a person checks in the pictures, as pixels: curves where the function is, poles not
// joined, closed implicit curves, regions filled only where the inequality holds, density
// colours from the map.
class RenderedGraphTest : public GraphManagerTest {
 protected:
  QImage Render(TNodeData& D) {
    M.BuildNewGraph(&D);
    G().resize(400, 300);
    return G().CreateGraphBitmap();
  }
  static bool IsRedInk(QRgb C) { return qRed(C) > 150 && qGreen(C) < 120 && qBlue(C) < 120; }
  // Whether red ink lies within Radius pixels of the point of data (X, Y).
  bool RedNear(const QImage& Image, double X, double Y, int Radius = 2) {
    QPoint P = G().GetXYPoint(X, Y);
    for (int Dy = -Radius; Dy <= Radius; ++Dy)
      for (int Dx = -Radius; Dx <= Radius; ++Dx)
        if (Image.valid(P.x() + Dx, P.y() + Dy) && IsRedInk(Image.pixel(P.x() + Dx, P.y() + Dy))) return true;
    return false;
  }
};

TEST_F(RenderedGraphTest, CurvesLieOnTheFunction) {
  TNodeData D = Record(0, "Sin[x]");
  QImage Image = Render(D);
  for (double X = -4.5; X <= 4.5; X += 0.5) EXPECT_TRUE(RedNear(Image, X, std::sin(X))) << X;
  EXPECT_FALSE(RedNear(Image, 2, -0.5, 1));
}

TEST_F(RenderedGraphTest, PolesAreNotJoined) {
  TNodeData D = Record(0, "1/x");
  D.Options.SetAutomatic(false);
  D.VertMinText = "-5";
  D.VertMaxText = "5";
  QImage Image = Render(D);
  EXPECT_TRUE(RedNear(Image, 1, 1));
  EXPECT_TRUE(RedNear(Image, -2, -0.5));
  // Nothing crosses from one branch to the other between the two quadrants.
  for (double Y = -3; Y <= 3; Y += 0.25) EXPECT_FALSE(RedNear(Image, 0.05, Y, 1)) << Y;
  TNodeData T = Record(0, "Tan[x]");
  T.Options.SetAutomatic(false);
  T.VertMinText = "-5";
  T.VertMaxText = "5";
  QImage TanImage = Render(T);
  for (double Y = -3; Y <= 3; Y += 0.5) EXPECT_FALSE(RedNear(TanImage, 3.14159265 / 2, Y, 1)) << Y;
}

TEST_F(RenderedGraphTest, SqrtStartsAtTheOrigin) {
  TNodeData D = Record(0, "Sqrt[x]");
  D.Options.SetPlotPoints(50);
  QImage Image = Render(D);
  EXPECT_EQ(G().Series(0)->XValues()[0], 0.0);
  EXPECT_TRUE(RedNear(Image, 0.02, 0.15));
  EXPECT_FALSE(RedNear(Image, -1, 0.5));
}

struct TReachCase {
  const char* Name;
  int Kind;
  const char* Input;
  const char* Min;  // with Max the fixed range of the y axis (and the x axis of a curve of t);
  const char* Max;  // null: the axes scale to the data
  std::vector<std::pair<double, double>> Reached;  // data points the curve reaches within a pixel
};

// Curves reach the borders of their domain, the edge of a fixed view and the tips of a rose,
// to the pixel. (Log[x] used to stop near −3.2, 1/Cos[x] and ArcSin[x] short of their ends,
// and the rose cut its tip at t = π.)
TEST_F(RenderedGraphTest, CurvesReachTheirEnds) {
  const double Pi = 3.14159265358979;
  const double Edge = 4.9;  // a few pixels inside the view's edge at 5
  std::vector<std::pair<double, double>> RoseTips;
  for (int J = 0; J < 8; ++J) RoseTips.push_back({std::cos(J * Pi / 4), std::sin(J * Pi / 4)});
  const TReachCase Cases[] = {
      {"Sqrt[1 - x^2]", 0, "Sqrt[1 - x^2]", nullptr, nullptr, {{-1, 0}, {1, 0}}},
      {"Sqrt[1 - x^2], fixed", 0, "Sqrt[1 - x^2]", "0", "5", {{-1, 0.02}, {1, 0.02}}},
      {"ArcSin[x]", 0, "ArcSin[x]", nullptr, nullptr, {{-1, -Pi / 2}, {1, Pi / 2}}},
      {"Log[x]", 0, "Log[x]", "-5", "5", {{std::exp(-Edge), -Edge}}},
      {"1/Cos[x]", 0, "1/Cos[x]", "-5", "5", {{std::acos(1 / Edge), Edge}, {Pi - std::acos(1 / Edge), -Edge}}},
      {"{1/t, t}", 1, "{1/t, t}", "-5", "5", {{Edge, 1 / Edge}}},
      {"rose", 2, "Cos[4 t]", nullptr, nullptr, RoseTips},
  };
  for (const TReachCase& C : Cases) {
    TNodeData D = Record(C.Kind, C.Input);
    D.Options.SetPlotPoints(50);
    if (C.Min) {
      D.Options.SetAutomatic(false);
      D.HorzMinText = D.VertMinText = C.Min;
      D.HorzMaxText = D.VertMaxText = C.Max;
    }
    QImage Image = Render(D);
    for (auto [X, Y] : C.Reached) EXPECT_TRUE(RedNear(Image, X, Y, 1)) << C.Name << " at " << X << ", " << Y;
  }
}

// Ceiling[x] on [-5, 5] is drawn without a vertical stroke, also at -5, where it jumps
// between its first two samples.
TEST_F(RenderedGraphTest, StepsHaveNoVerticalStrokes) {
  TNodeData D = Record(0, "Ceiling[x]");
  D.Options.SetPlotPoints(50);
  QImage Image = Render(D);
  for (int K = -5; K < 5; ++K) {
    EXPECT_FALSE(RedNear(Image, K, K + 0.5, 0)) << K;
    EXPECT_TRUE(RedNear(Image, K + 0.5, K + 1, 0)) << K;
  }
  const TQPXYGraphSeries& S = *G().Series(0);
  for (int I = 1; I < S.DataCount(); ++I) {
    const bool Joined = !S.SeparatorValue(I - 1) && !S.SeparatorValue(I);
    EXPECT_TRUE(!Joined || S.YValues()[I - 1] == S.YValues()[I]) << "at x = " << S.XValues()[I];
  }
}

TEST_F(RenderedGraphTest, ImplicitCirclesAreClosed) {
  TNodeData D = Record(3, "x^2 + y^2 == 9");
  D.Options.SetPlotPoints(200);
  QImage Image = Render(D);
  for (int Degrees = 0; Degrees < 360; Degrees += 10) {
    double A = Degrees * 3.14159265358979 / 180;
    EXPECT_TRUE(RedNear(Image, 3 * std::cos(A), 3 * std::sin(A))) << Degrees;
  }
  EXPECT_FALSE(RedNear(Image, 1, 1, 3));
}

TEST_F(RenderedGraphTest, RegionsAreFilledOnlyWhereTheyHold) {
  TNodeData D = Record(5, "{x^2 + y^2 < 16, x^2 + y^2 < 4}");
  D.Options.SetPlotPoints(200);
  QImage Image = Render(D);
  // The annulus (the disc minus the inner disc) is hatched; the hole and the outside are not.
  for (auto [X, Y] : {std::pair{3.0, 0.5}, {-3.0, -0.5}, {0.5, 3.0}, {2.1, 2.1}})
    EXPECT_TRUE(RedNear(Image, X, Y, 4)) << X << ", " << Y;
  for (auto [X, Y] : {std::pair{0.8, 0.8}, {-0.8, 0.9}, {4.6, 4.6}, {-4.5, 4.5}})
    EXPECT_FALSE(RedNear(Image, X, Y, 4)) << X << ", " << Y;
}

TEST_F(RenderedGraphTest, DensityColoursComeFromTheMap) {
  TNodeData D = Record(12, "Mandelbrot[x, y, 50]");
  D.RangeMinText = "-2";
  D.RangeMaxText = "0.8";
  D.VertMinText = "-1.2";
  D.VertMaxText = "1.2";
  D.Options.SetPlotPoints(100);
  QImage Image = Render(D);
  // The default gradation runs from red (0 iterations left: inside the set) to yellow.
  QRgb Inside = Image.pixel(G().GetXYPoint(-0.2, 0.1));
  QRgb Outside = Image.pixel(G().GetXYPoint(-1.9, 1.1));
  EXPECT_TRUE(IsRedInk(Inside)) << std::hex << Inside;
  EXPECT_GT(qGreen(Outside), 200);
  EXPECT_GT(qRed(Outside), 200);
  EXPECT_LT(qBlue(Outside), 80);
}

}  // namespace
}  // namespace qv
