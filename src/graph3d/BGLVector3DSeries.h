// A vector field in space: one arrow at the centre of each cell of a regular grid that divides
// the series' extents XMin .. ZMax (its sampling box, set by the builder) into NumXValues ×
// NumYValues × NumZValues cells.
//
// Arrow lengths: every vector is multiplied by one factor, so arrows keep the directions of
// the field in data coordinates and their lengths in proportion. The factor gives the largest
// vector of the field 0.9 of a cell along the axis where it reaches furthest in cells, so no
// arrow leaves its cell, and a field multiplied by any non-zero number draws the same picture.
// A zero vector draws no arrow.
//
// A builder sets the box and counts inside an update bracket and fills the series from a
// source lent to that one call (as a grid surface does); the series keeps the sampled vectors,
// never the source.
#pragma once

#include <vector>

#include "BGLGraphSeries.h"
#include "qvGridSource.h"

namespace qv {

namespace bglmsg {
// Fill with NumXValues = NumYValues = NumZValues = 1000: the counts and the largest number of
// cells.
inline constexpr const char* FieldCellsTooMany = "格子点が多すぎます (%d × %d × %d、最大 %d)";
}  // namespace bglmsg

// One cell's sample in data coordinates: its centre and the field's vector there; HasError
// when the field has no vector at the centre.
struct TArrowValue {
  bool HasError = true;
  TGLVector pos;
  TGLVector dir;
};

class TBGLVector3DSeries : public TBGLGraphSeries {
 public:
  // ---- construction
  // The three counts of another vector field; the base's look of any series.
  void Assign(const TBGLGraphSeries& Source) override;

  // ---- the grid (applies to the next Fill)
  // Cells along each axis: limits::kMinPlotPoints .. kMaxPlotPoints, else EBGLGraphError; Fill
  // refuses more than limits::kMaxFieldCells cells in all.
  int NumXValues() const { return FCounts[0]; }
  int NumYValues() const { return FCounts[1]; }
  int NumZValues() const { return FCounts[2]; }
  void SetNumXValues(int Value) { SetCount(0, Value); }
  void SetNumYValues(int Value) { SetCount(1, Value); }
  void SetNumZValues(int Value) { SetCount(2, Value); }

  // ---- data
  // Samples the vector at every cell's centre (z in the outer loop, x in the inner), then
  // replaces the series' vectors. Errors of Source, and EBGLGraphError FieldCellsTooMany before
  // any sampling, propagate and leave the previous vectors as they were.
  void Fill(TVectorSource& Source);
  // The counts and box of the last Fill; Value(I, J, K) for I < SampledCount(0), ...
  int SampledCount(int Axis) const { return FSampled[Axis]; }
  const TArrowValue& Value(int I, int J, int K) const;
  // Data units of an arrow per unit of the field (0 for a field that is zero everywhere).
  float ArrowScale() const { return FArrowScale; }
  // The arrow of a defined entry in data coordinates, centred on its cell's centre.
  TGLVector ArrowVector(const TArrowValue& Entry) const { return Entry.dir * FArrowScale; }
  // Entries that draw an arrow: defined, with a vector that is not zero.
  int ArrowCount() const;

 protected:
  // ---- overrides
  // Nothing to compute: the extents are the sampling box and the vectors come from Fill.
  void CreateValues() override {}
  void BuildGeometry(TGLGeometry& Geometry) override;

 private:
  friend struct TBGLCurveStreamAccess;
  void SetCount(int Axis, int Value);
  static bool DrawsArrow(const TArrowValue& Entry);

  int FCounts[3] = {5, 5, 5};
  int FSampled[3] = {0, 0, 0};
  TGLVector FStep;  // cell size in data units of the last Fill
  std::vector<TArrowValue> FValues;  // x index fastest, then y, then z
  float FArrowScale = 0;
};

}  // namespace qv
