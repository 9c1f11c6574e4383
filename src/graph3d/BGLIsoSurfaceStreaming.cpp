// Published properties of the isosurfaces, in stream order with their stream defaults. This
// table is part of the document format: the order of the calls is the order in which the
// properties are written, after the base's. The samples are never stored: the builder fills
// the series again after a document is read.
#include "BGLIsoSurfaceStreaming.h"

#include "BGLGraph.h"
#include "BGLGraphStreaming.h"
#include "BGLIsoSurfaceSeries.h"
#include "qvStreaming.h"

namespace qv {

// What only reading and writing may touch: the nested wire colour, and the stream defaults an
// omitted value stood for.
struct TBGLIsoSurfaceStreamAccess {
  using S = TBGLIsoSurfaceSeries;
  static TColorVector* WireColor(S& X) { return &X.FWireColor; }
  static void BeginReading(S& X) {
    std::fill_n(X.FCounts, 3, 25);
    std::fill_n(X.FWireEvery, 3, 1);
    X.FWireFrame = true;
    X.FWireZOnly = false;
  }
  static void EndReading(S& X) { X.WiresChanged(); }
};

namespace {

using A = TBGLIsoSurfaceStreamAccess;
using S = TBGLIsoSurfaceSeries;

void RegisterIsoSurface() {
  SeriesReadHooks(RegisterStreamClass<S>("TBGLIsoSurfaceSeries").Inherits<TBGLGraphSeries>(), &A::BeginReading,
                  &A::EndReading)
      .Integer("NumXValues", &S::NumXValues, SetStored<S, &S::SetNumXValues>, 25)
      .Integer("NumYValues", &S::NumYValues, SetStored<S, &S::SetNumYValues>, 25)
      .Integer("NumZValues", &S::NumZValues, SetStored<S, &S::SetNumZValues>, 25)
      .Object("WireColor", [](S& X) { return A::WireColor(X); })
      .Boolean("WireZOnly", &S::WireZOnly, &S::SetWireZOnly, false)
      .Boolean("WireFrame", &S::WireFrame, &S::SetWireFrame, true)
      .Integer("WireXEvery", &S::WireXEvery, &S::SetWireXEvery, 1)
      .Integer("WireYEvery", &S::WireYEvery, &S::SetWireYEvery, 1)
      .Integer("WireZEvery", &S::WireZEvery, &S::SetWireZEvery, 1);
}

}  // namespace

void RegisterBGLIsoSurfaceClasses() {
  static const bool Done = [] {
    RegisterBGLGraphClasses();
    RegisterIsoSurface();
    return true;
  }();
  (void)Done;
}

}  // namespace qv
