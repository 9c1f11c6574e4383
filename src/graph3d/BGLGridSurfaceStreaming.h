// Registration of the grid surface kinds with the component streaming engine.
#pragma once

namespace qv {

// Registers the graph classes (RegisterBGLGraphClasses) and then, once, TBGLGridSurfaceSeries
// and its five kinds under their stored class names; later calls do nothing. Run before a
// graph holding grid surfaces is read.
void RegisterBGLGridSurfaceClasses();

}  // namespace qv
