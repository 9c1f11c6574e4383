// How the 3D graph edit dialog shows stored values in its controls and reads them back: the
// box's height-to-width ratio (the graph's ZRatio) as a whole percentage, and the colours of
// the graph and its series in the colour buttons.
#pragma once

#include <algorithm>
#include <cmath>

#include "qvColorMaps.h"

namespace qv {

inline constexpr int ZRatioPercentMin = 1;
inline constexpr int ZRatioPercentMax = 500;

// round(ratio × 100), halves away from zero, within the edit's range (a NaN gives the least).
// Rounding, not truncation: the single-precision 0.29 is 0.289999992…, which must show as 29,
// so that a ratio set from a percentage always shows that percentage again.
inline int ZRatioPercent(float ZRatio) {
  const double Percent = static_cast<double>(ZRatio) * 100;
  if (std::isnan(Percent)) return ZRatioPercentMin;
  return static_cast<int>(
      std::lround(std::clamp(Percent, double(ZRatioPercentMin), double(ZRatioPercentMax))));
}

inline float ZRatioOfPercent(int Percent) { return static_cast<float>(Percent / 100.0); }

// A colour chosen in a colour button for a property that held Old: the button has no alpha,
// so the property keeps its own.
inline TColorVector ChosenColor(TColor Chosen, const TColorVector& Old) {
  TColorVector Result = ColorToVector(Chosen);
  Result.Alpha = Old.Alpha;
  return Result;
}

}  // namespace qv
