// Messages of the graph manager and the builders, in one place; the comment gives a record or
// an input that produces each.
#pragma once

namespace qv::msg {

inline constexpr const char* BadRange = "設定範囲が正しくありません";         // range 5 .. 5
inline constexpr const char* InvalidName = "無効な名前です";                  // animation parameter "1t"
// A graph has at most this many sliders.
inline constexpr const char* TooManySliders = "スライダーは%d個までです";                // a seventh slider
// A record whose kind has no builder of its dimension, by number.
inline constexpr const char* InvalidPlotKind = "描けないグラフの種類です (%d)";  // PlotKind 18; 0 with Plot3D
// A record asking for more grid nodes in all than its kind draws: the counts ("50 × 50 × 50")
// and the largest product.
inline constexpr const char* TooManyGridNodes = "格子点が多すぎます (%s、最大 %d)";  // 3D field of 50 per side
// Grid sizes a record asks for, checked before anything is sampled.
inline constexpr const char* BadSampleCount = "サンプル数は %d から %d です";    // PlotPoints 1
// An animation needs series in every frame, the same number in each.
inline constexpr const char* EmptyFirstFrame = "アニメーションの最初のフレームにグラフがありません";  // If[t > 0.5, Sin[x], Join[]]
inline constexpr const char* FrameSeriesChanged = "アニメーションのフレームごとにグラフの数が変わります";  // If[t > 0.5, {Sin[x], x}, Sin[x]]

// Shapes of plot expressions.
inline constexpr const char* BadFormat = "%s: 書式が違います";                               // {{1, 2}} explicit
inline constexpr const char* NeedsPairs = "%s: 長さ2のリスト(またはそのリスト)が必要です";   // {Cos[t], Sin[t], t}
inline constexpr const char* NoListAllowed = "%s: 書式が違います（リストは使えません）。";    // contour of a list
inline constexpr const char* BadFormatStop = "%s: 書式が違います。";                          // region of x < 1
inline constexpr const char* NoNestedList = "%s: 書式が違います（ネストしたリストは使えません）。";  // {{x == 1}} implicit surface
inline constexpr const char* NeedsTriples = "%s: 長さ3のリスト(または、そのリスト)が必要です";  // {Cos[u], Sin[u]}
inline constexpr const char* NeedsTriple = "%s: 長さ3のリストが必要です";                       // 3D field of {x, y}
inline constexpr const char* NeedsPair = "%sには長さ２のリストが必要です";                    // field of x
inline constexpr const char* NotEqualNotAllowed = "<> (等しくない)演算子は使えません";         // x^2 + y^2 <> 1
inline constexpr const char* NoRelation = "比較演算子がありません";                          // x^2 + y^2 - 1
inline constexpr const char* BadSeries = "%s: Bad Series";
inline constexpr const char* BadSurfaceSeries = "encounter bad Series";

// Plot names in the shape messages.
inline constexpr const char* ExplicitPlot = "陽関数のプロット";
inline constexpr const char* ParametricPlot = "媒介変数関数のプロット";
inline constexpr const char* ImplicitPlot = "陰関数のプロット";
inline constexpr const char* ContourPlot = "等高線のプロット";
inline constexpr const char* RegionPlot = "領域のプロット";
inline constexpr const char* FieldPlot = "場のプロット";
inline constexpr const char* SurfacePlot = "表面のプロット";
inline constexpr const char* ParamSurfacePlot = "媒介変数表面のプロット";
inline constexpr const char* SpaceCurvePlot = "3D曲線のプロット";
inline constexpr const char* RevolutionPlot = "回転体のプロット";
inline constexpr const char* IsoSurfacePlot = "等値面のプロット";
inline constexpr const char* VectorField3DPlot = "3Dベクターのプロット";

}  // namespace qv::msg
