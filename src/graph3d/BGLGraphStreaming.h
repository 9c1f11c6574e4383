// Registration of the 3D graph classes with the component streaming engine: the graph, its
// axes and walls, the series base, the camera, and the colour and vector objects they nest.
#pragma once

#include "BGLGraph.h"
#include "qvStreaming.h"

namespace qv {

// The setter of a stored integer (a count, a width) that refuses bad values with
// EBGLGraphError: a refused stored value makes the document unreadable.
template <class S, void (S::*Set)(int)>
void SetStored(S& X, int Value) {
  try {
    (X.*Set)(Value);
  } catch (const EBGLGraphError& E) {
    throw EStreamError(E.what());
  }
}

// The read hooks of a series class. The engine runs only the nearest class's hooks, so every
// series class reads through these: the series is loading (computes nothing) from the start of
// the read to its end, and is rebuilt then. Begin resets what an omitted property stands for,
// End applies what needs all properties read (ranges put in order); either may be null.
template <class S>
TClassDef<S>& SeriesReadHooks(TClassDef<S>& Def, void (*Begin)(S&) = nullptr, void (*End)(S&) = nullptr) {
  return Def
      .OnReadStart([Begin](S& X) {
        X.SetLoading(true);
        if (Begin) Begin(X);
      })
      .OnLoaded([End](S& X) {
        if (End) End(X);
        X.SetLoading(false);
        X.StructureChanged();
      })
      .OnReadAbort([End](S& X) {
        if (End) End(X);
        X.SetLoading(false);
      });
}

// Registers the classes once; later calls do nothing. The series kinds register after it,
// inheriting from "TBGLGraphSeries".
void RegisterBGLGraphClasses();

}  // namespace qv
