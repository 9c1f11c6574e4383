// The formula parser: builds the boxes that display an input written in the kernel's bracket
// syntax. It evaluates nothing and never fails: what it does not understand becomes text or
// "?", a missing closing bracket ends its construct, and tokens left after the last statement
// it understood are not shown (a > b < c shows a > b); text the lexer cannot read is shown as
// it was written.
#pragma once

#include "qvExprClass.h"
#include "qvExprLexer.h"
#include "qvFormula.h"

#include <vector>

namespace qv {

class TQVExprParser {
 public:
  // Lexer is not owned; Variant chooses the iterator forms of sums and products.
  TQVExprParser(TQVExprLexer& Lexer, TFormulaVariant Variant) : Lexer(Lexer), FVariant(Variant) {}

  // The root box of Text, or null when it holds nothing to show. Input nested deeper than the
  // parser follows gives the plain text of the whole input.
  TExprPtr BuildExpr(const QString& Text);

 private:
  // How an expression is wrapped when it has more than one box (see Expression).
  // wmNone returns the chain as it is, for the callers that join or wrap it themselves.
  enum TWrapMode { wmNone = 0, wmChain = 1, wmRound = 2, wmArgument = 3, wmBase = 4 };

  TTokenID Next() { return FToken = Lexer.NextToken(); }

  // Mode 1 wraps a chain of several boxes in a TExprChain, 2 anything in round brackets, 3 in
  // a TExprArgument and 4 in a TExprBase; a single box is returned as it is.
  static TExprPtr Wrap(TExprPtr Head, TWrapMode Mode);

  TExprPtr Statements();
  TExprPtr Expression(TWrapMode Mode);
  TExprPtr AndLevel();
  TExprPtr Assignment();
  TExprPtr Relations();
  TExprPtr Additive();
  TExprPtr Multiplicative();
  TExprPtr Powers();
  // The right operand of "^": a whole power level, so that powers group to the right.
  TExprPtr Exponent();
  // Base with Child as its subscript (Which 1) or superscript (Which 2).
  TExprPtr Attach(TExprPtr Base, TExprPtr Child, int Which);
  TExprPtr Postfix();
  TExprPtr Primary();
  TExprPtr IdentifierPrimary();
  // A call of Name whose opening bracket (Close is the matching closing token) was read.
  TExprPtr FunctionCall(const QString& Name, TTokenID Close);
  TExprPtr GenericCall(const QString& Name, TTokenID Close);
  TExprPtr LogCall(TTokenID Close);
  TExprPtr LargeOperator(bool IsSum, TTokenID Close);
  TExprPtr Derivative(TTokenID Close);
  // The "[[ ... ]]" of a part index after its "[[" was read: the text "[[", the expression
  // and each closing "]" that is present.
  TExprPtr PartIndex();
  // Expressions separated by commas, each an unwrapped chain; the closing bracket is left.
  std::vector<TExprPtr> ArgumentList();
  // The items of an iterator list "{i, a, b}" from its "{" to its "}" (when present).
  std::vector<TExprPtr> IteratorList();
  // Consumes Close when it is the current token.
  void Expect(TTokenID Close);

  TQVExprLexer& Lexer;
  TFormulaVariant FVariant;
  TTokenID FToken = tkEnd;
  int FDepth = 0;  // nesting of Primary calls, bounded so deep input cannot exhaust the stack
};

}  // namespace qv
