// Printed forms: FullForm (plain functional notation) and InputForm (the readable notation of
// the sheet, the definitions listing and documents). InputForm of a compound is Print of its
// head with the argument chain. Argument chains are joined iteratively; only nesting through
// elements recurses, under a depth guard.
#include "qvEval.h"
#include "qvMessages.h"

namespace qv {

namespace {
constexpr int kMaxPrintDepth = 5000;
// Shared structure can stand for more text than any display or file can hold (a list that
// holds itself twice, doubled sixty times). Printing counts the text it assembles, nested
// pieces included, and stops with a message past this budget.
constexpr size_t kPrintBudget = size_t{1} << 27;
size_t PrintedSoFar = 0;  // reset when an outermost print starts

std::string Form(TNode* N) { return N ? N->InputForm() : std::string(); }

void CheckPrinted(const std::string& Piece) {
  PrintedSoFar += Piece.size();
  if (PrintedSoFar > kPrintBudget) TNode::Error(msg::TooLargeToPrint);
  CheckCancelRequest();
}

// The guard of an outermost print also starts a new budget.
class TPrintGuard {
 public:
  TPrintGuard() : FDepth(GContext->PrintDepth, kMaxPrintDepth) {
    if (GContext->PrintDepth == 1) PrintedSoFar = 0;
  }

 private:
  TDepthGuard FDepth;
};

// The InputForms of a chain joined by Separator.
std::string Joined(TCell* Args, const char* Separator) {
  std::string Out;
  for (TCell* C = Args; C; C = C->FNext) {
    if (C != Args) Out += Separator;
    std::string Piece = Form(C->FElem);
    CheckPrinted(Piece);
    Out += Piece;
  }
  return Out;
}

std::string Parenthesized(TNode* N) {
  return IsCell(N) ? "(" + Form(N) + ")" : Form(N);
}

bool IsMinusOne(TNode* N) {
  TConstant* C = AsConstant(N);
  return C && C->RealValue() == -1.0;
}
}  // namespace

std::string TCell::FullForm() {
  TPrintGuard Guard;
  std::string Out = FElem ? FElem->FullForm() : std::string();
  Out += '[';
  Out += FNext ? FNext->ArgsForm() : std::string();
  Out += ']';
  return Out;
}

std::string TCell::ArgsForm() {
  std::string Out;
  for (TCell* C = this; C; C = C->FNext) {
    if (C != this) Out += ", ";
    if (!C->FElem) continue;
    std::string Piece = C->FElem->FullForm();
    CheckPrinted(Piece);
    Out += Piece;
  }
  return Out;
}

std::string TCell::InputForm() {
  TPrintGuard Guard;
  return FElem ? FElem->Print(FNext) : std::string();
}

// A head without a form of its own: h[a , b].
std::string TNode::Print(TCell* Args) { return InputForm() + "[" + Joined(Args, " , ") + "]"; }

// A compound head, such as Function[x, x^2][3]: (Function[x , x^2])[ 3 ].
std::string TCell::Print(TCell* Args) {
  return "(" + InputForm() + ")[ " + Joined(Args, " , ") + " ]";
}

// Relations, And, Or: a == b, p && q.
std::string TMultinary::Print(TCell* Args) {
  if (!Args) return TNode::Print(Args);
  return Joined(Args, (" " + FDelimiter + " ").c_str());
}

std::string TListAtom::Print(TCell* Args) { return "{" + Joined(Args, " , ") + "}"; }

// A term whose text starts with "-" follows directly: x - y prints x-y, x + y prints x + y.
std::string TPlus::Print(TCell* Args) {
  if (!Args) return TNode::Print(Args);
  std::string Out = Form(Args->FElem);
  for (TCell* C = Args->FNext; C; C = C->FNext) {
    std::string Term = Form(C->FElem);
    CheckPrinted(Term);
    if (Term.empty() || Term[0] != '-') Out += " + ";
    Out += Term;
  }
  return Out;
}

// A leading -1 factor becomes "-"; factors are separated by spaces; sums are parenthesized, and
// so is a later factor that starts with "-": x -y or 1 -Sin[x] printed bare would read as
// subtractions. The factor after a leading "-" stays bare (--x reads back as -(-x)).
std::string TTimes::Print(TCell* Args) {
  if (!Args) return TNode::Print(Args);
  std::string Out;
  TCell* C = Args;
  if (IsMinusOne(C->FElem)) {
    Out = "-";
    C = C->FNext;
  }
  for (TCell* First = C; C; C = C->FNext) {
    if (C != First) Out += ' ';
    bool IsSum = IsCell(C->FElem) && HeadOf(C->FElem) == Sys().Plus;
    std::string Factor = Form(C->FElem);
    CheckPrinted(Factor);
    bool Signed = C != First && !Factor.empty() && Factor[0] == '-';
    Out += IsSum || Signed ? "(" + Factor + ")" : Factor;
  }
  return Out;
}

// The shared -1 as exponent prints as a division: Power[b, -1] inside a product is "/ b".
std::string TPower::Print(TCell* Args) {
  if (ChainLength(Args) != 2) return TNode::Print(Args);
  TNode* Base = Args->FElem;
  TNode* Exponent = Args->FNext->FElem;
  if (Exponent == Sys().MinusOne) return "/ " + Parenthesized(Base);
  // A negative base in brackets: -2^x reads back as -(2^x).
  std::string BaseText = Parenthesized(Base);
  if (!BaseText.empty() && BaseText[0] == '-') BaseText = "(" + BaseText + ")";
  return BaseText + "^" + Parenthesized(Exponent);
}

std::string TFactorial::Print(TCell* Args) {
  if (ChainLength(Args) != 1) return TNode::Print(Args);
  return Parenthesized(Args->FElem) + "!";
}

std::string TAssign::Print(TCell* Args) {
  if (ChainLength(Args) != 2) return TNode::Print(Args);
  return Form(Args->FElem) + "=" + Form(Args->FNext->FElem);
}

// ":=" so that a printed delayed definition (inside a saved body) reads back as one.
std::string TSetDelayed::Print(TCell* Args) {
  if (ChainLength(Args) != 2) return TNode::Print(Args);
  return Form(Args->FElem) + ":=" + Form(Args->FNext->FElem);
}

// "x =." reads back as the same Unset.
std::string TUnset::Print(TCell* Args) {
  if (ChainLength(Args) != 1) return TNode::Print(Args);
  return Form(Args->FElem) + " =.";
}

}  // namespace qv
