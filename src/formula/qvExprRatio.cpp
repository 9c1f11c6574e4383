#include "qvExprRatio.h"

#include <QPolygonF>
#include <QRect>

#include <cmath>

namespace qv {

// ---- TExprRatio

int TExprRatio::CalcWidth() const {
  return std::max(WidthOf(Son()), WidthOf(Daughter())) + 8 * WX();
}

int TExprRatio::CalcHeight() const { return HeightOf(Son()) + 3 * WY() + HeightOf(Daughter()); }
int TExprRatio::CalcMidLineUp() const { return HeightOf(Son()) + WY() + WY() / 2; }
int TExprRatio::CalcMidLineDn() const { return -(HeightOf(Daughter()) + WY() + WY() / 2); }

void TExprRatio::Paint(int X, int Y) const {
  const int Axis = Y + MidLineUp();
  const int W = Width();
  if (Son()) PaintAt(*Son(), X + (W - Son()->Width()) / 2, Axis - WY() - WY() / 2 - Son()->Height() + 1);
  if (Daughter()) PaintAt(*Daughter(), X + (W - Daughter()->Width()) / 2, Axis + WY() + WY() / 2);
  // The bar runs from 3 WX inside the left edge to 3 WX - 1 inside the right edge and is WY
  // rows thick around the axis row.
  const int Top = Axis - WY() / 2;
  const int Bottom = Axis + WY() / 2 + (WY() % 2);  // exclusive
  Fill(QRect(X + 3 * WX(), Top, W - 6 * WX() + 1, Bottom - Top));
}

// ---- TExprRoot

TExprRoot::TExprRoot(TExprPtr Son, TExprPtr Index) : TExprBigParent(std::move(Son)) {
  SetDaughter(std::move(Index));
}

void TExprRoot::SetDaughterFont() { Adopt(FDaughter.get(), true); }

int TExprRoot::IndexShiftX() const {
  return Daughter() ? std::max(0, Daughter()->Width() - 5 * WX()) : 0;
}

int TExprRoot::IndexShiftY() const {
  return Daughter() ? std::max(0, Daughter()->Height() - 4 * WY()) : 0;
}

int TExprRoot::Slant() const { return RoundHalfEven((HeightOf(Son()) + WY()) / 2.0); }

int TExprRoot::CalcWidth() const { return WidthOf(Son()) + 8 * WX() + Slant() + IndexShiftX(); }
int TExprRoot::CalcHeight() const { return HeightOf(Son()) + 3 * WY() + IndexShiftY(); }

int TExprRoot::CalcMidLineUp() const {
  const int SonUp = Son() ? Son()->MidLineUp() : 0;
  if (Daughter() && Daughter()->Height() > 4 * WY()) return SonUp + Daughter()->Height() - WY();
  return SonUp + 3 * WY();
}

int TExprRoot::CalcMidLineDn() const { return Son() ? Son()->MidLineDn() : 0; }

// The sign is one twelve-point polygon: the short hook, the long stroke down to the bottom
// row, the stroke up to the top bar and the bar over the son with its small end tick.
void TExprRoot::Paint(int X, int Y) const {
  const int SonW = WidthOf(Son()), SonH = HeightOf(Son());
  const int H0 = SonH + 3 * WY();
  const int R = X + SonW + 8 * WX() + Slant();
  const double Wx = WX(), Wy = WY();
  QPolygonF Sign{
      {X + Wx, Y + 6 * Wy},
      {X + 6 * Wx - 1, Y + 6 * Wy},
      {X + 6 * Wx - 1, double(Y + RoundHalfEven(H0 - 3 * std::sqrt(3.0) * Wy))},
      {double(R - 3 * WX() - SonW - WX() / 2 - 1), Y + Wy},
      {R - Wx - 1, Y + Wy},
      {R - Wx - 1, Y + 4 * Wy - 1},
      {R - 2 * Wx, Y + 4 * Wy - 1},
      {R - 2 * Wx, Y + 2 * Wy - 1},
      {double(R - 3 * WX() - SonW - 1), Y + 2 * Wy - 1},
      {X + 4 * Wx, double(Y + H0)},
      {X + 4 * Wx, Y + 7 * Wy - 1},
      {X + Wx, Y + 7 * Wy - 1},
  };
  Sign.translate(IndexShiftX(), IndexShiftY());
  FillPolygon(Sign);
  if (Son()) PaintAt(*Son(), int(Sign[8].x()), int(Sign[8].y()) + WY());
  if (Daughter()) {
    // Bottom-right corner of the index WY above the hook's top.
    const int Right = int(Sign[1].x()), Bottom = int(Sign[1].y()) - WY();
    PaintAt(*Daughter(), Right + 1 - Daughter()->Width(), Bottom + 1 - Daughter()->Height());
  }
}

}  // namespace qv
