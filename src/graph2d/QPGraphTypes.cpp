#include "QPGraphTypes.h"

#include "qvDrawSurface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

// System colour index (the low byte of 0xFF0000nn) to 0x00BBGGRR, as a current desktop shows
// them: scroll bar, background, active caption, inactive caption, menu, window, window frame,
// menu text, window text, caption text, active border, inactive border, app workspace,
// highlight, highlight text, button face, button shadow, gray text, button text, inactive
// caption text, button highlight, 3D dark shadow, 3D light, info text, info background,
// (unused), hot light, gradient active caption, gradient inactive caption, menu highlight,
// menu bar.
constexpr std::array<TColor, 31> SystemColors = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

}  // namespace

TColor ColorToRGB(TColor Color) {
  const auto Bits = static_cast<uint32_t>(Color);
  if ((Bits & 0xFF000000u) == 0xFF000000u) {
    const uint32_t Index = Bits & 0xFFu;
    return Index < SystemColors.size() ? SystemColors[Index] : clBlack;
  }
  return static_cast<TColor>(Bits & 0x00FFFFFFu);
}

QRgb ColorToArgb(TColor Color, int Alpha) {
  const auto Rgb = static_cast<uint32_t>(ColorToRGB(Color));
  return qRgba(Rgb & 0xFF, (Rgb >> 8) & 0xFF, (Rgb >> 16) & 0xFF, Alpha);
}

TGPPen ToDrawPen(const TQPPen& Pen, float Width) {
  TGPPen Result(Pen.Style() == psClear ? 0u : ColorToArgb(Pen.Color()), Width);
  switch (Pen.Style()) {
    case psDash: Result.DashStyle = dsDash; break;
    case psDot: Result.DashStyle = dsDot; break;
    case psDashDot: Result.DashStyle = dsDashDot; break;
    case psDashDotDot: Result.DashStyle = dsDashDotDot; break;
    default: Result.DashStyle = dsSolid; break;
  }
  return Result;
}

TGPFont ToDrawFont(const TQPFont& Font) {
  return TGPFont(Font.Name(), Font.Size(), Font.Style() & fsBold, Font.Style() & fsItalic);
}

int RoundPixel(double Value) {
  if (std::isnan(Value)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(Value, -1.0e9, 1.0e9)));
}

float BoundedThickness(float Value, float Current) {
  return std::isfinite(Value) ? std::clamp(Value, 0.0f, 100.0f) : Current;
}

void TQPPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TQPPen::SetWidth(int Value) {
  Value = Value < 1 ? 1 : (Value > 100 ? 100 : Value);
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TQPPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TQPPen::Assign(const TQPPen& Source) {
  FColor = Source.FColor;
  FWidth = Source.FWidth;
  FStyle = Source.FStyle;
  Changed();
}

void TQPBrush::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TQPBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TQPBrush::Assign(const TQPBrush& Source) {
  FColor = Source.FColor;
  FStyle = Source.FStyle;
  Changed();
}

void TQPFont::SetName(const QString& Value) {
  if (Value == FName) return;
  FName = Value;
  Changed();
}

// Sizes are bounded: a hostile document must not ask for glyphs larger than any screen.
void TQPFont::SetSize(int Value) {
  Value = Value < 1 ? 1 : (Value > 1000 ? 1000 : Value);
  if (Value == FSize) return;
  FSize = Value;
  Changed();
}

void TQPFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TQPFont::SetStyle(int Value) {
  Value &= fsBold | fsItalic | fsUnderline | fsStrikeOut;
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TQPFont::Assign(const TQPFont& Source) {
  FName = Source.FName;
  FSize = Source.FSize;
  FColor = Source.FColor;
  FStyle = Source.FStyle;
  Changed();
}

}  // namespace qv
