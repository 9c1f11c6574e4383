// Registration of the 3D graph classes with the component streaming engine: the graph, its
// axes and walls, the series base, the camera, and the colour and vector objects they nest.
#pragma once

#include "BGLGraph.h"
#include "qvStreaming.h"

namespace qv {

// The setter of a stored integer (a grid count) that refuses bad values with EBGLGraphError:
// a refused stored value makes the document unreadable.
template <class S, void (S::*Set)(int)>
void SetStoredCount(S& X, int Value) {
  try {
    (X.*Set)(Value);
  } catch (const EBGLGraphError& E) {
    throw EStreamError(E.what());
  }
}

// Registers the classes once; later calls do nothing. The series kinds register after it,
// inheriting from "TBGLGraphSeries".
void RegisterBGLGraphClasses();

}  // namespace qv
