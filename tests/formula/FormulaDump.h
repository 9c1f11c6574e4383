// A compact text form of a box tree, so that tests can state the structure a parser builds:
//   v:x italic, fn:sin upright name, 'text' plain text, s:+ sign, , comma, _2 space of 2 lines,
//   n:1.5 number, π symbol, [a b] chain, arg(..) / base(..) argument and base (with * when
//   brackets are drawn), round(..), bars(..), frac(num | den), sqrt(..), idx(son; lower; upper),
//   func(name; argument), sum(operand; lower; upper), prod(...).
#pragma once

#include "qvExprBrackets.h"
#include "qvExprGroupOp.h"
#include "qvExprIndex.h"
#include "qvExprRatio.h"
#include "qvExprText.h"

#include <QString>

namespace formula_test {

using namespace qv;

QString Dump(const TExprClass* Box);

inline QString DumpOne(const TExprClass& B) {
  auto Twins = [](const TExprTwinParent& P) {
    return Dump(P.Son()) + "; " + Dump(P.Twin(1)) + "; " + Dump(P.Twin(2));
  };
  auto Drawn = [](const TExprBracketed& P) {
    return P.ShowBrackets() && P.Left != ebNone ? QStringLiteral("*") : QString();
  };
  if (auto* P = dynamic_cast<const TExprSumma*>(&B)) return "sum(" + Twins(*P) + ")";
  if (auto* P = dynamic_cast<const TExprProd*>(&B)) return "prod(" + Twins(*P) + ")";
  if (auto* P = dynamic_cast<const TExprIndex*>(&B)) return "idx(" + Twins(*P) + ")";
  if (auto* P = dynamic_cast<const TExprArgument*>(&B)) return "arg" + Drawn(*P) + "(" + Dump(P->Son()) + ")";
  if (auto* P = dynamic_cast<const TExprBase*>(&B)) return "base" + Drawn(*P) + "(" + Dump(P->Son()) + ")";
  if (auto* P = dynamic_cast<const TExprRound*>(&B)) return "round(" + Dump(P->Son()) + ")";
  if (auto* P = dynamic_cast<const TExprBracketed*>(&B))
    return (P->Left == ebModule ? "bars(" : "brackets(") + Dump(P->Son()) + ")";
  if (auto* P = dynamic_cast<const TExprChain*>(&B)) return "[" + Dump(P->Son()) + "]";
  if (auto* P = dynamic_cast<const TExprRatio*>(&B))
    return "frac(" + Dump(P->Son()) + " | " + Dump(P->Daughter()) + ")";
  if (auto* P = dynamic_cast<const TExprRoot*>(&B)) return "sqrt(" + Dump(P->Son()) + ")";
  if (auto* P = dynamic_cast<const TExprCommonFunc*>(&B))
    return "func(" + Dump(P->Son()) + "; " + Dump(P->Daughter()) + ")";
  if (auto* P = dynamic_cast<const TExprFuncName*>(&B)) return "fn:" + P->S;
  if (auto* P = dynamic_cast<const TExprVar*>(&B)) return "v:" + P->S;
  if (auto* P = dynamic_cast<const TExprSimple*>(&B)) return "'" + P->S + "'";
  if (dynamic_cast<const TExprComma*>(&B)) return ",";
  if (auto* P = dynamic_cast<const TExprSign*>(&B)) return "s:" + QString(P->Symbol);
  if (auto* P = dynamic_cast<const TExprExtSymbol*>(&B)) return QString(P->Symbol);
  if (auto* P = dynamic_cast<const TExprSpace*>(&B)) return "_" + QString::number(P->N);
  if (auto* P = dynamic_cast<const TExprNumber*>(&B)) return "n:" + QString::number(P->FNumber, 'g', 15);
  return "?box";
}

// The boxes of a chain, separated by blanks; "" for none.
inline QString Dump(const TExprClass* Box) {
  QString Out;
  for (const TExprClass* B = Box; B; B = B->Next()) {
    if (!Out.isEmpty()) Out += ' ';
    Out += DumpOne(*B);
  }
  return Out;
}

}  // namespace formula_test
