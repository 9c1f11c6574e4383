#include "qvGLSceneRenderer.h"

#include "BGLGraph.h"

#include <GL/gl.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

// The camera's frame: Side to the right, Up upwards, Forward towards the target.
struct TViewFrame {
  TGLVector Eye, Side, Up, Forward;
};

TViewFrame ViewFrame(const TGLCamera& Camera) {
  TViewFrame F;
  F.Eye = Camera.Position();
  F.Forward = Normalized(Camera.VectorToTarget(), {0, 1, 0});
  F.Side = Normalized(Cross(F.Forward, Camera.Up()), {1, 0, 0});
  F.Up = Cross(F.Side, F.Forward);
  return F;
}

// The view matrix (column-major) that OpenGL's camera transform is.
std::array<float, 16> ViewMatrix(const TViewFrame& F) {
  const TGLVector S = F.Side, U = F.Up, B = F.Forward * -1;
  return {S.X, U.X, B.X, 0,  S.Y, U.Y, B.Y, 0,  S.Z, U.Z, B.Z, 0,
          -Dot(S, F.Eye), -Dot(U, F.Eye), -Dot(B, F.Eye), 1};
}

float PixelScale(const TGLCamera& Camera) {
  return Camera.FocalLength() * TGLSceneRenderer::FocalScale;
}

void SetLight(GLenum Light, const TGLLight& L) {
  if (!L.Shining) {
    glDisable(Light);
    return;
  }
  glEnable(Light);
  const GLfloat Ambient[] = {L.Ambient.Red, L.Ambient.Green, L.Ambient.Blue, L.Ambient.Alpha};
  const GLfloat Diffuse[] = {L.Diffuse.Red, L.Diffuse.Green, L.Diffuse.Blue, L.Diffuse.Alpha};
  const GLfloat None[] = {0, 0, 0, 1};
  // w = 0: a parallel light, Direction pointing from the scene towards it.
  const GLfloat Position[] = {L.Direction.X, L.Direction.Y, L.Direction.Z, 0};
  glLightfv(Light, GL_AMBIENT, Ambient);
  glLightfv(Light, GL_DIFFUSE, Diffuse);
  glLightfv(Light, GL_SPECULAR, None);
  glLightfv(Light, GL_POSITION, Position);
}

}  // namespace

void TGLSceneRenderer::RenderGL(int Width, int Height) {
  glViewport(0, 0, Width, Height);
  glClearColor(FBackground.Red, FBackground.Green, FBackground.Blue, FBackground.Alpha);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const TGLCamera& Camera = FScene.Camera();
  const TViewFrame Frame = ViewFrame(Camera);
  const float Distance = Length(Camera.VectorToTarget());
  const float Near = std::max(Distance * 0.01f, 1e-3f), Far = Distance + 20;
  const float Scale = PixelScale(Camera) / Near;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-Width / 2.0 / Scale, Width / 2.0 / Scale, -Height / 2.0 / Scale,
            Height / 2.0 / Scale, Near, Far);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(ViewMatrix(Frame).data());

  // Lights are placed after the camera: their directions are in scene coordinates.
  const GLfloat NoGlobalAmbient[] = {0, 0, 0, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, NoGlobalAmbient);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  for (int I = 0; I < 3; ++I) SetLight(GL_LIGHT0 + I, FScene.Lights()[I]);
  glEnable(GL_NORMALIZE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  TGLSceneObject& Root = FScene.Objects();
  for (int I = 0; I < Root.Count(); ++I) DrawObject(Root.Child(I));
}

// Parents before children: the graph scales its axes before its series build their geometry.
void TGLSceneRenderer::DrawObject(TGLSceneObject& Object) {
  if (!Object.Visible()) return;
  Object.PrepareFrame();
  DrawGeometry(Object.Geometry());
  for (int I = 0; I < Object.Count(); ++I) DrawObject(Object.Child(I));
}

std::optional<QPointF> TGLSceneRenderer::WorldToScreen(const TGLVector& Point, int Width,
                                                       int Height) const {
  const TGLCamera& Camera = FScene.Camera();
  const TViewFrame F = ViewFrame(Camera);
  const TGLVector E = Point - F.Eye;
  const float Depth = Dot(E, F.Forward);
  if (!(Depth > 0)) return std::nullopt;
  const float Scale = PixelScale(Camera) / Depth;
  return QPointF(Width / 2.0 + Dot(E, F.Side) * Scale, Height / 2.0 - Dot(E, F.Up) * Scale);
}

// ---- tick labels ---------------------------------------------------------------------------

void TGLSceneRenderer::PaintOverlay(QPainter& Painter, int Width, int Height) {
  if (!FGraph || !FGraph->Visible()) return;
  Painter.save();
  Painter.setFont(FLabelFont);
  for (int I = 0; I < 3; ++I) {
    const TBGLGraphAxis& Axis = FGraph->Axis(I);
    if (Axis.Visible() && Axis.Labels()) PaintAxisLabels(Painter, Width, Height, I);
  }
  Painter.restore();
}

// The labels sit on the box edges nearest the camera. F, R and U tell on which side of the
// graph's front (z), right (x) and up (y) planes the camera looks from; some edges are
// mirrored to the near side and some labels start at the tick instead of ending there.
void TGLSceneRenderer::PaintAxisLabels(QPainter& Painter, int Width, int Height, int Id) {
  const TBGLGraphAxis& Axis = FGraph->Axis(Id);
  const TGLVector V = FScene.Camera().VectorToTarget();
  const bool F = V.Z < 0, R = V.X < 0, U = V.Y < 0;
  const bool Boxed = FGraph->Boxed();
  const bool IsX = Id == 0, IsY = Id == 1, IsZ = Id == 2;
  bool LeftAligned = false;
  if (R && U) LeftAligned = IsY;
  else if (R) LeftAligned = IsX;
  else if (U) LeftAligned = IsX;
  else LeftAligned = Boxed && IsY;

  const QFontMetrics Metrics(FLabelFont);
  Painter.setPen(QColor::fromRgbF(Axis.LabelColor().Red, Axis.LabelColor().Green,
                                  Axis.LabelColor().Blue, Axis.LabelColor().Alpha));
  const auto& Positions = Axis.TickPositions();
  const auto& Labels = Axis.TickLabels();
  for (std::size_t K = 0; K < Positions.size() && K < Labels.size(); ++K) {
    TGLVector P = Positions[K];
    if (Boxed) {
      if (!F && (IsX || IsY)) P.Z = -P.Z;
      if (R && U) {
        if (IsX) P.Y = -P.Y;
        if (IsZ) P = {-P.X, -P.Y, P.Z};
      } else if (R) {
        if (IsZ) P.Y = -P.Y;
      } else if (U) {
        if (IsX) P.Y = -P.Y;
        if (IsY || IsZ) P.X = -P.X;
      } else if (IsY) {
        P.X = -P.X;
      }
    }
    const std::optional<QPointF> Screen = WorldToScreen(P, Width, Height);
    if (!Screen) continue;
    // From the bottom-up window coordinates of the rule: the text's top, centred on the tick.
    const int X = static_cast<int>(Screen->x());
    int Y = Height - static_cast<int>(Height - Screen->y()) - Metrics.height() / 2;
    if (IsX || IsY) Y += F ? 10 : -10;
    const QString Text = QString::fromStdString(Labels[K]);
    const int Left = LeftAligned ? X - 5 : X - 5 - Metrics.horizontalAdvance(Text);
    Painter.drawText(Left, Y + Metrics.ascent(), Text);
  }
}

}  // namespace qv
