#include "qvPlotKinds.h"

#include <charconv>

#include "QPXYGraphBuilders.h"
#include "qvKernel.h"

namespace qv {

namespace {

using enum TPlotDimension;
using enum TRangePair;
using enum TRangeRole;
using S2 = TPlot2DSetting;
using S3 = TPlot3DSetting;

constexpr TPlotVariable X{"x", &TQuvexKernel::XVar}, Y{"y", &TQuvexKernel::YVar},
    Z{"z", &TQuvexKernel::ZVar}, T{"t", &TQuvexKernel::TVar}, S{"s", &TQuvexKernel::SVar},
    U{"u", &TQuvexKernel::UVar}, V{"v", &TQuvexKernel::VVar}, None{nullptr, nullptr};

constexpr std::array<std::int32_t S3::*, 3> kNo3D{nullptr, nullptr, nullptr};
constexpr std::array<std::int32_t S3::*, 3> kSurface3D{&S3::SamplesSurface, &S3::SamplesSurface2, &S3::SamplesSurface3};
constexpr std::array<std::int32_t S3::*, 3> kCurve3D{&S3::Samples3DCurve, nullptr, nullptr};
constexpr std::array<std::int32_t S3::*, 3> kField3D{&S3::SamplesField, &S3::SamplesField2, &S3::SamplesField3};

constexpr unsigned kCurveSamples = sfPoints | sfDivisions | sfMaxBend;

// Columns: number, name, keyword, dimension, variables, x axis pair, roles of the second and
// vertical pairs,
// automatic range, axes in front, default ranges (first pair, second and vertical pair),
// sample fields, 2D sample preference, 3D sample preferences, series, 2D builder.
constexpr TPlotKind kPlotKinds[] = {
    {0, "陽関数", "explicit", pd2D, {X, Y, None}, rpFirst, rrChecked, rrAxis, true, false, "-5", "5", "0", "5",
     kCurveSamples, &S2::SamplesExplicit, kNo3D, "TXYLineSeries", &CreateExplicitBuilder},
    {1, "媒介変数関数", "parametric", pd2D, {T, None, None}, rpSecond, rrAxis, rrAxis, true, true, "0", "2 Pi", "-2", "2",
     kCurveSamples, &S2::SamplesParametric, kNo3D, "TXYLineSeries", &CreateParametricBuilder},
    {2, "極関数", "polar", pd2D, {T, None, None}, rpSecond, rrAxis, rrAxis, true, true, "0", "2 Pi", "-2", "2",
     kCurveSamples, &S2::SamplesParametric, kNo3D, "TXYLineSeries", &CreatePolarBuilder},
    {3, "陰関数", "implicit", pd2D, {X, Y, None}, rpFirst, rrChecked, rrVariable, false, true, "-5", "5", "-5", "5",
     sfPoints, &S2::SamplesImplicit, kNo3D, "TXYIsoLineSeries", &CreateImplicitBuilder},
    {4, "等高線", "contour", pd2D, {X, Y, None}, rpFirst, rrChecked, rrVariable, false, true, "-1", "1", "-1", "1",
     sfPoints | sfDivisions, &S2::SamplesImplicit, kNo3D, "TXYContourSeries", &CreateContourBuilder},
    {5, "領域", "region", pd2D, {X, Y, None}, rpFirst, rrChecked, rrVariable, false, true, "-5", "5", "-5", "5",
     sfPoints, &S2::SamplesImplicit, kNo3D, "TXYInequalSeries", &CreateRegionBuilder},
    {6, "場", "field", pd2D, {X, Y, None}, rpFirst, rrChecked, rrVariable, false, true, "-5", "5", "-5", "5",
     sfPoints, &S2::SamplesField, kNo3D, "TXYArrowSeries", &CreateFieldBuilder},
    {7, "直交座標曲面", "surface", pd3D, {X, Y, None}, rpFirst, rrVariable, rrAxis, true, true, "-1", "1", "-1", "1",
     sfPoints | sfPoints2, nullptr, kSurface3D, "TBGLSurfaceSeries", nullptr},
    {8, "球面座標曲面", "spherical", pd3D, {S, T, None}, rpFirst, rrVariable, rrAxis, false, true, "0", "2 Pi", "0", "Pi",
     sfPoints | sfPoints2, nullptr, kSurface3D, "TBGLSphericalSurfaceSeries", nullptr},
    {9, "円筒座標曲面", "cylindrical", pd3D, {T, Z, None}, rpFirst, rrVariable, rrAxis, false, true, "0", "2 Pi", "1", "2",
     sfPoints | sfPoints2, nullptr, kSurface3D, "TBGLCylindricalGraphSeries", nullptr},
    {10, "媒介変数表面", "parametric-surface", pd3D, {U, V, None}, rpFirst, rrVariable, rrAxis, false, true, "0", "2 Pi", "0",
     "2 Pi", sfPoints | sfPoints2, nullptr, kSurface3D, "TBGLParamSurfaceSeries", nullptr},
    {11, "3D曲線", "space-curve", pd3D, {T, None, None}, rpFirst, rrChecked, rrChecked, false, true, "0", "2 Pi", "-1", "2 Pi",
     sfPoints, nullptr, kCurve3D, "TBGLLineSeries", nullptr},
    {12, "密度", "density", pd2D, {X, Y, None}, rpFirst, rrChecked, rrVariable, false, true, "-1", "1", "-1", "1",
     sfPoints, &S2::SamplesDencity, kNo3D, "TXYColorGridSeries", &CreateDensityBuilder},
    {13, "陰関数表面", "implicit-surface", pd3D, {X, Y, Z}, rpFirst, rrVariable, rrVariable, false, true, "-1", "1", "-1", "1",
     sfPoints | sfPoints2 | sfPoints3, nullptr, kSurface3D, "TBGLIsoSurfaceSeries", nullptr},
    {14, "回転体表面", "revolution", pd3D, {T, S, None}, rpFirst, rrVariable, rrAxis, false, true, "0", "1", "0", "2 Pi",
     sfPoints | sfPoints2, nullptr, kSurface3D, "TBGLRevolutionGraphSeries", nullptr},
    {15, "", "composite", pdComposite2D, {None, None, None}, rpFirst, rrChecked, rrChecked, false, true, "-5", "5", "-5", "5",
     0, nullptr, kNo3D, "", nullptr},
    {16, "", "composite-3d", pdComposite3D, {None, None, None}, rpFirst, rrChecked, rrChecked, false, true, "-5", "5", "-5", "5",
     0, nullptr, kNo3D, "", nullptr},
    {17, "3Dベクトル場", "vector-field-3d", pd3D, {X, Y, Z}, rpFirst, rrVariable, rrVariable, false, true, "-1", "1", "-1", "1",
     sfPoints | sfPoints2 | sfPoints3, nullptr, kField3D, "TBGLVector3DSeries", nullptr},
};

static_assert(std::size(kPlotKinds) == kPlotKindCount, "a row for every stored kind number");

constexpr bool NumberedInOrder() {
  for (int I = 0; I < kPlotKindCount; ++I)
    if (kPlotKinds[I].Number != I) return false;
  return true;
}
static_assert(NumberedInOrder(), "row i describes kind i");

constexpr int FirstOfDimension(TPlotDimension Dimension) {
  for (const TPlotKind& K : kPlotKinds)
    if (K.Dimension == Dimension) return K.Number;
  return -1;
}
static_assert(FirstOfDimension(pdComposite2D) >= 0 && FirstOfDimension(pdComposite3D) >= 0,
              "a composite kind of each dimension");

}  // namespace

int TPlotKind::VariableCount() const {
  int Count = 0;
  while (Count < 3 && Variables[static_cast<size_t>(Count)].Name) ++Count;
  return Count;
}

std::int32_t TPlotKind::DefaultSamples(const TPlot2DSetting& Setting2D, const TPlot3DSetting& Setting3D) const {
  if (DefaultSamples2D) return Setting2D.*DefaultSamples2D;
  if (DefaultSamples3D[0]) return Setting3D.*DefaultSamples3D[0];
  return TPlotOptions().PlotPoints();
}

std::span<const TPlotKind> PlotKinds() { return kPlotKinds; }

const TPlotKind* FindPlotKind(int Number) {
  if (Number < 0 || Number >= kPlotKindCount) return nullptr;
  return &kPlotKinds[Number];
}

const TPlotKind& CompositeKind(bool Is3D) {
  return kPlotKinds[FirstOfDimension(Is3D ? pdComposite3D : pdComposite2D)];
}

const TPlotKind* FindPlotKind(std::string_view Text) {
  for (const TPlotKind& K : kPlotKinds)
    if ((*K.Name && Text == K.Name) || Text == K.Keyword) return &K;
  int Number = -1;
  auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Number);
  if (Error != std::errc() || End != Text.data() + Text.size()) return nullptr;
  return FindPlotKind(Number);
}

}  // namespace qv
