// Shared by the 2D and 3D graph manager tests: animations of a record over a parameter p.
#pragma once

#include "qvSettings.h"

namespace qv::test {

// Turns D into an animation of Frames frames while p runs from 0 to 1.
inline void AnimateOverP(TNodeData& D, int Frames) {
  D.Options.SetAnimation(true);
  D.Options.SetParamNameText("p");
  D.Options.SetParamMinText("0");
  D.Options.SetParamMaxText("1");
  D.Options.SetMovieFrames(Frames);
}

}  // namespace qv::test
