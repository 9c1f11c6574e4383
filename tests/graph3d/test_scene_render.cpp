// Pictures of an empty graph in the manager's default view, rendered without any display:
// the box fills most of the picture, its edges are where the camera projects them, the rest
// is background, and the tick labels are painted next to their axes.
#include "BGLGraph.h"
#include "SceneTestSupport.h"
#include "qvGLOffscreen.h"
#include "qvGLSceneRenderer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

bool IsDark(QRgb P) { return qGray(P) < 128; }
// Antialiased one-pixel lines spread over two pixels: anything clearly off white.
bool IsInk(QRgb P) { return qGray(P) < 200; }
bool IsBackground(QRgb P) { return P == qRgb(255, 255, 255); }

int CountPixels(const QImage& Image, const QRect& Region, bool (*Test)(QRgb)) {
  int N = 0;
  const QRect R = Region.intersected(Image.rect());
  for (int Y = R.top(); Y <= R.bottom(); ++Y)
    for (int X = R.left(); X <= R.right(); ++X) N += Test(Image.pixel(X, Y));
  return N;
}

QRect Around(const QPointF& P, int Radius) {
  return QRect(static_cast<int>(P.x()) - Radius, static_cast<int>(P.y()) - Radius,
               2 * Radius + 1, 2 * Radius + 1);
}

// The manager's scene: the graph made the camera's target, the camera at (6, −4.8, 4) with
// the focal length a resize gives (0.28 × the smaller side), a white background.
class EmptyGraphPicture : public ::testing::Test {
 protected:
  static constexpr int Width = 480, Height = 360;
  void SetUp() override {
    Graph = &Scene.Objects().AddNewChild<TBGLGraph>();
    Scene.Camera().SetTargetObject(Graph);
    Scene.Camera().SetFocalLength(0.28f * std::min(Width, Height));
    Renderer.SetGraphFrame(Graph);
  }
  QImage Render() { return RenderViewImage(Renderer, Width, Height, Qt::white); }

  TGLScene Scene;
  TBGLGraph* Graph = nullptr;
  TGLSceneRenderer Renderer{Scene};
};

TEST_F(EmptyGraphPicture, TheBoxFillsMostOfThePictureWithAMargin) {
  Graph->XAxis().SetLabels(false);
  Graph->YAxis().SetLabels(false);
  Graph->ZAxis().SetLabels(false);
  const QImage Image = Render();
  int Left = Width, Right = -1, Top = Height, Bottom = -1;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      if (IsDark(Image.pixel(X, Y))) {
        Left = std::min(Left, X);
        Right = std::max(Right, X);
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
      }
  ASSERT_GE(Right, 0) << "nothing drawn";
  EXPECT_GT(Right - Left, Height * 0.75) << "wide: most of the smaller side";
  EXPECT_GT(Left, Width * 0.03) << "a margin on the left";
  EXPECT_LT(Right, Width * 0.97) << "a margin on the right";
  EXPECT_GT(Top, 0);
  EXPECT_LT(Bottom, Height - 1);
}

TEST_F(EmptyGraphPicture, BoxEdgesWhereTheCameraProjectsThemAndBackgroundElsewhere) {
  const QImage Image = Render();
  const TGLVector H = Graph->HalfExtents();
  // Midpoints of the top face's four edges and of two vertical edges.
  const TGLVector Midpoints[] = {{0, -H.Y, H.Z}, {0, H.Y, H.Z}, {-H.X, 0, H.Z},
                                 {H.X, 0, H.Z},  {H.X, -H.Y, 0}, {H.X, H.Y, 0}};
  for (const TGLVector& M : Midpoints) {
    const auto P = Renderer.WorldToScreen(M, Width, Height);
    ASSERT_TRUE(P);
    EXPECT_GT(CountPixels(Image, Around(*P, 2), IsInk), 0)
        << "an edge through " << P->x() << ", " << P->y();
  }
  // Right of the front corner and below the right face nothing is drawn; nor in the top rows.
  const auto Corner = Renderer.WorldToScreen({H.X, -H.Y, -H.Z}, Width, Height);
  const QPoint From(static_cast<int>(Corner->x()) + 10, static_cast<int>(Corner->y()) + 5);
  const QRect BelowRight(From, QPoint(Width - 1, Height - 1));
  EXPECT_EQ(CountPixels(Image, BelowRight, IsBackground), BelowRight.width() * BelowRight.height());
  EXPECT_EQ(CountPixels(Image, QRect(0, 0, Width, 8), IsBackground), Width * 8) << "top rows";
}

TEST_F(EmptyGraphPicture, TickLabelsAreDrawnBesideTheXAxis) {
  const QImage With = Render();
  // Every axis' labels off: with only the x axis' off, a y label that gave way to the x label
  // at the box's corner would come back into the region compared.
  for (int I = 0; I < 3; ++I) Graph->Axis(I).SetLabels(false);
  const QImage Without = Render();
  // Below the front edge (the x axis): the labels sit 10 pixels under the ticks.
  int Labelled = 0;
  for (const TGLVector& Tick : Graph->XAxis().TickPositions()) {
    const auto P = Renderer.WorldToScreen(Tick, Width, Height);
    ASSERT_TRUE(P);
    const QRect Region(static_cast<int>(P->x()) - 40, static_cast<int>(P->y()) + 2, 80, 24);
    const int Dark = CountPixels(With, Region, IsDark);
    EXPECT_GT(Dark, CountPixels(Without, Region, IsDark)) << "tick at " << P->x();
    Labelled += Dark > 0;
  }
  EXPECT_EQ(Labelled, static_cast<int>(Graph->XAxis().TickPositions().size()));
}

TEST_F(EmptyGraphPicture, BackgroundColourFillsTheFrame) {
  Renderer.SetBackgroundColor({0, 0, 1, 1});
  Graph->SetVisible(false);
  const QImage Image = Render();
  EXPECT_EQ(Image.pixel(Width / 2, Height / 2), qRgb(0, 0, 255));
  EXPECT_EQ(Image.pixel(3, 3), qRgb(0, 0, 255));
}

// A square series across the box's middle plane, seen from straight above.
class SquareFromAbove : public EmptyGraphPicture {
 protected:
  void SetUp() override {
    EmptyGraphPicture::SetUp();
    Graph->SetBoxed(false);
    for (int I = 0; I < 3; ++I) {
      Graph->Axis(I).SetVisible(false);
      Graph->Axis(I).SetMinMax(-1, 1);
    }
    Scene.Camera().SetPosition({0, 0, 10});
    Scene.Camera().SetUp({0, 1, 0});
    Square = &Graph->AddNewSeries<test::TTestSeries>();
    Square->Points = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    Square->UpdateValues();
  }
  QRgb Centre() { return Render().pixel(Width / 2, Height / 2); }

  test::TTestSeries* Square = nullptr;
};

void ExpectPixel(QRgb Actual, const TColorVector& Expected, const char* What) {
  EXPECT_NEAR(qRed(Actual), Expected.Red * 255, 3) << What;
  EXPECT_NEAR(qGreen(Actual), Expected.Green * 255, 3) << What;
  EXPECT_NEAR(qBlue(Actual), Expected.Blue * 255, 3) << What;
}

TEST_F(SquareFromAbove, LitByTheLightsThatShineFromAbove) {
  Square->SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
  // Grey material (ambient 0.2, diffuse 0.8) under three ambient greys of 0.6; of the default
  // lights only green (−1, −1, 1) and blue (0, 1, 1) reach a face looking up (+z).
  const float Ambient = 0.2f * 0.6f * 3;
  ExpectPixel(Centre(),
              {Ambient, Ambient + 0.8f / std::sqrt(3.0f), Ambient + 0.8f / std::sqrt(2.0f), 1},
              "default scheme");
  Graph->SetLightScheme(TBGLGraphLightScheme::glsCool);  // red (1, 1, 1) and blue (−1, −1, 1)
  ExpectPixel(Centre(),
              {Ambient + 0.8f / std::sqrt(3.0f), Ambient, Ambient + 0.8f / std::sqrt(3.0f), 1},
              "cool scheme: green shines from below");
}

TEST_F(SquareFromAbove, UnlitSeriesShowTheirValueColours) {
  Square->SetPaintMode(TBGLGraphPaintMode::gpmColorMap);
  ExpectPixel(Centre(), Square->VertexColor({0, 0, 0}), "jet at the middle of the z range");
  Square->SetPaintMode(TBGLGraphPaintMode::gpmGrayScale);
  ExpectPixel(Centre(), {0.6f, 0.6f, 0.6f, 1}, "grey at the middle: 0.8 · 0.5 + 0.2");
}

}  // namespace
}  // namespace qv
