#include "qvColorMaps.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Rounds to the nearest integer, ties to even, independent of the floating-point rounding
// mode in force.
double RoundHalfEven(double X) {
  const double Floor = std::floor(X);
  const double Fraction = X - Floor;
  if (Fraction > 0.5) return Floor + 1;
  if (Fraction < 0.5) return Floor;
  return std::fmod(Floor, 2.0) == 0 ? Floor : Floor + 1;
}

// The argument of a 2D scale: a NaN counts as 0 and everything is clamped to [0, 1], so no
// NaN or out-of-range value ever reaches an integer conversion or the table search.
double UnitArgument(double T) { return std::isnan(T) ? 0.0 : std::clamp(T, 0.0, 1.0); }

// The table segment k of t in [0, 1]: the first k with t − k/8 ≤ 1/8, at most 7 so that
// k + 1 is still an entry. KStart returns k/8 (exact: eighths are binary fractions).
int TableSegment(double T, double& KStart) {
  int K = 0;
  KStart = 0;
  while (K < 7 && T - KStart > 0.125) {
    KStart += 0.125;
    ++K;
  }
  return K;
}

TColorVector ClampedLinear(const TColorVector& From, const TColorVector& To, float B) {
  auto Channel = [B](float A, float C) { return std::max(0.0f, A + B * (C - A)); };
  return {Channel(From.Red, To.Red), Channel(From.Green, To.Green), Channel(From.Blue, To.Blue),
          1};
}

// The 3D maps that extrapolate beyond 0..1 (rainbow 2, pastel) take x itself; a NaN counts
// as 0 and an infinity as the nearer end, so the hue stays a finite number of degrees.
double HueArgument(float X) {
  if (std::isnan(X)) return 0;
  if (std::isinf(X)) return X > 0 ? 1 : 0;
  return X;
}

TColorVector TableVector(const TColorVectorTable& Table, float B) {
  double KStart = 0;
  const int K = TableSegment(B, KStart);
  const float T = (B - static_cast<float>(KStart)) / 0.125f;
  auto Channel = [T](float A, float C) { return std::fabs(A + (C - A) * T); };
  const TColorVector& Lo = Table[K];
  const TColorVector& Hi = Table[K + 1];
  return {Channel(Lo.Red, Hi.Red), Channel(Lo.Green, Hi.Green), Channel(Lo.Blue, Hi.Blue), 1};
}

TColorVector MapColor(const TValueColorSettings& S, float X, float B) {
  using enum TBGLGraphColorMap;
  switch (S.ColorMap) {
    case cmpRainbow1:
      return HsvColor(RoundHalfEven((1 - B) * 270.0), 1, 1);
    case cmpRainbow2:
      return HsvColor(RoundHalfEven(HueArgument(X) * 270), 1, 1);
    case cmpWarm:
      return ClampedLinear({1, 0, 0, 1}, {1, 1, 0, 1}, B);
    case cmpCool:
      return ClampedLinear({0, 0, 1, 1}, {1, 1, 1, 1}, B);
    case cmpPastel:
      return HsvColor(RoundHalfEven(-180 * HueArgument(X)) + 210, 0.6, 1);
    case cmpTemperature:
    case cmpJet:
    case cmpParula:
    case cmpMagma:
      return TableVector(S.MapColors, B);
  }
  return S.Color;
}

}  // namespace

// ---- 2D ---------------------------------------------------------------------------------

TColor BlendColor(TColor C1, TColor C2, double T) {
  const int P = static_cast<int>(RoundHalfEven(UnitArgument(T) * 100));
  auto Channel = [P](int A, int B) { return (A + (B - A) * P / 100) & 0xFF; };
  return RgbColor(Channel(RedOf(C1), RedOf(C2)), Channel(GreenOf(C1), GreenOf(C2)),
                  Channel(BlueOf(C1), BlueOf(C2)));
}

TColor HueColor(double T) {
  const TColorVector C = HsvColor(RoundHalfEven(UnitArgument(T) * 270), 1, 1);
  auto Channel = [](float V) { return static_cast<int>(RoundHalfEven(V * 255.0)); };
  return RgbColor(Channel(C.Red), Channel(C.Green), Channel(C.Blue));
}

TColor TableColor(const TColorTable& Table, double T) {
  T = UnitArgument(T);
  double KStart = 0;
  const int K = TableSegment(T, KStart);
  return BlendColor(Table[K], Table[K + 1], (T - KStart) / 0.125);
}

TColor TGridColorScale::ValueToColor(double Z) const {
  // Halved when the span itself overflows (values spanning ±1e308), so such a scale still
  // runs from its lowest to its highest colour.
  const bool Overflows = std::isinf(ZMax - ZMin) && std::isfinite(ZMax) && std::isfinite(ZMin);
  const double T = Overflows ? (Z / 2 - ZMin / 2) / (ZMax / 2 - ZMin / 2)
                             : (Z - ZMin) / (ZMax - ZMin);
  using enum TGraphPaintMode;
  switch (PaintMode) {
    case gpmNone:
      return StartColor;
    case gpmMonoColorScale:
      return BlendColor(StartColor, RgbColor(255, 255, 255), T);
    case gpmGrayScale:
      return BlendColor(RgbColor(0, 0, 0), RgbColor(255, 255, 255), T);
    case gpmGradationScale:
      return BlendColor(StartColor, EndColor, T);
    case gpmColorMap:
      break;
  }
  using enum TGraphColorMap;
  switch (ColorMap) {
    case gcpRainbow1:
      return HueColor(1 - UnitArgument(T));
    case gcpRainbow2:
      return HueColor(T);
    case gcpWarm:
      return BlendColor(RgbColor(255, 0, 0), RgbColor(255, 255, 0), T);
    case gcpCool:
      return BlendColor(RgbColor(0, 0, 255), RgbColor(255, 255, 255), T);
    case gcpJet:
      return TableColor(JetColors, T);
    case gcpParula:
      return TableColor(ParulaColors, T);
    case gcpTemperature:
      return TableColor(TemperatureColors, T);
    case gcpCustom:
      break;
  }
  return StartColor;
}

// ---- 3D ---------------------------------------------------------------------------------

TColorVector ColorToVector(TColor Color) {
  return {RedOf(Color) / 255.0f, GreenOf(Color) / 255.0f, BlueOf(Color) / 255.0f, 1};
}

TColor VectorToColor(const TColorVector& Color) {
  const auto Channel = [](float C) {
    return std::isnan(C) ? 0 : static_cast<int>(std::lround(std::clamp(C, 0.0f, 1.0f) * 255.0f));
  };
  return RgbColor(Channel(Color.Red), Channel(Color.Green), Channel(Color.Blue));
}

TColorVector HsvColor(double Hue, double Saturation, double Value) {
  double H = std::isfinite(Hue) ? std::fmod(Hue, 360.0) : 0.0;
  if (H < 0) H += 360;
  const double Sixth = H / 60;
  const int Sector = static_cast<int>(Sixth) % 6;
  const double F = Sixth - std::floor(Sixth);
  const double V = Value;
  const double P = V * (1 - Saturation);
  const double Q = V * (1 - Saturation * F);
  const double R = V * (1 - Saturation * (1 - F));
  auto Make = [](double Red, double Green, double Blue) {
    return TColorVector{static_cast<float>(Red), static_cast<float>(Green),
                        static_cast<float>(Blue), 1};
  };
  switch (Sector) {
    case 0: return Make(V, R, P);
    case 1: return Make(Q, V, P);
    case 2: return Make(P, V, R);
    case 3: return Make(P, Q, V);
    case 4: return Make(R, P, V);
    default: return Make(V, P, Q);
  }
}

bool LoadColorMapTable(TBGLGraphColorMap Map, TColorVectorTable& Table) {
  const TColorTable* Source = nullptr;
  switch (Map) {
    case TBGLGraphColorMap::cmpTemperature: Source = &TemperatureColors; break;
    case TBGLGraphColorMap::cmpJet: Source = &JetColors; break;
    case TBGLGraphColorMap::cmpParula: Source = &ParulaColors; break;
    case TBGLGraphColorMap::cmpMagma: Source = &MagmaColors; break;
    default: return false;
  }
  std::transform(Source->begin(), Source->end(), Table.begin(), ColorToVector);
  return true;
}

TColorVectorTable TValueColorSettings::DefaultMapColors() {
  TColorVectorTable Table;
  LoadColorMapTable(TBGLGraphColorMap::cmpJet, Table);
  return Table;
}

TColorVector ValueColor3D(const TValueColorSettings& S, float X) {
  if (!S.Shading) return {1, 1, 1, 1};
  if (S.Lighting) return {0, 0, 1, 1};  // the scene's lights do the shading
  // Brightness: 0.2 at and below 0 (and for a NaN), 1 at and above 1.
  const float B = std::isnan(X) || X < 0 ? 0.2f : X > 1 ? 1.0f : 0.8f * X + 0.2f;
  using enum TBGLGraphPaintMode;
  switch (S.PaintMode) {
    case gpmGrayScale:
      return {B, B, B, 1};
    case gpmColorScale:
      return {S.Color.Red * B, S.Color.Green * B, S.Color.Blue * B, 1};
    case gpmColorMap:
      return MapColor(S, X, B);
    case gpmColor:
    case gpmIlluminate:  // only reached when Lighting was switched off by hand
    case gpmIlluminateLineOnly:
      break;
  }
  return S.Color;
}

}  // namespace qv
