/*
 * Implements the boxes whose two twins are set in the small font, the subscript and superscript
 * box, and the function box. Twins are adopted with the small flag when they are set, and again in
 * SpreadToChildren, so a later font or canvas change reaches them too. TExprIndex shifts its son
 * down by Rise and lets the subscript hang by Drop, and both widen the box as needed.
 * TExprCommonFunc puts the name and the argument on one shared axis row.
 */
#include "qvExprIndex.h"

#include "qvExprText.h"

namespace qv {

// ---- TExprTwinParent

TExprTwinParent::TExprTwinParent(TExprPtr Son, TExprPtr Lower, TExprPtr Upper)
    : TExprParent(std::move(Son)) {
  SetTwin(1, std::move(Lower));
  SetTwin(2, std::move(Upper));
}

// Which must be 1 or 2; the box is stored before Adopt so the new twin gets the small font and
// this box's canvas.
void TExprTwinParent::SetTwin(int Which, TExprPtr Box) {
  FTwins[Which - 1] = std::move(Box);
  Adopt(FTwins[Which - 1].get(), true);
}

void TExprTwinParent::Children(std::vector<const TExprClass*>& Out) const {
  TExprParent::Children(Out);
  for (const TExprPtr& Twin : FTwins)
    if (Twin) Out.push_back(Twin.get());
}

void TExprTwinParent::SpreadToChildren() {
  SetSonFont();
  for (TExprPtr& Twin : FTwins) Adopt(Twin.get(), true);
}

// ---- TExprIndex

int TExprIndex::Rise() const {
  // E.g. superscript height 10 and son power row 4 give a rise of 6; a short superscript gives 0,
  // never a negative value.
  const TExprClass* Upper = Twin(2);
  return Upper && Son() ? std::max(0, Upper->Height() - Son()->PowerYPos()) : 0;
}

int TExprIndex::Drop() const {
  const TExprClass* Lower = Twin(1);
  // E.g. subscript height 8, son index row 12 and son height 16 give 8 + 12 − 16 = 4 rows below
  // the son.
  return Lower && Son() ? std::max(0, Lower->Height() + Son()->IndexYPos() - Son()->Height()) : 0;
}

// The widest of the son and of each twin's right edge, measured from its attach point.
int TExprIndex::CalcWidth() const {
  if (!Son()) return 0;
  int W = Son()->Width();
  if (Twin(1)) W = std::max(W, Son()->IndexXPos() + Twin(1)->Width());
  if (Twin(2)) W = std::max(W, Son()->PowerXPos() + Twin(2)->Width());
  return W;
}

int TExprIndex::CalcHeight() const { return HeightOf(Son()) + Drop() + Rise(); }
int TExprIndex::CalcMidLineUp() const { return (Son() ? Son()->MidLineUp() : 0) + Rise(); }
int TExprIndex::CalcMidLineDn() const { return (Son() ? Son()->MidLineDn() : 0) - Drop(); }

void TExprIndex::Paint(int X, int Y) const {
  if (!Son()) return;
  const int Top = Y + Rise();
  if (const TExprClass* Upper = Twin(2))  // bottom row on the son's power point
    PaintAt(*Upper, X + Son()->PowerXPos(), Top + Son()->PowerYPos() + 1 - Upper->Height());
  PaintAt(*Son(), X, Top);
  if (const TExprClass* Lower = Twin(1))  // top row on the son's index point
    PaintAt(*Lower, X + Son()->IndexXPos(), Top + Son()->IndexYPos());
}

// ---- TExprCommonFunc

int TExprCommonFunc::CalcWidth() const { return WidthOf(Son()) + WidthOf(Daughter()) + 3 * WX(); }

int TExprCommonFunc::CalcMidLineUp() const {
  return std::max(Son() ? Son()->MidLineUp() : 0, Daughter() ? Daughter()->MidLineUp() : 0);
}

int TExprCommonFunc::CalcMidLineDn() const {
  return std::min(Son() ? Son()->MidLineDn() : 0, Daughter() ? Daughter()->MidLineDn() : 0);
}

// The union of both children's extents about the shared axis row, by the default rule.
int TExprCommonFunc::CalcHeight() const { return MidLineUp() - MidLineDn() + 1; }

void TExprCommonFunc::Paint(int X, int Y) const {
  const int Axis = Y + MidLineUp();
  if (Son()) PaintOnAxis(*Son(), X, Axis);
  if (Daughter()) PaintOnAxis(*Daughter(), X + WidthOf(Son()) + 3 * WX(), Axis);
}

int TExprCommonFunc::FTType() const {
  // Bit 16 in the argument's flags makes this 3, else 1.
  return Daughter() && (Daughter()->FTType() & 16) ? 3 : 1;
}

// ---- TExprFunc

namespace {
TExprPtr NameBox(const QString& Name) {
  if (Name.size() == 1) return MakeBox<TExprVar>(Name);
  return MakeBox<TExprFuncName>(Name);
}
}  // namespace

TExprFunc::TExprFunc(const QString& Name, TExprPtr Argument)
    : TExprCommonFunc(NameBox(Name), std::move(Argument)) {}

}  // namespace qv
