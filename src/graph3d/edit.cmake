# The dialog that edits a 3D graph's look. It shares the 2D edit dialog's controls (colour
# picker, control builders, value texts), so it builds on the 2D component too.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(quvex_graph3dedit STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Graph3dEditForm.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Graph3dEditSeriesPage.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Graph3dEditAxisPage.cpp
)
target_include_directories(quvex_graph3dedit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quvex_graph3dedit PUBLIC quvex_graph3d quvex_graph2d Qt6::Widgets)
