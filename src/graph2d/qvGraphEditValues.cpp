// Conversions between stored graph values and the controls of the graph edit dialog.
#include "qvGraphEditValues.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {
// The factor between percent and alpha in the precision stored documents were made with (see
// the header); widened to double before each product or quotient.
constexpr double AlphaPerPercent = static_cast<double>(2.55f);
}  // namespace

float ThicknessOfPosition(int Position) {
  // (p + 1) / 4 has at most two decimals, so it needs no further cutting.
  return static_cast<float>(std::clamp(Position, 0, WidthPositionMax) + 1) / 4.0f;
}

int PositionOfThickness(float Thickness) {
  if (!std::isfinite(Thickness)) return 0;
  const double Position = std::trunc(static_cast<double>(Thickness) * 4 - 1);
  return static_cast<int>(std::clamp(Position, 0.0, static_cast<double>(WidthPositionMax)));
}

QString ThicknessCaption(float Thickness) {
  return QString::number(static_cast<double>(Thickness), 'g', 4) + QStringLiteral(" pt");
}

int FillAlphaOfTransparency(int Transparency) {
  const int T = std::clamp(Transparency, 0, TransparencyMax);
  return static_cast<int>(std::trunc((TransparencyMax - T) * AlphaPerPercent));
}

int TransparencyOfFillAlpha(int FillAlpha) {
  const int A = std::clamp(FillAlpha, 0, 255);
  return std::clamp(static_cast<int>(std::trunc((255 - A) / AlphaPerPercent)), 0, TransparencyMax);
}

QString AxisValueText(double Value, TAxisScale Scale) {
  if (Scale == asPi) Value /= std::numbers::pi;
  return QLocale().toString(Value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> ParseAxisValue(const QString& Text, TAxisScale Scale) {
  bool Ok = false;
  double Value = QLocale().toDouble(Text.trimmed(), &Ok);
  if (!Ok) Value = QLocale::c().toDouble(Text.trimmed(), &Ok);
  if (!Ok || !std::isfinite(Value)) return std::nullopt;
  return Scale == asPi ? Value * std::numbers::pi : Value;
}

QString NotANumberMessage(const QString& Typed) {
  return QStringLiteral("'%1' は正しい浮動小数点値ではありません").arg(Typed);
}

QFont ToDialogFont(const TQPFont& Font) {
  QFont Result(Font.Name());
  Result.setPointSize(std::max(1, Font.Size()));
  Result.setBold(Font.Style() & fsBold);
  Result.setItalic(Font.Style() & fsItalic);
  Result.setUnderline(Font.Style() & fsUnderline);
  Result.setStrikeOut(Font.Style() & fsStrikeOut);
  return Result;
}

void AssignDialogFont(TQPFont& Target, const QFont& Chosen) {
  Target.SetName(Chosen.family());
  Target.SetSize(Chosen.pointSize() > 0 ? Chosen.pointSize() : Chosen.pixelSize());
  int Style = 0;
  if (Chosen.bold()) Style |= fsBold;
  if (Chosen.italic()) Style |= fsItalic;
  if (Chosen.underline()) Style |= fsUnderline;
  if (Chosen.strikeOut()) Style |= fsStrikeOut;
  Target.SetStyle(Style);
}

}  // namespace qv
