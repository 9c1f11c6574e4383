# Tests of the grid surfaces: the vertex matrix and index lists without any graph, the series
# with a graph, and their streaming.
add_executable(test_graph3d_surfaces
  ${CMAKE_CURRENT_SOURCE_DIR}/test_surface_grid.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_surface_mesh.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_surface_series.cpp
)
target_link_libraries(test_graph3d_surfaces PRIVATE quvex_graph3d GTest::gtest_main)
gtest_discover_tests(test_graph3d_surfaces DISCOVERY_MODE PRE_TEST)
