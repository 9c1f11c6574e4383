// Toolkit-style values shared by the 2D graph classes: colours in the toolkit's 0x00BBGGRR
// form, the pen, brush and font objects that the graph and its series publish, and the
// exception family of the 2D graph.
#pragma once

#include <QRgb>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace qv {

// ---- colours ---------------------------------------------------------------------------
// A toolkit colour: 0x00BBGGRR, or a system colour 0xFF0000nn (nn = system colour index).
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);

// The RGB value of a toolkit colour (system colours resolved to the classic desktop scheme),
// still in 0x00BBGGRR form.
TColor ColorToRGB(TColor Color);
// Drawing-surface ARGB of a toolkit colour: red and blue swapped, alpha as given.
QRgb ColorToArgb(TColor Color, int Alpha = 255);

// ---- rectangles -------------------------------------------------------------------------
// A toolkit rectangle: Right and Bottom are exclusive (Right = Left + width).
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

// ---- pen, brush and font ---------------------------------------------------------------
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
                   bsDiagCross };
enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Base of the persistent toolkit objects: every change calls OnChange, so the owner can
// recalculate or repaint.
class TQPPersistent {
 public:
  std::function<void()> OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange();
  }
};

class TQPPen : public TQPPersistent {
 public:
  TColor Color() const { return FColor; }
  int Width() const { return FWidth; }
  TPenStyle Style() const { return FStyle; }
  void SetColor(TColor Value);
  void SetWidth(int Value);  // values below 1 are stored as 1, as the toolkit does
  void SetStyle(TPenStyle Value);
  void Assign(const TQPPen& Source);

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
};

class TQPBrush : public TQPPersistent {
 public:
  TColor Color() const { return FColor; }
  TBrushStyle Style() const { return FStyle; }
  void SetColor(TColor Value);
  void SetStyle(TBrushStyle Value);
  void Assign(const TQPBrush& Source);

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// Size is in pixels: the graph draws every font with a pixel size.
class TQPFont : public TQPPersistent {
 public:
  QString Name() const { return FName; }
  int Size() const { return FSize; }
  TColor Color() const { return FColor; }
  int Style() const { return FStyle; }  // set of TFontStyle bits
  void SetName(const QString& Value);
  void SetSize(int Value);
  void SetColor(TColor Value);
  void SetStyle(int Value);
  void Assign(const TQPFont& Source);

 private:
  QString FName = QStringLiteral("Arial");
  int FSize = 15;
  TColor FColor = clBlack;
  int FStyle = 0;
};

// Drawing pen of a toolkit pen at the given width: the pen's colour, opaque; the clear style
// gives a fully transparent colour; dash pattern from the five line styles, solid otherwise.
struct TGPPen;
struct TGPFont;
TGPPen ToDrawPen(const TQPPen& Pen, float Width);
// Drawing font of a toolkit font: name, size in pixels, bold and italic.
TGPFont ToDrawFont(const TQPFont& Font);

// Nearest pixel with the toolkit's rounding (halves to even); NaN gives 0 and huge values are
// bounded, so no conversion leaves the integer range.
int RoundPixel(double Value);

// A line width in pixels as the graph stores it: bounded to 0 … 100, a non-finite value
// leaves Current.
float BoundedThickness(float Value, float Current);

// ---- errors ----------------------------------------------------------------------------
// Messages are UTF-8 Japanese texts.
class EQPXYGraphError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class ED2DXYGraphAxisError : public EQPXYGraphError {
 public:
  using EQPXYGraphError::EQPXYGraphError;
};
class EXYGraphSeriesError : public EQPXYGraphError {
 public:
  using EQPXYGraphError::EQPXYGraphError;
};

}  // namespace qv
