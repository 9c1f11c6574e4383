# The context layer's tests. Shared by both programs: the test views.
add_library(quvex_glcontext_test_support STATIC GLTestView.cpp)
target_include_directories(quvex_glcontext_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quvex_glcontext_test_support PUBLIC quvex_glcontext Qt6::Gui PRIVATE OpenGL::GL)

# Without any display: the program removes DISPLAY and runs on the offscreen platform.
add_executable(test_glcontext
  GLContextTestMain.cpp
  test_gl_offscreen.cpp
)
target_link_libraries(test_glcontext PRIVATE quvex_glcontext_test_support quvex_limits Qt6::Widgets OpenGL::EGL
  GTest::gtest)
gtest_discover_tests(test_glcontext
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_MODE PRE_TEST)
