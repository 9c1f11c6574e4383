// A real animated 2D graph for the animation tests: a kernel, the graph manager with its graph
// at a known size, and the playback bar over it.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QSlider>

#include "QPGraphMgr.h"
#include "QPXYGraph.h"
#include "qvAnimationBar.h"

namespace qv::test {

class AnimationTest : public ::testing::Test {
 protected:
  static constexpr int kFrames = 4;
  static constexpr QSize kGraphSize{400, 300};

  AnimationTest() { Graph().resize(kGraphSize); }

  // Sin[x + t] with the parameter t over Frames frames.
  static TNodeData AnimatedRecord(int Frames = kFrames) {
    TNodeData D;
    D.PlotKind = 0;
    D.InputText = "Sin[x + t]";
    D.Options.SetPlotPoints(30);
    D.Options.SetAnimation(true);
    D.Options.SetMovieFrames(Frames);
    return D;
  }
  // Builds the record as the window shows a graph, and attaches the bar to it.
  void Show(TNodeData& D) {
    M.BuildNewGraph(&D);
    Bar.SetRecord(&D);
  }

  TQPXYGraph& Graph() { return *M.QPXYGraph(); }
  QSlider& Track() { return *Bar.findChild<QSlider*>(QStringLiteral("FrameTrackBar")); }
  QString PlayCaption() { return Bar.PlayPauseAction()->text(); }

  TQuvexKernel K;
  TGraphManager M{K};
  TAnimationBar Bar{M, nullptr};
  TNodeData Record = AnimatedRecord();
};

}  // namespace qv::test
