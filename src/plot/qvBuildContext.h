// What a builder may use while it makes series: the prepared plot, the record's options, the
// 2D and 3D preferences and the line palette, and the symbols that stand for the plot variables. A
// builder sees neither the graph manager nor the kernel facade.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "QPGraphTypes.h"
#include "qvPreparedPlot.h"
#include "qvSettings.h"

namespace qv {

// One entry of the line palette of new series: pen colour, pen style and width.
struct TSeriesPen {
  TColor Color = clBlack;
  TPenStyle Style = psSolid;
  int Width = 1;
};
using TSeriesPens = std::array<TSeriesPen, 8>;

// The pens of new line series from the line scheme of the preferences: the custom lines, the
// eight default colours, or black and grey in five dash styles.
TSeriesPens SeriesPensFrom(const TPlot2DSetting& Setting);

class TBGLGraphSeries;
// Old 3D series a build replaced, in the order they were taken out of the graph.
using TRetiredSeries = std::vector<std::unique_ptr<TBGLGraphSeries>>;

struct TBuildContext {
  const TPreparedPlot& Plot;
  const TPlotOptions& Options;
  const TPlot2DSetting& Setting2D;
  const TPlot3DSetting& Setting3D;
  const TSeriesPens& Pens;
  // The symbols of the first, second and third plot variable in the prepared expression.
  std::array<TSymbol*, 3> Variables;
  // Where a 3D builder puts the old series it replaces, so that the manager can put them back
  // when the build fails; null: they are destroyed at once.
  TRetiredSeries* Retired = nullptr;
  // The palette place of the first new series: the series a composite graph already holds, so
  // that each of its members' curves takes the next colour instead of all taking the first.
  int PaletteOffset = 0;
};

}  // namespace qv
