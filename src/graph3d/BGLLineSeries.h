// A space curve: the points of a parameter curve t ↦ (x, y, z), sampled adaptively
// (BGLCurveSampler.h) and drawn as line strips, one per piece between undefined stretches.
//
// A builder sets the interval and sampling inside an update bracket and fills the series from
// a source lent to that one call:
//
//   TUpdateBracket Bracket(S);
//   S.SetMinMax(0, 8 * Pi); S.SetPlotPoints(25);
//   S.Fill(Source);  // samples the curve now, while Source exists
//   Bracket.Close();
//
// The series keeps the sampled points (data coordinates), never the source. Interval and
// sampling settings apply to the next Fill.
#pragma once

#include "BGLCurveSampler.h"
#include "BGLGraphSeries.h"
#include "qvGridSource.h"

namespace qv {

namespace bglmsg {
// Fill of a curve defined at fewer than two sampled parameters ({Sqrt[-1 - t^2], t, t}).
inline constexpr const char* NoCurvePoints = "該当する点がありません";
}  // namespace bglmsg

class TBGLLineSeries : public TBGLGraphSeries {
 public:
  // ---- construction
  // Line colour and width and the sampling settings of another line series; the base's look
  // of any series. Neither the points nor the interval.
  void Assign(const TBGLGraphSeries& Source) override;

  // ---- the interval and sampling (apply to the next Fill)
  float TMin() const { return FTMin; }
  float TMax() const { return FTMax; }
  // A reversed interval is exchanged; a span below 1e-8 becomes 1e-8 above the minimum.
  void SetMinMax(float AMin, float AMax);
  void SetTMin(float Value) { SetMinMax(Value, FTMax); }
  void SetTMax(float Value) { SetMinMax(FTMin, Value); }
  // Initial samples: limits::kMinPlotPoints .. kMaxPlotPoints, else EBGLGraphError.
  int PlotPoints() const { return FPlotPoints; }
  void SetPlotPoints(int Value);
  // Bisection depth for bending: 0 .. limits::kMaxPlotDivisions, else EBGLGraphError.
  int PlotDivision() const { return FPlotDivision; }
  void SetPlotDivision(int Value);
  // Largest turn in degrees left between two chords: 1 .. 179, else EBGLGraphError.
  int MaxBend() const { return FMaxBend; }
  void SetMaxBend(int Value);

  // ---- the look; a change rebuilds
  // The curve's colour in the single-colour paint mode (gpmColor); the other modes colour it
  // by height, and lit modes take the lights' colours.
  TColorVector LineColor() const { return FLineColor; }
  void SetLineColor(const TColorVector& Value);
  // In pixels; 0 (the default) draws 3 pixels wide. 0 .. limits::kMaxLineWidth, else
  // EBGLGraphError.
  int LineWidth() const { return FLineWidth; }
  void SetLineWidth(int Value);
  float DrawnLineWidth() const { return FLineWidth > 0 ? float(FLineWidth) : 3.0f; }

  // ---- data
  // Samples the curve from Source, then replaces the series' points and extents (at the end of
  // the update bracket when inside one). Errors of Source, and EBGLGraphError NoCurvePoints
  // when fewer than two points are defined, propagate and leave the previous points as they
  // were.
  void Fill(TCurveSource& Source);
  const TSpaceCurve& Curve() const { return FCurve; }

 protected:
  // ---- overrides
  // Extents from the points (the points themselves come from Fill).
  void CreateValues() override;
  void BuildGeometry(TGLGeometry& Geometry) override;

 private:
  friend struct TBGLCurveStreamAccess;
  TColorVector PointColor(const TGLVector& P) const;

  float FTMin = 0, FTMax = 25.132742f;  // 8π
  int FPlotPoints = 25;
  int FPlotDivision = 5;
  int FMaxBend = 5;
  TColorVector FLineColor{0, 0, 1, 1};
  int FLineWidth = 0;
  TSpaceCurve FCurve;
};

}  // namespace qv
