// Registration of the space curve and the 3D vector field with the component streaming engine.
#pragma once

namespace qv {

// Registers the graph classes (RegisterBGLGraphClasses) and then, once, TBGLLineSeries and
// TBGLVector3DSeries under their stored class names; later calls do nothing. Run before a graph
// holding them is read.
void RegisterBGLCurveClasses();

}  // namespace qv
