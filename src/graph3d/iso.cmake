# Isosurfaces: the marching cubes tables and algorithm on a plain float array, the series and
# its streaming; and the mesh export of every surface series (OBJ, STL, PLY), which writes its
# files through the exporter's safe save.
target_sources(quvex_graph3d PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLMarchingCubesTables.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLMarchingCubes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLIsoSurfaceSeries.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLIsoSurfaceStreaming.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLMeshExport.cpp
)
target_link_libraries(quvex_graph3d PRIVATE quvex_export quvex_limits)
