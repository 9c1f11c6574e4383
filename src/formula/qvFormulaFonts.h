// The faces the formula display names and the installed faces that stand in for them. The
// stand-ins are metric-compatible, so text measures as the layout rules expect; glyphs a face
// lacks (π, ≤, ∂, ...) are taken per glyph from another installed face by the font matcher.
#pragma once

#include <QFont>
#include <QString>

namespace qv {

// "Times New Roman" → "Liberation Serif", "Arial" → "Liberation Sans", "Courier New" →
// "Liberation Mono", the Japanese faces → "IPAGothic"; any other name is kept.
QString InstalledFace(const QString& Face);

// The formula's default font: "Times New Roman" (as installed) at PixelSize pixels.
QFont DefaultFormulaFont(int PixelSize = 17);

// The font of sub- and superscripts, limits, root indices and exponents: 0.7 times the height
// of Font, rounded to whole pixels (or to the nearest point for point-sized fonts).
QFont SmallFormulaFont(const QFont& Font);

}  // namespace qv
