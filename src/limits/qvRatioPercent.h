// The 3D box's height-to-width ratio (Graph3DAspectRatio, the graph's ZRatio) as the whole
// percentage the options edit: percent = round(ratio × 100), halves away from zero, kept within
// the percentages the options offer; ratio = percent / 100. Rounding, not truncation: 0.29 × 100
// is 28.999999999999996 in binary floating point and must show as 29, so that a ratio written
// from a percentage always shows that percentage again.
#pragma once

#include <algorithm>
#include <cmath>

#include "qvLimits.h"

namespace qv {

inline int AspectPercent(double Ratio) {
  const double Percent = Ratio * 100;
  if (std::isnan(Percent)) return limits::kMinAspectPercent;
  return static_cast<int>(std::lround(
      std::clamp(Percent, double(limits::kMinAspectPercent), double(limits::kMaxAspectPercent))));
}

inline double AspectRatioOfPercent(int Percent) { return Percent / 100.0; }

}  // namespace qv
