// Registration of the isosurface series with the component streaming engine.
#pragma once

namespace qv {

// Registers the graph classes (RegisterBGLGraphClasses) and then, once, TBGLIsoSurfaceSeries
// under its stored class name; later calls do nothing. Run before a graph holding isosurfaces
// is read.
void RegisterBGLIsoSurfaceClasses();

}  // namespace qv
