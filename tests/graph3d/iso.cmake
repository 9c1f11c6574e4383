# Tests of the isosurfaces: marching cubes alone on sampled fields, the series, and the mesh
# export of isosurfaces and grid surfaces read back from their files, and pictures of a lit
# isosurface without any display (the context layer's test main).
add_executable(test_graph3d_iso
  ${CMAKE_CURRENT_SOURCE_DIR}/GLContextTestMain.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_marching_cubes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_iso_series.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_mesh_export.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_iso_render.cpp
)
target_link_libraries(test_graph3d_iso PRIVATE quvex_graph3d quvex_export quvex_limits Qt6::Widgets GTest::gtest)
gtest_discover_tests(test_graph3d_iso
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_MODE PRE_TEST)
