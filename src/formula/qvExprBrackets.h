// A chain between brackets: always shown (TExprBracketed, TExprRound), shown only when a
// function argument needs them (TExprArgument) or when a power's base has several boxes
// (TExprBase). A chain whose brackets are not shown measures and paints as a plain chain.
#pragma once

#include "qvExprChain.h"

namespace qv {

class TExprBracketed : public TExprChain {
 public:
  TExprBracketed(TExprPtr Son, TExprBracket Left, TExprBracket Right);
  void RemoveBrackets();
  // Whether the brackets are drawn around the chain.
  virtual bool ShowBrackets() const { return true; }
  int FTType() const override;

  TExprBracket Left;
  TExprBracket Right;

 protected:
  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
  int CalcHeight() const override;
  int CalcMidLineUp() const override;
  int CalcMidLineDn() const override;

 private:
  // One extra row below when a curly bracket would not have a middle row to point at.
  int CurlyExtra() const;
  // The width of a bracket of this kind at the box's height.
  int SideWidth(TExprBracket Kind) const;
  // Fills the outline of a bracket of Kind in the column [X, X + Width); Mirrored for the
  // right side.
  void PaintBracket(TExprBracket Kind, int X, int Y, bool Mirrored) const;
};

class TExprRound : public TExprBracketed {
 public:
  explicit TExprRound(TExprPtr Son) : TExprBracketed(std::move(Son), ebRound, ebRound) {}
};

// A function argument: round brackets when forced, when the function's name asks for them,
// or when the chain holds a sign or a comma.
class TExprArgument : public TExprBracketed {
 public:
  explicit TExprArgument(TExprPtr Son) : TExprBracketed(std::move(Son), ebRound, ebRound) {}
  void SetBrackets() {
    ForcedBrackets = true;
    Changed();
  }
  bool ShowBrackets() const override;

  bool ForcedBrackets = false;
};

// The base of a power: round brackets only around more than one box.
class TExprBase : public TExprBracketed {
 public:
  explicit TExprBase(TExprPtr Son) : TExprBracketed(std::move(Son), ebRound, ebRound) {}
  bool ShowBrackets() const override { return Son() && Son()->Next(); }
};

}  // namespace qv
