// The small pictures of the options dialog: colour swatches, line samples in a pen's colour,
// style and width, hatch patterns of the region fills and the bands of a contour gradation.
// Colours are toolkit colours (0x00BBGGRR; system colours are resolved).
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <vector>

#include "QPGraphTypes.h"

namespace qv {

QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);

// A filled rectangle with a dark outline.
QPixmap ColorSwatch(TColor Color, QSize Size);
// A horizontal line across the middle; a clear pen (psClear) leaves the picture blank.
QPixmap PenPicture(TColor Color, TPenStyle Style, int Width, QSize Size);
// The hatch of a brush style (bsHorizontal .. bsDiagCross) in Color over white, outlined.
QPixmap HatchPicture(TBrushStyle Style, TColor Color, QSize Size);
// Colors as equal-width vertical bands from left to right, outlined.
QPixmap GradationPicture(const std::vector<TColor>& Colors, QSize Size);

}  // namespace qv
