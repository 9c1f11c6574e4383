// A scene holding one graph, drawn as the graph manager sets it up (focal length 0.28 × the
// smaller side) into a 400 × 300 picture without any display: the fixture of the tests that
// check what a user sees of a series, by regions and colour counts rather than exact pixels.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "BGLGraph.h"
#include "qvGLOffscreen.h"
#include "qvGLSceneRenderer.h"

namespace qv::test {

class ScenePictureTest : public testing::Test {
 protected:
  static constexpr int Width = 400, Height = 300;

  ScenePictureTest() : Graph(Scene.Objects().AddNewChild<TBGLGraph>()), Renderer(Scene) {
    Scene.Camera().SetFocalLength(0.28f * std::min(Width, Height));
    Renderer.SetGraphFrame(&Graph);
  }
  // Only the series: no box, axes or labels.
  void HideFrame() {
    Graph.SetBoxed(false);
    for (int Axis = 0; Axis < 3; ++Axis) Graph.Axis(Axis).SetVisible(false);
  }
  QImage Render() {
    Graph.UpdateGraphScale();
    return RenderViewImage(Renderer, Width, Height);
  }

  TGLScene Scene;
  TBGLGraph& Graph;
  TGLSceneRenderer Renderer;
};

}  // namespace qv::test
