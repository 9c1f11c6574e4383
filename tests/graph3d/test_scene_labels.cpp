// Where the overlay puts the tick labels: on the box edges nearest the camera, mirrored and
// aligned by the side the camera looks from, 10 pixels off the x and y axes.
#include "BGLGraph.h"
#include "SceneTestSupport.h"
#include "qvGLSceneRenderer.h"

#include <QFontMetrics>
#include <QRect>

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

using test::ExpectVector;

// Sign applied to each coordinate of an axis's ticks, and whether its labels start at the
// tick.
struct TAxisRule {
  TGLVector Sign;
  bool LeftAligned;
};

struct TLabelCase {
  const char* Name;
  TGLVector Camera;
  bool Boxed;
  TAxisRule Axes[3];  // x, y, z
};

constexpr TGLVector Same{1, 1, 1};

TEST(SceneLabels, MirroredToTheNearEdgesAndAligned) {
  // The x labels take the bottom edge on the camera's side of y, the y labels the bottom edge
  // on its side of x, the z labels a vertical edge on the outline (never the nearest or the
  // farthest corner).
  const TLabelCase Cases[] = {
      {"front right, above (the default view)", {6, -4.8f, 4}, true,
       {{Same, false}, {{-1, 1, 1}, true}, {Same, false}}},
      {"back right, above", {6, 4.8f, 4}, true,
       {{{1, -1, 1}, true}, {{-1, 1, 1}, false}, {{-1, 1, 1}, false}}},
      {"front left, above", {-6, -4.8f, 4}, true,
       {{Same, true}, {Same, false}, {{1, -1, 1}, false}}},
      {"back left, above", {-6, 4.8f, 4}, true,
       {{{1, -1, 1}, false}, {Same, true}, {{-1, -1, 1}, false}}},
      {"front right, below: x and y labels move to the top", {6, -4.8f, -4}, true,
       {{{1, 1, -1}, false}, {{-1, 1, -1}, true}, {Same, false}}},
      {"no box, back right: nothing mirrored, alignment kept", {6, 4.8f, 4}, false,
       {{Same, true}, {Same, false}, {Same, false}}},
      {"no box, front right: nothing left-aligned", {6, -4.8f, 4}, false,
       {{Same, false}, {Same, false}, {Same, false}}},
  };
  constexpr int W = 400, H = 300;
  for (const TLabelCase& C : Cases) {
    TGLScene Scene;
    auto& G = Scene.Objects().AddNewChild<TBGLGraph>();
    G.SetBoxed(C.Boxed);
    G.UpdateGraphScale();
    Scene.Camera().SetPosition(C.Camera);
    TGLSceneRenderer Renderer(Scene);
    Renderer.SetGraphFrame(&G);
    const std::vector<TGLAxisText> Labels = Renderer.AxisTexts(W, H);
    ASSERT_EQ(Labels.size(), 15u) << C.Name << ": five ticks on each axis";
    const QFontMetrics Metrics(Renderer.LabelFont());
    for (const TGLAxisText& L : Labels) {
      const std::string What = std::string(C.Name) + ", axis " + std::to_string(L.AxisId) + " " +
                               L.Text.toStdString();
      const TAxisRule& Rule = C.Axes[L.AxisId];
      const TGLVector& Tick = G.Axis(L.AxisId).TickPositions()[0];
      if (L.Text != QString::fromStdString(G.Axis(L.AxisId).TickLabels()[0])) continue;
      ExpectVector(L.Anchor, {Tick.X * Rule.Sign.X, Tick.Y * Rule.Sign.Y, Tick.Z * Rule.Sign.Z},
                   What);
      EXPECT_EQ(L.LeftAligned, Rule.LeftAligned) << What;
      const QPointF P = *Renderer.WorldToScreen(L.Anchor, W, H);
      const int Start = L.LeftAligned ? static_cast<int>(P.x()) - 5
                                      : static_cast<int>(P.x()) - 5 -
                                            Metrics.horizontalAdvance(L.Text);
      EXPECT_EQ(L.TopLeft.x(), Start) << What;
      const bool Above = C.Camera.Z > 0;  // labels of x and y go below their ticks
      const int Shift = L.AxisId == 2 ? 0 : Above ? 10 : -10;
      EXPECT_NEAR(L.TopLeft.y(), P.y() - Metrics.height() / 2 + Shift, 1) << What;
    }
  }
}

TEST(SceneLabels, TitlesGoPastTheEndOfTheirAxisOnTheLabelledEdge) {
  TGLScene Scene;
  auto& G = Scene.Objects().AddNewChild<TBGLGraph>();
  G.XAxis().SetTitle("x");
  G.ZAxis().SetTitle("高さ");
  G.UpdateGraphScale();
  TGLSceneRenderer Renderer(Scene);  // the default view: z labels on the edge x = −w, y = −h
  Renderer.SetGraphFrame(&G);
  const TGLVector Half = G.HalfExtents();
  const struct {
    int Axis;
    const char* Text;
    TGLVector Anchor;
  } Cases[] = {{0, "x", {Half.X + 0.2f, -Half.Y, -Half.Z}},
               {2, "高さ", {-Half.X, -Half.Y, Half.Z + 0.2f}}};
  std::vector<TGLAxisText> Titles;
  for (const TGLAxisText& T : Renderer.AxisTexts(400, 300))
    if (T.IsTitle) Titles.push_back(T);
  ASSERT_EQ(Titles.size(), 2u);
  const QFontMetrics Metrics(Renderer.LabelFont());
  for (std::size_t K = 0; K < 2; ++K) {
    EXPECT_EQ(Titles[K].AxisId, Cases[K].Axis);
    EXPECT_EQ(Titles[K].Text.toStdString(), Cases[K].Text);
    ExpectVector(Titles[K].Anchor, Cases[K].Anchor, Cases[K].Text);
    const QPointF P = *Renderer.WorldToScreen(Titles[K].Anchor, 400, 300);
    EXPECT_EQ(Titles[K].TopLeft.x(),
              static_cast<int>(P.x()) - Metrics.horizontalAdvance(Titles[K].Text) / 2)
        << "centred";
  }
}

// At the box's corners the end labels of two axes meet ("1" and "-1" reading as "1-1"): what
// is drawn leaves out a label that would touch an earlier one, and never a title.
TEST(SceneLabels, DrawnLabelsNeverOverlap) {
  const TGLVector Cameras[] = {{6, -4.8f, 4}, {6, 4.8f, 4}, {-6, -4.8f, 4}, {-6, 4.8f, 4}, {6, -4.8f, -4}};
  constexpr int W = 400, H = 300;
  for (const TGLVector& Camera : Cameras) {
    const std::string What = "camera " + std::to_string(Camera.X) + ", " + std::to_string(Camera.Y) + ", " +
                             std::to_string(Camera.Z);
    TGLScene Scene;
    auto& G = Scene.Objects().AddNewChild<TBGLGraph>();
    G.ZAxis().SetTitle("z");
    G.UpdateGraphScale();
    Scene.Camera().SetPosition(Camera);
    TGLSceneRenderer Renderer(Scene);
    Renderer.SetGraphFrame(&G);
    const QFontMetrics Metrics(Renderer.LabelFont());
    const int Gap = Metrics.horizontalAdvance(QLatin1Char(' ')) / 2;  // texts never touch
    auto Box = [&](const TGLAxisText& T) {
      return QRect(T.TopLeft, QSize(Metrics.horizontalAdvance(T.Text), Metrics.height())).adjusted(-Gap, 0, Gap, 0);
    };
    const std::vector<TGLAxisText> All = Renderer.AxisTexts(W, H);
    const std::vector<TGLAxisText> Drawn = Renderer.LegibleAxisTexts(W, H);
    int Overlapping = 0;
    for (std::size_t I = 0; I < All.size(); ++I)
      for (std::size_t J = I + 1; J < All.size(); ++J) Overlapping += Box(All[I]).intersects(Box(All[J]));
    if (&Camera == &Cameras[0]) {
      EXPECT_GT(Overlapping, 0) << What << ": the default view has labels meeting at its corners";
    }
    EXPECT_LE(All.size() - Drawn.size(), static_cast<std::size_t>(Overlapping)) << What;
    int PerAxis[3] = {0, 0, 0};
    bool Title = false;
    for (std::size_t I = 0; I < Drawn.size(); ++I) {
      PerAxis[Drawn[I].AxisId] += !Drawn[I].IsTitle;
      Title |= Drawn[I].IsTitle;
      for (std::size_t J = I + 1; J < Drawn.size(); ++J)
        EXPECT_FALSE(Box(Drawn[I]).intersects(Box(Drawn[J])))
            << What << ": \"" << Drawn[I].Text.toStdString() << "\" and \"" << Drawn[J].Text.toStdString() << "\"";
    }
    EXPECT_TRUE(Title) << What;
    for (int A = 0; A < 3; ++A) EXPECT_GE(PerAxis[A], 3) << What << ", axis " << A;
  }
}

TEST(SceneLabels, OnlyVisibleAxesWithLabelsOn) {
  TGLScene Scene;
  auto& G = Scene.Objects().AddNewChild<TBGLGraph>();
  G.XAxis().SetLabels(false);
  G.ZAxis().SetVisible(false);
  G.UpdateGraphScale();
  TGLSceneRenderer Renderer(Scene);
  EXPECT_TRUE(Renderer.AxisTexts(300, 300).empty()) << "no graph frame, no labels";
  Renderer.SetGraphFrame(&G);
  const auto Labels = Renderer.AxisTexts(300, 300);
  ASSERT_EQ(Labels.size(), 5u);
  for (const TGLAxisText& L : Labels) EXPECT_EQ(L.AxisId, 1);
}

}  // namespace
}  // namespace qv
