// Large operators: the summation and product signs with their limits (twin 1 below, twin 2
// above) and the operand (the son) to their right.
#pragma once

#include "qvExprIndex.h"

#include <QPolygonF>

namespace qv {

class TExprGroupOp : public TExprTwinParent {
 public:
  using TExprTwinParent::TExprTwinParent;
  // The sign's height and width in pixels; nested operators share the innermost's height.
  int SymbolHeight() const;
  int SymbolWidth() const;

 protected:
  // The sign's width over its height at square pixels.
  virtual double SymbolAspect() const = 0;
  // The sign as a polygon in a SW × SH box with its top-left corner at the origin.
  virtual QPolygonF SymbolPolygon(double SW, double SH) const = 0;
  // Stroke thicknesses of the sign in pixels.
  int HeavyStroke() const { return std::max(1, RoundHalfEven(0.1 * SymbolHeight())); }
  int LightStroke() const { return std::max(1, RoundHalfEven(0.05 * SymbolHeight())); }

  void Paint(int X, int Y) const override;
  int CalcWidth() const override;
  int CalcHeight() const override;
  int CalcMidLineUp() const override;
  int CalcMidLineDn() const override;

 private:
  // The large operator the operand is, or holds in a chain without brackets; else null.
  const TExprGroupOp* InnerOperator() const;
  // Heights of the lower and upper limits (2 WY when missing), raised to those of an
  // operand that is itself a large operator.
  int LowerHeight() const;
  int UpperHeight() const;
  // The column the sign and the limits are centred in.
  int LimitsWidth() const;

  mutable int FSymbolHeight = 0;
  mutable int FSymbolWidth = 0;
};

class TExprSumma : public TExprGroupOp {
 public:
  using TExprGroupOp::TExprGroupOp;

 protected:
  double SymbolAspect() const override { return 0.739; }
  QPolygonF SymbolPolygon(double SW, double SH) const override;
};

class TExprProd : public TExprGroupOp {
 public:
  using TExprGroupOp::TExprGroupOp;

 protected:
  double SymbolAspect() const override { return 0.8561; }
  QPolygonF SymbolPolygon(double SW, double SH) const override;
};

}  // namespace qv
