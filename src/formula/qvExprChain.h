// Boxes with children: one child chain (TExprParent), a second child (TExprBigParent), and
// the horizontal row of a chain (TExprChain).
#pragma once

#include "qvExprClass.h"

namespace qv {

class TExprParent : public TExprClass {
 public:
  explicit TExprParent(TExprPtr Son = nullptr);
  TExprClass* Son() const { return FSon.get(); }
  void SetSon(TExprPtr Son);
  TExprPtr CutOffSon();
  // Appends Box (and its chain) to the son chain.
  void BuildUpChain(TExprPtr Box);
  void Children(std::vector<const TExprClass*>& Out) const override;

 protected:
  void SpreadToChildren() override;
  // Gives the son chain this box's font, canvas and line measures.
  virtual void SetSonFont();

  TExprPtr FSon;
};

class TExprBigParent : public TExprParent {
 public:
  TExprBigParent(TExprPtr Son = nullptr, TExprPtr Daughter = nullptr);
  TExprClass* Daughter() const { return FDaughter.get(); }
  void SetDaughter(TExprPtr Daughter);
  TExprPtr CutOffDaughter();
  void Children(std::vector<const TExprClass*>& Out) const override;

 protected:
  void SpreadToChildren() override;
  // Gives the daughter her font: the parent's, or the small font for a root index.
  virtual void SetDaughterFont();

  TExprPtr FDaughter;
};

// The son and its Next boxes side by side, each centred on the common axis row.
class TExprChain : public TExprParent {
 public:
  using TExprParent::TExprParent;
  // Shape flags: bit 0 and bit 2 of the first box, bit 1 of the last.
  int FTType() const override;

 protected:
  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
  int CalcHeight() const override;
  int CalcMidLineUp() const override;
  int CalcMidLineDn() const override;

  // Rows above the axis row, plus the axis row (A), and rows below it (B), over all boxes.
  int RowsAbove() const;
  int RowsBelow() const;
  // Paints the boxes from X rightwards with their axis rows on row Axis.
  void PaintRow(int X, int Axis) const;
};

}  // namespace qv
