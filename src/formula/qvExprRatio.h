// Stacked boxes: the fraction and the square root with an optional index.
#pragma once

#include "qvExprChain.h"

namespace qv {

// The son over the daughter, both centred, with a bar WY thick on the axis row.
class TExprRatio : public TExprBigParent {
 public:
  using TExprBigParent::TExprBigParent;

 protected:
  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
  int CalcHeight() const override;
  int CalcMidLineUp() const override;
  int CalcMidLineDn() const override;
};

// The radical sign over the son; the daughter, when present, is the index above the hook,
// in the small font.
class TExprRoot : public TExprBigParent {
 public:
  explicit TExprRoot(TExprPtr Son, TExprPtr Index = nullptr);

 protected:
  void SetDaughterFont() override;
  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
  int CalcHeight() const override;
  int CalcMidLineUp() const override;
  int CalcMidLineDn() const override;

 private:
  // How far an index pushes the sign right and down.
  int IndexShiftX() const;
  int IndexShiftY() const;
  // Half the son's height plus a line: the width of the sign's slanted stroke.
  int Slant() const;
};

}  // namespace qv
