# The 3D viewer widget on a display: a camera step while dragging and an antialiased frame.
# scripts/bench.sh runs it on a virtual display. Included from bench/CMakeLists.txt.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(bench_viewer3d ${CMAKE_CURRENT_LIST_DIR}/bench_viewer3d.cpp)
target_link_libraries(bench_viewer3d PRIVATE quvex_plot quvex_glcontext Qt6::Test benchmark::benchmark)
