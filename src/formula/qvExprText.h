// Boxes of text: upright and italic text, function names, single characters and signs,
// spaces and numbers.
#pragma once

#include "qvExprClass.h"

#include <QChar>

namespace qv {

// Upright text S.
class TExprSimple : public TExprClass {
 public:
  explicit TExprSimple(QString S) : S(std::move(S)) {}
  int FTType() const override { return 3; }

  const QString S;

 protected:
  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
  int CalcHeight() const override;
};

// Italic text (a variable); its sub- and superscripts are moved by the italic overhang.
class TExprVar : public TExprSimple {
 public:
  using TExprSimple::TExprSimple;

 protected:
  QFont TextFont() const override;
  int CalcPowerXPos() const override;
  int CalcIndexXPos() const override;
};

// An upright function name ("sin", "log"): its argument shows brackets only when needed.
class TExprFuncName : public TExprSimple {
 public:
  using TExprSimple::TExprSimple;
  bool ArgNeedBrackets() const override { return false; }
};

// One character (π, ∂, a sign).
class TExprExtSymbol : public TExprClass {
 public:
  explicit TExprExtSymbol(QChar Symbol) : Symbol(Symbol) {}
  int FTType() const override { return 3; }

  const QChar Symbol;

 protected:
  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
  int CalcHeight() const override;
  int CalcPowerXPos() const override;
};

// An operator sign with 2 WX of space on each side.
class TExprSign : public TExprExtSymbol {
 public:
  using TExprExtSymbol::TExprExtSymbol;
  bool IsSignLike() const override;
  int FTType() const override;

 protected:
  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
};

// The comma between items.
class TExprComma : public TExprExtSymbol {
 public:
  TExprComma() : TExprExtSymbol(QChar(',')) {}
  bool IsSignLike() const override { return true; }
};

// Empty space of N line widths.
class TExprSpace : public TExprClass {
 public:
  explicit TExprSpace(int N) : N(N) {}

  const int N;

 protected:
  int CalcWidth() const override { return N * WX(); }
};

// A number; large and small numbers show as a mantissa times 10 with a raised exponent.
class TExprNumber : public TExprClass {
 public:
  // ExpVal asks for the exponent form with 14 digits whatever the size of the number.
  explicit TExprNumber(double Number, bool ExpVal = false);
  int FTType() const override { return FNumber < 0 ? 6 : 2; }

  const double FNumber;
  const bool ExpVal;
  // The mantissa in its shortest form and the exponent without "+" or leading zeros (empty
  // when the number shows without one).
  QString SM;
  QString SE;

 protected:
  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
  int CalcHeight() const override;
  int CalcMidLineUp() const override;
  int CalcMidLineDn() const override;

 private:
  // SM, "×" and "10", or "10" alone for a mantissa of 1.
  QString MantissaLine() const;
  int ExponentWidth() const;
};

// Root when it is shallow enough to measure and draw, else Text as plain upright text: how
// input nested deeper than FormulaNestingLimit is shown.
TExprPtr PlainTextIfTooDeep(TExprPtr Root, const QString& Text);

}  // namespace qv
