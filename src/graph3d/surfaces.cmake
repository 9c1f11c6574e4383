# The grid surfaces (Cartesian, parametric, spherical, cylindrical, of revolution): their vertex
# matrix, triangle and wire index lists, the series and their streaming.
target_sources(quvex_graph3d PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLSurfaceGrid.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLSurfaceMesh.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLGridSurfaceSeries.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLGridSurfaceStreaming.cpp
)
