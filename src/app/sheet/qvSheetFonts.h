// Fonts and colours of the calculation sheet and the defined list. The faces are the ones the
// program names; InstalledFace maps them to installed metric-compatible faces.
#pragma once

#include <QColor>
#include <QFont>

#include "qvSettings.h"

namespace qv {

// 16-pixel bold "Courier New": the sheet's lines, the in-place editor and the defined list.
QFont SheetFont();
// 12-point "ＭＳ ゴシック": error message lines.
QFont SheetMessageFont();
// The text colour of a line of kind Code.
QColor SheetTextColor(TFormatCode Code);

}  // namespace qv
