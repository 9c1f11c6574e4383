// Registration of the 3D graph classes with the component streaming engine: the graph, its
// axes and walls, the series base, the camera, and the colour and vector objects they nest.
#pragma once

namespace qv {

// Registers the classes once; later calls do nothing. The series kinds register after it,
// inheriting from "TBGLGraphSeries".
void RegisterBGLGraphClasses();

}  // namespace qv
