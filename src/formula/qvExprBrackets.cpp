#include "qvExprBrackets.h"

#include "qvExprIndex.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRect>
#include <QTransform>

namespace qv {

TExprBracketed::TExprBracketed(TExprPtr Son, TExprBracket Left, TExprBracket Right)
    : TExprChain(std::move(Son)), Left(Left), Right(Right) {}

void TExprBracketed::RemoveBrackets() {
  Left = ebNone;
  Right = ebNone;
  Changed();
}

int TExprBracketed::FTType() const {
  if (!ShowBrackets()) return TExprChain::FTType();
  return Left == ebRound && Right == ebRound ? 27 : 19;
}

int TExprBracketed::CurlyExtra() const {
  const bool Curly = Left == ebFigure || Right == ebFigure;
  return Curly && (TExprChain::CalcHeight() + WY()) % 2 ? 1 : 0;
}

// Round brackets grow wider with the height: 0.191192 of it plus 2 WX.
int TExprBracketed::SideWidth(TExprBracket Kind) const {
  switch (Kind) {
    case ebRound: return RoundHalfEven(Height() * 0.191192) + 2 * WX();
    case ebSquare: return 5 * WX();
    case ebFigure: return 7 * WX();
    case ebModule: return 3 * WX();
    case ebNone: break;
  }
  return 0;
}

int TExprBracketed::CalcWidth() const {
  if (!ShowBrackets()) return TExprChain::CalcWidth();
  return TExprChain::CalcWidth() + SideWidth(Left) + SideWidth(Right);
}

int TExprBracketed::CalcHeight() const {
  if (!ShowBrackets()) return TExprChain::CalcHeight();
  return TExprChain::CalcHeight() + 2 * WY() + CurlyExtra();
}

int TExprBracketed::CalcMidLineUp() const {
  if (!ShowBrackets()) return TExprChain::CalcMidLineUp();
  return TExprChain::CalcMidLineUp() + WY();
}

int TExprBracketed::CalcMidLineDn() const {
  if (!ShowBrackets()) return TExprChain::CalcMidLineDn();
  return TExprChain::CalcMidLineDn() - WY() - CurlyExtra();
}

void TExprBracketed::Paint(int X, int Y) const {
  if (!ShowBrackets()) return TExprChain::Paint(X, Y);
  const int L = SideWidth(Left);
  PaintBracket(Left, X, Y, false);
  PaintRow(X + L, Y + MidLineUp());
  PaintBracket(Right, X + L + TExprChain::CalcWidth(), Y, true);
}

// Outlines are built for a left bracket in the column's own coordinates (x from 0 to the
// bracket's width W, y from 0 to the box's height H) and mirrored for the right side.
void TExprBracketed::PaintBracket(TExprBracket Kind, int X, int Y, bool Mirrored) const {
  const double W = SideWidth(Kind), H = Height(), Wx = WX(), Wy = WY();
  QPainterPath Outline;
  switch (Kind) {
    case ebNone: return;
    case ebRound: {
      // A crescent: the outer curve bulges to WX from the left edge, the inner one is a
      // stroke's width less deep; both meet at the ends, WX inside the right edge.
      const double End = W - Wx, Stroke = std::max(Wx, 0.05 * H);
      const double Outer = (Wx - 0.25 * End) / 0.75, Inner = (Wx + Stroke - 0.25 * End) / 0.75;
      Outline.moveTo(End, 0);
      Outline.cubicTo(Outer, 0.156491 * H, Outer, H - 0.156491 * H, End, H);
      Outline.cubicTo(Inner, H - 0.273051 * H, Inner, 0.273051 * H, End, 0);
      Outline.closeSubpath();
      break;
    }
    case ebSquare:
      // The upright 2 WX thick, serifs WY thick reaching WX short of the right edge.
      Outline.addRect(Wx, 0, 2 * Wx, H);
      Outline.addRect(Wx, 0, W - 2 * Wx, Wy);
      Outline.addRect(Wx, H - Wy, W - 2 * Wx, Wy);
      Outline = Outline.simplified();
      break;
    case ebFigure: {
      // A centre line from the top right corner round to the point at half height and back,
      // stroked 1.5 WX wide.
      const double Mid = W / 2, Tip = Wx, Right = W - Wx, Half = H / 2;
      QPainterPath Centre;
      Centre.moveTo(Right, Wy);
      Centre.quadTo(Mid, Wy, Mid, Wy + Half / 4);
      Centre.lineTo(Mid, Half - Half / 4);
      Centre.quadTo(Mid, Half, Tip, Half);
      Centre.quadTo(Mid, Half, Mid, Half + Half / 4);
      Centre.lineTo(Mid, H - Wy - Half / 4);
      Centre.quadTo(Mid, H - Wy, Right, H - Wy);
      QPainterPathStroker Stroker;
      Stroker.setWidth(1.5 * Wx);
      Outline = Stroker.createStroke(Centre).simplified();
      break;
    }
    case ebModule:
      Outline.addRect(Wx, 0, Wx, H);
      break;
  }
  const QTransform Place = Mirrored ? QTransform(-1, 0, 0, 1, X + W, Y) : QTransform::fromTranslate(X, Y);
  Fill(Place.map(Outline));
}

bool TExprArgument::ShowBrackets() const {
  if (ForcedBrackets) return true;
  if (const auto* Func = dynamic_cast<const TExprCommonFunc*>(Parent()))
    if (Func->Daughter() == this && Func->ArgumentNeedBrackets()) return true;
  for (const TExprClass* B = Son(); B; B = B->Next())
    if (B->IsSignLike()) return true;
  return false;
}

}  // namespace qv
