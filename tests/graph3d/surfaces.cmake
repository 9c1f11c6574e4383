# Tests of the grid surfaces: the vertex matrix and index lists without any graph, the series
# with and without a graph, their streaming, and pictures of rendered surfaces without any
# display (the context layer's test main).
add_executable(test_graph3d_surfaces
  ${CMAKE_CURRENT_SOURCE_DIR}/GLContextTestMain.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_surface_grid.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_surface_mesh.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_surface_series.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_surface_streaming.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_surface_render.cpp
)
target_link_libraries(test_graph3d_surfaces PRIVATE quvex_graph3d Qt6::Widgets GTest::gtest)
gtest_discover_tests(test_graph3d_surfaces
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_MODE PRE_TEST)
