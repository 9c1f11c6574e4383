# Space curves (their adaptive sampler, the line series) and vector fields in space (the arrow
# geometry, the vector series), and their streaming.
target_sources(quvex_graph3d PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLCurveSampler.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLLineSeries.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLArrowGeometry.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLVector3DSeries.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BGLCurveStreaming.cpp
)
