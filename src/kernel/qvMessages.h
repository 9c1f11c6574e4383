// Every message the kernel raises, in one place. Each is a format for FormatMessage ("%s" takes
// a name or printed form, "%d" an integer); the comment gives an input that produces it.
#pragma once

namespace qv::msg {

// --- node base operations ---------------------------------------------------------------
inline constexpr const char* NotReal = "%sは実数でありません";                 // Function[x, x][1][2] numerically
inline constexpr const char* CannotDerive = "%s は未定義のため微分できません";  // D[Floor[x], x]
inline constexpr const char* ArgCount = "%sが%d引数で呼ばれました.%sの引数は%d個です";  // Sin[1, 2]
inline constexpr const char* ArgCountOr = "%sが%d引数で呼ばれました.%sの引数は%dまたは%d個です";  // Log[]
inline constexpr const char* ArgCountAtLeast = "%sが%d引数で呼ばれました.%sの引数は%d個以上必要です";  // Which[1]
inline constexpr const char* ArgCountEven = "%sが%d引数で呼ばれました.%sの引数は偶数個必要です";  // Which[1, 2, 3]

// --- lexer and parser -------------------------------------------------------------------
inline constexpr const char* Undefined = "%s は未定義です";                           // a & b
inline constexpr const char* SyntaxViolation = " %s を含む式は文法に違反しています。";  // n!!
inline constexpr const char* ExprExpected = "式が必要です";                            // f[a,]
inline constexpr const char* NeverCloses = "%sで閉じられることはありません";           // {}
inline constexpr const char* NumberExpected = "数値が必要です";                        // 1.2.3
inline constexpr const char* IdentExpected = "識別子が必要です";
inline constexpr const char* RParenExpected = ") が必要です";                          // (1 + 2
inline constexpr const char* RBraceExpected = "} が必要です";                          // {1, 2
inline constexpr const char* LBracketExpected = "[ が必要です";
inline constexpr const char* RBracketExpected = "] が必要です";
inline constexpr const char* CommaExpected = ", が必要です";
inline constexpr const char* ArgsNotClosedBracket = "%s の引数を閉じる ] がありません";   // f[1
inline constexpr const char* ArgsNotClosedParen = "%s の引数を閉じる ) がありません";     // f(1
inline constexpr const char* PartNotClosed = "閉じる ]] がありません";                    // a[[1]
inline constexpr const char* PartGroupNotClosed = "%s の引数を閉じる ]] がありません";    // a[[1]][[2]
inline constexpr const char* CallNotClosed = "閉じる ] がありません";                     // (f)[1
// Bounds of this implementation: nesting that would exhaust the machine stack.
inline constexpr const char* NestingTooDeep = "式の入れ子が深すぎます";                   // 100000 "("
inline constexpr const char* TooLargeToPrint = "式が大きすぎて表示できません";             // a = {a, a} sixty times

// --- facade and numeric checks ----------------------------------------------------------
inline constexpr const char* RangeError = "RangeError";                                  // GetSliderVar(7)
inline constexpr const char* InvalidOperation = "%s が無効な演算を行いました";            // Sqrt[-1]
inline constexpr const char* InfiniteResult = "%s が 無限大の結果を出しました";           // 1/0
inline constexpr const char* Cancelled = "キャンセルされました";                          // Ctrl-C
inline constexpr const char* OutOfNodes = "メモリが不足しました (%d個のセルを使用中)";    // a 257^4 Table
// What a front end shows when an evaluation runs out of memory outside the node store.
inline constexpr const char* OutOfMemory = "メモリが不足しました";                       // Table[0, {10^12}]

// --- evaluation core --------------------------------------------------------------------
inline constexpr const char* RecursionTooDeep = "%s が %d回呼ばれました。再帰が深すぎます。";  // g[n] := g[n - 1]; g[1]
inline constexpr const char* BadFormalParams = "%s の仮引数にシンボル(シンボルのリスト)以外が含まれています。";  // Function[1, x][2]
inline constexpr const char* DuplicateSymbol = "シンボル %s が多重定義されています";        // f[x, x] := x
inline constexpr const char* SymbolListExpected = "シンボルのリストが必要です";
inline constexpr const char* TooFewArguments = "実引数の数が足りません";
inline constexpr const char* SymbolExpected = "シンボルが必要です";
inline constexpr const char* ListLengthMismatch = "リストの長さが一致しません。";            // {1, 2} + {3, 4, 5}
inline constexpr const char* CannotAssign = "%sには代入できません";                        // Sin = 3
inline constexpr const char* ExprWord = "式";                                              // f[2] = 3
inline constexpr const char* NonSymbolParam = "%sの仮引数リストにシンボル以外があります";   // f[1] := 2
inline constexpr const char* NotFound = "%sが見つかりません";                              // x =. with x unset
inline constexpr const char* ParamListDiffers = "%sの仮引数リストと異なります";            // f[y] =. after f[x] := x
inline constexpr const char* FirstArgNeedsList = "%s の第一引数にはリストが必要です";       // With[x, x]
inline constexpr const char* AssignmentNeeded = "%sのところには代入文が必要です";           // With[{x}, x]
inline constexpr const char* NoRealValue = "%s は実数値を持ちません";                     // numeric True && Hold
inline constexpr const char* NoValue = "%s は値を持ちません";                             // GetValue("x")
inline constexpr const char* NoValueTight = "%sは値を持ちません";                         // numeric f[1], f undefined

// --- arithmetic -------------------------------------------------------------------------
inline constexpr const char* IntegerOnly = "%sでは整数以外無効です";                       // 2.5!
inline constexpr const char* NegativeInteger = "%sでは負の整数は無効です";                 // (-3)!
inline constexpr const char* IntegerRangeExceeded = "整数の範囲を越えました";               // 171!
inline constexpr const char* IntegerArgNeeded = "%sの引数には整数が必要です";              // numeric 2.5!

// --- lists and iteration ----------------------------------------------------------------
inline constexpr const char* SecondArgNeedsList = "%sの第二引数にはリストが必要です";       // Table[i, i]
inline constexpr const char* EmptyIterator = "%sの反復子が空です";
inline constexpr const char* IteratorNoSymbol = "%sの反復子にシンボルがありません";         // Table[1, {1, 2}]
inline constexpr const char* IteratorNoValue = "%sの反復子%sの%sは値を持ちません";          // Table[i, {i, a}]
inline constexpr const char* ObjectTooLarge = "%sオブジェクトは大きすぎます";              // Table[i, {i, 300}]
inline constexpr const char* PartLengthExceeded = "%s: 式の長さを超えました";              // 1[[1]]
inline constexpr const char* PartDepthExceeded = "%s: 式の深さを超えました";               // {1}[[1, 1]]
inline constexpr const char* PartMissing = "%sの%d番目は存在しません";                      // {a, b, c}[[4]]
inline constexpr const char* PartBadIndex = "Partの違反、要素の指定には整数または整数のリストが必要です";  // {a}[[x]]
inline constexpr const char* ExprTooShort = "式の長さが短すぎます";                        // Rest[{a}]
inline constexpr const char* FirstArgNeedsExpr = "一番目の引数には式が必要です";            // Append[1, 2]
inline constexpr const char* NthArgNeedsExpr = "%sの第%d引数には式が必要です";              // Join[1]
inline constexpr const char* DifferentHeads = "異なるヘッドを持つ式は、結合できません";     // Join[{1}, f[2]]
inline constexpr const char* PositiveIntegerNeeded3rd = "三番目の引数には、正の整数が必要です";  // Flatten[{1}, x]
inline constexpr const char* ArgNeedsList = "%sの引数にはリストが必要です";                // Apply[f, 1]
inline constexpr const char* NotEnoughArgs = "%sの引数が足らない";                         // Thread[1]

// --- control flow -----------------------------------------------------------------------
inline constexpr const char* LoopTooLong = "%s内部での繰り返しが%d回を越えました。";        // While[True, 1]

// --- differentiation --------------------------------------------------------------------
inline constexpr const char* DerivativeOrderForm = "%s の第二引数%sが書式 {x, n} と違います";  // D[x^2, {x}]
inline constexpr const char* NotAVariable = "%s は有効な変数ではありません";               // D[x^2, 3]
inline constexpr const char* NotDifferentiable = "%sは微分できません";                     // D[Abs[x], x]

// --- other built-ins --------------------------------------------------------------------
inline constexpr const char* TooManyArgs = "%sの引数が多すぎます";                         // Random[1]
inline constexpr const char* NoTimer = "No timer available";
inline constexpr const char* PositiveIntegerNeeded = "正の整数が必要です";                 // Mandelbrot[0, 0, 10.0]
inline constexpr const char* FirstArgNeedsInteger = "第1引数には整数が必要です";           // BesselJ[1.5, 2]
inline constexpr const char* SecondArgNeedsPositive = "%sの第2引数には正の数が必要です";   // BesselY[0, -1]

}  // namespace qv::msg
