// Boxes with small children and function boxes: a base with a subscript and a superscript,
// and a function name followed by its argument.
#pragma once

#include "qvExprChain.h"

#include <array>

namespace qv {

// A parent whose two twins (1 lower, 2 upper) are set in the small font.
class TExprTwinParent : public TExprParent {
 public:
  TExprTwinParent(TExprPtr Son, TExprPtr Lower, TExprPtr Upper);
  // Twin 1 is the lower child, twin 2 the upper; either may be missing.
  TExprClass* Twin(int Which) const { return FTwins[Which - 1].get(); }
  void SetTwin(int Which, TExprPtr Box);
  void Children(std::vector<const TExprClass*>& Out) const override;

 protected:
  void SpreadToChildren() override;

  std::array<TExprPtr, 2> FTwins;
};

// The son with a subscript (twin 1) at its index point and a superscript (twin 2) at its
// power point.
class TExprIndex : public TExprTwinParent {
 public:
  using TExprTwinParent::TExprTwinParent;
  // A subscripted name asks for argument brackets unless it is an upright function name.
  bool ArgNeedBrackets() const override { return !Son() || Son()->ArgNeedBrackets(); }
  int FTType() const override { return (Son() ? Son()->FTType() : 0) | 2; }

 protected:
  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
  int CalcHeight() const override;
  int CalcMidLineUp() const override;
  int CalcMidLineDn() const override;

 private:
  // Rows the superscript rises above the son, and rows the subscript hangs below it.
  int Rise() const;
  int Drop() const;
};

// A function name (the son) and, 3 WX to its right, its argument (the daughter), on one axis.
class TExprCommonFunc : public TExprBigParent {
 public:
  using TExprBigParent::TExprBigParent;
  // Whether the argument shows brackets: the name box decides.
  bool ArgumentNeedBrackets() const { return !Son() || Son()->ArgNeedBrackets(); }
  int FTType() const override;

 protected:
  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
  int CalcHeight() const override;
  int CalcMidLineUp() const override;
  int CalcMidLineDn() const override;
};

// A function of a name: one letter is an italic variable, a longer name upright.
class TExprFunc : public TExprCommonFunc {
 public:
  TExprFunc(const QString& Name, TExprPtr Argument);
};

}  // namespace qv
