# The scene layer: scene objects, camera and lights, geometry drawing, the 3D graph object with
# its axes and walls, the series base, and their streaming.
add_library(quvex_graph3d STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/qvGLGeometry.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qvGLScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qvGLCamera.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLVertexList.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLGraphAxis.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLGraph.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLGraphGeometry.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLGraphSeries.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLGraphStreaming.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qvGLSceneRenderer.cpp
)
target_include_directories(quvex_graph3d PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quvex_graph3d
  PUBLIC quvex_glcontext quvex_colormaps quvex_document Qt6::Core Qt6::Gui
  PRIVATE OpenGL::GL)
