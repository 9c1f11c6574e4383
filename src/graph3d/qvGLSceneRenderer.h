// Draws a scene through its camera: the OpenGL frame (projection, camera, the three lights,
// then every visible object's cached geometry) and the overlay of the graph's tick labels.
// The viewer widget and the pictures without a display both draw it (qvGLView.h).
//
// Window coordinates: pixels of the view, x to the right and y downwards from the top-left.
#pragma once

#include "qvGLScene.h"
#include "qvGLView.h"

#include <QFont>
#include <QPoint>
#include <QPointF>

#include <QString>

#include <optional>
#include <vector>

namespace qv {

class TBGLGraph;

// One text of the overlay, a tick label or an axis title: the point it belongs to as moved
// to the box's near edges (scene coordinates), and where its text box starts (window
// coordinates).
struct TGLAxisText {
  int AxisId = 0;
  bool IsTitle = false;
  QString Text;
  TGLVector Anchor;
  bool LeftAligned = false;  // starts beside the tick instead of ending there
  QPoint TopLeft;
};

class TGLSceneRenderer : public TGLView {
 public:
  // Perspective scale: a point one unit off the line of sight at one unit of depth lies
  // FocalLength · FocalScale pixels from the centre of the view. With the manager's focal
  // length of 0.28 × the smaller side and its camera at (6, −4.8, 4), the box spans about
  // 85 % of the view's width, leaving room for the labels.
  static constexpr float FocalScale = 9;

  explicit TGLSceneRenderer(TGLScene& Scene) : FScene(Scene) {}

  TColorVector BackgroundColor() const { return FBackground; }
  void SetBackgroundColor(const TColorVector& Value) { FBackground = Value; }
  // The graph whose tick labels the overlay draws (none: no labels).
  TBGLGraph* GraphFrame() const { return FGraph; }
  void SetGraphFrame(TBGLGraph* Value) { FGraph = Value; }
  // The labels' font: Liberation Mono (metric-compatible with Courier New), 9 points.
  const QFont& LabelFont() const { return FLabelFont; }

  void Prepare() override;
  void RenderGL(int Width, int Height) override;
  void PaintOverlay(QPainter& Painter, int Width, int Height) override;
  // Where the texts of the visible axes with Labels on belong: the tick labels, then the title
  // when there is one.
  std::vector<TGLAxisText> AxisTexts(int Width, int Height) const;
  // What PaintOverlay draws: AxisTexts without a tick label whose text box would overlap a
  // title or an earlier label (two axes' end labels meet at the box's corners).
  std::vector<TGLAxisText> LegibleAxisTexts(int Width, int Height) const;

  // Window coordinates of a scene point in a view of Width x Height; none when the point
  // is not in front of the camera.
  std::optional<QPointF> WorldToScreen(const TGLVector& Point, int Width, int Height) const;

 private:
  void PrepareObject(TGLSceneObject& Object);
  void DrawObject(TGLSceneObject& Object);
  void AddAxisTexts(std::vector<TGLAxisText>& Texts, int Width, int Height, int AxisId) const;

  TGLScene& FScene;
  TBGLGraph* FGraph = nullptr;
  TColorVector FBackground{1, 1, 1, 1};
  QFont FLabelFont{QStringLiteral("Liberation Mono"), 9};
};

}  // namespace qv
