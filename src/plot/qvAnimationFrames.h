// The frames of the graph manager's current animation, as the exporter plays them: every
// frame shown for the same delay. Showing a frame moves the manager's frame position.
#pragma once

#include <algorithm>

#include "QPGraphMgr.h"
#include "qvPaintableView.h"

namespace qv {

class TAnimationFrames : public TFrameSource {
 public:
  // FramesPerSecond above 0; the delay is rounded to whole centiseconds, at least one.
  TAnimationFrames(TGraphManager& Manager, int FramesPerSecond)
      : FManager(Manager), FDelay(std::max(1, (100 + FramesPerSecond / 2) / FramesPerSecond)) {}

  int FrameCount() const override { return FManager.Frames(); }
  int FrameDelay(int) const override { return FDelay; }
  void ShowFrame(int Index) override { FManager.SetFramePos(Index); }

 private:
  TGraphManager& FManager;
  int FDelay;  // centiseconds
};

}  // namespace qv
