# Paint times of the 2D series kinds (included by the benchmark build).
add_executable(bench_series ${CMAKE_CURRENT_LIST_DIR}/bench_series.cpp ${CMAKE_CURRENT_LIST_DIR}/QtBenchmarkMain.cpp)
target_link_libraries(bench_series PRIVATE quvex_graph2d benchmark::benchmark)
