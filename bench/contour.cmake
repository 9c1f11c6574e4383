# Level-curve tracing against contourpy (python3-contourpy of the system interpreter, run by
# contour_peer.py in the same run). Included from bench/CMakeLists.txt.
add_executable(bench_contour ${CMAKE_CURRENT_LIST_DIR}/bench_contour.cpp)
target_link_libraries(bench_contour PRIVATE quvex_gridtrace benchmark::benchmark)
target_compile_definitions(bench_contour PRIVATE
  QUVEX_CONTOUR_PEER="${CMAKE_CURRENT_LIST_DIR}/contour_peer.py")
