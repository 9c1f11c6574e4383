// The 3D builders of space curves and vector fields in space, made by the plot-kind table's
// factories like the surface builders (BGL3DGraphBuilders.h).
#pragma once

#include "BGL3DGraphBuilders.h"

namespace qv {

// Kind 11: {x, y, z} of t, or a list of such triples, one space curve each.
std::unique_ptr<T3DGraphBuilder> CreateSpaceCurveBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New);
// Kind 17: {vx, vy, vz} of (x, y, z), one vector field.
std::unique_ptr<T3DGraphBuilder> CreateVector3DBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New);

}  // namespace qv
