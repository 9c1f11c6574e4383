# The context layer's tests. Shared by both programs: the test views.
add_library(quvex_glcontext_test_support STATIC GLTestView.cpp)
target_include_directories(quvex_glcontext_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quvex_glcontext_test_support PUBLIC quvex_glcontext Qt6::Gui GTest::gtest PRIVATE OpenGL::GL)

# Without any display: the program removes DISPLAY and runs on the offscreen platform.
add_executable(test_glcontext
  GLContextTestMain.cpp
  test_gl_offscreen.cpp
  test_gl_viewer_offscreen.cpp
)
target_link_libraries(test_glcontext PRIVATE quvex_glcontext_test_support quvex_limits Qt6::Widgets
  OpenGL::EGL GTest::gtest)
gtest_discover_tests(test_glcontext
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_MODE PRE_TEST)

# Where EGL finds no driver: the vendor list names a file that does not exist.
add_executable(test_glcontext_without_driver
  GLContextTestMain.cpp
  test_gl_without_driver.cpp
)
target_link_libraries(test_glcontext_without_driver PRIVATE quvex_glcontext_test_support Qt6::Widgets GTest::gtest)
add_test(NAME test_glcontext_without_driver COMMAND test_glcontext_without_driver)
set_tests_properties(test_glcontext_without_driver PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;__EGL_VENDOR_LIBRARY_FILENAMES=${CMAKE_CURRENT_BINARY_DIR}/no-egl-vendor.json")

# The viewer's widget needs OpenGL through the window system: a program of its own, run on a
# virtual X display once that takes connections.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(XVFB_RUN AND XDOTOOL)
  add_executable(test_glviewer
    GLViewerTestMain.cpp
    test_gl_viewer.cpp
  )
  target_link_libraries(test_glviewer PRIVATE quvex_glcontext_test_support Qt6::Widgets Qt6::Test OpenGL::GL
    GTest::gtest)
  add_test(NAME test_glviewer
    COMMAND ${PROJECT_SOURCE_DIR}/tests/on_virtual_display.sh ${CMAKE_CURRENT_SOURCE_DIR}/run_on_x11.sh $<TARGET_FILE:test_glviewer>)
  set_tests_properties(test_glviewer PROPERTIES TIMEOUT 300 RESOURCE_LOCK virtual_display)
endif()
