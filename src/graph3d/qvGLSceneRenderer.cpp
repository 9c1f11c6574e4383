#include "qvGLSceneRenderer.h"

#include "BGLGraph.h"

#include <GL/gl.h>

#include <QFontMetrics>
#include <QRect>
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

// The projection (FocalLength · FocalScale pixels per unit of slope, see the header) and
// the camera transform.
void LoadCamera(const TGLCamera& Camera, int Width, int Height) {
  const float Distance = Length(Camera.VectorToTarget());
  const float Near = std::max(Distance * 0.01f, 1e-3f), Far = Distance + 20;
  const double Scale = PixelScale(Camera) / Near;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-Width / 2.0 / Scale, Width / 2.0 / Scale, -Height / 2.0 / Scale,
            Height / 2.0 / Scale, Near, Far);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(ViewMatrix(ViewFrame(Camera)).data());
}

// The caller's OpenGL state (the viewer paints its overlay afterwards) is back as it was
// when the frame is drawn, whatever happened while drawing.
class TSavedGLState {
 public:
  TSavedGLState() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
  }
  ~TSavedGLState() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
  }
  TSavedGLState(const TSavedGLState&) = delete;
  TSavedGLState& operator=(const TSavedGLState&) = delete;
};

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

void TGLSceneRenderer::Prepare() {
  TGLSceneObject& Root = FScene.Objects();
  for (int I = 0; I < Root.Count(); ++I) PrepareObject(Root.Child(I));
  // The first metrics of a font read the system's font list.
  if (FGraph) static_cast<void>(QFontMetrics(FLabelFont).height());
}

// The geometry DrawObject will draw, built in the same order.
void TGLSceneRenderer::PrepareObject(TGLSceneObject& Object) {
  if (!Object.Visible()) return;
  Object.PrepareFrame();
  Object.Geometry();
  for (int I = 0; I < Object.Count(); ++I) PrepareObject(Object.Child(I));
}

void TGLSceneRenderer::RenderGL(int Width, int Height) {
  if (Width <= 0 || Height <= 0) return;
  const TSavedGLState Saved;
  glViewport(0, 0, Width, Height);
  glClearColor(FBackground.Red, FBackground.Green, FBackground.Blue, FBackground.Alpha);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadCamera(FScene.Camera(), Width, Height);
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
  const std::vector<TGLAxisText> Texts = LegibleAxisTexts(Width, Height);
  if (Texts.empty()) return;
  Painter.save();
  Painter.setFont(FLabelFont);
  const QFontMetrics Metrics(FLabelFont);
  for (const TGLAxisText& L : Texts) {
    const TColorVector C = FGraph->Axis(L.AxisId).LabelColor();
    Painter.setPen(QColor::fromRgbF(C.Red, C.Green, C.Blue, C.Alpha));
    Painter.drawText(L.TopLeft + QPoint(0, Metrics.ascent()), L.Text);
  }
  Painter.restore();
}

std::vector<TGLAxisText> TGLSceneRenderer::LegibleAxisTexts(int Width, int Height) const {
  const std::vector<TGLAxisText> Texts = AxisTexts(Width, Height);
  const QFontMetrics Metrics(FLabelFont);
  // Half a blank on each side, so that two texts never run into one another.
  const int Gap = Metrics.horizontalAdvance(QLatin1Char(' ')) / 2;
  auto Box = [&](const TGLAxisText& T) {
    return QRect(T.TopLeft, QSize(Metrics.horizontalAdvance(T.Text), Metrics.height())).adjusted(-Gap, 0, Gap, 0);
  };
  std::vector<TGLAxisText> Kept;
  std::vector<QRect> Taken;
  for (const TGLAxisText& T : Texts)
    if (T.IsTitle) Taken.push_back(Box(T));
  for (const TGLAxisText& T : Texts) {
    const QRect R = Box(T);
    if (!T.IsTitle && std::any_of(Taken.begin(), Taken.end(), [&](const QRect& O) { return O.intersects(R); }))
      continue;
    if (!T.IsTitle) Taken.push_back(R);
    Kept.push_back(T);
  }
  return Kept;
}

std::vector<TGLAxisText> TGLSceneRenderer::AxisTexts(int Width, int Height) const {
  std::vector<TGLAxisText> Texts;
  if (!FGraph || !FGraph->Visible()) return Texts;
  for (int I = 0; I < 3; ++I) {
    const TBGLGraphAxis& Axis = FGraph->Axis(I);
    if (Axis.Visible() && Axis.Labels()) AddAxisTexts(Texts, Width, Height, I);
  }
  return Texts;
}

// The labels sit on the box edges nearest the camera. F, R and U tell whether the camera
// looks against the graph's direction (z), right and up (y) vectors, the right vector being
// direction × up = −x (so R holds when the camera looks towards +x); by them some edges
// are mirrored to the near side and some labels start at the tick instead of ending there.
// The title goes past the end of the axis, centred, on the same edge as the labels.
void TGLSceneRenderer::AddAxisTexts(std::vector<TGLAxisText>& Texts, int Width, int Height,
                                    int Id) const {
  const TBGLGraphAxis& Axis = FGraph->Axis(Id);
  const TGLVector V = FScene.Camera().VectorToTarget();
  const bool F = V.Z < 0, R = V.X > 0, U = V.Y < 0;
  const bool Boxed = FGraph->Boxed();
  const bool IsX = Id == 0, IsY = Id == 1, IsZ = Id == 2;
  const bool LeftAligned = (R && U) ? IsY : (R || U) ? IsX : Boxed && IsY;
  auto NearEdge = [&](TGLVector P) {
    if (!Boxed) return P;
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
    return P;
  };
  const QFontMetrics Metrics(FLabelFont);
  // The text box's top-left for a point P: centred on it vertically (from the rule's
  // bottom-up window coordinates), 10 pixels off the x and y axes, starting or ending 5
  // pixels left of it (Align: -1 ends there, 1 starts there, 0 centres the text on it).
  auto Place = [&](TGLAxisText T, int Align) -> std::optional<TGLAxisText> {
    const std::optional<QPointF> Screen = WorldToScreen(T.Anchor, Width, Height);
    if (!Screen) return std::nullopt;
    const int X = static_cast<int>(Screen->x());
    int Y = Height - static_cast<int>(Height - Screen->y()) - Metrics.height() / 2;
    if (IsX || IsY) Y += F ? 10 : -10;
    const int TextWidth = Metrics.horizontalAdvance(T.Text);
    const int Left = Align > 0 ? X - 5 : Align < 0 ? X - 5 - TextWidth : X - TextWidth / 2;
    T.TopLeft = QPoint(Left, Y);
    return T;
  };
  const auto& Positions = Axis.TickPositions();
  const auto& Labels = Axis.TickLabels();
  for (std::size_t K = 0; K < Positions.size() && K < Labels.size(); ++K) {
    TGLAxisText T{Id, false, QString::fromStdString(Labels[K]), NearEdge(Positions[K]),
                  LeftAligned, {}};
    if (auto Placed = Place(std::move(T), LeftAligned ? 1 : -1)) Texts.push_back(*Placed);
  }
  if (Axis.Title().empty()) return;
  // A fifth of the box's half-extent beyond the axis's far end.
  const TGLVector Half = FGraph->HalfExtents();
  TGLVector End = Half * -1;
  End[Id] = Half[Id] + 0.2f * std::max({Half.X, Half.Y, Half.Z});
  TGLAxisText T{Id, true, QString::fromStdString(Axis.Title()), NearEdge(End), false, {}};
  if (auto Placed = Place(std::move(T), 0)) Texts.push_back(*Placed);
}

}  // namespace qv
