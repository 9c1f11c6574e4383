// Axis layout along its bounds (CalcPositions), value/pixel mapping, label texts and drawing.
#include "QPGraphAxis.h"

#include "QPXYGraph.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

// Length of the shortest exact decimal text of a value: what decides the widest label.
int ShortestTextLength(double V) {
  // Big enough for any double: the shortest round-trip text needs at most about 24 characters.
  char Buf[64];
  // Without a format argument, to_chars writes the shortest text that reads back to the same
  // double, and writes no terminator.
  const auto Res = std::to_chars(Buf, Buf + sizeof Buf, V);
  return static_cast<int>(Res.ptr - Buf);
}

// General format with 14 significant digits: shortest text, trailing zeros dropped, fixed
// notation unless the magnitude is below 1E-5 or needs more than 14 integer digits ("1E-6",
// "1.5E20").
std::string GeneralText(double V) {
  if (V == 0) return "0";
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.13e", V);
  std::string S(Buf);
  const bool Negative = S[0] == '-';
  if (Negative) S.erase(0, 1);
  const size_t EPos = S.find('e');
  const int Exp = std::atoi(S.c_str() + EPos + 1);
  // The %.13e text is "d.ddddddddddddde±XX". This joins the leading digit with the 13 after the
  // point. For example, 1234.5 gives "12345000000000", which the next loop trims to "12345".
  std::string Digits = S.substr(0, 1) + S.substr(2, EPos - 2);
  while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
  std::string Out = Negative ? "-" : "";
  // 1e-5 itself has exponent -5 and stays fixed as "0.00001". 1e-6 becomes "1E-6", and 1.5e20
  // becomes "1.5E20".
  if (Exp < -5 || Exp >= 14) {
    Out += Digits[0];
    if (Digits.size() > 1) Out.append(".").append(Digits, 1);
    Out.append("E").append(std::to_string(Exp));
  } else if (Exp < 0) {
    // For 0.0025 the exponent is -3, so two zeros follow "0." and the result is "0.0025".
    Out.append("0.").append(static_cast<size_t>(-Exp - 1), '0').append(Digits);
  } else {
    // For 1500 the digits are "15" with exponent 3, so four integer digits are needed and "15" is
    // padded to "1500". For 1234.5, "1234" is followed by ".5".
    const size_t IntDigits = static_cast<size_t>(Exp) + 1;
    Out.append(Digits, 0, IntDigits);
    if (Digits.size() <= IntDigits)
      Out.append(IntDigits - Digits.size(), '0');
    else
      Out.append(".").append(Digits, IntDigits);
  }
  return Out;
}

// Fixed format with Decimals decimals; values needing more than 14 integer digits fall back
// to the general format. A rounded negative zero loses its sign.
std::string FixedText(double V, int Decimals) {
  // At 1e14 or more, %f could print many integer digits, so the general form is used instead.
  if (std::fabs(V) >= 1e14) return GeneralText(V);
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.*f", Decimals, V);
  std::string S(Buf);
  // For example, -0.001 with 2 decimals prints "-0.00". Since no digit is non-zero, the sign is
  // dropped.
  if (S[0] == '-' && S.find_first_of("123456789") == std::string::npos) S.erase(0, 1);
  return S;
}

}  // namespace

// ---- label texts -------------------------------------------------------------------------

QString TQPGraphAxis::FormatNumber(double Value) const {
  // NaN and infinities are handled first because the text helpers expect finite digits.
  if (std::isnan(Value)) return QStringLiteral("NAN");
  if (std::isinf(Value)) return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  QString Text = QString::fromStdString(FAutoDecimal ? GeneralText(Value) : FixedText(Value, FLabelDecimal));
  // Only the decimal point is localised. The "E" of the exponent form is left as it is.
  Text.replace(QLatin1Char('.'), QLocale().decimalPoint());
  return Text;
}

QString TQPGraphAxis::GetValueText(double Value) const {
  // In pi scale the label counts multiples of pi, so 2·pi is labelled "2" followed by the symbol.
  if (FAxisScale == asPi) Value /= M_PI;
  if (FAxisScale == asPercent) Value /= 100;
  // Clears tiny residues left by the divisions above, so they print as "0".
  if (std::fabs(Value) < 1e-20) Value = 0;
  QString Text = FormatNumber(Value);
  if (FAxisScale == asPercent) return Text + QLatin1Char('%');
  if (FAxisScale != asPi) return Text;
  // Zero is shown bare, without the pi symbol.
  if (Value == 0) return QStringLiteral("0");
  const QString Symbol = FParentGraph ? FParentGraph->PiSymbol() : QStringLiteral("Pi");
  if (!Symbol.isEmpty()) {
    // With a symbol, ±1 shows as the symbol alone, e.g. "-π" rather than "-1π". An empty symbol
    // leaves the plain number.
    if (Text == QLatin1String("1")) return Symbol;
    if (Text == QLatin1String("-1")) return QLatin1Char('-') + Symbol;
  }
  return Text + Symbol;
}

// With no parent or surface, the measurement goes through the static call with a null surface.
QRectF TQPGraphAxis::MeasureText(const QString& Text, const TQPFont& Font) const {
  TGPSurface* Surface = FParentGraph ? FParentGraph->Surface() : nullptr;
  return Surface ? Surface->MeasureString(Text, ToDrawFont(Font))
                 : TGPSurface::MeasureStringOn(nullptr, Text, ToDrawFont(Font));
}

int TQPGraphAxis::GetLabelWidth(double Value) const {
  return static_cast<int>(MeasureText(GetValueText(Value), FLabelFont).width());
}

int TQPGraphAxis::GetLabelHeight(double Value) const {
  return static_cast<int>(MeasureText(GetValueText(Value), FLabelFont).height());
}

// Only one label is measured: the one whose shortest exact text is longest. On ties the first such
// label is kept. This saves measuring every label.
int TQPGraphAxis::GetMaxLabelsWidth() const {
  if (FLabelValueList.Empty()) return 0;
  int Best = 0, BestLength = -1;
  for (int I = 0; I < FLabelValueList.Count(); ++I) {
    const int Length = ShortestTextLength(FLabelValueList[I]);
    if (Length > BestLength) {
      BestLength = Length;
      Best = I;
    }
  }
  return GetLabelWidth(FLabelValueList[Best]);
}

// Only the first label's height is read, because all labels share one font.
int TQPGraphAxis::GetMaxLabelsHeight() const {
  return FLabelValueList.Empty() ? 0 : GetLabelHeight(FLabelValueList[0]);
}

// ---- title measurements ------------------------------------------------------------------

// Measured title box, width and height swapped for 90 and 270 degrees; empty without a title
// or when no drawing runs.
QSize TQPGraphAxis::TitleSize() const {
  // With no surface, the title measures zero, so a layout done before drawing reserves no title
  // space.
  if (FTitle.isEmpty() || !FParentGraph || !FParentGraph->Surface()) return QSize(0, 0);
  const QRectF Box = FParentGraph->Surface()->MeasureString(FTitle, ToDrawFont(FTitleFont));
  const int W = static_cast<int>(Box.width()), H = static_cast<int>(Box.height());
  // Title angles are multiples of 90, so only 90 and 270 turn the box on its side.
  return FTitleAngle == 90 || FTitleAngle == 270 ? QSize(H, W) : QSize(W, H);
}

// Yields zero unless the title sits at Loc and the axis is visible. An empty title at Loc still
// yields the label spacing.
int TQPGraphAxis::TitleHeightAt(TAxisTitleLoc Loc) const {
  return FAxisTitleLoc == Loc && FVisible ? TitleSize().height() + FLabelSpace : 0;
}

int TQPGraphAxis::TitleWidthAt(TAxisTitleLoc Loc) const {
  return FAxisTitleLoc == Loc && FVisible ? TitleSize().width() : 0;
}

// A vertical axis spans its whole bounds. A horizontal one needs the label height, the label
// spacing and any side-title band.
int TQPGraphAxis::AxisHeight() const {
  if (FOrientation == aoVertical) return FAxisBounds.Height();
  return GetMaxLabelsHeight() + FLabelSpace + TitleHeightAt(tlSide);
}

int TQPGraphAxis::AxisWidth() const {
  const int Width = FOrientation == aoVertical
                        ? GetMaxLabelsWidth() + FLabelSpace + TitleWidthAt(tlSide)
                        : FAxisBounds.Width();
  // Head and foot titles overhang the ends, so half their combined width sets a lower limit.
  return std::max(Width, (TitleWidthAt(tlHead) + TitleWidthAt(tlFoot)) / 2);
}

// The origin's pixel distance from the left edge, or from the bottom edge for a vertical axis.
int TQPGraphAxis::GetOriginMargin() const {
  return FOrientation == aoHorizontal ? OriginPos() - FAxisBounds.Left
                                      : FAxisBounds.Bottom - OriginPos();
}

// ---- positions ---------------------------------------------------------------------------

void TQPGraphAxis::SetAxisBounds(const TRect& Value) {
  FAxisBounds = Value;
  // The layout calls CalcScale via FitTicksToLabels, so changing the bounds can change the ticks
  // and the range.
  CalcPositions();
}

void TQPGraphAxis::CalcPositions() {
  if (FOrientation == aoHorizontal)
    CalcHorizontalPositions();
  else
    CalcVerticalPositions();
}

// Lowers the tick count, while the step is automatic, until each interval holds 1.5 labels.
void TQPGraphAxis::FitTicksToLabels(const std::function<int()>& LabelExtent) {
  // Each layout starts again from the configured count, so a wider plot can regain ticks dropped
  // earlier.
  FCurrTicksCount = FTicksCount;
  CalcScale();
  while (FAutoStep && FCurrTicksCount > 1) {
    // For example, with labels 40 px wide and 6 ticks, (40·3/2)·6 = 360. On a 300 px plot the
    // count drops to 5, giving 300, which fits. The scale is recalculated each time because the
    // labels, and so their extent, change.
    const int Need = ((LabelExtent() * 3) / 2) * FCurrTicksCount;
    if (Need <= FPlotSize) break;
    --FCurrTicksCount;
    CalcScale();
  }
}

void TQPGraphAxis::CalcHorizontalPositions() {
  const TRect& B = FAxisBounds;
  const int Third = B.Width() / 3;
  // Each end margin holds the title at that end plus ExtraLen, but is never more than a third of
  // the width.
  FMaxPos = B.Right - std::min(Third, TitleWidthAt(tlHead) + FExtraLen);
  FMinPos = B.Left + std::min(Third, TitleWidthAt(tlFoot) + FExtraLen);
  // FitTicksToLabels needs the provisional plot size.
  FPlotSize = FMaxPos - FMinPos;
  FitTicksToLabels([this] { return GetMaxLabelsWidth(); });
  if (!FLabelValueList.Empty()) {
    const int Limit = FPlotSize / 3;
    const double First = FLabelValueList[0], Last = FLabelValueList[FLabelValueList.Count() - 1];
    // When the axis is inverted, the first label lies at the high-pixel end.
    const double End = FInverted ? First : Last, Start = FInverted ? Last : First;
    // This is how far the end label, centred on its tick, overhangs MaxPos. A 30 px label on a
    // tick at MaxPos overhangs by 15, so MaxPos moves 15 left. Each shift is capped at a third of
    // the plot.
    const int EndExcess = GetLabelWidth(End) / 2 + GetValuePos(End) - FMaxPos;
    if (EndExcess > 0) FMaxPos -= std::min(EndExcess, Limit);
    const int StartExcess = GetLabelWidth(Start) / 2 - GetValueSize(Start);
    if (StartExcess > 0) FMinPos += std::min(StartExcess, Limit);
  }
  FStartPos = FMinPos - FExtraLen;
  // The line extends ExtraLen beyond both ends. The end pixel is inclusive, hence the −1.
  FEndPos = FMaxPos + FExtraLen - 1;
  // Recomputed because the label overhangs may have moved both ends.
  FPlotSize = FMaxPos - FMinPos;
}

void TQPGraphAxis::CalcVerticalPositions() {
  const TRect& B = FAxisBounds;
  const int Third = B.Height() / 3;
  // Pixel y grows downwards, so Min is near the bottom and Max near the top.
  FMinPos = B.Bottom - std::min(Third, TitleHeightAt(tlFoot) + FExtraLen);
  FMaxPos = B.Top + std::min(Third, TitleHeightAt(tlHead) + FExtraLen);
  FPlotSize = FMinPos - FMaxPos;
  FitTicksToLabels([this] { return GetMaxLabelsHeight(); });
  if (!FLabelValueList.Empty()) {
    const int Limit = FPlotSize / 3;
    const double First = FLabelValueList[0], Last = FLabelValueList[FLabelValueList.Count() - 1];
    const double Top = FInverted ? First : Last, Bottom = FInverted ? Last : First;
    // FMaxPos minus the tick's y is how far the top tick sits above MaxPos. Adding half the label
    // height gives the overhang.
    const int TopExcess = GetLabelHeight(Top) / 2 + FMaxPos - GetValuePos(Top);
    if (TopExcess > 0) FMaxPos += std::min(TopExcess, Limit);
    const int BottomExcess = GetLabelHeight(Bottom) / 2 - GetValueSize(Bottom);
    if (BottomExcess > 0) FMinPos -= std::min(BottomExcess, Limit);
  }
  // The line runs ExtraLen below MinPos and ExtraLen above MaxPos.
  FStartPos = FMinPos + FExtraLen;
  FEndPos = FMaxPos - FExtraLen;
  FPlotSize = FMinPos - FMaxPos;
}

// ---- mapping -----------------------------------------------------------------------------

// The value's place along the axis as a fraction of the plot size (0 at Min, 1 at Max).
double TQPGraphAxis::ValueFraction(double Value) const {
  double Q;
  if (FAxisScale == asLog) {
    if (!(Value > 0)) AxisError("対数目盛で値がゼロ以下です");
    // For example, with Min 1, Max 1000 (a log range of 3) and value 10, the fraction is 1/3.
    // Inversion measures from Max instead.
    Q = (FInverted ? std::log10(FMax / Value) : std::log10(Value / FMin)) / FLogRange;
  } else {
    Q = (FInverted ? FMax - Value : Value - FMin) / FRange;
  }
  // Fractions beyond the int range become ±2, still outside the plot's 0..1. NaN passes through
  // both tests unchanged.
  if (Q > 2147483647.0) Q = 2;
  if (Q < -2147483647.0) Q = -2;
  return Q;
}

int TQPGraphAxis::GetValueSize(double Value) const { return RoundPixel(FPlotSize * ValueFraction(Value)); }

int TQPGraphAxis::GetValuePos(double Value) const {
  const int Size = GetValueSize(Value);
  // A vertical axis subtracts, because pixel y grows downwards while values grow upwards.
  return FOrientation == aoHorizontal ? FMinPos + Size : FMinPos - Size;
}

double TQPGraphAxis::GetValuePosF(double Value) const {
  const double Q = ValueFraction(Value);
  // A NaN fraction maps to MinPos.
  const double Size = std::isnan(Q) ? 0.0 : std::clamp(FPlotSize * Q, -1.0e15, 1.0e15);
  return FOrientation == aoHorizontal ? FMinPos + Size : FMinPos - Size;
}

double TQPGraphAxis::GetPosValue(int Pos) const {
  const int D = FOrientation == aoHorizontal ? Pos - FMinPos : FMinPos - Pos;
  // Only positions between MinPos and MaxPos, inclusive, can be inverted.
  if (D < 0 || D > FPlotSize) AxisError("引数が軸の範囲を超えています。");
  // A zero plot size maps every position to Min (or to Max when inverted).
  const double Q = FPlotSize > 0 ? static_cast<double>(D) / FPlotSize : 0.0;
  if (FAxisScale == asLog) {
    // For example, with Min 1, a log range of 3 and Q 0.5, the value is 10^1.5 ≈ 31.6.
    const double F = std::pow(10.0, Q * FLogRange);
    return FInverted ? FMax / F : FMin * F;
  }
  return FInverted ? FMax - Q * FRange : FMin + Q * FRange;
}

// ---- drawing -----------------------------------------------------------------------------

TGPPen TQPGraphAxis::MakeDrawPen() {
  // A pen wider than 1 overwrites the stored line thickness. A pen width of 1 or less leaves it as
  // set.
  if (FAxisPen.Width() > 1) FLineThickness = static_cast<float>(FAxisPen.Width());
  return ToDrawPen(FAxisPen, FLineThickness);
}

void TQPGraphAxis::Draw(int Pos, bool Reverse) {
  TGPSurface* Surface = FParentGraph ? FParentGraph->Surface() : nullptr;
  if (!Surface || !FVisible) return;
  const TGPPen Pen = MakeDrawPen();
  const bool Horizontal = FOrientation == aoHorizontal;
  // Calls give positions along the axis and across it. The lambda swaps them into x/y for a
  // vertical axis.
  auto Line = [&](double Along1, double Across1, double Along2, double Across2) {
    if (Horizontal)
      Surface->DrawLine(Pen, QPointF(Along1, Across1), QPointF(Along2, Across2));
    else
      Surface->DrawLine(Pen, QPointF(Across1, Along1), QPointF(Across2, Along2));
  };
  Line(FStartPos, Pos, FEndPos, Pos);
  if (FTicks) {
    // Ticks point into the plot: up from a horizontal axis, right from a vertical one.
    auto DrawTicks = [&](const TGraphValueList& List, int Len) {
      // Reverse flips the ticks to the other side of the line.
      if (Reverse) Len = -Len;
      for (double V : List.Items()) {
        const int At = GetValuePos(V);
        if (Horizontal)
          Line(At, Pos - Len, At, Pos);
        else
          Line(At, Pos, At, Pos + Len);
      }
    };
    DrawTicks(FTickDataList, FTickLen);
    DrawTicks(FSubTickDataList, FSubTickLen);
  }
  // A reverse draw, such as the far edge of a frame, omits labels and title.
  if (Reverse) return;
  if (FLabels) DrawLabels(Pos);
  if (!FTitle.isEmpty()) DrawTitle(Pos);
}

void TQPGraphAxis::DrawAxisLine(int Pos) {
  TGPSurface* Surface = FParentGraph ? FParentGraph->Surface() : nullptr;
  if (!Surface || !FVisible) return;
  const TGPPen Pen = MakeDrawPen();
  if (FOrientation == aoHorizontal)
    Surface->DrawLine(Pen, QPointF(FStartPos, Pos), QPointF(FEndPos, Pos));
  else
    Surface->DrawLine(Pen, QPointF(Pos, FStartPos), QPointF(Pos, FEndPos));
}

void TQPGraphAxis::DrawLabels(int Pos) {
  // Reached only from Draw, after the surface was checked.
  TGPSurface* Surface = FParentGraph->Surface();
  const TGPFont Font = ToDrawFont(FLabelFont);
  const TGPBrush Brush = TGPBrush::Solid(ColorToArgb(FLabelFont.Color()));
  for (double V : FLabelValueList.Items()) {
    // The label at the origin is left out unless LabelsOnAxis is set.
    if (!FLabelsOnAxis && std::fabs(V - FOrigin) < 1e-20) continue;
    const QString Text = GetValueText(V);
    const QRectF Box = Surface->MeasureString(Text, Font);
    const int W = static_cast<int>(Box.width()), H = static_cast<int>(Box.height());
    int Left, Top;
    if (FOrientation == aoHorizontal) {
      // Horizontal labels are centred under their tick, LabelSpace below the line.
      Left = GetValuePos(V) - W / 2;
      Top = Pos + FLabelSpace;
    } else {
      // Vertical labels end LabelSpace left of the line and are centred on their tick.
      Left = Pos - FLabelSpace - W + 1;
      Top = GetValuePos(V) + 1 - H / 2;
    }
    Surface->DrawString(Text, Font, Brush, QPointF(Left + 0.5, Top + 0.5));
  }
}

// The title's box (w × h after rotation) is placed relative to an anchor: centred horizontally
// with its top on the anchor for a vertical axis; right edge on the anchor and centred
// vertically for a horizontal one. Side and fixed titles sit in the band the layout reserved
// for them, beside the labels rather than over them.
void TQPGraphAxis::DrawTitle(int Pos) {
  TGPSurface* Surface = FParentGraph->Surface();
  const TGPFont Font = ToDrawFont(FTitleFont);
  const QRectF Text = Surface->MeasureString(FTitle, Font);
  // Box is the rotated extent used for placement. Text is the unrotated extent used to centre the
  // string.
  const QSize Box = TitleSize();
  const int W = Box.width(), H = Box.height();
  // Two thirds of the plot up from MinPos, the bottom end.
  const int SidePos = FMinPos - (FPlotSize * 2) / 3;
  double Left, Top;
  if (FOrientation == aoVertical) {
    int Ax = Pos, Ay = FAxisBounds.Top;
    switch (FAxisTitleLoc) {
      case tlHead: break;
      case tlFoot: Ay = FAxisBounds.Bottom - H; break;
      // Centres the title within the axis width, counted leftwards from the line.
      case tlSide: Ax = Pos - AxisWidth() + W / 2; Ay = SidePos; break;
      // Puts the box against the surface's left edge.
      case tlFixed: Ax = W / 2; Ay = SidePos; break;
    }
    Left = Ax - W / 2.0;
    Top = Ay;
  } else {
    // Two thirds of the plot along from the start of the line.
    const int SideX = FStartPos + (FPlotSize * 2) / 3;
    int Ax = FAxisBounds.Right, Ay = Pos;
    switch (FAxisTitleLoc) {
      case tlHead: break;
      case tlFoot: Ax = FStartPos; break;
      case tlSide: Ax = SideX; Ay = Pos + AxisHeight() - H / 2; break;
      case tlFixed: {
        // The band reserved below the bounds; a framed plot draws its label block there first.
        const int Band = FAxisBounds.Bottom + (FParentGraph->Frame() ? AxisHeight() : 0);
        Ax = SideX - W / 2;
        Ay = Band + FLabelSpace + H / 2;
        break;
      }
    }
    // For a horizontal axis the anchor marks the box's right edge.
    Left = Ax - W;
    Top = Ay - H / 2.0;
  }
  // The origin moves to the box centre and the text is drawn centred on it, so the rotation turns
  // about the centre.
  Surface->TranslateTransform(Left + W / 2.0, Top + H / 2.0);
  Surface->RotateTransform(-FTitleAngle);
  Surface->DrawString(FTitle, Font, TGPBrush::Solid(ColorToArgb(FTitleFont.Color())),
                      QPointF(-Text.width() / 2, -Text.height() / 2));
  // The whole transform is reset, so any transform set before this call is cleared too.
  Surface->ResetTransform();
}

}  // namespace qv
