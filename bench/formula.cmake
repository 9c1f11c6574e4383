# Benchmarks of the formula display (included by the benchmark build).
add_executable(bench_formula ${CMAKE_CURRENT_LIST_DIR}/bench_formula.cpp ${CMAKE_CURRENT_LIST_DIR}/QtBenchmarkMain.cpp)
target_link_libraries(bench_formula PRIVATE quvex_formula Qt6::Widgets benchmark::benchmark)
