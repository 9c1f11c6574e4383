// Colour scales and colour maps: how a value becomes a colour, for the 2D grid series (toolkit
// colours with integer channels) and for the 3D series (colour vectors of four floats).
// Plain C++: the graph classes convert the results to their drawing colours.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qv {

// ---- colours ---------------------------------------------------------------------------
// A toolkit colour, 0x00BBGGRR. System colours (0xFF0000nn) must be resolved to plain RGB
// by the graph's ColorToRGB before they reach the blends: the blends read only the low 24
// bits.
using TColor = std::int32_t;

constexpr TColor RgbColor(int Red, int Green, int Blue) {
  return static_cast<TColor>((Red & 0xFF) | (Green & 0xFF) << 8 | (Blue & 0xFF) << 16);
}
constexpr int RedOf(TColor Color) { return Color & 0xFF; }
constexpr int GreenOf(TColor Color) { return (Color >> 8) & 0xFF; }
constexpr int BlueOf(TColor Color) { return (Color >> 16) & 0xFF; }

// A colour vector of the 3D side: red, green, blue, alpha in 0..1.
struct TColorVector {
  float Red = 0, Green = 0, Blue = 0, Alpha = 1;
  friend bool operator==(const TColorVector&, const TColorVector&) = default;
};

// ---- enumerations (streamed by name) -------------------------------------------------------
// Each list is written once; the enumeration and its names are generated from it, in the
// same order.
#define QV_GRAPH_PAINT_MODES(X) \
  X(gpmNone) X(gpmMonoColorScale) X(gpmGrayScale) X(gpmGradationScale) X(gpmColorMap)
#define QV_GRAPH_COLOR_MAPS(X)                                                             \
  X(gcpRainbow1) X(gcpRainbow2) X(gcpWarm) X(gcpCool) X(gcpJet) X(gcpParula) X(gcpTemperature) \
  X(gcpCustom)
#define QV_BGL_PAINT_MODES(X)                                                           \
  X(gpmIlluminate) X(gpmIlluminateLineOnly) X(gpmGrayScale) X(gpmColorScale) X(gpmColor) \
  X(gpmColorMap)
#define QV_BGL_COLOR_MAPS(X)                                                                 \
  X(cmpRainbow1) X(cmpRainbow2) X(cmpWarm) X(cmpCool) X(cmpTemperature) X(cmpJet) X(cmpPastel) \
  X(cmpParula) X(cmpMagma)
#define QV_ENUM_VALUE(Name) Name,
#define QV_ENUM_NAME(Name) std::string_view(#Name),

// The 2D and 3D paint modes share value names, so both are scoped.
enum class TGraphPaintMode { QV_GRAPH_PAINT_MODES(QV_ENUM_VALUE) };
enum class TGraphColorMap { QV_GRAPH_COLOR_MAPS(QV_ENUM_VALUE) };
enum class TBGLGraphPaintMode { QV_BGL_PAINT_MODES(QV_ENUM_VALUE) };
enum class TBGLGraphColorMap { QV_BGL_COLOR_MAPS(QV_ENUM_VALUE) };

inline constexpr std::array GraphPaintModeNames = {QV_GRAPH_PAINT_MODES(QV_ENUM_NAME)};
inline constexpr std::array GraphColorMapNames = {QV_GRAPH_COLOR_MAPS(QV_ENUM_NAME)};
inline constexpr std::array BGLGraphPaintModeNames = {QV_BGL_PAINT_MODES(QV_ENUM_NAME)};
inline constexpr std::array BGLGraphColorMapNames = {QV_BGL_COLOR_MAPS(QV_ENUM_NAME)};

#undef QV_ENUM_NAME
#undef QV_ENUM_VALUE
#undef QV_BGL_COLOR_MAPS
#undef QV_BGL_PAINT_MODES
#undef QV_GRAPH_COLOR_MAPS
#undef QV_GRAPH_PAINT_MODES

// ---- colour tables ---------------------------------------------------------------------
// Nine toolkit colours; entry k belongs to t = k/8. Shared by both sides (qvColorTables.cpp).
using TColorTable = std::array<TColor, 9>;
extern const TColorTable JetColors;
extern const TColorTable TemperatureColors;
extern const TColorTable ParulaColors;
extern const TColorTable MagmaColors;  // used by the 3D side only

// ---- 2D building blocks ----------------------------------------------------------------
// Every t below is taken as 0 when it is a NaN and clamped to [0, 1] otherwise, so values of
// any size (an empty or undefined grid gives a NaN t, a range of ±1e308 an infinite one)
// give the colours of the ends of the scale.

// C1 to C2 in steps of one percent: p = t·100 rounded (ties to even), channel
// c1 + ((c2 − c1)·p) div 100.
TColor BlendColor(TColor C1, TColor C2, double T);
// Hue t·270 degrees (rounded to a whole degree) at full saturation and value: red at 0,
// violet at 1.
TColor HueColor(double T);
// Linear between the two table entries around t, with BlendColor's one-percent steps.
TColor TableColor(const TColorTable& Table, double T);

// How a 2D grid series colours its values: the series' colour settings and the extremes of
// its finite node values.
struct TGridColorScale {
  TGraphPaintMode PaintMode = TGraphPaintMode::gpmGradationScale;
  TGraphColorMap ColorMap = TGraphColorMap::gcpWarm;
  TColor StartColor = RgbColor(255, 0, 0);  // plain RGB, see TColor
  TColor EndColor = RgbColor(255, 255, 0);
  double ZMin = 0;
  double ZMax = 1;

  // The colour of value Z, with t = (Z − ZMin)/(ZMax − ZMin).
  TColor ValueToColor(double Z) const;
};

// ---- 3D --------------------------------------------------------------------------------
using TColorVectorTable = std::array<TColorVector, 9>;

// Channels divided by 255, alpha 1.
TColorVector ColorToVector(TColor Color);
// The toolkit colour nearest to a colour vector: each channel times 255, rounded, within
// 0..255 (a NaN channel gives 0); alpha is dropped. Inverse of ColorToVector.
TColor VectorToColor(const TColorVector& Color);
// HSV to RGB with the hue in degrees (any real; taken modulo 360), alpha 1.
TColorVector HsvColor(double Hue, double Saturation, double Value);
// Loads the table of Map into Table for the four table maps and returns true; any other map
// leaves Table as it was and returns false.
bool LoadColorMapTable(TBGLGraphColorMap Map, TColorVectorTable& Table);

// The colouring settings of a 3D series. MapColors is the table last loaded by the series'
// ColorMap setter (a new series starts with jet).
struct TValueColorSettings {
  TBGLGraphPaintMode PaintMode = TBGLGraphPaintMode::gpmColorMap;
  TBGLGraphColorMap ColorMap = TBGLGraphColorMap::cmpJet;
  TColorVector Color{1, 0, 0, 1};
  bool Lighting = true;
  bool Shading = true;
  TColorVectorTable MapColors = DefaultMapColors();

  static TColorVectorTable DefaultMapColors();
};

// The colour of value X (normally already scaled to 0..1 by the graph's z range). The
// series' OnGetValueColor handler, when it has one, is asked before this.
TColorVector ValueColor3D(const TValueColorSettings& Settings, float X);

}  // namespace qv
