// The lexer and parser: trees, messages and error positions.
#include "KernelTest.h"

namespace qv::test {
namespace {

// An empty fixture: each test here works through the kernel K and the helpers Tree, ErrorOf and
// Sys that it inherits from KernelTest.
class ParserTest : public KernelTest {};

TEST_F(ParserTest, TreesBeforeEvaluation) {
  // Each row pairs an input with the tree printed before evaluation. Several rows pin down choices
  // of the grammar: "1e5" is 1 times the symbol e5, "3." prints as the integer 3, "d" becomes D
  // because names ignore case, and a chain of three parts keeps the first part inner and merges
  // the later two, giving Part[Part[a, 1], 2, 3].
  const TRow Rows[] = {
      {"a; b", "CompoundExprs[a, b]"},
      {"a = b = c", "Assign[a, Assign[b, c]]"},
      {"f[x] := x^2", "SetDelayed[f[x], Power[x, 2]]"},
      {"a =.", "Unset[a]"},
      {"a - b", "Plus[a, Times[-1, b]]"},
      {"a/b c", "Times[a, Power[b, -1], c]"},
      {"-2 x", "Times[Times[-1, 2], x]"},
      {"a[[1, 2]][[3]]", "Part[Part[a, 1, 2], 3]"},
      {"a[[1]][[2]][[3]]", "Part[Part[a, 1], 2, 3]"},
      {"f[a][b]", "f[a][b]"},
      {"{1, 2}", "List[1, 2]"},
      {"2 Pi", "Times[2, Pi]"},
      {"2Pi", "Times[2, Pi]"},
      {"x2", "x2"},
      {"1e5", "Times[1, e5]"},
      {"n!=3", "NotEq[n, 3]"},
      {"n!^2", "! ^ を含む式は文法に違反しています。"},
      {"f[,a]", "f[Null, a]"},
      {"f[a,,b]", "f[a, Null, b]"},
      {"(;)", "CompoundExprs[Null, Null]"},
      {"a;", "CompoundExprs[a, Null]"},
      {"a; f[", "CompoundExprs[a, Null]"},
      {"12345678901", "12345678901"},
      {"2147483647", "2147483647"},
      {"2147483648", "2147483648"},
      {"1.5", "1.5"},
      {"3.", "3"},
      {"a < b < c", "Less[a, b, c]"},
      {"a <> b != c", "NotEq[a, b, c]"},
      {"!a == b", "Not[Eq[a, b]]"},
      {"a || b && c || q", "Or[a, And[b, c], q]"},
      {"d", "D"},
      {"a^b^c", "Power[a, Power[b, c]]"},
      {"2^-1", "Power[2, Times[-1, 1]]"},
      {"-x^2", "Times[-1, Power[x, 2]]"},
      {"+x", "x"},
      {"n!", "Factorial[n]"},
      {"{1,2}{3,4}", "Times[List[1, 2], List[3, 4]]"},
      {"2(x+1)", "Times[2, Plus[x, 1]]"},
      {"f[]", "f[]"},
      {"(f)[]", "f[]"},
      {"Function[x, x^2][3]", "Function[x, Power[x, 2]][3]"},
      {"SIN[x]", "Sin[x]"},
  };
  // The streamed input names the failing row, since all rows share one test.
  for (const TRow& R : Rows) EXPECT_EQ(Tree(R.Input), R.Expected) << "input: " << R.Input;
}

// Rows run with UseWithParen on or off. When it is on, a name directly followed by "(" is a call.
// x, Pi, E and a name followed by a blank still give Times, and square brackets are a call in
// every case.
TEST_F(ParserTest, CallSyntaxWithParentheses) {
  struct TSetting { bool On; const char* Input; const char* Expected; };
  const TSetting Rows[] = {
      {true, "Sin(x)", "Sin[x]"},
      {true, "f(a, b)", "f[a, b]"},
      {true, "f()", "f[]"},
      {true, "x(y)", "Times[x, y]"},
      {true, "Pi(2)", "Times[Pi, 2]"},
      {true, "E(2)", "Times[E, 2]"},
      {true, "f (x)", "Times[f, x]"},
      {true, "f [x]", "f[x]"},
      {true, "x(y+1)", "Times[x, Plus[y, 1]]"},
      {false, "f(x)", "Times[f, x]"},
      {false, "f (x)", "Times[f, x]"},
      {false, "Sin(x)", "Times[Sin, x]"},
  };
  for (const TSetting& R : Rows) {
    // The scope sets the switch for this row only and restores it at the end of each iteration.
    // Without it, an "on" row would leak into the "off" rows and into later tests.
    TSwitchScope WithParen(K.Parser()->UseWithParen, R.On);
    EXPECT_EQ(Tree(R.Input), R.Expected) << "input: " << R.Input << " with parentheses " << R.On;
  }
}

// Row and Col are the zero-based position that the error reports. For example, "a & b" points at
// column 2, the "&". Every message here must carry a position, which the HasPosition check
// enforces.
TEST_F(ParserTest, MessagesWithPositions) {
  struct TError { const char* Input; const char* Message; int Row; int Col; };
  const TError Rows[] = {
      {"a=.5", " 5 を含む式は文法に違反しています。", 0, 3},
      {"n!!", " ! を含む式は文法に違反しています。", 0, 2},
      {"a < b <= c", " <= を含む式は文法に違反しています。", 0, 6},
      {"f[a,]", "式が必要です", 0, 4},
      {"", "式が必要です", 0, 0},
      {"1 +", "式が必要です", 0, 3},
      {"{}", "}で閉じられることはありません", 0, 1},
      {")", ")で閉じられることはありません", 0, 0},
      {".", ". は未定義です", 0, 0},
      {"a & b", "& は未定義です", 0, 2},
      {"a | b", "| は未定義です", 0, 2},
      {"a : b", ": は未定義です", 0, 2},
      {"$x", "$ は未定義です", 0, 0},
      {"1.2.3", "数値が必要です", 0, 0},
      {"(1 + 2", ") が必要です", 0, 6},
      {"{1, 2", "} が必要です", 0, 5},
      {"f[1", "f の引数を閉じる ] がありません", 0, 3},
      {"Sin[1", "Sin の引数を閉じる ] がありません", 0, 5},
      {"f(1", "f の引数を閉じる ) がありません", 0, 3},
      {"a[[1]", "閉じる ]] がありません", 0, 5},
      {"a[[1]][[2]", "閉じる ]] がありません", 0, 10},
      {"a[[1]][[2]][[3", " の引数を閉じる ]] がありません", 0, 14},
      {"(f)[1", "閉じる ] がありません", 0, 5},
      {"x + あ", "あ は未定義です", 0, 4},
      {"(* \xF0\x9D\x91\xA5 *) \xE3\x81\x82", "\xE3\x81\x82 は未定義です", 0, 9},
      {"\xF0\x9D\x91\xA5", "\xF0\x9D\x91\xA5 は未定義です", 0, 0},
      {"1 + \xFF", "\xEF\xBF\xBD は未定義です", 0, 4},
      {"a\n)", " ) を含む式は文法に違反しています。", 1, 1},
      {"a +\n  b +\n    )", ")で閉じられることはありません", 2, 5},
  };
  for (const TError& R : Rows) {
    // ErrorOf gives the error that parsing the input raised, so the message and position can be
    // compared field by field.
    EQuvexError E = ErrorOf(R.Input);
    EXPECT_EQ(std::string(E.what()), R.Message) << "input: " << R.Input;
    EXPECT_EQ(E.Row, R.Row) << "input: " << R.Input;
    EXPECT_EQ(E.Col, R.Col) << "input: " << R.Input;
    EXPECT_TRUE(E.HasPosition) << "input: " << R.Input;
  }
}

TEST_F(ParserTest, CommentsAndBlanks) {
  // An unclosed "(*" runs to the end of the input, and "//" runs to the end of its line, ending at
  // "\r\n" as well as at "\n".
  const TRow Rows[] = {
      {"(* a comment *) 1 + 2", "Plus[1, 2]"},
      {"1 + (* inside *) 2", "Plus[1, 2]"},
      {"1 + 2 (* never closed", "Plus[1, 2]"},
      {"1 + 2 // to the end", "Plus[1, 2]"},
      {"1 + // first line\r\n2", "Plus[1, 2]"},
      {"1 + // first line\n2", "Plus[1, 2]"},
      // Full-width forms are blanks, as the input method of the sheet produced them.
      {"1\xEF\xBC\x8B" "2", "Times[1, 2]"},
      {"\xEF\xBB\xBF" "x", "x"},
  };
  for (const TRow& R : Rows) EXPECT_EQ(Tree(R.Input), R.Expected) << "input: " << R.Input;

  // Positions after comments count the line feeds inside them.
  EQuvexError E = ErrorOf("(* one\ntwo *) 1 +\n )");
  EXPECT_EQ(E.Row, 2);
  EXPECT_EQ(E.Col, 2);
  // "\r\n" counts as one line break, so this row gives the same position as the "\n" form below
  // it.
  E = ErrorOf("// comment\r\n1 + )");
  EXPECT_EQ(E.Row, 1);
  EXPECT_EQ(E.Col, 5);
  E = ErrorOf("// comment\n1 + )");
  EXPECT_EQ(E.Row, 1);
  EXPECT_EQ(E.Col, 5);
}

// Input made only of blanks or comments counts as blank. A lone "." does not, although it parses
// to the message ". は未定義です".
TEST_F(ParserTest, BlankSourceDetection) {
  TQuvexParser& P = *K.Parser();
  EXPECT_TRUE(P.IsBlankSource(""));
  EXPECT_TRUE(P.IsBlankSource("   \t"));
  EXPECT_TRUE(P.IsBlankSource("// only a comment"));
  EXPECT_TRUE(P.IsBlankSource("(* only *) "));
  EXPECT_FALSE(P.IsBlankSource("x"));
  EXPECT_FALSE(P.IsBlankSource("."));
}

// GetSymbol looks names up without regard to case and returns the same TSymbol. "ab" keeps that
// spelling as its Name although "Ab" was also asked for. "Ln" and "Set" resolve to the system
// symbols Log and Assign, so Tree prints Ln[x] as Log[x].
TEST_F(ParserTest, SymbolsAreInternedWithoutRegardToCase) {
  TQuvexParser& P = *K.Parser();
  TSymbol* Sin = P.GetSymbol("Sin");
  EXPECT_EQ(P.GetSymbol("SIN"), Sin);
  EXPECT_EQ(P.GetSymbol("sin"), Sin);
  EXPECT_EQ(Sin, Sys().Sin);
  TSymbol* Ab = P.GetSymbol("ab");
  EXPECT_EQ(P.GetSymbol("Ab"), Ab);
  EXPECT_EQ(Ab->Name(), "ab");
  EXPECT_EQ(P.GetSymbol("Ln"), Sys().Log);
  EXPECT_EQ(P.GetSymbol("Set"), Sys().Assign);
  EXPECT_EQ(Tree("Ln[x]"), "Log[x]");
}

}  // namespace
}  // namespace qv::test
