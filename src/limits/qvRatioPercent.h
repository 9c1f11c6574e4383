// A height-to-width ratio (the 3D box's ZRatio, the options' Graph3DAspectRatio) as the whole
// percentage a spin box edits: percent = round(ratio × 100), halves away from zero, kept within
// the percentages the box offers (a NaN gives the least); ratio = percent / 100. Rounding, not
// truncation: 0.29 × 100 is 28.999999999999996 in binary floating point (and the single-precision
// 0.29 is 0.289999992…), which must show as 29, so that a ratio written from a percentage always
// shows that percentage again.
#pragma once

#include <algorithm>
#include <cmath>

#include "qvLimits.h"

namespace qv {

inline int RatioPercent(double Ratio, int MinPercent, int MaxPercent) {
  const double Percent = Ratio * 100;
  if (std::isnan(Percent)) return MinPercent;
  return static_cast<int>(std::lround(std::clamp(Percent, double(MinPercent), double(MaxPercent))));
}

inline double RatioOfPercent(int Percent) { return Percent / 100.0; }

// The options' default ratio of new 3D graphs.
inline int AspectPercent(double Ratio) {
  return RatioPercent(Ratio, limits::kMinAspectPercent, limits::kMaxAspectPercent);
}

inline double AspectRatioOfPercent(int Percent) { return RatioOfPercent(Percent); }

}  // namespace qv
