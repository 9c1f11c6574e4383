# Benchmarks of the 2D graph control (included by the benchmark build).
add_executable(bench_graph2d ${CMAKE_CURRENT_LIST_DIR}/bench_graph2d.cpp ${CMAKE_CURRENT_LIST_DIR}/QtBenchmarkMain.cpp)
target_link_libraries(bench_graph2d PRIVATE quvex_graph2d benchmark::benchmark)
