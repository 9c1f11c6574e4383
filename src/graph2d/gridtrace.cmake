# Grid values, level-curve tracing, contour levels and region combination of the grid
# series, and the sample sink interfaces shared with the samplers: plain C++, no Qt.
add_library(quvex_gridtrace STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qvGridTracer.cpp
)
target_include_directories(quvex_gridtrace PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(quvex_gridtrace PUBLIC quvex_options)
