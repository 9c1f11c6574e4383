# The OpenGL context layer: what a view draws (qvGLView.h).
add_library(quvex_glcontext INTERFACE)
target_include_directories(quvex_glcontext INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
