/*
 * Holds the table of plot kinds, one row per stored kind number, and the lookups over it.
 * Compile-time checks make a malformed table fail to build: a wrong row count, a row out of
 * numbered order, a value in the wrong sample column, or a missing composite kind of either
 * dimension. Kinds are found by number through a direct array index, or by Japanese name, keyword
 * or decimal text. MaxEqualSamples derives one shared count bound from the per-field limits and
 * the kind's node cap.
 */
#include "qvPlotKinds.h"

#include <algorithm>
#include <charconv>

#include "BGL3DGraphBuilders.h"
#include "BGLCurve3DBuilders.h"
#include "QPXYGraphBuilders.h"
#include "qvLimits.h"
#include "qvKernel.h"

namespace qv {

namespace {

using enum TPlotDimension;
using enum TRangePair;
using enum TRangeRole;
using S2 = TPlot2DSetting;
using S3 = TPlot3DSetting;

// Each variable pairs the name the user writes with the kernel accessor for its symbol; None has a
// null Name, which is where VariableCount stops counting.
constexpr TPlotVariable X{"x", &TQuvexKernel::XVar}, Y{"y", &TQuvexKernel::YVar},
    Z{"z", &TQuvexKernel::ZVar}, T{"t", &TQuvexKernel::TVar}, S{"s", &TQuvexKernel::SVar},
    U{"u", &TQuvexKernel::UVar}, V{"v", &TQuvexKernel::VVar}, None{nullptr, nullptr};

// Per kind, the 3D preferences that give PlotPoints, PlotPoints2 and PlotPoints3, with null where
// there is no preference; DefaultSamples reads only the first entry.
constexpr std::array<std::int32_t S3::*, 3> kNo3D{nullptr, nullptr, nullptr};
constexpr std::array<std::int32_t S3::*, 3> kSurface3D{&S3::SamplesSurface, &S3::SamplesSurface2, &S3::SamplesSurface3};
constexpr std::array<std::int32_t S3::*, 3> kCurve3D{&S3::Samples3DCurve, nullptr, nullptr};
constexpr std::array<std::int32_t S3::*, 3> kField3D{&S3::SamplesField, &S3::SamplesField2, &S3::SamplesField3};

// Adaptively sampled curves read a point count, a bisection depth and a bend limit; sfMaxBend is
// also what HasMarkers tests.
constexpr unsigned kCurveSamples = sfPoints | sfDivisions | sfMaxBend;

// Fields are in TGraph3DRules order {AutoBoxRatio, ZAxisRange}, so kZRange means a z axis range
// with no automatic box ratio.
constexpr TGraph3DRules kNoRules{false, false}, kZRange{false, true}, kBoxRatio{true, false},
    kZRangeBoxRatio{true, true};

// Sample bounds the data form offers.
using namespace limits;
// {0, 0} marks a sample-count field the kind's form does not show.
constexpr TSampleBounds kNoField{0, 0};
constexpr std::array<TSampleBounds, 3> kCurveBounds{{{kMinPlotPoints, kMaxPlotPoints}, kNoField, kNoField}};
constexpr std::array<TSampleBounds, 3> kGridBounds{{{kMinFormSamples, kMaxPlotPoints}, kNoField, kNoField}};
constexpr std::array<TSampleBounds, 3> kSquareBounds{
    {{kMinFormSamples, kMaxFormSurfaceSamples}, {kMinFormSamples, kMaxFormSurfaceSamples}, kNoField}};
constexpr std::array<TSampleBounds, 3> kSurfaceBounds{
    {{kMinFormSamples, kMaxFormSurfaceSamples}, {kMinFormSamples, kMaxFormSpaceSamples}, kNoField}};
constexpr std::array<TSampleBounds, 3> kSpaceBounds{{{kMinFormSamples, kMaxFormSurfaceSamples},
                                                     {kMinFormSamples, kMaxFormSpaceSamples},
                                                     {kMinFormSamples, kMaxFormSpaceSamples}}};
// Every grid side of a 3D vector field shares the one bound taken from kSamplesField3D.
constexpr TSampleBounds kField3DBounds{kSamplesField3D.Min, kSamplesField3D.Max};
constexpr std::array<TSampleBounds, 3> kVectorBounds{{kField3DBounds, kField3DBounds, kField3DBounds}};

using enum TRangeCopy;

// Columns: number, name, keyword, dimension, variables, x axis pair, roles of the second and
// vertical pairs, automatic range, axes in front, default ranges (first pair, second and
// vertical pair), sample fields, the most grid nodes in all, 2D sample preference, 3D sample
// preferences, series, 2D builder, 3D builder and the rules of a fresh 3D graph; the data
// form's caption, button place, template, example, range row labels, animation parameter, sample
// bounds, Copy rule and whether divisions are contour levels.
constexpr TPlotKind kPlotKinds[] = {
    {0, "陽関数", "explicit", pd2D, {X, Y, None}, rpFirst, rrChecked, rrAxis, true, false, "-5", "5", "0", "5",
     kCurveSamples, 0, &S2::SamplesExplicit, kNo3D, "TXYLineSeries", &CreateExplicitBuilder, nullptr, kNoRules,
     {"陽関数", 0, "y=f[x]", "Sin[x]", {"x", nullptr, "y"}, "t", kCurveBounds, rcFirstToVertical, false}},
    {1, "媒介変数関数", "parametric", pd2D, {T, None, None}, rpSecond, rrAxis, rrAxis, true, true, "0", "2 Pi", "-2", "2",
     kCurveSamples, 0, &S2::SamplesParametric, kNo3D, "TXYLineSeries", &CreateParametricBuilder, nullptr, kNoRules,
     {"媒介変数", 1, "{x[t], y[t]}", "{Sin[t], Cos[3t]}", {"t", "x", "y"}, "n", kGridBounds, rcSecondToVertical, false}},
    {2, "極関数", "polar", pd2D, {T, None, None}, rpSecond, rrAxis, rrAxis, true, true, "0", "2 Pi", "-2", "2",
     kCurveSamples, 0, &S2::SamplesParametric, kNo3D, "TXYLineSeries", &CreatePolarBuilder, nullptr, kNoRules,
     {"極関数", 2, "r=f[t]", "t", {"t", "x", "y"}, "n", kGridBounds, rcSecondToVertical, false}},
    {3, "陰関数", "implicit", pd2D, {X, Y, None}, rpFirst, rrChecked, rrVariable, false, true, "-5", "5", "-5", "5",
     sfPoints, 0, &S2::SamplesImplicit, kNo3D, "TXYIsoLineSeries", &CreateImplicitBuilder, nullptr, kNoRules,
     {"陰関数", 3, "f[x,y]==C", "x^2 + y^2 == 5^2", {"x", nullptr, "y"}, "t", kGridBounds, rcFirstToBoth, false}},
    {4, "等高線", "contour", pd2D, {X, Y, None}, rpFirst, rrChecked, rrVariable, false, true, "-1", "1", "-1", "1",
     sfPoints | sfDivisions, 0, &S2::SamplesImplicit, kNo3D, "TXYContourSeries", &CreateContourBuilder, nullptr, kNoRules,
     {"等高線", 4, "z=f[x,y]", "(x-y) Exp[-(x^2+y^2)]", {"x", nullptr, "y"}, "t", kGridBounds, rcFirstToBoth, true}},
    {5, "領域", "region", pd2D, {X, Y, None}, rpFirst, rrChecked, rrVariable, false, true, "-5", "5", "-5", "5",
     sfPoints, 0, &S2::SamplesImplicit, kNo3D, "TXYInequalSeries", &CreateRegionBuilder, nullptr, kNoRules,
     {"領域", 5, "{a, b,,,,,}", "{y>x^2-5, y<5}", {"x", nullptr, "y"}, "t", kGridBounds, rcFirstToBoth, false}},
    {6, "場", "field", pd2D, {X, Y, None}, rpFirst, rrChecked, rrVariable, false, true, "-5", "5", "-5", "5",
     sfPoints, 0, &S2::SamplesField, kNo3D, "TXYArrowSeries", &CreateFieldBuilder, nullptr, kNoRules,
     {"場", 6, "{f[x,y],g[x,y]}", "{x Cos[x y], y Sin[x y]}", {"x", nullptr, "y"}, "t", kGridBounds, rcFirstToBoth, false}},
    {7, "直交座標曲面", "surface", pd3D, {X, Y, None}, rpFirst, rrVariable, rrAxis, true, true, "-1", "1", "-1", "1",
     sfPoints | sfPoints2, kMaxSurfaceNodes, nullptr, kSurface3D, "TBGLSurfaceSeries", nullptr, &CreateCartesianSurfaceBuilder, kZRange,
     {"直交座標曲面", 0, "z=f[x,y]", "Sin[x y]", {"x", "y", "z"}, "t", kSquareBounds, rcFirstToSecond, false}},
    {8, "球面座標曲面", "spherical", pd3D, {S, T, None}, rpFirst, rrVariable, rrAxis, false, true, "0", "2 Pi", "0", "Pi",
     sfPoints | sfPoints2, kMaxSurfaceNodes, nullptr, kSurface3D, "TBGLSphericalSurfaceSeries", nullptr, &CreateSphericalSurfaceBuilder, kZRangeBoxRatio,
     {"球面座標曲面", 1, "r=f[t,s]", "1", {"s", "t", nullptr}, "n", kSurfaceBounds, rcNone, false}},
    {9, "円筒座標曲面", "cylindrical", pd3D, {T, Z, None}, rpFirst, rrVariable, rrAxis, false, true, "0", "2 Pi", "1", "2",
     sfPoints | sfPoints2, kMaxSurfaceNodes, nullptr, kSurface3D, "TBGLCylindricalGraphSeries", nullptr, &CreateCylindricalSurfaceBuilder, kZRange,
     {"円柱座標曲面", 2, "r=f[t,z]", "z", {"t", "z", nullptr}, "n", kSurfaceBounds, rcNone, false}},
    {10, "媒介変数表面", "parametric-surface", pd3D, {U, V, None}, rpFirst, rrVariable, rrAxis, false, true, "0", "2 Pi", "0",
     "2 Pi", sfPoints | sfPoints2, kMaxSurfaceNodes, nullptr, kSurface3D, "TBGLParamSurfaceSeries", nullptr, &CreateParamSurfaceBuilder, kZRange,
     {"媒介変数曲面", 3, "{f_x,f_y,f_z}", "{Cos[u], Sin[u] + Cos[v], Sin[v]}", {"u", "v", nullptr}, "t", kSurfaceBounds, rcNone, false}},
    {11, "3D曲線", "space-curve", pd3D, {T, None, None}, rpFirst, rrChecked, rrChecked, false, true, "0", "2 Pi", "-1", "2 Pi",
     sfPoints, 0, nullptr, kCurve3D, "TBGLLineSeries", nullptr, &CreateSpaceCurveBuilder, kNoRules,
     {"3D曲線", 5, "{x[t],y[t],z[t]}", "{Cos[t], Sin[t], t}", {"t", nullptr, nullptr}, "t", kGridBounds, rcNone, false}},
    {12, "密度", "density", pd2D, {X, Y, None}, rpFirst, rrChecked, rrVariable, false, true, "-1", "1", "-1", "1",
     sfPoints, 0, &S2::SamplesDencity, kNo3D, "TXYColorGridSeries", &CreateDensityBuilder, nullptr, kNoRules,
     {"密度", 7, "z=f[x,y]", "x^2-2x y+y^2", {"x", nullptr, "y"}, "t", kGridBounds, rcFirstToBoth, false}},
    {13, "陰関数表面", "implicit-surface", pd3D, {X, Y, Z}, rpFirst, rrVariable, rrVariable, false, true, "-1", "1", "-1", "1",
     sfPoints | sfPoints2 | sfPoints3, kMaxVolumeNodes, nullptr, kSurface3D, "TBGLIsoSurfaceSeries", nullptr, &CreateImplicitSurfaceBuilder, kBoxRatio,
     {"陰関数表面", 4, "f[x,y,z]==c", "x^2 + y^2 - z^2/2 == 1/2", {"x", "y", "z"}, "t", kSpaceBounds, rcFirstToBoth, false}},
    {14, "回転体表面", "revolution", pd3D, {T, S, None}, rpFirst, rrVariable, rrAxis, false, true, "0", "1", "0", "2 Pi",
     sfPoints | sfPoints2, kMaxSurfaceNodes, nullptr, kSurface3D, "TBGLRevolutionGraphSeries", nullptr, &CreateRevolutionBuilder, kZRange,
     {"回転体表面", 6, "r=f[t]", "t^4 - t^2", {"t", "s", nullptr}, "n", kSurfaceBounds, rcNone, false}},
    {15, "", "composite", pdComposite2D, {None, None, None}, rpFirst, rrChecked, rrChecked, false, true, "-5", "5", "-5", "5",
     0, 0, nullptr, kNo3D, "", nullptr, nullptr, kNoRules,
     {"", -1, "", "", {"x", nullptr, "y"}, "t", kCurveBounds, rcNone, false}},
    {16, "", "composite-3d", pdComposite3D, {None, None, None}, rpFirst, rrChecked, rrChecked, false, true, "-5", "5", "-5", "5",
     0, 0, nullptr, kNo3D, "", nullptr, nullptr, kNoRules,
     {"", -1, "", "", {"x", nullptr, "y"}, "t", kCurveBounds, rcNone, false}},
    {17, "3Dベクトル場", "vector-field-3d", pd3D, {X, Y, Z}, rpFirst, rrVariable, rrVariable, false, true, "-1", "1", "-1", "1",
     sfPoints | sfPoints2 | sfPoints3, kMaxFieldCells, nullptr, kField3D, "TBGLVector3DSeries", nullptr, &CreateVector3DBuilder, kZRangeBoxRatio,
     {"ベクトル場", 7, "{f_x,f_y,f_z}", "{ -y, x, 1}", {"x", "y", "z"}, "t", kVectorBounds, rcFirstToBoth, false}},
};

// Adding a row without raising kPlotKindCount, or the reverse, stops the build.
static_assert(std::size(kPlotKinds) == kPlotKindCount, "a row for every stored kind number");

constexpr bool NumberedInOrder() {
  for (int I = 0; I < kPlotKindCount; ++I)
    if (kPlotKinds[I].Number != I) return false;
  return true;
}
static_assert(NumberedInOrder(), "row i describes kind i");

// The rows are positional: a value put one column off (a node count among the sample fields)
// would still compile.
constexpr bool SampleColumnsInPlace() {
  // Any bit outside these five is taken as a value from another column; MaxNodes must be 0 (no
  // common bound) or at least 8.
  constexpr unsigned kAllFields = sfPoints | sfPoints2 | sfPoints3 | sfDivisions | sfMaxBend;
  for (const TPlotKind& K : kPlotKinds)
    if ((K.SampleFields & ~kAllFields) != 0 || K.MaxNodes < 0 || (K.MaxNodes != 0 && K.MaxNodes < 8)) return false;
  return true;
}
static_assert(SampleColumnsInPlace(), "sample fields and node bounds in their columns");

// Returns the Number of the first row of the dimension, or -1 when none exists; the assert below
// rules out -1 for both composite dimensions, which CompositeKind relies on.
constexpr int FirstOfDimension(TPlotDimension Dimension) {
  for (const TPlotKind& K : kPlotKinds)
    if (K.Dimension == Dimension) return K.Number;
  return -1;
}
static_assert(FirstOfDimension(pdComposite2D) >= 0 && FirstOfDimension(pdComposite3D) >= 0,
              "a composite kind of each dimension");

}  // namespace

// Starts from kMaxPlotPoints and lowers it to the bound of each PlotPoints field the kind uses,
// counting those fields as Sides. With a node cap, it then raises N from kMinPlotPoints while
// (N+1)^Sides still fits. For example, with Sides 3 and a cap of 125000, N stops at 50, because
// 51^3 is 132651. A kind with no count fields (the composites) gets kMaxPlotPoints unchanged.
int TPlotKind::MaxEqualSamples() const {
  int Max = limits::kMaxPlotPoints;
  int Sides = 0;
  for (std::size_t F = 0; F < kSampleCountFields.size(); ++F)
    if (Uses(kSampleCountFields[F])) {
      Max = std::min(Max, kMaxSampleCounts[F]);
      ++Sides;
    }
  // The largest n with n^Sides within MaxNodes, counted up from below: no rounding of a root.
  if (MaxNodes > 0 && Sides > 0) {
    // The product is kept in long long, so cubing counts near the limits cannot overflow int.
    auto Fits = [&](long long N) {
      long long Product = 1;
      for (int S = 0; S < Sides; ++S) Product *= N;
      return Product <= MaxNodes;
    };
    // N starts at the minimum and is returned as is even when the minimum's power already passes
    // MaxNodes.
    int N = limits::kMinPlotPoints;
    while (N < Max && Fits(N + 1)) ++N;
    Max = N;
  }
  return Max;
}

// Counts the leading variables with a Name, at most three: 2 for explicit {X, Y, None}, 1 for
// parametric, 0 for the composite rows.
int TPlotKind::VariableCount() const {
  int Count = 0;
  while (Count < 3 && Variables[static_cast<size_t>(Count)].Name) ++Count;
  return Count;
}

// 2D kinds read their own 2D preference and 3D kinds the preference of their first count. Rows
// with neither, the two composite kinds in this table, fall back to the PlotPoints of
// default-constructed options.
std::int32_t TPlotKind::DefaultSamples(const TPlot2DSetting& Setting2D, const TPlot3DSetting& Setting3D) const {
  if (DefaultSamples2D) return Setting2D.*DefaultSamples2D;
  if (DefaultSamples3D[0]) return Setting3D.*DefaultSamples3D[0];
  return TPlotOptions().PlotPoints();
}

// Composite kinds are neither 2D nor 3D, so they never have a builder; a 2D kind is judged only by
// Builder2D, even if a 3D factory were set.
bool TPlotKind::HasBuilder() const {
  if (Is2D()) return Builder2D != nullptr;
  return Is3D() && Builder3D != nullptr;
}

// The span views the static table, so it stays valid for the whole run.
std::span<const TPlotKind> PlotKinds() { return kPlotKinds; }

// The range check stands before indexing, because row position equals kind number.
const TPlotKind* FindPlotKind(int Number) {
  if (Number < 0 || Number >= kPlotKindCount) return nullptr;
  return &kPlotKinds[Number];
}

// Yields row 15 for 2D folders and row 16 for 3D ones, the first rows of those dimensions.
const TPlotKind& CompositeKind(bool Is3D) {
  return kPlotKinds[FirstOfDimension(Is3D ? pdComposite3D : pdComposite2D)];
}

// Names are compared only when non-empty, so empty text never matches a composite row's blank
// name. Text is compared byte for byte, so Japanese names must arrive in the table's encoding.
const TPlotKind* FindPlotKind(std::string_view Text) {
  for (const TPlotKind& K : kPlotKinds)
    if ((*K.Name && Text == K.Name) || Text == K.Keyword) return &K;
  int Number = -1;
  // Decimal text such as "13" gives implicit-surface. Any trailing character ("13x"), a leading
  // space or a plus sign, an empty string or an overflowing value gives null, and a negative
  // number parses but then fails the range check.
  auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Number);
  if (Error != std::errc() || End != Text.data() + Text.size()) return nullptr;
  return FindPlotKind(Number);
}

}  // namespace qv
