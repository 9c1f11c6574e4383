// The expression pad's buttons, one row each, in the order the pad shows them. Functions insert
// their brackets with the caret inside; operators come with blanks around them so the input
// stays readable.
#include "qvExprPad.h"

namespace qv {

namespace {

using enum TPadAction;

// Group labels. The pad starts a new group wherever the group text changes from one row to the
// next, so the rows of a group must stay adjacent in kButtons.
constexpr const char* kTrig = "三角・逆三角関数";
constexpr const char* kOther = "その他の関数";
constexpr const char* kExpLog = "指数･対数関数";
constexpr const char* kSums = "和  と  積";
constexpr const char* kDiff = "微分";
constexpr const char* kVars = "変数";
// The constants insert their name followed by a blank, so a following factor does not merge with
// the name.
constexpr const char* kConsts = "定数";
constexpr const char* kAssign = "代入";
// Assignment and definition are separate one-button groups, each with its own label.
constexpr const char* kDefine = "定義";
// Groups whose name starts with "#" show no label: logic, comparisons, arithmetic, brackets,
// digits (laid out as a keypad, four to a row) and editing.
constexpr const char* kLogic = "#logic";
// Five comparisons: five leaves one over four, so the pad lays them out five to a row, on a single
// row.
constexpr const char* kCompare = "#comparisons";
// Five operators, likewise a single row of five.
constexpr const char* kArith = "#arithmetic";
constexpr const char* kBrackets = "#brackets";
// Twelve keys, four to a row, giving three rows: 7 8 9 0, 4 5 6 ., 1 2 3 ,.
constexpr const char* kDigits = "#digits";
// Seven buttons, four to a row: four on the first row and three on the second.
constexpr const char* kEdit = "#editing";

// Columns: group, caption, hint, action, inserted text, caret back, key.
constexpr TPadButton kButtons[] = {
    {kTrig, "Sin", "正弦関数", paInsert, "Sin[]", 1, 0},
    {kTrig, "Cos", "余弦関数", paInsert, "Cos[]", 1, 0},
    {kTrig, "Tan", "正接関数", paInsert, "Tan[]", 1, 0},
    {kTrig, "Cot", "余接関数", paInsert, "Cot[]", 1, 0},
    {kTrig, "ArcSin", "逆正弦関数", paInsert, "ArcSin[]", 1, 0},
    {kTrig, "ArcCos", "逆余弦関数", paInsert, "ArcCos[]", 1, 0},
    {kTrig, "ArcTan", "逆正接関数", paInsert, "ArcTan[]", 1, 0},
    {kOther, "Abs", "絶対値", paInsert, "Abs[]", 1, 0},
    {kOther, "Round", "四捨五入", paInsert, "Round[]", 1, 0},
    {kOther, "Floor", "切り捨て", paInsert, "Floor[]", 1, 0},
    {kOther, "If", "If[test, truecase, falsecase]", paInsert, "If[,,]", 3, 0},
    {kExpLog, "Log", "自然対数", paInsert, "Log[]", 1, 0},
    {kExpLog, "Exp", "指数関数", paInsert, "Exp[]", 1, 0},
    {kExpLog, "Sqrt", "平方根", paInsert, "Sqrt[]", 1, 0},
    {kExpLog, "10^", "10のべき乗", paInsert, "10^", 0, 0},
    {kExpLog, "^2", "2乗", paInsert, "^2", 0, 0},
    {kExpLog, "^3", "3乗", paInsert, "^3", 0, 0},
    {kSums, "Sum", "Sum[式, イタレータ]", paInsert, "Sum[,{,,}]", 6, 0},
    {kSums, "Product", "Product[式, イタレータ]", paInsert, "Product[,{,,}]", 6, 0},
    {kSums, "Table", "Table[式, イタレータ]", paInsert, "Table[,{,,}]", 6, 0},
    {kDiff, "D", "微分 D[式 ,変数]", paInsert, "D[,]", 2, 0},
    {kVars, "x", "変数 x", paInsert, "x", 0, 0},
    {kVars, "y", "変数 y", paInsert, "y", 0, 0},
    {kVars, "z", "変数 z", paInsert, "z", 0, 0},
    {kVars, "n", "変数 n", paInsert, "n", 0, 0},
    {kVars, "u", "変数 u", paInsert, "u", 0, 0},
    {kVars, "v", "変数 v", paInsert, "v", 0, 0},
    {kVars, "s", "変数 s", paInsert, "s", 0, 0},
    {kVars, "t", "変数 t", paInsert, "t", 0, 0},
    {kConsts, "Pi", "円周率 π", paInsert, "Pi ", 0, 0},
    {kConsts, "e", "自然対数の底 e", paInsert, "e ", 0, 0},
    {kAssign, "=", "代入", paInsert, " = ", 0, 0},
    {kDefine, ":=", "定義", paInsert, " := ", 0, 0},
    {kLogic, "&&&&", "論理積", paInsert, "&&", 0, 0},
    {kLogic, "||", "論理和", paInsert, " || ", 0, 0},
    {kLogic, "!", "階乗・否定", paInsert, "!", 0, 0},
    {kCompare, "==", "等号", paInsert, " == ", 0, 0},
    {kCompare, "<", "より小さい", paInsert, " < ", 0, 0},
    {kCompare, "<=", "等しいかより小さい", paInsert, " <= ", 0, 0},
    {kCompare, ">", "より大きい", paInsert, " > ", 0, 0},
    {kCompare, ">=", "等しいかより大きい", paInsert, " >= ", 0, 0},
    {kArith, "^", "べき乗", paInsert, " ^ ", 0, 0},
    {kArith, "+", "", paInsert, " + ", 0, 0},
    {kArith, "-", "", paInsert, " - ", 0, 0},
    {kArith, "*", "乗算", paInsert, " * ", 0, 0},
    {kArith, "/", "除算", paInsert, " / ", 0, 0},
    {kBrackets, "( )", "グループのかっこ", paInsert, "()", 1, 0},
    {kBrackets, "[ ]", "引数を囲むかっこ", paInsert, "[]", 1, 0},
    {kBrackets, "{ }", "リストのかっこ", paInsert, "{,}", 2, 0},
    {kDigits, "7", "", paInsert, "7", 0, 0},
    {kDigits, "8", "", paInsert, "8", 0, 0},
    {kDigits, "9", "", paInsert, "9", 0, 0},
    {kDigits, "0", "", paInsert, "0", 0, 0},
    {kDigits, "4", "", paInsert, "4", 0, 0},
    {kDigits, "5", "", paInsert, "5", 0, 0},
    {kDigits, "6", "", paInsert, "6", 0, 0},
    {kDigits, ".", "小数点", paInsert, ".", 0, 0},
    {kDigits, "1", "", paInsert, "1", 0, 0},
    {kDigits, "2", "", paInsert, "2", 0, 0},
    {kDigits, "3", "", paInsert, "3", 0, 0},
    {kDigits, ",", "式の区切り", paInsert, ",", 0, 0},
    {kEdit, "DEL", "削除", paKey, "", 0, Qt::Key_Delete},
    {kEdit, "BS", "バックスペース", paKey, "", 0, Qt::Key_Backspace},
    {kEdit, "←", "左へ移動", paKey, "", 0, Qt::Key_Left},
    {kEdit, "→", "右へ移動", paKey, "", 0, Qt::Key_Right},
    {kEdit, "戻す", "元に戻す", paUndo, "", 0, 0},
    {kEdit, "(空白)", "スペース", paInsert, " ", 0, 0},
    {kEdit, "ヘルプ", "ヘルプファイルを表示", paHelp, "", 0, 0},
};

}  // namespace

// kButtons has static storage, so references to its rows stay valid for the whole run of the
// program.
std::span<const TPadButton> PadButtons() { return kButtons; }

}  // namespace qv
