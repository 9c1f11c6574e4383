// How the graph edit dialog shows stored values in its controls and reads them back: track bar
// positions of widths and transparency, axis values in the edit boxes, fonts in the font dialog.
#pragma once

#include <QFont>
#include <QString>

#include <optional>

#include "QPGraphAxis.h"
#include "QPGraphTypes.h"

namespace qv {

// ---- track bars
// Width track bars run 0 … 30 in quarter points: position p is a width of (p + 1) / 4.
inline constexpr int WidthPositionMax = 30;
float ThicknessOfPosition(int Position);
// The position showing a width: trunc(width × 4 − 1), within 0 … 30.
int PositionOfThickness(float Thickness);
// "<width> pt", the caption beside a width track bar.
QString ThicknessCaption(float Thickness);

// Transparency runs 0 … 100 %. Opacity (FillAlpha, 0 … 255) := trunc((100 − t) × k), where k
// is 2.55 held in single precision (2.5499999523…) and the product is taken in double
// precision. k lies just below 2.55, so 0 % gives 254, not 255, 20 % gives 203 and 40 % gives
// 152; stored documents hold these values, and every position reads back from its alpha.
inline constexpr int TransparencyMax = 100;
int FillAlphaOfTransparency(int Transparency);
// The transparency showing an opacity: trunc((255 − alpha) / k), within 0 … 100.
int TransparencyOfFillAlpha(int FillAlpha);

// ---- axis values
// The text of an axis value: the shortest decimal form that reads back the same, in units of
// pi on a pi scale.
QString AxisValueText(double Value, TAxisScale Scale);
// A typed value read with the locale's number format (the C form is accepted too), multiplied
// by pi on a pi scale; nullopt for text that is no number.
std::optional<double> ParseAxisValue(const QString& Text, TAxisScale Scale);
// The error shown for a typed value that is no number, naming the text as typed.
QString NotANumberMessage(const QString& Typed);

// ---- fonts
// The toolkit font as the font dialog shows it (the pixel size as the dialog's point size).
QFont ToDialogFont(const TQPFont& Font);
// Name, size and style of a font chosen in the font dialog; the colour stays.
void AssignDialogFont(TQPFont& Target, const QFont& Chosen);

}  // namespace qv
