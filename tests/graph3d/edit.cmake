# The 3D graph edit dialog on the offscreen platform (no drawing: only the graph's state).
add_executable(test_graph3d_edit
  ${CMAKE_CURRENT_SOURCE_DIR}/GLContextTestMain.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_graph3d_edit_form.cpp
)
target_link_libraries(test_graph3d_edit PRIVATE quvex_graph3dedit Qt6::Test GTest::gtest)
gtest_discover_tests(test_graph3d_edit
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_MODE PRE_TEST)
