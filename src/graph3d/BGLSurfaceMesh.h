// Which nodes of a grid surface's vertex matrix form its filled triangles and its wire lines.
// Plain index lists; the series turns them into geometry.
#pragma once

#include <vector>

#include "BGLSurfaceGrid.h"

namespace qv {

using TGridStrip = std::vector<TGridIndex>;

// Triangle strips of a surface whose nodes all have points: one per v index j up to
// Height − 2, [0][j+1], then [i][j], [i+1][j+1] for each i up to Width − 2, and [Width−1][j].
std::vector<TGridStrip> SurfaceStrips(int Width, int Height);

// Independent triangles, three nodes each, of a surface with nodes without point. In the cell
// A = [i][j], B = [i][j+1], C = [i+1][j+1], D = [i+1][j]: B A C and C A D, each when its three
// nodes have points; when neither could be drawn, B D C, else B A D. So a cell with one corner
// without point shows the triangle of the other three, one with two or more stays empty.
std::vector<TGridIndex> SurfaceTriangles(const TSurfaceVertexMatrix& Matrix);

// The wire mesh: lines along u on the v indices 0, PitchV, 2·PitchV, ..., then lines along v
// on the u indices 0, PitchU, .... A node without point ends a line; the next node with a point
// starts a new one, and pieces of a single node are left out. Pitches are at least 1.
std::vector<TGridStrip> WireStrips(const TSurfaceVertexMatrix& Matrix, int PitchU, int PitchV);

}  // namespace qv
