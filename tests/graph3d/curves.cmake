# Tests of the space curves and 3D vector fields: the sampler without any graph, the series
# with and without a graph, their streaming, and pictures without any display (the context
# layer's test main).
add_executable(test_graph3d_curves
  ${CMAKE_CURRENT_SOURCE_DIR}/GLContextTestMain.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_curve_sampler.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_line_series.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_vector_series.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_curve_streaming.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_curve_render.cpp
)
target_link_libraries(test_graph3d_curves PRIVATE quvex_graph3d Qt6::Widgets GTest::gtest)
gtest_discover_tests(test_graph3d_curves
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_MODE PRE_TEST)
