// The frames of the graph manager's current animation, as the exporter plays them: every
// frame shown for the same delay. Showing a frame moves the manager's frame position.
#pragma once

#include <algorithm>

#include "QPGraphMgr.h"
#include "qvEval.h"
#include "qvPaintableView.h"

namespace qv {

class TAnimationFrames : public TFrameSource {
 public:
  // A delay given directly, in hundredths of a second (0: no delay).
  struct TDelay {
    int Centiseconds;
  };

  TAnimationFrames(TGraphManager& Manager, TDelay Delay) : FManager(Manager), FDelay(std::max(0, Delay.Centiseconds)) {}
  // FramesPerSecond above 0; the delay is rounded to whole centiseconds, at least one.
  TAnimationFrames(TGraphManager& Manager, int FramesPerSecond)
      : TAnimationFrames(Manager, TDelay{std::max(1, (100 + FramesPerSecond / 2) / FramesPerSecond)}) {}

  int FrameCount() const override { return FManager.Frames(); }
  int FrameDelay(int) const override { return FDelay; }
  // A render of many frames is a long operation: between frames it reports progress as an
  // evaluation does (so a busy window repaints and sees the stop command) and ends with the
  // kernel's cancellation error once a stop was asked for.
  void ShowFrame(int Index) override {
    if (const auto& Progress = FManager.Kernel().Parser()->OnProgress) Progress("");
    CheckCancelRequest();
    FManager.SetFramePos(Index);
  }

 private:
  TGraphManager& FManager;
  int FDelay;  // centiseconds
};

}  // namespace qv
