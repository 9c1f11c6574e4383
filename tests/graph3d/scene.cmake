# The scene layer's tests: the graph object, its axes, the series base, streaming, and
# pictures of a rendered graph without any display (the context layer's test main).
add_executable(test_graph3d_scene
  ${CMAKE_CURRENT_SOURCE_DIR}/GLContextTestMain.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SceneTestSupport.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_gl_scene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_bgl_axis.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_bgl_graph.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_bgl_series.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_bgl_streaming.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_scene_labels.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_scene_render.cpp
)
target_link_libraries(test_graph3d_scene PRIVATE quvex_graph3d Qt6::Widgets GTest::gtest)
gtest_discover_tests(test_graph3d_scene
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_MODE PRE_TEST)
