// Published properties of the grid surfaces, in stream order with their stream defaults. This
// table is part of the document format: the order of the calls is the order in which the
// properties are written, after the base's.
#include "BGLGridSurfaceStreaming.h"

#include "BGLGraphStreaming.h"
#include "BGLGridSurfaceSeries.h"
#include "qvStreaming.h"

namespace qv {

// What only reading and writing may touch: the nested wire colour, and the parameter ranges
// stored as they are read (the stored pairs are put in order once the read ends, so that a
// stored UMin above the series' current UMax is not exchanged with it).
struct TBGLGridSurfaceStreamAccess {
  using S = TBGLGridSurfaceSeries;
  static TColorVector* WireColor(S& X) { return &X.FWireColor; }
  // An omitted value was equal to its stream default when it was written (the ranges: 0).
  static void BeginReading(S& X) {
    X.FNumXValues = X.FNumYValues = 25;
    X.FWirePitchHrzn = X.FWirePitchVirt = 1;
    X.FWireFrame = true;
    X.FUMin = X.FUMax = X.FVMin = X.FVMax = 0;
  }
  static void EndReading(S& X) {
    X.SetUMinMax(X.FUMin, X.FUMax);
    X.SetVMinMax(X.FVMin, X.FVMax);
  }
  static void SetUMin(S& X, float Value) { X.FUMin = Value; }
  static void SetUMax(S& X, float Value) { X.FUMax = Value; }
  static void SetVMin(S& X, float Value) { X.FVMin = Value; }
  static void SetVMax(S& X, float Value) { X.FVMax = Value; }
};

namespace {

using A = TBGLGridSurfaceStreamAccess;
using S = TBGLGridSurfaceSeries;

void RegisterGridSurface() {
  SeriesReadHooks(RegisterStreamClass<S>("TBGLGridSurfaceSeries").Inherits<TBGLGraphSeries>(), &A::BeginReading,
                  &A::EndReading)
      .Integer("NumXValues", &S::NumXValues, SetStored<S, &S::SetNumXValues>, 25)
      .Integer("NumYValues", &S::NumYValues, SetStored<S, &S::SetNumYValues>, 25)
      .Integer("WirePitchHrzn", &S::WirePitchHrzn, &S::SetWirePitchHrzn, 1)
      .Integer("WirePitchVirt", &S::WirePitchVirt, &S::SetWirePitchVirt, 1)
      .Boolean("WireFrame", &S::WireFrame, &S::SetWireFrame, true)
      .Object("WireColor", [](S& X) { return A::WireColor(X); })
      .Single("UMin", &S::UMin, &A::SetUMin)
      .Single("UMax", &S::UMax, &A::SetUMax)
      .Single("VMin", &S::VMin, &A::SetVMin)
      .Single("VMax", &S::VMax, &A::SetVMax)
      .Integer("GridWidth", &S::NumXValues, SetStored<S, &S::SetNumXValues>, StoreAlways)
      .Integer("GridHeight", &S::NumYValues, SetStored<S, &S::SetNumYValues>, StoreAlways);
  RegisterStreamClass<TBGLSurfaceSeries>("TBGLSurfaceSeries").Inherits<S>();
  RegisterStreamClass<TBGLParamSurfaceSeries>("TBGLParamSurfaceSeries").Inherits<S>();
  RegisterStreamClass<TBGLSphericalSurfaceSeries>("TBGLSphericalSurfaceSeries")
      .Inherits<TBGLParamSurfaceSeries>();
  RegisterStreamClass<TBGLCylindricalGraphSeries>("TBGLCylindricalGraphSeries")
      .Inherits<TBGLSphericalSurfaceSeries>();
  RegisterStreamClass<TBGLRevolutionGraphSeries>("TBGLRevolutionGraphSeries")
      .Inherits<TBGLParamSurfaceSeries>();
}

}  // namespace

void RegisterBGLGridSurfaceClasses() {
  static const bool Done = [] {
    RegisterBGLGraphClasses();
    RegisterGridSurface();
    return true;
  }();
  (void)Done;
}

}  // namespace qv
