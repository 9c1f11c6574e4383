/*
 * Fills the eight palette pens from the 2D preferences' line type; any type other than 0 or 1
 * gives the monochrome scheme.
 */
#include "qvBuildContext.h"

#include <algorithm>

namespace qv {

TSeriesPens SeriesPensFrom(const TPlot2DSetting& Setting) {
  TSeriesPens Pens;
  static constexpr TPenStyle kMonochromeStyles[8] = {psSolid, psDash, psDot, psDashDot,
                                                     psDashDotDot, psSolid, psDash, psDot};
  for (int i = 0; i < 8; ++i) {
    TSeriesPen& P = Pens[static_cast<size_t>(i)];
    switch (Setting.UserLineType()) {
      case 0:
        P.Color = Setting.UserLineColors(i);
        // Stored style and width are clamped: style at most psInsideFrame, width at least 1.
        P.Style = static_cast<TPenStyle>(std::min<int>(Setting.UserLineStyles(i), psInsideFrame));
        P.Width = std::max(1, Setting.UserLineWidths(i));
        break;
      case 1:
        // Style and width keep their defaults, solid and 1.
        P.Color = DefaultColors[i];
        break;
      default:
        P.Color = i < 5 ? clBlack : clGray;
        P.Style = kMonochromeStyles[i];
        break;
    }
  }
  return Pens;
}

}  // namespace qv
