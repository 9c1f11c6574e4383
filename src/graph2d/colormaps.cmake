# Colour scales and colour maps of the 2D grid series and the 3D series: plain C++, no Qt.
add_library(quvex_colormaps STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qvColorMaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qvColorTables.cpp
)
target_include_directories(quvex_colormaps PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(quvex_colormaps PUBLIC quvex_options)
