// How the 3D graph edit dialog shows stored values in its controls and reads them back: the
// box's height-to-width ratio (the graph's ZRatio) as a whole percentage (rounded as
// qvRatioPercent.h says), and the colours of the graph and its series in the colour buttons.
#pragma once

#include "qvColorMaps.h"
#include "qvRatioPercent.h"

namespace qv {

inline constexpr int ZRatioPercentMin = 1;
inline constexpr int ZRatioPercentMax = 500;

inline int ZRatioPercent(float ZRatio) { return RatioPercent(ZRatio, ZRatioPercentMin, ZRatioPercentMax); }

inline float ZRatioOfPercent(int Percent) { return static_cast<float>(RatioOfPercent(Percent)); }

// A colour chosen in a colour button for a property that held Old: the button has no alpha,
// so the property keeps its own.
inline TColorVector ChosenColor(TColor Chosen, const TColorVector& Old) {
  TColorVector Result = ColorToVector(Chosen);
  Result.Alpha = Old.Alpha;
  return Result;
}

}  // namespace qv
