#include "qvExprGroupOp.h"

#include "qvExprBrackets.h"

#include <QPainterPath>

#include <cmath>

namespace qv {

namespace {
// The closed outline of Corners with every corner replaced by a quadratic Bézier arc that
// starts and ends Radius before and after the corner (at most half of each edge).
QPainterPath RoundedOutline(const QPolygonF& Corners, double Radius) {
  const qsizetype N = Corners.size();
  auto Toward = [Radius](QPointF From, QPointF To) {
    const QPointF D = To - From;
    const double Length = std::hypot(D.x(), D.y());
    return Length > 0 ? From + D * (std::min(Radius, Length / 2) / Length) : From;
  };
  QPainterPath Outline;
  for (qsizetype I = 0; I <= N; ++I) {
    const QPointF Corner = Corners[I % N];
    const QPointF In = Toward(Corner, Corners[(I + N - 1) % N]);
    const QPointF Out = Toward(Corner, Corners[(I + 1) % N]);
    if (I == 0) {
      Outline.moveTo(Out);
      continue;
    }
    Outline.lineTo(In);
    Outline.quadTo(Corner, Out);
  }
  Outline.closeSubpath();
  return Outline;
}
}  // namespace

const TExprGroupOp* TExprGroupOp::InnerOperator() const {
  if (const auto* Op = dynamic_cast<const TExprGroupOp*>(Son())) return Op;
  const auto* Chain = dynamic_cast<const TExprChain*>(Son());
  if (!Chain) return nullptr;
  if (const auto* Bracketed = dynamic_cast<const TExprBracketed*>(Chain))
    if (Bracketed->ShowBrackets()) return nullptr;
  for (const TExprClass* B = Chain->Son(); B; B = B->Next())
    if (const auto* Op = dynamic_cast<const TExprGroupOp*>(B)) return Op;
  return nullptr;
}

// Large signs grow with the operand but more slowly beyond 30 pixels.
int TExprGroupOp::SymbolHeight() const {
  return Cached(FSymbolHeight, tcSymbolHeight, [this] {
    if (const TExprGroupOp* Inner = InnerOperator()) return Inner->SymbolHeight();
    const int Up = Son() ? Son()->MidLineUp() : 0, Dn = Son() ? Son()->MidLineDn() : 0;
    const int SH = RoundHalfEven(2.25 * std::max({Up, -Dn, TextHeight() / 2}));
    return SH > 30 ? RoundHalfEven(0.7 * SH) : SH;
  });
}

int TExprGroupOp::SymbolWidth() const {
  return Cached(FSymbolWidth, tcSymbolWidth, [this] {
    const int SW = RoundHalfEven(SymbolHeight() * SymbolAspect() * DpiRatio());
    return SW > 30 ? RoundHalfEven(0.7 * SW) : SW;
  });
}

int TExprGroupOp::LowerHeight() const {
  int H = Twin(1) ? Twin(1)->Height() : 2 * WY();
  if (const auto* Inner = dynamic_cast<const TExprGroupOp*>(Son())) H = std::max(H, Inner->LowerHeight());
  return H;
}

int TExprGroupOp::UpperHeight() const {
  int H = Twin(2) ? Twin(2)->Height() : 2 * WY();
  if (const auto* Inner = dynamic_cast<const TExprGroupOp*>(Son())) H = std::max(H, Inner->UpperHeight());
  return H;
}

int TExprGroupOp::LimitsWidth() const {
  return std::max({WidthOf(Twin(1)), WidthOf(Twin(2)), SymbolWidth()});
}

int TExprGroupOp::CalcWidth() const { return LimitsWidth() + WidthOf(Son()) + 5 * WX(); }
int TExprGroupOp::CalcHeight() const { return LowerHeight() + SymbolHeight() + UpperHeight(); }
int TExprGroupOp::CalcMidLineUp() const { return UpperHeight() + SymbolHeight() / 2; }
int TExprGroupOp::CalcMidLineDn() const { return -LowerHeight() - (SymbolHeight() - 1) / 2; }

void TExprGroupOp::Paint(int X, int Y) const {
  const int F = LimitsWidth(), SH = SymbolHeight(), SW = SymbolWidth();
  const int Cx = X + F / 2 + 2 * WX(), Axis = Y + MidLineUp();
  if (const TExprClass* Upper = Twin(2))
    PaintAt(*Upper, Cx - Upper->Width() / 2, Axis - SH / 2 + 1 - Upper->Height());
  if (const TExprClass* Lower = Twin(1)) PaintAt(*Lower, Cx - Lower->Width() / 2, Axis + SH / 2);
  const QPolygonF Corners = SymbolPolygon(SW, SH).translated(Cx - SW / 2, Axis - SH / 2);
  QPainterPath Sign;
  // Small signs are crisp polygons; large ones get Bézier corners so they do not look cut.
  if (SH / 2 < 28) {
    Sign.addPolygon(Corners);
    Sign.closeSubpath();
  } else {
    Sign = RoundedOutline(Corners, 0.5 * LightStroke());
  }
  Fill(Sign);
  if (Son()) PaintOnAxis(*Son(), X + F + 5 * WX(), Axis);
}

// Σ: a heavy top bar and serif, a heavy stroke down to the middle point, a light stroke back
// to the bottom left and a light bottom bar with its serif; 16 points.
QPolygonF TExprSumma::SymbolPolygon(double SW, double SH) const {
  const double L = LightStroke(), H = HeavyStroke(), M = SH / 2;
  return QPolygonF{{0, 0},
                   {SW, 0},
                   {SW, 0.2 * SH},
                   {SW - L, 0.2 * SH},
                   {SW - 2 * L, L},
                   {0.12 * SW + H, L},
                   {0.5 * SW + H / 2, M},
                   {0.12 * SW + L, SH - L},
                   {SW - 2 * L, SH - L},
                   {SW - L, 0.8 * SH},
                   {SW, 0.8 * SH},
                   {SW, SH},
                   {0, SH},
                   {0.5 * SW + H / 2 - 1.5 * L, M},
                   {0, 2 * L},
                   {0, L}};
}

// Π: a light top bar over two heavy legs standing on light feet; 20 points.
QPolygonF TExprProd::SymbolPolygon(double SW, double SH) const {
  const double L = LightStroke(), H = HeavyStroke(), In = 0.12 * SW, Foot = 0.24 * SW;
  return QPolygonF{{0, 0},           {SW, 0},
                   {SW, L},          {SW - In, L},
                   {SW - In, SH - L}, {SW, SH - L},
                   {SW, SH},         {SW - Foot - H, SH},
                   {SW - Foot - H, SH - L}, {SW - In - H, SH - L},
                   {SW - In - H, L}, {In + H, L},
                   {In + H, SH - L}, {Foot + H, SH - L},
                   {Foot + H, SH},   {0, SH},
                   {0, SH - L},      {In, SH - L},
                   {In, L},          {0, L}};
}

}  // namespace qv
