// Validation and preparation of one graph record, independent of the view that will show it:
// the ranges are evaluated and checked (an error names the field it concerns), and the plot
// expression is parsed with the plot variables, the animation parameter and the sliders put
// in place of the user's symbols. A 2D or a 3D builder consumes the result.
#pragma once

#include <vector>

#include "qvKernel.h"
#include "qvPlotKinds.h"
#include "qvSettings.h"

namespace qv {

// Field numbers of a record that validation errors carry in EQuvexError::Tag, in validation
// order. Slider errors carry the slider (from 1) in Row and its column in Col (1 name, 2 start,
// 3 end, 4 step; 0 for the slider as a whole). The sample counts PlotPoints..PlotPoints3 a
// kind reads come last.
enum TPlotField {
  fdRangeMin = 1, fdRangeMax, fdHorzMin, fdHorzMax, fdVertMin, fdVertMax,
  fdParamMin, fdParamName, fdParamMax, fdParamStep, fdSliders,
  fdPlotPoints, fdPlotPoints2, fdPlotPoints3
};

// A tree kept from the collector while its holder lives.
class TKeptTree {
 public:
  TKeptTree() = default;
  TKeptTree(TQuvexKernel& Kernel, TNode* Tree);
  ~TKeptTree() { Release(); }
  TKeptTree(TKeptTree&& Other) noexcept;
  TKeptTree& operator=(TKeptTree&& Other) noexcept;
  TNode* Tree() const { return FTree; }

 private:
  void Release();
  TQuvexKernel* FKernel = nullptr;
  TNode* FTree = nullptr;
};

struct TPreparedPlot {
  const TPlotKind* Kind = nullptr;
  // Evaluated ranges (see TPlotKind for what each pair means to the kind); a pair a kind
  // skipped holds 0 .. 0.
  double Tmin = 0, Tmax = 0, Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;
  // The animation parameter runs Pmin, Pmin + Pstep, ... while at most Pmax: Frames values.
  bool Animated = false;
  double Pmin = 0, Pmax = 0, Pstep = 0;
  int Frames = 0;
  // The prepared expression, not yet evaluated: its plot variables are the kernel's iterator
  // symbols, its animation parameter the kernel's animation symbol and its sliders the
  // kernel's slider symbols (set to each slider's start value).
  TKeptTree Expression;
  std::vector<TRealNumSymbol*> Sliders;

  TNode* Tree() const { return Expression.Tree(); }
};

// The data range one axis of a 2D graph shows; an axis that scales to the data is not Fixed
// (its Min and Max are then unused). InPi: the axis counts in multiples of pi.
struct TAxisRange {
  bool Fixed;
  double Min, Max;
  bool InPi = false;
};
struct TAxisRanges {
  TAxisRange X, Y;
};
// The ranges of the axes of a 2D graph of Plot, with the record's option Automatic.
TAxisRanges AxisRangesOf(const TPreparedPlot& Plot, bool Automatic);
// Makes the next build of Record (prepared as Plot) show the axes as Shown, where an axis that
// scales to the data is not Fixed: a fixed axis the build would scale turns the option
// Automatic off, and an axis left to scale that Automatic would free (with no other axis then
// fixed by it) turns it on. Every pair an axis then shows is given that axis' extent as text,
// in multiples of pi ("2 Pi") for an axis counting in them, unless the pair already evaluates
// to it, so the user's expressions stay. An axis the kind never scales stays fixed. Returns
// whether Record changed.
bool StoreAxisRanges(TNodeData& Record, const TPreparedPlot& Plot, const TAxisRanges& Shown);

// Validates Data (writing the evaluated slider values back into its slider items) and prepares
// its expression. Raises EQuvexError, tagged with the field where one is to blame. A kind
// without a builder of its dimension is the caller's business.
TPreparedPlot PreparePlot(TQuvexKernel& Kernel, TNodeData& Data);

}  // namespace qv
