/*
 * Implements boxes that own child chains: a son, and for big parents a daughter, each given the
 * parent's font, canvas and line measures when set, with every ancestor's cached measures then
 * marked stale. Cutting a child off detaches it and clears its parent links, handing the chain to
 * the caller. A chain lays its boxes side by side on one shared axis row.
 */
#include "qvExprChain.h"

namespace qv {

// ---- TExprParent

TExprParent::TExprParent(TExprPtr Son) { SetSon(std::move(Son)); }

void TExprParent::SetSon(TExprPtr Son) {
  FSon = std::move(Son);
  SetSonFont();
  Changed();
}

TExprPtr TExprParent::CutOffSon() {
  // Marks the cached measures stale before the son is moved out; Orphan clears the parent link of
  // every box in the cut chain.
  Changed();
  return Orphan(std::move(FSon));
}

void TExprParent::BuildUpChain(TExprPtr Box) {
  // With a son present, AddNext walks to the chain's end, and the appended boxes take the son's
  // parent.
  if (FSon)
    FSon->AddNext(std::move(Box));
  else
    SetSon(std::move(Box));
  Changed();
}

void TExprParent::Children(std::vector<const TExprClass*>& Out) const {
  if (FSon) Out.push_back(FSon.get());
}

void TExprParent::SpreadToChildren() { SetSonFont(); }

void TExprParent::SetSonFont() { Adopt(FSon.get(), false); }

// ---- TExprBigParent

TExprBigParent::TExprBigParent(TExprPtr Son, TExprPtr Daughter) : TExprParent(std::move(Son)) {
  SetDaughter(std::move(Daughter));
}

void TExprBigParent::SetDaughter(TExprPtr Daughter) {
  FDaughter = std::move(Daughter);
  SetDaughterFont();
  Changed();
}

TExprPtr TExprBigParent::CutOffDaughter() {
  Changed();
  return Orphan(std::move(FDaughter));
}

void TExprBigParent::Children(std::vector<const TExprClass*>& Out) const {
  TExprParent::Children(Out);
  if (FDaughter) Out.push_back(FDaughter.get());
}

void TExprBigParent::SpreadToChildren() {
  SetSonFont();
  SetDaughterFont();
}

void TExprBigParent::SetDaughterFont() { Adopt(FDaughter.get(), false); }

// ---- TExprChain

int TExprChain::RowsAbove() const {
  int A = 0;
  // MidLineUp + 1 also counts the axis row: boxes with MidLineUp 2 and 0 give A = 3.
  for (const TExprClass* B = Son(); B; B = B->Next()) A = std::max(A, B->MidLineUp() + 1);
  return A;
}

int TExprChain::RowsBelow() const {
  int Below = 0;
  for (const TExprClass* B = Son(); B; B = B->Next())
    Below = std::max(Below, B->Height() - B->MidLineUp() - 1);
  return Below;
}

int TExprChain::CalcWidth() const {
  int W = 0;
  for (const TExprClass* B = Son(); B; B = B->Next()) W += B->Width();
  return W;
}

int TExprChain::CalcHeight() const { return RowsAbove() + RowsBelow(); }
// With A = 3 the axis is row 2 from the top; MidLineDn is minus the rows below it.
int TExprChain::CalcMidLineUp() const { return RowsAbove() - 1; }
int TExprChain::CalcMidLineDn() const { return -RowsBelow(); }

void TExprChain::Paint(int X, int Y) const { PaintRow(X, Y + MidLineUp()); }

void TExprChain::PaintRow(int X, int Axis) const {
  for (const TExprClass* B = Son(); B; B = B->Next()) {
    PaintOnAxis(*B, X, Axis);
    X += B->Width();
  }
}

int TExprChain::FTType() const {
  // An empty chain has no shape flags.
  if (!Son()) return 0;
  const TExprClass* Last = Son();
  while (Last->Next()) Last = Last->Next();
  const int First = Son()->FTType();
  return (First & 1) | (Last->FTType() & 2) | (First & 4);
}

}  // namespace qv
