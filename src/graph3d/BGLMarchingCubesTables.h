// The marching cubes tables (their rows live in BGLMarchingCubesTables.cpp).
//
// A cell of the grid has corners 0 = (i, j, k), 1 = (i+1, j, k), 2 = (i+1, j+1, k),
// 3 = (i, j+1, k) and 4 to 7 the same at k+1. Edges 0 to 3 join corners 0-1, 1-2, 2-3, 3-0,
// edges 4 to 7 join 4-5, 5-6, 6-7, 7-4, and edges 8 to 11 join 0-4, 1-5, 2-6, 3-7. The case
// of a cell has bit n set when corner n lies below the level.
#pragma once

#include <cstdint>

namespace qv::mc {

// Per case, bit n set when the surface crosses edge n.
extern const std::uint16_t EdgeTable[256];
// Per case, the triangles as edge numbers, three at a time, ended by -1.
extern const std::int8_t TriangleTable[256][16];

}  // namespace qv::mc
