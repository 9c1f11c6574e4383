// Recursive-descent parser of the bracket language: nine precedence levels, one token of
// look-ahead, no backtracking. The parser never evaluates.
#include "qvParser.h"

#include <charconv>
#include <limits>

#include "qvBuiltins.h"
#include "qvMessages.h"

namespace qv {

namespace {
// Each bracket level passes three guarded parse functions, so this allows about a thousand
// nested brackets, far beyond any hand-written input and well within the machine stack.
constexpr int kMaxParseDepth = 3000;
}  // namespace

TNode* TQuvexParser::BuildExprTree(const std::string& Source) {
  StartScan(Source);
  ParseDepth = 0;
  NextToken();
  TNode* Tree = ParseStatementSeq();
  if (FToken != tkEnd) ErrorAtToken(msg::SyntaxViolation, {FTokenStr});
  return Tree;
}

// statementseq -> statement { ';' statement }
// A statement after ';' that fails at a closer or at the end of the text is Null: "a;" is
// CompoundExprs[a, Null].
TNode* TQuvexParser::ParseStatementSeq() {
  TNode* First = ParseStatement();
  if (FToken != tkSemiColon) return First;
  TCellList L;
  L.AddNode(Sys().CompoundExprs);
  L.AddNode(First);
  while (FToken == tkSemiColon) {
    NextToken();
    TNode* Next;
    try {
      Next = ParseStatement();
    } catch (const ENestingError&) {
      throw;
    } catch (const EQuvexError&) {
      if (FToken != tkEnd && FToken != tkRP && FToken != tkRS && FToken != tkRB) throw;
      Next = Sys().Null;
    }
    L.AddNode(Next);
  }
  return L.Head();
}

// statement -> or [ '=' statement | ':=' statement | '=.' ]
TNode* TQuvexParser::ParseStatement() {
  TDepthGuard Guard(ParseDepth, kMaxParseDepth);
  TNode* Lhs = ParseOr();
  TSymbol* Head;
  switch (FToken) {
    case tkAssign: Head = Sys().Assign; break;
    case tkSetDelayed: Head = Sys().SetDelayed; break;
    case tkUnSet:
      NextToken();
      return BuildChain({Sys().Unset, Lhs});
    default:
      return Lhs;
  }
  NextToken();
  TNode* Rhs = ParseStatement();
  return BuildChain({Head, Lhs, Rhs});
}

// or -> and { '||' and }
TNode* TQuvexParser::ParseOr() {
  TNode* First = ParseAnd();
  if (FToken != tkOr) return First;
  TCellList L;
  L.AddNode(Sys().Or);
  L.AddNode(First);
  while (FToken == tkOr) {
    NextToken();
    L.AddNode(ParseAnd());
  }
  return L.Head();
}

// and -> relation { '&&' relation }
TNode* TQuvexParser::ParseAnd() {
  TNode* First = ParseRelation();
  if (FToken != tkAnd) return First;
  TCellList L;
  L.AddNode(Sys().And);
  L.AddNode(First);
  while (FToken == tkAnd) {
    NextToken();
    L.AddNode(ParseRelation());
  }
  return L.Head();
}

// relation -> sum [ op sum { op sum } ], the same op throughout: a < b < c is Less[a, b, c]
TNode* TQuvexParser::ParseRelation() {
  TNode* First = ParseSum();
  TSymbol* Head;
  switch (FToken) {
    case tkEq: Head = Sys().Eq; break;
    case tkGreater: Head = Sys().Greater; break;
    case tkLess: Head = Sys().Less; break;
    case tkGreaterEq: Head = Sys().GreaterEq; break;
    case tkLessEq: Head = Sys().LessEq; break;
    case tkNotEq: Head = Sys().NotEq; break;
    default: return First;
  }
  TTokenID Op = FToken;
  TCellList L;
  L.AddNode(Head);
  L.AddNode(First);
  while (FToken == Op) {
    NextToken();
    L.AddNode(ParseSum());
  }
  return L.Head();
}

// sum -> product { ('+' | '-') product }; a subtracted operand becomes Times[-1, operand]
TNode* TQuvexParser::ParseSum() {
  TNode* First = ParseProduct();
  if (FToken != tkPlus && FToken != tkMinus) return First;
  TCellList L;
  L.AddNode(Sys().Plus);
  L.AddNode(First);
  while (FToken == tkPlus || FToken == tkMinus) {
    bool Subtract = FToken == tkMinus;
    NextToken();
    TNode* Term = ParseProduct();
    L.AddNode(Subtract ? Negate(Term) : Term);
  }
  return L.Head();
}

bool TQuvexParser::StartsJuxtaposition() const {
  return FToken == tkIdent || FToken == tkSpace || FToken == tkInteger || FToken == tkFloat ||
         FToken == tkLP || FToken == tkLB;
}

// product -> postfix { '*' postfix | '/' postfix | postfix }; juxtaposition (2 Pi, x y,
// 2(x+1)) multiplies; a divisor becomes Power[operand, -1]
TNode* TQuvexParser::ParseProduct() {
  TNode* First = ParsePostfix();
  if (FToken != tkTimes && FToken != tkDivide && !StartsJuxtaposition()) return First;
  TCellList L;
  L.AddNode(Sys().Times);
  L.AddNode(First);
  for (;;) {
    if (FToken == tkTimes) {
      NextToken();
      L.AddNode(ParsePostfix());
    } else if (FToken == tkDivide) {
      NextToken();
      L.AddNode(Reciprocal(ParsePostfix()));
    } else if (StartsJuxtaposition()) {
      L.AddNode(ParsePostfix());
    } else {
      return L.Head();
    }
  }
}

// postfix -> primary [ '!' | '^' postfix ] { '[[' args ']]' | '[' args ']' }
TNode* TQuvexParser::ParsePostfix() {
  TDepthGuard Guard(ParseDepth, kMaxParseDepth);
  TNode* X = ParsePrimary();
  if (FToken == tkExplamation) {
    NextToken();
    return BuildChain({Sys().Factorial, X});
  }
  if (FToken == tkPower) {
    NextToken();
    TNode* Exponent = ParsePostfix();
    X = BuildChain({Sys().Power, X, Exponent});
  }
  TCell* PartNode = nullptr;  // the Part that later double-bracket groups extend
  while (FToken == tkLS) {
    NextToken();
    if (FToken == tkLS) {
      NextToken();
      TCell* Indices = ParseArgs(tkRS);
      if (!PartNode) {
        ExpectPartClose(msg::PartNotClosed, "");
        PartNode = Cons(Sys().Part, Cons(X, Indices));
        X = PartNode;
      } else {
        ExpectPartClose(msg::PartGroupNotClosed, X->Name());
        PartNode->Tail()->FNext = Indices;
      }
    } else {
      TCell* Args = ParseArgs(tkRS);
      if (FToken != tkRS) ErrorAtToken(msg::CallNotClosed);
      NextToken();
      X = Cons(X, Args);
      PartNode = nullptr;
    }
  }
  return X;
}

void TQuvexParser::ExpectPartClose(const char* Format, const std::string& Name) {
  for (int i = 0; i < 2; ++i) {
    if (FToken != tkRS) ErrorAtToken(Format, {Name});
    NextToken();
  }
}

// args -> [ statementseq { ',' statementseq } ], up to the closer
TCell* TQuvexParser::ParseArgs(TTokenID Closer) {
  if (FToken == Closer) return nullptr;
  TCellList L;
  L.AddNode(ParseStatementSeq());
  while (FToken == tkComma) {
    NextToken();
    L.AddNode(ParseStatementSeq());
  }
  return L.Head();
}

// primary -> identifier | number | '!' relation | '+' postfix | '-' postfix
//          | '(' statementseq ')' | '{' statementseq { ',' statementseq } '}'
TNode* TQuvexParser::ParsePrimary() {
  TDepthGuard Guard(ParseDepth, kMaxParseDepth);
  switch (FToken) {
    case tkIdent:
    case tkSpace:
      return ParseIdentifier();
    case tkInteger:
    case tkFloat:
      return ParseNumber();
    case tkExplamation: {
      NextToken();
      TNode* R = ParseRelation();
      return BuildChain({Sys().Not, R});
    }
    case tkPlus:
      NextToken();
      return ParsePostfix();
    case tkMinus:
      NextToken();
      return Negate(ParsePostfix());
    case tkLP: {
      NextToken();
      TNode* X = ParseStatementSeq();
      if (FToken != tkRP) Expected(tkRP);
      NextToken();
      return X;
    }
    case tkLB: {
      NextToken();
      TCellList L;
      L.AddNode(Sys().List);
      L.AddNode(ParseStatementSeq());
      while (FToken == tkComma) {
        NextToken();
        L.AddNode(ParseStatementSeq());
      }
      if (FToken != tkRB) Expected(tkRB);
      NextToken();
      return L.Head();
    }
    case tkRP:
    case tkRB:
      ErrorAtToken(msg::NeverCloses, {FTokenStr});
    case tkComma:
    case tkSemiColon:
      return Sys().Null;  // an empty argument: f[a,,b] is f[a, Null, b]
    default:
      ErrorAtToken(msg::ExprExpected);
  }
}

// identifier -> name [ '(' args ')' | '[[' args ']]' | '[' args ']' ]
TNode* TQuvexParser::ParseIdentifier() {
  bool SpaceAfter = FToken == tkSpace;
  TSymbol* Sym = GetSymbol(FTokenStr);
  NextToken();
  const std::string& Name = Sym->NameRef();
  if (UseWithParen) {
    // The plot variables and constants never take parenthesised arguments: x(y+1) is a product.
    if (Name == "x" || Name == "y" || Name == "z" || Name == "t" || Name == "Pi" || Name == "E")
      return Sym;
    if (SpaceAfter) return Sym;  // f (x) is a product; f [x] is still a call, through postfix
    if (FToken == tkLP) {
      NextToken();
      TCell* Args = ParseArgs(tkRP);
      if (FToken != tkRP) ErrorAtToken(msg::ArgsNotClosedParen, {Name});
      NextToken();
      return Cons(Sym, Args);
    }
  }
  if (FToken != tkLS) return Sym;
  NextToken();
  if (FToken == tkLS) {
    NextToken();
    TCell* Indices = ParseArgs(tkRS);
    ExpectPartClose(msg::PartNotClosed, "");
    return Cons(Sys().Part, Cons(Sym, Indices));
  }
  TCell* Args = ParseArgs(tkRS);
  if (FToken != tkRS) ErrorAtToken(msg::ArgsNotClosedBracket, {Name});
  NextToken();
  return Cons(Sym, Args);
}

// An integer beyond the 32-bit range, or a float, becomes a real constant of the same digits.
TNode* TQuvexParser::ParseNumber() {
  const std::string& Text = FTokenStr;
  const char* Begin = Text.data();
  const char* End = Begin + Text.size();
  TNode* Result;
  if (FToken == tkInteger) {
    std::int32_t I;
    auto [Ptr, Ec] = std::from_chars(Begin, End, I);
    if (Ec == std::errc() && Ptr == End) {
      Result = TConstant::CreateInt(I);
      NextToken();
      return Result;
    }
  }
  double D = 0;
  auto [Ptr, Ec] = std::from_chars(Begin, End, D, std::chars_format::fixed);
  if (Ec == std::errc::result_out_of_range && Ptr == End) {
    // Too many digits for a double: an overflow when the integer part is not zero.
    size_t Dot = Text.find('.');
    D = Text.substr(0, Dot).find_first_not_of('0') != std::string::npos
            ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (Ec != std::errc() || Ptr != End) {
    ErrorAtToken(msg::NumberExpected);
  }
  Result = TConstant::CreateReal(D);
  NextToken();
  return Result;
}

}  // namespace qv
