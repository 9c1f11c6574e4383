# The OpenGL context layer: what a view draws (qvGLView.h), pictures of it without any window
# through Mesa's EGL surfaceless platform (qvGLOffscreen.h), and the viewer widget.

# The surfaceless context alone, without the toolkit (qvGLSurfaceless.h).
add_library(quvex_glsurfaceless STATIC qvGLSurfaceless.cpp)
target_include_directories(quvex_glsurfaceless PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quvex_glsurfaceless PUBLIC quvex_options PRIVATE OpenGL::EGL)

add_library(quvex_glcontext STATIC
  BGLSceneViewer.cpp
  qvGLCurrentContext.cpp
  qvGLFrame.cpp
  qvGLFramebuffer.cpp
  qvGLOffscreen.cpp
)
target_include_directories(quvex_glcontext PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quvex_glcontext
  PUBLIC quvex_options Qt6::Gui Qt6::OpenGLWidgets
  PRIVATE quvex_limits quvex_glsurfaceless Qt6::OpenGL OpenGL::GL OpenGL::EGL)
