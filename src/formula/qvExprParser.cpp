/*
 * Builds display boxes from the lexer's tokens by recursive descent. Each level handles one
 * precedence tier, from lowest to highest: Statements (";"), Expression ("||"), AndLevel ("&&"),
 * Assignment, Relations, Additive, Multiplicative, Powers, Postfix and Primary. All levels share
 * FToken, the current token. A level tests FToken and calls Next to move past it, so BuildExpr
 * must read the first token before Statements runs. TChain links the boxes of one level as
 * siblings, and Wrap folds them into one box. FDepth is raised by TDepthGuard in Primary and
 * Exponent; past the limit it throws ETooDeep, which only BuildExpr catches.
 */
#include "qvExprParser.h"

#include "qvExprBrackets.h"
#include "qvExprGroupOp.h"
#include "qvExprIndex.h"
#include "qvExprRatio.h"
#include "qvExprText.h"
#include "qvLimits.h"

#include <array>
#include <cmath>

namespace qv {

namespace {

// Thrown when the input nests deeper than the parser follows; BuildExpr shows plain text.
struct ETooDeep {};

// One more level of the parser's recursion for as long as it lives.
class TDepthGuard {
 public:
  explicit TDepthGuard(int& Depth) : FDepth(Depth) {
    // The count goes up before the test, so this level is counted. When the constructor throws,
    // the destructor does not run and the increment stays, which is why BuildExpr sets FDepth to 0
    // before each parse.
    if (++FDepth > FormulaNestingLimit) throw ETooDeep{};
  }
  ~TDepthGuard() { --FDepth; }
  // A copy would decrement the shared counter a second time.
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;

 private:
  int& FDepth;
};

// A chain under construction; the tail is kept so appending costs the same at any length.
class TChain {
 public:
  TChain() = default;
  explicit TChain(TExprPtr Box) { Add(std::move(Box)); }

  // Box may already be a run of siblings, so the loop walks to its last box and FTail marks the
  // end of the whole run. Appending the run a b to the chain x gives x a b with the tail at b. The
  // cost of an Add is the length of the appended run, not of the chain so far. Null boxes are
  // ignored.
  void Add(TExprPtr Box) {
    if (!Box) return;
    TExprClass* Last = Box.get();
    while (Last->Next()) Last = Last->Next();
    if (FHead)
      FTail->SetNext(std::move(Box));
    else
      FHead = std::move(Box);
    FTail = Last;
  }
  bool Empty() const { return !FHead; }
  bool Single() const { return FHead && !FHead->Next(); }
  TExprClass* Head() const { return FHead.get(); }
  // FTail points into the boxes handed over, so it is cleared with them.
  TExprPtr Take() {
    FTail = nullptr;
    return std::move(FHead);
  }

 private:
  TExprPtr FHead;
  TExprClass* FTail = nullptr;
};

TExprPtr Text(const QString& S) { return MakeBox<TExprSimple>(S); }
TExprPtr Italic(const QString& S) { return MakeBox<TExprVar>(S); }
TExprPtr Sign(char16_t C) { return MakeBox<TExprSign>(QChar(C)); }

// Forcing makes a lone function argument show its brackets (an operand of a relation, a base).
void Force(TExprClass* Box) {
  // Any box that is not a TExprArgument is left as it is.
  if (auto* Argument = dynamic_cast<TExprArgument*>(Box)) Argument->SetBrackets();
}
void ForceSingle(const TExprPtr& Box) {
  if (Box && !Box->Next()) Force(Box.get());
}

// A numerator, denominator or superscript in round brackets loses them: the bar or the raised
// position already groups it.
void Unbracket(TExprClass* Box) {
  auto* Bracketed = dynamic_cast<TExprBracketed*>(Box);
  // Only a lone box bracketed round on both sides loses its brackets. In (a+b)/c the numerator
  // drops them, but the chain (a)(b) keeps both pairs.
  if (Bracketed && !Box->Next() && Bracketed->Left == ebRound && Bracketed->Right == ebRound)
    Bracketed->RemoveBrackets();
}

// Items joined by comma boxes into one chain.
TExprPtr JoinWithCommas(std::vector<TExprPtr> Items) {
  // For [a, b, c] the result is a , b , c. An empty vector gives an empty chain, whose Take
  // returns the null head.
  TChain C;
  for (std::size_t I = 0; I < Items.size(); ++I) {
    if (I) C.Add(MakeBox<TExprComma>());
    C.Add(std::move(Items[I]));
  }
  return C.Take();
}

// A copy of a lone number box (a derivative's order shows twice), or null.
TExprPtr NumberCopy(const TExprPtr& Box) {
  // A new box is built from FNumber, and the original stays where it is.
  const auto* Number = dynamic_cast<const TExprNumber*>(Box.get());
  if (!Number || Box->Next()) return nullptr;
  return MakeBox<TExprNumber>(Number->FNumber);
}

bool EndsOperand(TTokenID Token) {
  // After one of these tokens there is no operand to parse, so a trailing operator is shown alone.
  return Token == tkEnd || Token == tkRP || Token == tkRS || Token == tkRB ||
         Token == tkComma || Token == tkSemiColon;
}

// A bad token (text the grammar does not know) is a factor too, so that what follows it is
// still shown: x, a zero-width space and y all appear.
bool StartsImplicitFactor(TTokenID Token) {
  // These tokens begin a factor written without an operator, as in "2 x" or "x (y+1)".
  return Token == tkIdent || Token == tkInteger || Token == tkFloat || Token == tkLP ||
         Token == tkLB || Token == tkBad;
}

// 1: ">" and ">=", 2: "<" and "<=", 3: "==" and "!=", 0: not a relation.
int RelationFamily(TTokenID Token) {
  // Relations chains only operators of one family. For a > b >= c the whole chain is shown; for a
  // > b < c the "<" ends the chain.
  switch (Token) {
    case tkGreater: case tkGreaterEq: return 1;
    case tkLess: case tkLessEq: return 2;
    case tkEq: case tkNotEq: return 3;
    default: return 0;
  }
}

TExprPtr RelationSign(TTokenID Token) {
  switch (Token) {
    case tkGreater: return Sign(u'>');
    case tkGreaterEq: return Sign(u'\u2265');
    case tkLess: return Sign(u'<');
    case tkLessEq: return Sign(u'\u2264');
    // "==" is spaced text, while the other relations are single signs.
    case tkEq: return Text(QStringLiteral(" == "));
    default: return Sign(u'\u2260');
  }
}

// The function names shown upright with their argument in brackets only where needed.
bool IsNamedFunction(const QString& Upper) {
  // Callers pass the upper-cased name, so the match ignores case.
  static const std::array<QString, 9> Names = {
      QStringLiteral("SIN"),    QStringLiteral("COS"),    QStringLiteral("TAN"),
      QStringLiteral("EXP"),    QStringLiteral("ABS"),    QStringLiteral("COT"),
      QStringLiteral("ARCSIN"), QStringLiteral("ARCCOS"), QStringLiteral("ARCTAN")};
  for (const QString& N : Names)
    if (N == Upper) return true;
  return false;
}

// The input as one line of text, cut off where it would be wider than a window.
QString PlainString(const QString& Source) {
  // Up to four times the limit is taken before simplified() collapses runs of blanks, so enough
  // characters remain afterwards. The result is then cut to the limit and given an ellipsis.
  QString S = Source.left(4 * limits::kMaxPlainFormulaChars).simplified();
  if (S.size() > limits::kMaxPlainFormulaChars)
    S = S.left(limits::kMaxPlainFormulaChars) + u'\u2026';
  return S;
}

}  // namespace

TExprPtr TQVExprParser::BuildExpr(const QString& Text) {
  // Text over the limit is never lexed; its plain form is shown instead.
  if (Text.size() > limits::kMaxFormulaChars) return MakeBox<TExprSimple>(PlainString(Text));
  Lexer.SetSource(Text);
  // This reset is needed because an ETooDeep thrown earlier leaves FDepth raised.
  FDepth = 0;
  // Next reads the first token. An empty input, or one that holds only blanks and comments, gives
  // null.
  if (Next() == tkEnd) return nullptr;
  try {
    return PlainTextIfTooDeep(Statements(), PlainString(Text));
  } catch (const ETooDeep&) {
    return MakeBox<TExprSimple>(PlainString(Text));
  }
}

TExprPtr TQVExprParser::Statements() {
  TChain C(Expression(wmChain));
  // In "a; b;" the last " ; " is shown, and the end of input after it stops the loop.
  while (FToken == tkSemiColon) {
    C.Add(Text(QStringLiteral(" ; ")));
    if (Next() == tkEnd) break;
    C.Add(Expression(wmChain));
  }
  return Wrap(C.Take(), wmChain);
}

TExprPtr TQVExprParser::Wrap(TExprPtr Head, TWrapMode Mode) {
  // Many means the head has at least one sibling.
  const bool Many = Head && Head->Next();
  switch (Mode) {
    case wmChain: return Many ? MakeBox<TExprChain>(std::move(Head)) : std::move(Head);
    case wmRound: return MakeBox<TExprRound>(std::move(Head));
    case wmArgument: return Many ? MakeBox<TExprArgument>(std::move(Head)) : std::move(Head);
    case wmBase: return Many ? MakeBox<TExprBase>(std::move(Head)) : std::move(Head);
    case wmNone: break;
  }
  return Head;
}

TExprPtr TQVExprParser::Expression(TWrapMode Mode) {
  TChain C(AndLevel());
  // A postfix "=." is accepted once, after the first operand only.
  if (FToken == tkUnSet) {
    C.Add(Text(QStringLiteral("=.")));
    Next();
  }
  while (FToken == tkOr) {
    // A lone left operand is forced to show its brackets; the right ones go through AndLevel's own
    // forcing.
    if (C.Single()) Force(C.Head());
    C.Add(Text(QStringLiteral(" || ")));
    Next();
    C.Add(AndLevel());
  }
  return Wrap(C.Take(), Mode);
}

TExprPtr TQVExprParser::AndLevel() {
  TChain C(Assignment());
  while (FToken == tkAnd) {
    if (C.Single()) Force(C.Head());
    C.Add(Text(QStringLiteral(" && ")));
    Next();
    TExprPtr Right = Assignment();
    ForceSingle(Right);
    C.Add(std::move(Right));
  }
  return C.Take();
}

TExprPtr TQVExprParser::Assignment() {
  TChain C(Relations());
  while (FToken == tkSetDelayed || FToken == tkAssign) {
    // ":=" is shown as the spaced text " : = ".
    C.Add(FToken == tkSetDelayed ? Text(QStringLiteral(" : = ")) : Sign(u'='));
    Next();
    C.Add(Relations());
  }
  return C.Take();
}

TExprPtr TQVExprParser::Relations() {
  TExprPtr First = Additive();
  const int Family = RelationFamily(FToken);
  // Without a relation the operand is returned unforced.
  if (!Family) return First;
  ForceSingle(First);
  TChain C(std::move(First));
  while (RelationFamily(FToken) == Family) {
    C.Add(RelationSign(FToken));
    Next();
    TExprPtr Operand = Additive();
    ForceSingle(Operand);
    C.Add(std::move(Operand));
  }
  return C.Take();
}

TExprPtr TQVExprParser::Additive() {
  TChain C(Multiplicative());
  while (FToken == tkPlus || FToken == tkMinus) {
    C.Add(Sign(FToken == tkPlus ? u'+' : u'\u2212'));
    // A sign followed by a closing token stays without an operand: "a+)" shows "a +" and leaves
    // ")" to the caller.
    if (EndsOperand(Next())) break;
    C.Add(Multiplicative());
  }
  return C.Take();
}

TExprPtr TQVExprParser::Multiplicative() {
  TChain Numerator(Powers());
  TChain Denominator;
  for (;;) {
    if (StartsImplicitFactor(FToken)) {
      // Juxtaposed factors are joined by a space of 2. When the next factor is a number, a visible
      // "*" comes before it, so "x 2" shows x *2.
      Numerator.Add(MakeBox<TExprSpace>(2));
      if (FToken == tkInteger || FToken == tkFloat) Numerator.Add(Text(QStringLiteral("*")));
      Numerator.Add(Powers());
    } else if (FToken == tkTimes) {
      Numerator.Add(Sign(u'\u00D7'));
      Next();
      Numerator.Add(Powers());
    } else if (FToken == tkDivide) {
      Next();
      // Every "/" adds to one denominator, with spaces between its factors. Thus a/b/c shows a
      // over "b c", and a/b*c shows "a × c" over b.
      if (!Denominator.Empty()) Denominator.Add(MakeBox<TExprSpace>(2));
      Denominator.Add(Powers());
    } else {
      break;
    }
  }
  // Without a "/" the factors are returned as a plain chain.
  if (Denominator.Empty()) return Numerator.Take();
  TExprPtr Top = Numerator.Take(), Bottom = Denominator.Take();
  Unbracket(Top.get());
  Unbracket(Bottom.get());
  return MakeBox<TExprRatio>(Wrap(std::move(Top), wmChain), Wrap(std::move(Bottom), wmChain));
}

// powers -> postfix { '_' postfix } [ '^' powers ]
// Powers group to the right as the kernel computes them: 2^3^2 is 2^(3^2).
TExprPtr TQVExprParser::Powers() {
  TExprPtr Base = Postfix();
  while (FToken == tkPower || FToken == tkUnder) {
    // The values 2 and 1 match Attach's Which parameter.
    const int Which = FToken == tkPower ? 2 : 1;  // the twin: 2 above, 1 below
    // Only a subscript with nothing after it becomes the text "_". A "^" with nothing after it
    // still goes on to Exponent.
    if (EndsOperand(Next()) && Which == 1) {
      // A pattern (f[x_] := ...) shows its blank as typed.
      TChain C(std::move(Base));
      C.Add(Text(QStringLiteral("_")));
      Base = C.Take();
      continue;
    }
    // A superscript takes a whole power level through Exponent, so it groups to the right. A
    // subscript takes a single Postfix, so in x_i^2 both attach to x.
    TExprPtr Child = Which == 2 ? Exponent() : Postfix();
    if (Which == 2) Unbracket(Child.get());
    Base = Attach(std::move(Base), Wrap(std::move(Child), wmChain), Which);
  }
  return Base;
}

TExprPtr TQVExprParser::Exponent() {
  // Each nested "^" counts as a level here, on top of the Primary calls inside it.
  const TDepthGuard Depth(FDepth);
  return Powers();
}

TExprPtr TQVExprParser::Attach(TExprPtr Base, TExprPtr Child, int Which) {
  // A base of several boxes is wrapped in a TExprBase. A lone ratio gets round brackets, so
  // (a/b)^2 keeps them around the bar.
  if (Base->Next()) {
    Base = MakeBox<TExprBase>(std::move(Base));
  } else {
    Force(Base.get());
    if (dynamic_cast<TExprRatio*>(Base.get())) Base = MakeBox<TExprRound>(std::move(Base));
  }
  // An index with a free slot takes the child: x_i then ^2 becomes one box with both scripts. A
  // filled slot puts the index in round brackets before a new index is made.
  if (auto* Index = dynamic_cast<TExprIndex*>(Base.get())) {
    if (!Index->Twin(Which)) {
      Index->SetTwin(Which, std::move(Child));
      return Base;
    }
    // (x^2)^3 must not show as a stack of exponents.
    Base = MakeBox<TExprRound>(std::move(Base));
  } else if (auto* Func = dynamic_cast<TExprCommonFunc*>(Base.get())) {
    // The power of a function stands on its name: sin² x.
    if (auto* Name = dynamic_cast<TExprIndex*>(Func->Son()); Name && !Name->Twin(Which)) {
      // A TExprCommonFunc (log from LogCall) carries the script on its name box. log_b x, when
      // raised to ^2, gets the 2 above "log".
      Name->SetTwin(Which, std::move(Child));
    } else {
      TExprPtr Lower = Which == 1 ? std::move(Child) : nullptr;
      TExprPtr Upper = Which == 2 ? std::move(Child) : nullptr;
      Func->SetSon(MakeBox<TExprIndex>(Func->CutOffSon(), std::move(Lower), std::move(Upper)));
    }
    return Base;
  }
  TExprPtr Lower = Which == 1 ? std::move(Child) : nullptr;
  TExprPtr Upper = Which == 2 ? std::move(Child) : nullptr;
  return MakeBox<TExprIndex>(std::move(Base), std::move(Lower), std::move(Upper));
}

TExprPtr TQVExprParser::Postfix() {
  TChain C(Primary());
  // At most one "!" is read, and it comes before any bracket groups.
  if (FToken == tkExplamation) {
    C.Add(Text(QStringLiteral("!")));
    Next();
  }
  while (FToken == tkLS) {
    // A "[[" lexes as two tkLS tokens, so a second "[" right after the first starts a part index.
    if (Next() == tkLS) {
      Next();
      C.Add(PartIndex());
      continue;
    }
    C.Add(Text(QStringLiteral("[")));
    // A missing "]" leaves the "[" shown open.
    if (FToken != tkRS && FToken != tkEnd) C.Add(Expression(wmChain));
    if (FToken == tkRS) {
      C.Add(Text(QStringLiteral("]")));
      Next();
    }
  }
  return C.Take();
}

TExprPtr TQVExprParser::PartIndex() {
  TChain C(Text(QStringLiteral("[[")));
  if (FToken != tkRS && FToken != tkEnd) C.Add(Expression(wmChain));
  // "]]" lexes as two tkRS tokens, so at most two closers are taken.
  for (int I = 0; I < 2 && FToken == tkRS; ++I) {
    C.Add(Text(QStringLiteral("]")));
    Next();
  }
  return C.Take();
}

TExprPtr TQVExprParser::Primary() {
  // Every operand passes through here, including those nested in brackets, lists and calls, so
  // this guard bounds all recursion through Primary.
  const TDepthGuard Depth(FDepth);

  switch (FToken) {
    case tkIdent: return IdentifierPrimary();
    case tkInteger:
    case tkFloat: {
      bool Ok = false;
      const double Value = Lexer.TokenStr().toDouble(&Ok);
      TExprPtr Box = Ok && std::isfinite(Value) ? MakeBox<TExprNumber>(Value)
                                                : Text(Lexer.TokenStr());
      Next();
      return Box;
    }
    case tkPlus:
    case tkMinus: {
      // A sign takes one product, so that 10^-8 + 1 raises only the -8; at the top level
      // the display is the same as if it took the rest of the expression.
      TChain C(Sign(FToken == tkPlus ? u'+' : u'\u2212'));
      Next();
      // The sign takes only one product, as the comment above explains. Thus -a b shows as − a b.
      C.Add(Multiplicative());
      return C.Take();
    }
    case tkLP: {
      Next();
      // The round brackets are not kept as text. The wmArgument wrap carries them, and Force can
      // make them visible.
      TExprPtr Inner = Expression(wmArgument);
      if (FToken == tkRP)
        Next();
      else
        FToken = tkEnd;  // a missing ")" ends the input
      return Inner;
    }
    case tkLB: {
      Next();
      // The braces of a list are shown as text, and a missing "}" leaves the list open.
      TChain C(Text(QStringLiteral("{")));
      if (FToken != tkRB && FToken != tkEnd) {
        C.Add(Expression(wmChain));
        while (FToken == tkComma) {
          C.Add(MakeBox<TExprComma>());
          Next();
          C.Add(Expression(wmChain));
        }
      }
      if (FToken == tkRB) {
        C.Add(Text(QStringLiteral("}")));
        Next();
      }
      return C.Take();
    }
    // Stray closers and bad tokens are shown as their text and consumed, so parsing goes on past
    // them.
    case tkRP: case tkRS: case tkRB: case tkComma: case tkSemiColon: case tkBad: {
      TExprPtr Box = Text(Lexer.TokenStr());
      Next();
      return Box;
    }
    // Other tokens, such as "*" or "=" where an operand should be, give "?" and are left for the
    // enclosing level to read.
    default: return Text(QStringLiteral("?"));
  }
}

TExprPtr TQVExprParser::IdentifierPrimary() {
  const QString Name = Lexer.TokenStr();
  Next();
  // "pi" matches in any case, while "Infinity" must match exactly.
  if (Name.compare(QLatin1String("pi"), Qt::CaseInsensitive) == 0)
    return MakeBox<TExprExtSymbol>(QChar(u'\u03C0'));
  if (Name == QLatin1String("Infinity")) return MakeBox<TExprExtSymbol>(QChar(u'\u221E'));
  if (FToken == tkLS) {
    Next();
    if (FToken == tkLS) {
      Next();
      TChain C(Italic(Name));
      C.Add(PartIndex());
      return C.Take();
    }
    // Empty brackets give one italic name such as f[] or f().
    if (FToken == tkRS) {
      Next();
      return Italic(Name + QStringLiteral("[]"));
    }
    return FunctionCall(Name, tkRS);
  }
  if (FToken == tkLP) {
    if (Next() == tkRP) {
      Next();
      return Italic(Name + QStringLiteral("()"));
    }
    return FunctionCall(Name, tkRP);
  }
  return Italic(Name);
}

std::vector<TExprPtr> TQVExprParser::ArgumentList() {
  std::vector<TExprPtr> Items;
  // Each item is left unwrapped so that callers can join the items or pick them apart.
  Items.push_back(Expression(wmNone));
  while (FToken == tkComma) {
    Next();
    Items.push_back(Expression(wmNone));
  }
  return Items;
}

void TQVExprParser::Expect(TTokenID Close) {
  if (FToken == Close) Next();
}

TExprPtr TQVExprParser::FunctionCall(const QString& Name, TTokenID Close) {
  // Upper-casing makes all of these names match in any case. Every name not listed below is shown
  // as a generic call.
  const QString Upper = Name.toUpper();
  if (Upper == QLatin1String("SUM")) return LargeOperator(true, Close);
  if (Upper == QLatin1String("PRODUCT")) return LargeOperator(false, Close);
  if (Upper == QLatin1String("D")) return Derivative(Close);
  if (Upper == QLatin1String("LOG")) return LogCall(Close);
  if (!IsNamedFunction(Upper) && Upper != QLatin1String("SQRT")) return GenericCall(Name, Close);

  TExprPtr Arguments = JoinWithCommas(ArgumentList());
  Expect(Close);
  // Several arguments all go under one root, joined by commas. Abs shows them between vertical
  // bars.
  if (Upper == QLatin1String("SQRT")) return MakeBox<TExprRoot>(Wrap(std::move(Arguments), wmChain));
  if (Upper == QLatin1String("ABS"))
    return MakeBox<TExprBracketed>(std::move(Arguments), ebModule, ebModule);
  return MakeBox<TExprFunc>(Name.toLower(), Wrap(std::move(Arguments), wmArgument));
}

TExprPtr TQVExprParser::GenericCall(const QString& Name, TTokenID Close) {
  // The name, brackets and arguments are shown as typed, in one chain box. A missing closer is
  // left out.
  const bool Square = Close == tkRS;
  TChain C(Italic(Name));
  C.Add(Text(Square ? QStringLiteral("[") : QStringLiteral("(")));
  C.Add(JoinWithCommas(ArgumentList()));
  if (FToken == Close) {
    C.Add(Text(Square ? QStringLiteral("]") : QStringLiteral(")")));
    Next();
  }
  return MakeBox<TExprChain>(C.Take());
}

TExprPtr TQVExprParser::LogCall(TTokenID Close) {
  std::vector<TExprPtr> Items = ArgumentList();
  Expect(Close);
  TExprPtr Name = MakeBox<TExprFuncName>(QStringLiteral("log"));
  // Log[b, x] shows the base b as a subscript of log; with one argument, plain log is shown.
  if (Items.size() >= 2) {
    Name = MakeBox<TExprIndex>(std::move(Name), Wrap(std::move(Items[0]), wmChain), nullptr);
    Items.erase(Items.begin());
  }
  return MakeBox<TExprCommonFunc>(std::move(Name),
                                  Wrap(JoinWithCommas(std::move(Items)), wmArgument));
}

std::vector<TExprPtr> TQVExprParser::IteratorList() {
  // The current token must be the "{"; it is skipped here.
  Next();  // the "{"
  std::vector<TExprPtr> Items;
  if (FToken != tkRB && FToken != tkEnd) Items = ArgumentList();
  Expect(tkRB);
  return Items;
}

TExprPtr TQVExprParser::LargeOperator(bool IsSum, TTokenID Close) {
  TExprPtr Operand = Expression(wmArgument);
  std::vector<std::vector<TExprPtr>> Iterators;
  while (FToken == tkComma) {
    // An argument that is not a list is parsed so that parsing can continue, but it is not shown.
    if (Next() == tkLB)
      Iterators.push_back(IteratorList());
    else
      Expression(wmNone);  // not a list: no limits
  }
  Expect(Close);
  // Without iterators, one empty list gives a sign with no limits.
  if (Iterators.empty()) Iterators.emplace_back();
  // The first iterator is the outermost sign.
  for (auto It = Iterators.rbegin(); It != Iterators.rend(); ++It) {
    // In Sum[f, {i, 1, n}, {j, 1, m}], the j sum wraps f first, and the i sum wraps the result.
    std::vector<TExprPtr>& Items = *It;
    TExprPtr Lower, Upper;
    if (!Items.empty()) {
      TChain Below(std::move(Items[0]));
      // With three or more items, the sign shows i=a below and b above; any further items are
      // dropped. With two items, the data form shows i=1 below and the second item above, while
      // other forms show i=a below only. A single item shows just the variable.
      if (Items.size() >= 3) {
        Below.Add(Sign(u'='));
        Below.Add(std::move(Items[1]));
        Upper = Wrap(std::move(Items[2]), wmChain);
      } else if (Items.size() == 2 && FVariant == TFormulaVariant::fvDataForm) {
        Below.Add(Sign(u'='));
        Below.Add(MakeBox<TExprNumber>(1.0));
        Upper = Wrap(std::move(Items[1]), wmChain);
      } else if (Items.size() == 2) {
        Below.Add(Sign(u'='));
        Below.Add(std::move(Items[1]));
      }
      Lower = Wrap(Below.Take(), wmChain);
    }
    if (IsSum)
      Operand = MakeBox<TExprSumma>(std::move(Operand), std::move(Lower), std::move(Upper));
    else
      Operand = MakeBox<TExprProd>(std::move(Operand), std::move(Lower), std::move(Upper));
  }
  return Operand;
}

TExprPtr TQVExprParser::Derivative(TTokenID Close) {
  TExprPtr Function = Expression(wmArgument);
  // The variables of the denominator with their orders ("d x", "d x^n"); the numerator's
  // order is their sum, shown only when every order is a number.
  TChain Denominator;
  // For D[f, x, {y, 2}], Order is 1 + 2 = 3 and AnyOrder is true, so d³ stands over "d x d y²".
  // D[f, x] shows d over d x, and D[f, x, y] gets d² from Order 2. In D[f, {x, n}] the order n is
  // not a number, so a plain d is shown.
  double Order = 0;
  bool NumericOrders = true, AnyOrder = false;
  while (FToken == tkComma) {
    TExprPtr Variable, Power;
    if (Next() == tkLB) {
      std::vector<TExprPtr> Items = IteratorList();
      // An empty list adds nothing to the denominator or the order.
      if (Items.empty()) continue;
      Variable = std::move(Items[0]);
      if (Items.size() >= 2) {
        Power = NumberCopy(Items[1]);
        if (Power) {
          Order += static_cast<const TExprNumber&>(*Power).FNumber;
          AnyOrder = true;
        } else {
          NumericOrders = false;
        }
      }
    } else {
      Variable = Expression(wmNone);
    }
    // A variable without an order, including a one-item list {x}, counts as order 1.
    if (!Power) Order += 1;
    if (!Denominator.Empty()) Denominator.Add(MakeBox<TExprSpace>(2));
    Denominator.Add(Italic(QStringLiteral("d")));
    if (Power)
      Denominator.Add(MakeBox<TExprIndex>(Wrap(std::move(Variable), wmBase), nullptr,
                                          std::move(Power)));
    else
      Denominator.Add(std::move(Variable));
  }
  Expect(Close);
  TChain C;
  // Without variables, D[f] shows "d" followed by the function.
  if (Denominator.Empty()) {
    C.Add(Italic(QStringLiteral("d")));
  } else {
    TExprPtr Top = Italic(QStringLiteral("d"));
    if (NumericOrders && (AnyOrder || Order > 1))
      Top = MakeBox<TExprIndex>(std::move(Top), nullptr, MakeBox<TExprNumber>(Order));
    C.Add(MakeBox<TExprRatio>(std::move(Top), Wrap(Denominator.Take(), wmChain)));
  }
  C.Add(std::move(Function));
  return MakeBox<TExprChain>(C.Take());
}

}  // namespace qv
